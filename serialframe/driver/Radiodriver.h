// The frame of every radio driver module: the two radio sides, the device settings text, the
// common exports with their side rules, connecting and disconnecting a side over the serial frame,
// the cached values the host's listeners read, and the command pauses. A driver adds its protocol
// by deriving its radio class from TDriverRadio and describing itself in a TDriverDescription;
// TOVRA_RADIO_DRIVER_COMMON_EXPORTS then defines the exports every driver shares.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "serialframe/Siothrd.h"
#include "serialframe/driver/Vfomemory.h"

namespace radiodriver {

// The device settings text: model, driver file, baud, data bits, stop bits, parity, a seventh
// field, line-control code; split at commas with empty fields skipped.
struct TDeviceSettings {
    std::string Model;
    int Baud = 0;
    uint8_t DataBits = 8;
    uint8_t StopBits = 0;  // 0 one, 1 one and a half, 2 two
    uint8_t Parity = 2;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    bool RtsOn = true;
    bool DtrOn = true;
    std::vector<std::string> Fields;  // the non-empty fields as read

    // The line-control code is the 8th field of a radio's device line (the GPS line has it 7th).
    static TDeviceSettings Parse(const char* text, size_t lineCodeField = 8);
};

// Parity of a settings word: "MARK" 3, "NONE" 0, "ODD" 1, "SPACE" 4 (any case), anything else 2 (even).
uint8_t ParityOfText(const std::string& word);
// Stop bits of a settings word: "1.5" 1 (one and a half), a value of 2 gives 2, anything else 0 (one).
uint8_t StopBitsOfText(const std::string& word);

// "COM3, 4800 Baud, 8 Databits, 2 Stopbits, No parity".
std::string PortDescription(const std::string& portName, int baud, uint8_t dataBits, uint8_t stopBits,
                            uint8_t parity);

// The byte trace of what a driver sends and what its radio answers, one diagnostic line per write
// or hand-over of the reader: off unless the environment names TOVRA_RADIO_TRACE (any value but
// "" and "0") when the driver module is made.
constexpr const char* RadioTraceVariable = "TOVRA_RADIO_TRACE";
bool RadioTraceSwitchedOn();
// Printable ASCII as it stands; any other byte, and "<" itself, as "<FE>".
std::string RadioTraceText(const void* bytes, int count);

// The pause after a command. It blocks the calling thread; tests replace it so that nothing waits.
void CommandPause(int ms);
void SetCommandPauseForTests(std::function<void(int ms)> pause);  // empty: real pauses again

class TRadioDriverModule;

// How far the bytes a radio sent back after the device finder's question decide it.
enum class TProbeVerdict { Undecided, Yes, No };
using TProbeJudge = std::function<TProbeVerdict(const std::string& received)>;
// How long a radio has to answer the finder's question.
constexpr int ProbeAnswerMs = 2000;

// The device at the far end of the line, as a test plays it. In the program the finder's probe waits
// out a quiet spell before its question and its answer window after it, in real time. While a test
// has a far end installed, both waits end on states instead: once the far end has settled and the
// reader has handed over every byte the far end wrote (counted, so a byte still in the system's
// buffers is waited for), the line has said all it will, and the probe judges what came.
class TProbeFarEnd {
public:
    virtual ~TProbeFarEnd() = default;
    // Whether the far end has taken every byte the port wrote so far and written all it answers.
    virtual bool Settled() = 0;
    // Every byte the far end has written to the line; all of it after the port under test opened it.
    virtual uint64_t BytesWritten() = 0;
};
// The far end of every probe from now on; null: real time again.
void SetProbeFarEndForTests(TProbeFarEnd* farEnd);

// One connected side. The frame keeps the fields every driver has; a driver derives its radio
// object and overrides the commands its protocol knows (the defaults do nothing).
class TDriverRadio {
public:
    TDriverRadio(const TDeviceSettings& settings, int model);
    virtual ~TDriverRadio();
    TDriverRadio(const TDriverRadio&) = delete;
    TDriverRadio& operator=(const TDriverRadio&) = delete;

