// The radio driver frame: side rules, settings text, linking a side to its serial reader and
// polling threads, and the common exports.
#include "serialframe/driver/Radiodriver.h"

#include "platform/sys/Thread.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/Diagnostics.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Event.h"

namespace radiodriver {

namespace {

// Guards pauseForTests. Query takes it as well, to learn whether a pause function is set.
std::mutex pauseLock;
std::function<void(int)> pauseForTests;

std::mutex farEndLock;
TProbeFarEnd* farEndForTests = nullptr;
// How long a probe waits at most for a test's far end to settle: a hang bound, never a window.
constexpr int FarEndHangBoundMs = 60000;

// The pointer is read under the lock but used after it is released, and it is not owned here. A
// far end that was set must outlive the probes that picked it up.
TProbeFarEnd* ProbeFarEnd() {
    std::lock_guard<std::mutex> g(farEndLock);
    return farEndForTests;
}

struct TLineCode {
    const char* Code;
    bool Rts, Dtr;
};
// The second half of the code decides DTR and the first half RTS: NRPD gives RTS on and DTR off,
// PRND the reverse. Text that matches no entry leaves the defaults of TDeviceSettings in place.
constexpr TLineCode LineCodes[] = {
    {"PRPD", false, false}, {"PRND", false, true}, {"NRND", true, true}, {"NRPD", true, false}};

struct TParityName {
    const char* Name;
    uint8_t Parity;
};
// The numbers are also indexes into parityTexts in PortDescription, so both tables must keep the
// same order. Even parity, 2, has no entry because ParityOfText falls back to it.
constexpr TParityName ParityNames[] = {{"MARK", 3}, {"NONE", 0}, {"ODD", 1}, {"SPACE", 4}};

}  // namespace

// The length counts characters without the terminator, so the buffer must hold length + 1 bytes.
// With length 3, "14070" becomes "140" and the zero goes to buffer[3]; length 0 writes just the
// zero. A null buffer or a negative length writes nothing.
void PutText(char* buffer, int32_t length, const std::string& text) {
    if (!buffer || length < 0) return;
    const size_t n = std::min(text.size(), static_cast<size_t>(length));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

void CommandPause(int ms) {
    std::function<void(int)> pause;
    {
        // The function is copied under the lock and called after it is released. A long pause then
        // blocks no other caller, and the function may itself call SetCommandPauseForTests without
        // a deadlock.
        std::lock_guard<std::mutex> g(pauseLock);
        pause = pauseForTests;
    }
    if (pause) {
        pause(ms);
    } else if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

// An empty function brings back the real sleep in CommandPause and the real wait in Query.
void SetCommandPauseForTests(std::function<void(int ms)> pause) {
    std::lock_guard<std::mutex> g(pauseLock);
    pauseForTests = std::move(pause);
}

// Null returns probes to waiting by time. A probe picks the pointer up once, so a change made
// during a probe counts from the next one.
void SetProbeFarEndForTests(TProbeFarEnd* farEnd) {
    std::lock_guard<std::mutex> g(farEndLock);
    farEndForTests = farEnd;
}

// ---- byte trace ----

bool RadioTraceSwitchedOn() {
    // Unset, empty and exactly "0" mean off. Other values switch the trace on, "00" included.
    const char* value = std::getenv(RadioTraceVariable);
    return value && *value && std::strcmp(value, "0") != 0;
}

// Printable ASCII stays as it is and other bytes become hex in angle brackets: 46 41 3B 0D gives
// "FA;<0D>". The character '<' is itself written as "<3C>", so a bracket in the trace can't be
// mistaken for data.
std::string RadioTraceText(const void* bytes, int count) {
    static const char hex[] = "0123456789ABCDEF";
    const auto* b = static_cast<const unsigned char*>(bytes);
    std::string text;
    // A negative count would turn into a huge size in the cast, hence the clamp to 0; the loop
    // then doesn't run either.
    text.reserve(static_cast<size_t>(std::max(count, 0)) * 2);
    for (int i = 0; i < count; ++i) {
        if (b[i] >= 0x20 && b[i] < 0x7F && b[i] != '<') {
            text += static_cast<char>(b[i]);
        } else {
            text += '<';
            text += hex[b[i] >> 4];
            text += hex[b[i] & 0x0F];
            text += '>';
        }
    }
    return text;
}

void TDriverRadio::TraceBytes(const char* what, const void* bytes, int count) const {
    WriteDiagnostic("RADIO " + std::to_string(Side) + " " + what + ": " + RadioTraceText(bytes, count));
}

// ---- settings ----

uint8_t ParityOfText(const std::string& word) {
    for (const auto& p : ParityNames)
        if (SameText(word, p.Name)) return p.Parity;
    // Unknown words and an empty field end up here together with "EVEN".
    return 2;
}

uint8_t StopBitsOfText(const std::string& word) {
    // The result is a code, not a number of bits: 0 for one stop bit, 1 for one and a half, 2 for
    // two. "1.5" is compared first because strtol stops at the point and would read it as 1.
    return word == "1.5" ? 1 : std::strtol(word.c_str(), nullptr, 10) == 2 ? 2 : 0;
}

// Splits the text at commas and drops empty fields, so the fields after a gap move up by one:
// "X,,9600" gives two fields, and field 3, the baud rate, is then empty and reads as 0. Null is
// treated as empty text.
TDeviceSettings TDeviceSettings::Parse(const char* text, size_t lineCodeField) {
    TDeviceSettings s;
    const std::string line = text ? text : "";
    size_t start = 0;
    // The last field has no comma after it, so the end of the line stands in for one. That sets
    // start to size + 1, which ends the loop.
    while (start <= line.size()) {
        size_t comma = line.find(',', start);
        if (comma == std::string::npos) comma = line.size();
        if (comma > start) s.Fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    // Field numbers start at 1, which holds for lineCodeField too. A number past the last field
    // gives empty text, so short settings fall through to the defaults below.
    auto field = [&s](size_t n) { return n <= s.Fields.size() ? s.Fields[n - 1] : std::string(); };
    s.Model = field(1);
    s.Baud = std::atoi(field(3).c_str());
    const std::string bits = field(4);
    // The field must be exactly one of these digits; anything else, an empty field included, means
    // 8.
    s.DataBits = bits == "7" || bits == "6" || bits == "5" || bits == "4" ? static_cast<uint8_t>(bits[0] - '0') : 8;
    s.StopBits = StopBitsOfText(field(5));
    s.Parity = ParityOfText(field(6));
    // This comparison is exact, case included, unlike the parity word, which goes through
    // SameText.
    for (const auto& l : LineCodes)
        if (field(lineCodeField) == l.Code) {
            s.RtsOn = l.Rts;
            s.DtrOn = l.Dtr;
        }
    return s;
}

// Builds, for example, "COM3, 9600 Baud, 8 Databits, 1 Stopbit, No parity" from 9600, 8, 0, 0. The
// stop bit and parity values are the codes of StopBitsOfText and ParityOfText.
std::string PortDescription(const std::string& portName, int baud, uint8_t dataBits, uint8_t stopBits,
                            uint8_t parity) {
    static const char* const parityTexts[] = {"No parity", "Odd parity", "Even parity", "Mark parity", "Space parity"};
    std::string text = portName + ", " + std::to_string(baud) + " Baud, ";
    if (dataBits >= 5 && dataBits <= 8) text += std::to_string(dataBits) + " Databits, ";
    text += stopBits == 1 ? "1.5 Stopbits, " : stopBits == 2 ? "2 Stopbits, " : "1 Stopbit, ";
    // The check keeps the index inside the table; a code of 5 or more adds no parity text.
    if (parity < 5) text += parityTexts[parity];
    return text;
}

// ---- TDriverRadio ----

TDriverRadio::TDriverRadio(const TDeviceSettings& settings, int model)
    : Model(model),
      Baud(settings.Baud),
      DataBits(settings.DataBits),
      StopBits(settings.StopBits),
      Parity(settings.Parity),
      RtsOn(settings.RtsOn),
      DtrOn(settings.DtrOn),
      LastReply(NowUtc()) {}

// DestroyRadio has normally closed the link by now. A second CloseLink finds both pointers empty
// and does nothing.
TDriverRadio::~TDriverRadio() { CloseLink(); }

// The polling thread goes first: it writes through the reader.
void TDriverRadio::CloseLink() {
    poller_.reset();
    if (reader_ && reader_->IsOpen()) reader_->Stop();
    // From here on Send, Command and Query find no reader and answer false.
    reader_.reset();
}

void TDriverRadio::HoldCommands(bool on) {
    commandsHeld_.store(on);
    // Nothing was asked during the hold, so its length must not count as silence of the radio. The
    // clock starts afresh, matching the 0 that SecondsSinceLastReply gives while commands are
    // held.
    if (!on) LastReply = NowUtc();
}

// Writes even while HoldCommands is on, for the bytes that have to reach the radio during a hold.
// Otherwise it works as Send does.
bool TDriverRadio::SendThroughHold(const std::string& bytes) {
    const bool sent = reader_ && reader_->Write(bytes.data(), static_cast<int>(bytes.size()));
    if (traceBytes_) TraceBytes(sent ? "sent" : "not sent", bytes.data(), static_cast<int>(bytes.size()));
    return sent;
}

// False means that the bytes were held back, that there is no reader or that the write failed; the
// trace tells "held" apart from "not sent".
bool TDriverRadio::Send(const void* bytes, int count) {
    if (commandsHeld_.load()) {
        if (traceBytes_) TraceBytes("held", bytes, count);
        return false;
    }
    const bool sent = reader_ && reader_->Write(bytes, count);
    if (traceBytes_) TraceBytes(sent ? "sent" : "not sent", bytes, count);
    return sent;
}

// True says that the command was attempted and the pause kept, not that the port took the bytes,
// because the result of Send is not passed on.
bool TDriverRadio::Command(const std::string& bytes, int pauseMs) {
    if (!reader_ || commandsHeld_.load()) return false;
    Send(bytes);
    CommandPause(pauseMs);
    return true;
}

// Sends the bytes and waits until MarkReply counts a reply or the time is up. A time-out also
// returns true, so the caller has to judge from the radio's state whether an answer came.
bool TDriverRadio::Query(const std::string& bytes, int timeoutMs) {
    if (!reader_ || commandsHeld_.load()) return false;
    bool recorded = false;
    {
        std::lock_guard<std::mutex> g(pauseLock);
        recorded = static_cast<bool>(pauseForTests);
    }
    // With a pause function set, the time-out is passed to it as a pause instead of being waited
    // for. With the port closed no reply can come, so the query is treated as a plain command.
    if (recorded || !PortOpen()) return Command(bytes, timeoutMs);
    std::unique_lock<std::mutex> hold(replyLock_);
    // The count is taken before sending. A reply that arrives while Send is still running then
    // differs from it and ends the wait, where a later reading would miss it and run into the
    // time-out.
    const uint64_t before = replyCount_;
    hold.unlock();
    Send(bytes);
    // The reader hands what it read to the main thread: a query asked there serves those hand-overs
    // while it waits, or the answer could only come after the time-out.
    const bool mainThread = IsMainThread();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    hold.lock();
    // Any reply marked since the sending ends the wait, whichever question it answers. Comparing
    // the count also covers wake-ups without a reply.
    while (replyCount_ == before) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) break;
        if (mainThread) {
            // The lock must be free here: the bytes handed over can lead to MarkReply, which takes
            // the same lock on this very thread.
            hold.unlock();
            ServicePendingHandovers();
            hold.lock();
            // A reply marked during the hand-over sent its notification while nobody was waiting,
            // so the count is checked before waiting again.
            if (replyCount_ != before) break;
            // The wait is cut into slices of at most 2 ms, so that new hand-overs are soon served;
            // near the deadline the slice is the time left.
            replyArrived_.wait_for(hold, std::min<std::chrono::steady_clock::duration>(deadline - now, std::chrono::milliseconds(2)));
        } else {
            replyArrived_.wait_until(hold, deadline);
        }
    }
    return true;
}

// Takes what the reader hands over. A count of 0 or less stands for a reply time-out and goes to
// Receive even during a probe; real bytes go to the probe while one is running.
void TDriverRadio::Delivered(unsigned char* bytes, int count) {
    if (traceBytes_) TraceBytes(count > 0 ? "received" : "reply time-out", bytes, count);
    if (count > 0) {
        std::lock_guard<std::mutex> g(probeLock_);
        // Bytes are counted before the probe branch, so the total covers probe answers too.
        // FarEndDrained compares this total with what the far end wrote.
        deliveredBytes_ += static_cast<uint64_t>(count);
        if (probing_) {
            probeBytes_.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
            probeArrived_.notify_all();
            // Bytes of a probe don't reach Receive, so the driver's protocol never sees an answer
            // to a question it didn't ask.
            return;
        }
    }
    Receive(bytes, count);
}

namespace {

// Serves the main thread's hand-overs (the reader's bytes come that way) or, off the main thread, lets
// a little time pass.
void ServeOrWait(bool mainThread) {
    if (mainThread) ServicePendingHandovers();
    std::this_thread::sleep_for(std::chrono::milliseconds(mainThread ? 2 : 5));
}

}  // namespace

// Returns once no byte was delivered for quietMs, or after boundMs at the latest. With 200 and
// 2000, a byte seen at 150 ms moves the earliest return to about 350 ms, while steady traffic ends
// the wait at about 2000 ms.
void TDriverRadio::WaitForQuietLine(int quietMs, int boundMs) {
    using Clock = std::chrono::steady_clock;
    const bool mainThread = IsMainThread();
    const auto end = Clock::now() + std::chrono::milliseconds(boundMs);
    uint64_t seen = deliveredBytes_.load();
    auto quietSince = Clock::now();
    while (Clock::now() < end && Clock::now() - quietSince < std::chrono::milliseconds(quietMs)) {
        ServeOrWait(mainThread);
        const uint64_t now = deliveredBytes_.load();
        if (now != seen) {
            seen = now;
            quietSince = Clock::now();
        }
    }
}

// True once the far end has settled and at least as many bytes were delivered as it wrote. False
// means "ask again", after nudging the reader, so callers use it in a loop.
bool TDriverRadio::FarEndDrained(TProbeFarEnd& farEnd) {
    // Settled first: nothing it writes later can then be missing from the count.
    if (!farEnd.Settled()) return false;
    if (deliveredBytes_.load() >= farEnd.BytesWritten()) return true;
    // What it wrote is on the line: the reader passes at once as it comes out of a hold.
    reader_->Suspend();
    reader_->Resume();
    return false;
}

void TDriverRadio::WaitForDrainedLine(TProbeFarEnd& farEnd) {
    const bool mainThread = IsMainThread();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(FarEndHangBoundMs);
    while (!FarEndDrained(farEnd) && std::chrono::steady_clock::now() < end) ServeOrWait(mainThread);
}

// Asks the question and lets the judge look at all bytes gathered so far, again and again, until
// it decides or the time is up. The judge runs with probeLock_ held, so it must not cause a
// delivery. A closed port, held commands or an empty judge give false without anything being sent.
bool TDriverRadio::ProbeIdentity(const std::string& question, const TProbeJudge& judge, int timeoutMs) {
    if (!PortOpen() || commandsHeld_.load() || !judge) return false;
    using Clock = std::chrono::steady_clock;
    const bool mainThread = IsMainThread();
    // No poll of the driver's own goes out meanwhile; one under way ends first.
    pollsHeld_ = true;
    { std::lock_guard<std::mutex> g(pollLock_); }
    // What the radio still answers to earlier commands is handled as every reply is; the reader hands
    // its bytes over once per pass, so the line counts as quiet only after more than a pass.
    TProbeFarEnd* const farEnd = ProbeFarEnd();
    if (farEnd)
        WaitForDrainedLine(*farEnd);
    else
        WaitForQuietLine(reader_->PassPauseMs() + 150, 2000);
    // Held between two passes, the reader has handed over all it read; what waits on the port is dropped.
    reader_->Suspend();
    // Bytes already handed over by the reader must be served before probing_ is set; otherwise
    // late replies to earlier commands would be taken for part of the answer.
    if (mainThread) ServicePendingHandovers();
    try {
        // A failed purge doesn't stop the probe; the judge may then see some older bytes in front
        // of the answer.
        reader_->Port().PurgeInput();
    } catch (const ECommError&) {
    }
    {
        // The switch is made while the reader is suspended, so bytes read from now on go to the
        // probe from the first one.
        std::lock_guard<std::mutex> g(probeLock_);
        probeBytes_.clear();
        probing_ = true;
    }
    reader_->Resume();
    Send(question);
    TProbeVerdict verdict = TProbeVerdict::Undecided;
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(farEnd ? FarEndHangBoundMs : std::max(timeoutMs, 0));
    for (;;) {
        // Asked before the judge looks: once the far end has said all it will and all of it was handed
        // over, what the judge sees is the whole answer.
        const bool complete = farEnd && FarEndDrained(*farEnd);
        {
            std::unique_lock<std::mutex> g(probeLock_);
            verdict = judge(probeBytes_);
            // The judge has looked before the deadline is checked, so an answer that arrives just
            // in time still counts.
            if (verdict != TProbeVerdict::Undecided || complete || Clock::now() >= deadline) break;
            if (!mainThread) {
                if (farEnd)
                    probeArrived_.wait_for(g, std::chrono::milliseconds(5));
                else
                    probeArrived_.wait_until(g, deadline);
                // Off the main thread the waits above release probeLock_ for Delivered. The main
                // thread instead leaves the lock's scope and serves the hand-overs below, because
                // Delivered takes that lock on the same thread.
                continue;
            }
        }
        ServeOrWait(true);
    }
    {
        std::lock_guard<std::mutex> g(probeLock_);
        // From here bytes go to Receive again, including what is left of an answer that the judge
        // decided on early.
        probing_ = false;
        probeBytes_.clear();
    }
    pollsHeld_ = false;
    // Undecided at the end counts as no.
    return verdict == TProbeVerdict::Yes;
}

// Ends the wait of a Query. The count changes under replyLock_, so a waiter can't miss it between
// its check and its sleep.
void TDriverRadio::MarkReply() {
    LastReply = NowUtc();
    {
        std::lock_guard<std::mutex> hold(replyLock_);
        ++replyCount_;
    }
    replyArrived_.notify_all();
}

void TDriverRadio::SignalHost() const { SignalEventFd(Event); }

int TDriverRadio::SecondsSinceLastReply() const {
    if (commandsHeld_.load()) return 0;
    // The reader thread may stamp a reply between the two readings; that reply is no older than now.
    const double last = LastReply.load();
    // The times are in days, so the difference is scaled to seconds. The small addition keeps
    // rounding from losing a second: 2.9999999 gives 3 and not 2. A clock set back gives 0.
    return std::max(0, static_cast<int>(std::floor((NowUtc() - last) * SecondsPerDay + 1e-6)));
}

// ---- TRadioDriverModule ----

TRadioDriverModule::TRadioDriverModule(TDriverDescription description) : description_(std::move(description)) {}

// The threads end while the whole radio object still exists: they call into its protocol.
void DestroyRadio(TDriverRadio* radio) {
    if (!radio) return;
    radio->CloseLink();
    delete radio;
}

TRadioDriverModule::~TRadioDriverModule() {
    // The slot is emptied before the radio is destroyed, so bytes that arrive while the reader
    // stops are looked up by side, find no radio and are dropped.
    for (auto& slot : slots_) DestroyRadio(slot.exchange(nullptr));
}

// Swallows every exception. An export therefore sets its outputs to their defaults before the
// guarded call, so that they hold a defined value if it fails.
void TRadioDriverModule::Guard(const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        // Nothing crosses the module boundary; a failed port write has already answered false.
    }
}

// Sides count from 1 and slots from 0. An invalid side gives null, just as an empty slot does.
TDriverRadio* TRadioDriverModule::Radio(int side) const { return ValidSide(side) ? slots_[side - 1].load() : nullptr; }

TDriverRadio* TRadioDriverModule::AboutRadio() const { return Radio(1) ? Radio(1) : Radio(2); }

// Without a radio on that side the function is not called and nobody is told; the caller's presets
// then stand as the answer.
void TRadioDriverModule::WithRadio(int32_t side, const std::function<void(TDriverRadio&)>& fn) {
    Guard([&] {
        if (TDriverRadio* radio = Radio(side)) fn(*radio);
    });
}

void TRadioDriverModule::VersionNo(int16_t* major, int16_t* minor) {
    if (major) *major = 1;
    if (minor) *minor = 0;
}

void TRadioDriverModule::WebSiteUrl(char* buffer, int32_t length) { PutText(buffer, length, description_.WebSiteUrl); }

void TRadioDriverModule::PicFile(int32_t side, char* buffer) {
    // Written first, so that the caller finds empty text when there is no radio or the call fails.
    // The buffer must hold 261 bytes, the terminator included.
    PutText(buffer, 260, "");
    WithRadio(side, [&](TDriverRadio& r) { PutText(buffer, 260, r.PictureFile()); });
}

void TRadioDriverModule::ManualFile(int32_t side, char* buffer) {
    PutText(buffer, 260, "");
    WithRadio(side, [&](TDriverRadio& r) { PutText(buffer, 260, r.ManualFile()); });
}

void TRadioDriverModule::PortInfo(int32_t side, char* buffer, int32_t length) {
    PutText(buffer, length, "");
    WithRadio(side, [&](TDriverRadio& r) {
        PutText(buffer, length, PortDescription(r.PortName, r.Baud, r.DataBits, r.StopBits, r.Parity));
    });
}

void TRadioDriverModule::ShowAbout() {
    Guard([&] {
        TDriverRadio* radio = AboutRadio();
        if (radio && ShowAboutBox) ShowAboutBox(*radio);
    });
}

void TRadioDriverModule::OpenLink(TDriverRadio& radio, int side, const std::string& port) {
    // ConnectRadio reuses a radio that is already in the slot, so its earlier threads have to end
    // before new ones are made.
    radio.CloseLink();
    radio.PortName = port.substr(0, 6);
    const TSerialVariant& variant = SerialVariantOf(description_.Serial);
    radio.traceBytes_ = traceBytes_;
    // Bytes of side 1's reader go to the radio of side 1, whatever is in the slot by then.
    radio.reader_ = std::make_unique<TSIOThread>(
        radio.PortName,
        [this, side](unsigned char* bytes, int count) {
            WithRadio(side, [&](TDriverRadio& r) { r.Delivered(bytes, count); });
        },
        variant, description_.ReplyTimeoutSeconds, ThreadClock);
    // "NONE" leaves a reader that is never started, and no poller. Command still finds a reader
    // and keeps its pauses.
    if (SameText(radio.PortName, "NONE")) return;
    radio.reader_->SetParameters(radio.PortName, radio.Baud, radio.DataBits, radio.StopBits, radio.Parity, radio.RtsOn,
                                 radio.DtrOn);
    radio.reader_->Start();
    // The port's own wake-up return goes out as it opens, before anything of the driver's.
    if (radio.traceBytes_ && variant.WakeUpReturn && radio.PortOpen()) radio.TraceBytes("sent", "\r", 1);
    // The poller's first request goes out at once: only once the port is open does it reach the radio.
    if (description_.PollingPeriod > 0) {
        TDriverRadio* target = &radio;
        // The callback holds a plain pointer to the radio. That works because CloseLink ends the
        // poller before the radio is deleted.
        radio.poller_ = std::make_unique<TPollingThread>(
            description_.PollingPeriod,
            [target] {
                // The lock is held for the whole poll. ProbeIdentity sets pollsHeld_ and then
                // takes the lock once, so a running poll finishes first and later ones see the
                // flag.
                std::lock_guard<std::mutex> g(target->pollLock_);
                if (!target->pollsHeld_.load()) Guard([&] { target->Poll(); });
            },
            variant, ThreadClock);
    }
}

// The settings are used only when the side has no radio yet. A repeated connect keeps the object
// with its state, takes the new event and port, and opens the link again.
void TRadioDriverModule::ConnectRadio(int32_t side, const char* settings, int32_t event, const char* port) {
    if (description_.ResetDirectoryAtConnect) directory_.clear();
    if (!ValidSide(side)) return;
    Guard([&] {
        TDriverRadio* radio = Radio(side);
        if (!radio) {
            radio = description_.CreateRadio(settings).release();
            if (!radio) return;
            // The slot owns the radio from here until DestroyRadio. It must be filled before
            // OpenLink, because the reader's bytes find the radio through it.
            slots_[side - 1] = radio;
        }
        radio->Event = event;
        radio->Side = side;
        if (SideConnected) SideConnected(side);
        // Runs before the link opens, so changes to the radio's baud rate or line settings still
        // reach SetParameters.
        if (RadioConnecting) RadioConnecting(side, *radio);
        OpenLink(*radio, side, port ? port : "");
        if (description_.WaitAfterConnectMs > 0) CommandPause(description_.WaitAfterConnectMs);
        // Comes last, as the queries need the open link and the wait after connecting.
        radio->StartupQueries();
    });
}

void TRadioDriverModule::DisconnectRadio(int32_t side) {
    if (!ValidSide(side)) return;
    Guard([&] {
        // The panel lets go of the radio first: replies the reader still hands over while it stops
        // then find no panel to refresh.
        if (ReleaseMorePanel) ReleaseMorePanel(side);
        // Called while the link is still open, so the radio can still send its closing commands.
        if (TDriverRadio* radio = Radio(side)) radio->BeforeDisconnect();
        DestroyRadio(slots_[side - 1].exchange(nullptr));
    });
}

void TRadioDriverModule::SetBaudRate(int32_t side, const char* baud) {
    // Has a guard of its own, so an exception here doesn't keep the radio from getting the new
    // rate. It also runs when the side has no radio.
    if (BaudRequested) Guard([&] { BaudRequested(baud ? baud : ""); });
    WithRadio(side, [&](TDriverRadio& r) { r.SetBaudRate(baud ? baud : ""); });
}

void TRadioDriverModule::SetRadioDirectory(const char* directory) {
    // The text is cut to 260 characters, and null clears the directory.
    directory_ = std::string(directory ? directory : "").substr(0, 260);
    if (DirectoryChanged) Guard([&] { DirectoryChanged(); });
}

void TRadioDriverModule::StoreVfoMemory(int32_t side, const char* memory) {
    WithRadio(side, [&](TDriverRadio& r) { r.Memories.Add(TVFOMemory::FromText(memory ? memory : "")); });
}

void TRadioDriverModule::GetNumVfoMemories(int32_t side, int32_t* count) {
    if (count) *count = 0;
    Get<int32_t>(side, count, 0, [](TDriverRadio& r) { return r.Memories.Count(); });
}

void TRadioDriverModule::GetVfoMemoryAtIndex(int32_t side, int32_t index, char* buffer, int32_t length) {
    // This default stands when there is no radio or the index lies outside the list; with three
    // memories the valid indexes are 0 to 2.
    PutText(buffer, length, "CW,0");
    WithRadio(side, [&](TDriverRadio& r) {
        if (index >= 0 && index < r.Memories.Count()) PutText(buffer, length, r.Memories.At(index).Text());
    });
}

void TRadioDriverModule::GetSecSinceLastResponse(int32_t side, int32_t* seconds) {
    if (seconds) *seconds = 0;
    WithRadio(side, [&](TDriverRadio& r) {
        if (seconds) *seconds = r.SecondsSinceLastReply();
    });
}

void TRadioDriverModule::ChangeFrequency(int32_t side, int32_t hz) {
    WithRadio(side, [&](TDriverRadio& r) { r.ChangeFrequency(hz); });
}

void TRadioDriverModule::GetFrequency(int32_t side, int32_t* hz) {
    Get<int32_t>(side, hz, 0, [](TDriverRadio& r) { return r.Frequency.load(); });
}

void TRadioDriverModule::ReadFrequency(int32_t side) { WithRadio(side, [](TDriverRadio& r) { r.ReadFrequency(); }); }

void TRadioDriverModule::ChangeMode(int32_t side, int32_t index) {
    WithRadio(side, [&](TDriverRadio& r) { r.ChangeMode(index); });
}

void TRadioDriverModule::GetMode(int32_t side, int32_t* index) {
    Get<int32_t>(side, index, 0, [](TDriverRadio& r) { return r.ModeIndex.load(); });
}

void TRadioDriverModule::ReadMode(int32_t side) { WithRadio(side, [](TDriverRadio& r) { r.ReadMode(); }); }

void TRadioDriverModule::GetNumModes(int32_t side, int32_t* count) {
    Get<int32_t>(side, count, 0, [](TDriverRadio& r) { return static_cast<int32_t>(r.ModeNames().size()); });
}

void TRadioDriverModule::GetModeNameAtIndex(int32_t side, int32_t index, char* buffer, int32_t length) {
    PutText(buffer, length, "");
    WithRadio(side, [&](TDriverRadio& r) {
        // The list is fetched once, so the index is checked against the same list that it then
        // reads.
        const std::vector<std::string> names = r.ModeNames();
        if (index >= 0 && index < static_cast<int32_t>(names.size()))
            PutText(buffer, length, names[static_cast<size_t>(index)]);
    });
}

void TRadioDriverModule::SupportsRit(uint8_t* supported) {
    // Answered from the description alone, so it works before any radio is connected.
    if (supported) *supported = description_.SupportsRit ? 1 : 0;
}

void TRadioDriverModule::SupportsXit(uint8_t* supported) {
    if (supported) *supported = description_.SupportsXit ? 1 : 0;
}

void TRadioDriverModule::GetRitFreq(int32_t side, int32_t* offset) {
    Get<int32_t>(side, offset, 0, [](TDriverRadio& r) { return r.RitOffset.load(); });
}

void TRadioDriverModule::GetXitFreq(int32_t side, int32_t* offset) {
    Get<int32_t>(side, offset, 0, [](TDriverRadio& r) { return r.XitOffset.load(); });
}

void TRadioDriverModule::GetRitIsOn(int32_t side, uint8_t* on) {
    Get<uint8_t>(side, on, 0, [](TDriverRadio& r) { return static_cast<uint8_t>(r.RitOn.load() ? 1 : 0); });
}

void TRadioDriverModule::GetXitIsOn(int32_t side, uint8_t* on) {
    Get<uint8_t>(side, on, 0, [](TDriverRadio& r) { return static_cast<uint8_t>(r.XitOn.load() ? 1 : 0); });
}

void TRadioDriverModule::SetRitStatus(int32_t side, uint8_t on) {
    WithRadio(side, [&](TDriverRadio& r) { r.SetRitStatus(on != 0); });
}

void TRadioDriverModule::SetXitStatus(int32_t side, uint8_t on) {
    WithRadio(side, [&](TDriverRadio& r) { r.SetXitStatus(on != 0); });
}

void TRadioDriverModule::ReadRitStatus(int32_t side) { WithRadio(side, [](TDriverRadio& r) { r.ReadRitStatus(); }); }

void TRadioDriverModule::ReadXitStatus(int32_t side) { WithRadio(side, [](TDriverRadio& r) { r.ReadXitStatus(); }); }

void TRadioDriverModule::ClearRitFreq(int32_t side) { WithRadio(side, [](TDriverRadio& r) { r.ClearRitFreq(); }); }

void TRadioDriverModule::MoveRitFreqUp(int32_t side) { WithRadio(side, [](TDriverRadio& r) { r.MoveRitFreqUp(); }); }

void TRadioDriverModule::MoveRitFreqDown(int32_t side) {
    WithRadio(side, [](TDriverRadio& r) { r.MoveRitFreqDown(); });
}

void TRadioDriverModule::SupportsMoreControls(int32_t side, uint8_t* supported) {
    // Both the description and the connected radio must agree; without a radio the answer is 0.
    const bool described = description_.SupportsMoreControls;
    Get<uint8_t>(side, supported, 0,
                 [described](TDriverRadio& r) -> uint8_t { return described && r.OffersMoreControls() ? 1 : 0; });
}

void TRadioDriverModule::ShowMoreControls(int32_t side) {
    WithRadio(side, [&](TDriverRadio& r) {
        if (ShowMorePanel) ShowMorePanel(side, r);
    });
}

void TRadioDriverModule::UpdateMoreControls(int32_t side) {
    WithRadio(side, [](TDriverRadio& r) { r.UpdateMoreControls(); });
}

void TRadioDriverModule::PortConnectsToRadio(uint8_t* connected, bool eitherSide) {
    bool answers = false;
    Guard([&] {
        TDriverRadio* radio = Radio(1);
        // Side 2 is asked only if side 1 has no radio. A radio on side 1 that doesn't answer is
        // not replaced by side 2.
        if (!radio && eitherSide) radio = Radio(2);
        if (!radio) WriteDiagnostic("DEBUG:TheLeftRadio not instantiated");
        answers = radio && radio->AnswersPortCheck();
    });
    if (connected) *connected = answers ? 1 : 0;
}

}  // namespace radiodriver
