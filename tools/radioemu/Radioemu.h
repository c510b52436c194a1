// A transceiver on a pseudo-terminal for tests and trials: it answers the Kenwood, Yaesu and Elecraft text
// protocols, the Yaesu five-byte binary protocol and Icom CI-V frames as such radios do, keeps the
// state the commands change, logs every command it heard, and can report front-panel changes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace radioemu {

enum class TProtocol { Kenwood, YaesuText, YaesuBinary, Icom, Elecraft };

// The radio's state as a front panel would show it.
struct TRadioState {
    int32_t FrequencyA = 14030000;
    int32_t FrequencyB = 14030000;
    int ModeCode = 2;          // the protocol's own mode code (Kenwood/Yaesu "MD" digit, Yaesu binary byte, CI-V byte)
    bool VfoB = false;         // the active (receive) VFO is B
    bool TransmitVfoB = false;
    int32_t ClarifierHz = 0;   // RIT and XIT share one offset, as these radios have it
    bool RitOn = false;
    bool XitOn = false;
    int KeyerSpeed = 25;
    bool Locked = false;
    int AutoInfo = 0;
    bool PowerOn = true;
    // Elecraft (K2, K3, KX3): gains, power, options, the CW buffer and the knob accessory.
    int AfGain = 100;
    int RfGain = 250;
    int Power = 50;
    int Compression = 10;
    std::string Options = "OM ------------";  // "S" sub receiver, "D" voice recorder
    std::string CwBuffer;                     // KY text not yet sent
    bool KnobTerminal = false;                // the accessory's configuration mode
    std::string KnobButtons[8];
};

class TRadioEmulator {
public:
    // model: Yaesu binary "FT-1000MP", "FT-900", "FT-920", "FT-100", "FT-817" (and FT-857, FT-897,
    // FT-847); Icom the radio's name ("IC-7300", ...) for its CI-V address; unused otherwise.
    explicit TRadioEmulator(TProtocol protocol, const std::string& model = "");
    ~TRadioEmulator();
    TRadioEmulator(const TRadioEmulator&) = delete;
    TRadioEmulator& operator=(const TRadioEmulator&) = delete;

    bool Ok() const { return master_ >= 0; }
    // The device a serial port opens to talk to the radio.
    const std::string& DevicePath() const { return devicePath_; }

    TRadioState State() const;
    void SetState(const TRadioState& state);
    // A change at the front panel: the radio reports it when the protocol does so by itself
    // (Kenwood and Yaesu text with automatic information on, Icom transceive).
    void TurnDial(int32_t hz);
    // A mode chosen at the front panel (the protocol's own code), reported as the radio reports it:
    // an IF report (Kenwood, Yaesu text and Elecraft with automatic information on), a transceive
    // mode frame (Icom); the Yaesu binary radios only show it in their next status reply.
    void TurnModeKnob(int modeCode);
    // Raw bytes onto the line, as a radio might send them unasked (or garbled).
    void Inject(const std::string& bytes);
    // Waits (at most timeoutMs) until every byte the radio has sent so far is on the line.
    bool WaitForSent(int timeoutMs);
    // Whether the radio has read and handled every byte sent to it so far and put every reply it
    // made on the line: until something more is sent to it, it sends nothing.
    bool Settled();
    // Every byte the radio has put on the line.
    uint64_t BytesWritten() const;
    // A silent radio hears everything and answers nothing.
    void SetSilent(bool silent) { silent_ = silent; }
    // The Icom line echoes every frame the controller sends (the interface's shared bus).
    void SetEcho(bool echo) { echo_ = echo; }
    uint8_t IcomAddress() const { return icomAddress_; }
    // Elecraft: a mode ("MD" digit) the radio will not take; 0 takes every mode.
    void SetRefusedMode(char digit) { refusedMode_ = digit; }
    // Replies go out a few bytes per write, so a reader sees them cut.
    void SetSplitWrites(bool split) { splitWrites_ = split; }
    // Elecraft: FA replies, one after another, of at least this many bytes in all, sent at once.
    void SendBurst(size_t bytes);

    // Every command heard: text commands as sent ("FA;"), binary ones as hex bytes ("00 25 40 01 0A").
    std::vector<std::string> Commands() const;
    void ClearCommands();
    // Waits (at most timeoutMs) until the command has been heard count times in all.
    bool WaitForCommand(const std::string& command, int timeoutMs, int count = 1);
    bool WaitForCommandCount(size_t count, int timeoutMs);

private:
    void Run();
    void Feed(uint8_t byte);
    void Heard(const std::string& command);
    void Reply(const std::string& bytes);
    // Protocol parts, called with lock_ held.
    void HandleText(const std::string& command);
    void HandleBinary(const uint8_t* block);
    void HandleIcom(const std::vector<uint8_t>& frame);
    void HandleElecraft(const std::string& command);
    void HandleKnobLine(const std::string& line);
    std::string ElecraftReport(const std::string& kind) const;
    void DrainCw();
    std::string TextReport(const std::string& kind) const;
    std::string BinaryStatus(int selector) const;
    std::string IcomBcd(int32_t hz) const;
    std::string IcomFrame(uint8_t to, uint8_t command, const std::string& data) const;

    TProtocol protocol_;
    std::string model_;
    uint8_t icomAddress_ = 0x94;
    int master_ = -1;
    int slave_ = -1;
    std::string devicePath_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> silent_{false};
    std::atomic<bool> echo_{true};
    std::atomic<char> refusedMode_{0};
    std::atomic<bool> splitWrites_{false};
    std::thread thread_;

    mutable std::mutex lock_;
    std::condition_variable heard_;
    TRadioState state_;
    std::vector<std::string> commands_;
    std::vector<uint8_t> pending_;  // bytes of the command being assembled
    std::string outgoing_;          // replies not written yet
    size_t queuedBytes_ = 0;        // every reply byte so far, and of those the bytes written
    size_t writtenBytes_ = 0;
    bool reading_ = false;          // between a read of the line and the handling of what it read
};

}  // namespace radioemu