    // ---- protocol ----
    // Bytes of one hand-over of the reader, on the main thread; count 0 after a reply time-out.
    virtual void Receive(unsigned char* bytes, int count) = 0;
    // On the polling thread, once per period (drivers with a polling period).
    virtual void Poll() {}
    // After the link was set up (and the driver's wait after connecting).
    virtual void StartupQueries() {}
    virtual void ChangeFrequency(int32_t hz) { (void)hz; }
    virtual void ReadFrequency() {}
    virtual void ChangeMode(int32_t index) { (void)index; }
    virtual void ReadMode() {}
    virtual void SetRitStatus(bool on) { (void)on; }
    virtual void SetXitStatus(bool on) { (void)on; }
    virtual void ReadRitStatus() {}
    virtual void ReadXitStatus() {}
    virtual void ClearRitFreq() {}
    virtual void MoveRitFreqUp() {}
    virtual void MoveRitFreqDown() {}
    virtual void SetBaudRate(const char* baud) { (void)baud; }
    virtual void UpdateMoreControls() {}
    // At DISCONNECTRADIO, while the link is still up (the commands that leave the radio tidy).
    virtual void BeforeDisconnect() {}
    virtual std::vector<std::string> ModeNames() const = 0;
    // Whether this radio, of a driver whose description offers the more-controls panel, has one
    // (a driver may offer it for some of its models only).
    virtual bool OffersMoreControls() const { return true; }
    virtual std::string PictureFile() const { return ""; }
    virtual std::string ManualFile() const { return ""; }
    // The radio's bus address as the about box shows it.
    virtual std::string RigAddressText() const { return "Unknown"; }
    // The device finder's question, asked once: the driver's model identity question through
    // ProbeIdentity, yes only to the exact answer of this radio's model (none for a model the driver
    // does not know).
    virtual bool AnswersPortCheck() { return false; }

    // ---- what the frame gives the protocol ----
    // Writes through the reader; false (nothing sent) without a reader, while it is held (port
    // "NONE" or not opened) or when the bytes did not all go out. Safe from the polling thread.
    bool Send(const void* bytes, int count);
    bool Send(const std::string& bytes) { return Send(bytes.data(), static_cast<int>(bytes.size())); }
    // A command with its pause: nothing at all without a reader; with a held reader (port "NONE",
    // not opened) the write is skipped and the pause still kept. False without a reader.
    bool Command(const std::string& bytes, int pauseMs);
    // A command the radio answers: sent, then the caller waits for the radio's next complete reply,
    // at most timeoutMs (the pause a radio that stays silent gets). With a held reader, or while
    // tests record the pauses, the whole time-out is kept as Command keeps its pause.
    bool Query(const std::string& bytes, int timeoutMs);
    // While an accessory's terminal owns the line (a programming mode), the driver's own commands stay
    // off it: Send, Command and Query write nothing (Command keeps no pause, Query waits for nothing);
    // only SendThroughHold writes. The radio answers nothing meanwhile, so no silence is counted, and
    // releasing the hold takes the time of the release as the last reply's.
    void HoldCommands(bool on);
    bool CommandsHeld() const { return commandsHeld_.load(); }
    bool SendThroughHold(const std::string& bytes);
    bool HasReader() const { return reader_ != nullptr; }
    bool PortOpen() const { return reader_ && reader_->IsOpen(); }
    TSIOThread* Reader() { return reader_.get(); }
    TPollingThread* Poller() { return poller_.get(); }
    // A complete reply: its time becomes now.
    void MarkReply();
    // Tells the host that a cached value may have changed.
    void SignalHost() const;
    int SecondsSinceLastReply() const;

    // ---- cached values: single fields that the host's listener threads read without a lock ----
    std::atomic<int32_t> Frequency{0};
    std::atomic<int32_t> RitOffset{0};
    std::atomic<int32_t> XitOffset{0};
    std::atomic<bool> RitOn{false};
    std::atomic<bool> XitOn{false};
    std::atomic<int32_t> ModeIndex{0};
    std::atomic<int32_t> KeyerSpeed{0};
    // The device finder's question (PORTCONNECTSTORADIO): whether the radio on this side's port is of
    // this driver's model. Nothing the line held before counts: the polls stop, what the radio still
    // sends is handled as usual until the line has been quiet for a while, what waits on the port is
    // dropped; then the question goes out once and only what comes back after it is judged, until
    // the judge decides or timeoutMs passes (No). The cached values prove nothing and are not read.
    // Under a test's far end (SetProbeFarEndForTests) the quiet spell and the window end when the
    // far end has said all it will.
    bool ProbeIdentity(const std::string& question, const TProbeJudge& judge, int timeoutMs = ProbeAnswerMs);

    int Side = 0;
    int Model;
    int32_t Event = -1;
    std::string PortName;
    int Baud;
    uint8_t DataBits, StopBits, Parity;
    bool RtsOn, DtrOn;
    TVFOMemoryList Memories;
    std::atomic<double> LastReply;

private:
    friend class TRadioDriverModule;
    friend void DestroyRadio(TDriverRadio* radio);
    void CloseLink();
    void TraceBytes(const char* what, const void* bytes, int count) const;

    bool traceBytes_ = false;  // set by the module when it opens the link
    std::atomic<bool> commandsHeld_{false};

    // The reader's hand-over: counted, and while a probe listens kept for its judge instead.
    void Delivered(unsigned char* bytes, int count);
    // Serves hand-overs until no byte has come for quietMs (at most boundMs in all).
    void WaitForQuietLine(int quietMs, int boundMs);
    // Whether the far end has settled and the reader has handed over all it wrote.
    bool FarEndDrained(TProbeFarEnd& farEnd);
    // Serves hand-overs until FarEndDrained (at most a hang bound).
    void WaitForDrainedLine(TProbeFarEnd& farEnd);

    std::unique_ptr<TSIOThread> reader_;
    std::unique_ptr<TPollingThread> poller_;
    // A poll runs under pollLock_; none starts while pollsHeld_.
    std::mutex pollLock_;
    std::atomic<bool> pollsHeld_{false};
    std::mutex probeLock_;
    // Every byte the reader handed over; counted under probeLock_ with the probe's copy.
    std::atomic<uint64_t> deliveredBytes_{0};
    bool probing_ = false;
    std::string probeBytes_;
    std::condition_variable probeArrived_;
    std::mutex replyLock_;
    std::condition_variable replyArrived_;
    uint64_t replyCount_ = 0;
};

// Ends the radio's threads while the whole object still exists, then frees it.
void DestroyRadio(TDriverRadio* radio);

// What makes one driver module different from another, as values.
struct TDriverDescription {
    TSerialDeliverable Serial;
    const char* WebSiteUrl;
    bool SupportsRit;
    bool SupportsXit;
    bool SupportsMoreControls;
    bool ResetDirectoryAtConnect;  // the host sets it again right after every connect
    int WaitAfterConnectMs;        // before the start-up queries
    int PollingPeriod;             // 0: no polling thread
    int ReplyTimeoutSeconds;       // -1: none
    // Makes the side's radio object from the settings text (the driver reads it, with its own rules).
    std::function<std::unique_ptr<TDriverRadio>(const char* settings)> CreateRadio;
};

// The module's state and the common exports. Every export guards itself: bad sides are ignored,
// empty sides answer neutrally, and nothing thrown inside ever leaves the module.
class TRadioDriverModule {
public:
    explicit TRadioDriverModule(TDriverDescription description);
    ~TRadioDriverModule();

    TDriverRadio* Radio(int side) const;
    const std::string& Directory() const { return directory_; }
    const TDriverDescription& Description() const { return description_; }
    // The radio the about box is for: side 1 when connected, else side 2, else none.
    TDriverRadio* AboutRadio() const;

    // Windows that come with the dialogs: set by the driver's forms; the frame calls them.
    std::function<void(TDriverRadio& radio)> ShowAboutBox;
    std::function<void(int side, TDriverRadio& radio)> ShowMorePanel;
    std::function<void(int side)> ReleaseMorePanel;
    // After a side was connected (the forms forget what a driver forgets at every connect).
    std::function<void(int side)> SideConnected;
    // The driver's own at connect, before the link opens (its files), and after SETRADIODIRECTORY.
    std::function<void(int side, TDriverRadio& radio)> RadioConnecting;
    std::function<void()> DirectoryChanged;
    // Every SETBAUDRATE's text, whatever the side (a driver that remembers the baud of an empty side).
    std::function<void(const char* baud)> BaudRequested;
    // Test hook: the clock the side's threads wait on (null: real time).
    TFrameClock* ThreadClock = nullptr;

    void VersionNo(int16_t* major, int16_t* minor);
    void WebSiteUrl(char* buffer, int32_t length);
    void PicFile(int32_t side, char* buffer);
    void ManualFile(int32_t side, char* buffer);
    void PortInfo(int32_t side, char* buffer, int32_t length);
    void ShowAbout();
    void ConnectRadio(int32_t side, const char* settings, int32_t event, const char* port);
    void DisconnectRadio(int32_t side);
    void SetBaudRate(int32_t side, const char* baud);
    void SetRadioDirectory(const char* directory);
    void StoreVfoMemory(int32_t side, const char* memory);
    void GetNumVfoMemories(int32_t side, int32_t* count);
    void GetVfoMemoryAtIndex(int32_t side, int32_t index, char* buffer, int32_t length);
    void GetSecSinceLastResponse(int32_t side, int32_t* seconds);
    void ChangeFrequency(int32_t side, int32_t hz);
    void GetFrequency(int32_t side, int32_t* hz);
    void ReadFrequency(int32_t side);
    void ChangeMode(int32_t side, int32_t index);
    void GetMode(int32_t side, int32_t* index);
    void ReadMode(int32_t side);
    void GetNumModes(int32_t side, int32_t* count);
    void GetModeNameAtIndex(int32_t side, int32_t index, char* buffer, int32_t length);
    void SupportsRit(uint8_t* supported);
    void SupportsXit(uint8_t* supported);
    void GetRitFreq(int32_t side, int32_t* offset);
    void GetXitFreq(int32_t side, int32_t* offset);
    void GetRitIsOn(int32_t side, uint8_t* on);
    void GetXitIsOn(int32_t side, uint8_t* on);
    void SetRitStatus(int32_t side, uint8_t on);
    void SetXitStatus(int32_t side, uint8_t on);
    void ReadRitStatus(int32_t side);
    void ReadXitStatus(int32_t side);
    void ClearRitFreq(int32_t side);
    void MoveRitFreqUp(int32_t side);
    void MoveRitFreqDown(int32_t side);
    void SupportsMoreControls(int32_t side, uint8_t* supported);
    void ShowMoreControls(int32_t side);
    void UpdateMoreControls(int32_t side);
    // PORTCONNECTSTORADIO, for the drivers that offer it: the radio of side 1 (or, with eitherSide, of
    // side 2 when side 1 is empty) answers the finder's question (AnswersPortCheck).
    void PortConnectsToRadio(uint8_t* connected, bool eitherSide = false);

    // For the driver's own exports: runs fn with the side's radio (nothing for a bad or empty side),
    // keeping anything thrown inside the module.
    void WithRadio(int32_t side, const std::function<void(TDriverRadio&)>& fn);
    // A getter of the driver's own: bad side leaves out alone, empty side writes empty.
    template <class T, class F>
    void Get(int32_t side, T* out, T empty, F read) {
        if (!ValidSide(side) || !out) return;
        Guard([&] {
            TDriverRadio* radio = Radio(side);
            *out = radio ? read(*radio) : empty;
        });
    }

    static bool ValidSide(int32_t side) { return side == 1 || side == 2; }
    static void Guard(const std::function<void()>& fn);

private:
    void OpenLink(TDriverRadio& radio, int side, const std::string& port);

    TDriverDescription description_;
    const bool traceBytes_ = RadioTraceSwitchedOn();
    std::atomic<TDriverRadio*> slots_[2] = {nullptr, nullptr};
    std::string directory_;
};

// Bounded copy into a caller buffer of length + 1 bytes.
void PutText(char* buffer, int32_t length, const std::string& text);

}  // namespace radiodriver

// Defines the exports every radio driver module shares, forwarding to MODULE (a TRadioDriverModule).
// Include "interfaces/RadioExports.h" before using it, in one source file of the driver.
#define TOVRA_RADIO_DRIVER_COMMON_EXPORTS(MODULE)                                                                    \
    void VERSIONNO(int16_t* major, int16_t* minor) { (MODULE).VersionNo(major, minor); }                             \
    void WEBSITEURL(char* buffer, int32_t length) { (MODULE).WebSiteUrl(buffer, length); }                           \
    void PICFILE(int32_t side, char* buffer) { (MODULE).PicFile(side, buffer); }                                     \
    void MANUALFILE(int32_t side, char* buffer) { (MODULE).ManualFile(side, buffer); }                               \
    void PORTINFO(int32_t side, char* buffer, int32_t length) { (MODULE).PortInfo(side, buffer, length); }           \
    void SHOWABOUT(void) { (MODULE).ShowAbout(); }                                                                   \
    void CONNECTRADIO(int32_t side, char* settings, int32_t event, char* port) {                                     \
        (MODULE).ConnectRadio(side, settings, event, port);                                                          \
    }                                                                                                                \
    void DISCONNECTRADIO(int32_t side) { (MODULE).DisconnectRadio(side); }                                           \
    void SETBAUDRATE(int32_t side, char* baud) { (MODULE).SetBaudRate(side, baud); }                                 \
    void SETRADIODIRECTORY(char* directory) { (MODULE).SetRadioDirectory(directory); }                               \
    void STOREVFOMEMORY(int32_t side, char* memory) { (MODULE).StoreVfoMemory(side, memory); }                       \
    void GETNUMVFOMEMORIES(int32_t side, int32_t* count) { (MODULE).GetNumVfoMemories(side, count); }                \
    void GETVFOMEMORYATINDEX(int32_t side, int32_t index, char* buffer, int32_t length) {                            \
        (MODULE).GetVfoMemoryAtIndex(side, index, buffer, length);                                                   \
    }                                                                                                                \
    void GETSECSINCELASTRESPONSE(int32_t side, int32_t* seconds) { (MODULE).GetSecSinceLastResponse(side, seconds); } \
    void CHANGEFREQUENCY(int32_t side, int32_t frequency) { (MODULE).ChangeFrequency(side, frequency); }             \
    void GETFREQUENCY(int32_t side, int32_t* frequency) { (MODULE).GetFrequency(side, frequency); }                  \
    void READFREQUENCY(int32_t side) { (MODULE).ReadFrequency(side); }                                               \
    void CHANGEMODE(int32_t side, int32_t modeIndex) { (MODULE).ChangeMode(side, modeIndex); }                       \
    void GETMODE(int32_t side, int32_t* modeIndex) { (MODULE).GetMode(side, modeIndex); }                            \
    void READMODE(int32_t side) { (MODULE).ReadMode(side); }                                                         \
    void GETNUMMODES(int32_t side, int32_t* count) { (MODULE).GetNumModes(side, count); }                            \
    void GETMODENAMEATINDEX(int32_t side, int32_t index, char* buffer, int32_t length) {                             \
        (MODULE).GetModeNameAtIndex(side, index, buffer, length);                                                    \
    }                                                                                                                \
    void SUPPORTSRIT(uint8_t* supported) { (MODULE).SupportsRit(supported); }                                        \
    void SUPPORTSXIT(uint8_t* supported) { (MODULE).SupportsXit(supported); }                                        \
    void GETRITFREQ(int32_t side, int32_t* offset) { (MODULE).GetRitFreq(side, offset); }                            \
    void GETXITFREQ(int32_t side, int32_t* offset) { (MODULE).GetXitFreq(side, offset); }                            \
    void GETRITISON(int32_t side, uint8_t* on) { (MODULE).GetRitIsOn(side, on); }                                    \
    void GETXITISON(int32_t side, uint8_t* on) { (MODULE).GetXitIsOn(side, on); }                                    \
    void SETRITSTATUS(int32_t side, uint8_t on) { (MODULE).SetRitStatus(side, on); }                                 \
    void SETXITSTATUS(int32_t side, uint8_t on) { (MODULE).SetXitStatus(side, on); }                                 \
    void READRITSTATUS(int32_t side) { (MODULE).ReadRitStatus(side); }                                               \
    void READXITSTATUS(int32_t side) { (MODULE).ReadXitStatus(side); }                                               \
    void CLEARRITFREQ(int32_t side) { (MODULE).ClearRitFreq(side); }                                                 \
    void MOVERITFREQUP(int32_t side) { (MODULE).MoveRitFreqUp(side); }                                               \
    void MOVERITFREQDOWN(int32_t side) { (MODULE).MoveRitFreqDown(side); }                                           \
    void SUPPORTSMORECONTROLS(int32_t side, uint8_t* supported) { (MODULE).SupportsMoreControls(side, supported); }  \
    void SHOWMORECONTROLS(int32_t side) { (MODULE).ShowMoreControls(side); }                                         \
    void UPDATEMORECONTROLS(int32_t side) { (MODULE).UpdateMoreControls(side); }
