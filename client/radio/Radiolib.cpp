// The radio side as the application core owns it.
#include "client/radio/Radiolib.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/core/Coretext.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Thread.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"

namespace {

// Keeps the state of the two radios and drives each through a driver module loaded at run time. A
// TRadioPair call picks a side's TRadio, which holds the cached frequency, mode and settings and
// passes commands on to its TRadioLib, the wrapper over the module's exports. With a listener
// event the commands and the polls each run on a thread of their own, otherwise on the caller's. A
// side must be recreated and connected before driver calls have an effect, and a disconnect waits
// for pending commands before the binding goes. Band tables, restart file reading and device list
// lookup feed this state.
struct TBandEdge {
    int Band;
    const char* Name;
    int Lower, Upper;
};

constexpr TBandEdge kBandEdges[] = {
    {160, "160M", 1800000, 2000000},     {80, "80M", 3500000, 4000000},     {40, "40M", 7000000, 7300000},
    {30, "30M", 10100000, 10150000},     {20, "20M", 14000000, 14350000},   {17, "17M", 18068000, 18168000},
    {15, "15M", 21000000, 21450000},     {12, "12M", 24890000, 24990000},   {10, "10M", 28000000, 29700000},
    {6, "6M", 50000000, 54000000},       {2, "2M", 144000000, 148000000},
};

// The answer points into the static table, so it stays valid for the whole run. A number that is
// not in the table, such as 60, gives null.
const TBandEdge* EdgeOfBand(int band) {
    for (const TBandEdge& e : kBandEdges)
        if (e.Band == band) return &e;
    return nullptr;
}

// A whole decimal integer (blanks around allowed); nullopt for anything else.
std::optional<long long> WholeNumber(const std::string& text) {
    // The number parser skips no blanks, so they are trimmed first, and it must use up all that is
    // left. " 42 " gives 42, while "42x", "4 2", an empty text and a number too large for long
    // long give nullopt.
    const std::string t = Trim(text);
    long long value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

// Guards the pause hook, which can be replaced while command and poll threads are reading it.
std::mutex readPauseLock;
std::function<void(int)> readPauseForTests;

void Pause(int ms) {
    // A delay of zero or less returns at once, without calling the hook. Otherwise the hook is
    // copied under the lock and called after its release, so a long pause holds up neither
    // SetReadPauseForTests nor a pause on another thread.
    if (ms <= 0) return;
    std::function<void(int)> pause;
    {
        std::lock_guard<std::mutex> hold(readPauseLock);
        pause = readPauseForTests;
    }
    if (pause) pause(ms);
    else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int DottedHz(const std::string& text) {
    // Zero stands for "no usable frequency": a text that does not parse, a value of zero or less,
    // or one above 2147483647, which an int cannot hold.
    const auto hz = strfcns::ParseDottedFrequency(Trim(text).c_str());
    return hz && *hz > 0 && *hz <= INT32_MAX ? static_cast<int>(*hz) : 0;
}

}  // namespace

int BandOfFrequency(int64_t hz) {
    // Both edges belong to the band: 14350000 gives 20 and 14350001 gives 0. The table's ranges do
    // not overlap, so the first match is the only one.
    for (const TBandEdge& e : kBandEdges)
        if (hz >= e.Lower && hz <= e.Upper) return e.Band;
    return 0;
}

bool IsInAmateurBand(int64_t hz) { return BandOfFrequency(hz) != 0; }

// The low edge is asked of strfcns and the high edge of kBandEdges. ChangeBand combines the two,
// so both sources must know a band for it to work.
int BandLowEdgeHz(int band) { return strfcns::BandLowEdgeHz(band); }

int BandHighEdgeHz(int band) {
    const TBandEdge* e = EdgeOfBand(band);
    return e ? e->Upper : 0;
}

int BandStartKhz(int band) { return BandLowEdgeHz(band) / 1000; }

// With a low edge of 14000000, 14030000 gives 30000. An offset above 1 MHz counts as none:
// 29500000 lies 1500000 above a low edge of 28000000 and gives 0, so ChangeBand then lands on the
// low edge of the new band.
int OffsetInBand(int64_t hz) {
    const int band = BandOfFrequency(hz);
    if (band == 0) return 0;
    const int64_t offset = hz - BandLowEdgeHz(band);
    return offset <= 1000000 ? static_cast<int>(offset) : 0;
}

int NextContestBand(int band, bool up) { return strfcns::NextContestBand(band, up); }

// The comparison is made in upper case, but a name that fits no group comes back exactly as given.
// Callers can therefore receive more than "PH", "CW" and "RY"; the limit methods of TRadioBand
// treat such a name like "RY".
std::string ModeGroupOfName(const std::string& mode) {
    const std::string m = UpperCase(mode);
    if (m == "USB" || m == "LSB") return "PH";
    for (const char* cw : {"CW", "UCW", "LCW", "CW-R", "CW-N", "CWR", "CWN"})
        if (m == cw) return "CW";
    if (m == "FSK" || m == "FSR" || m == "RTTY") return "RY";
    return mode;
}

// Takes Hz and keeps whole kHz: 7000000 and 7300000 become 7000 and 7300. The operating limits of
// every mode group start out equal to the outer limits.
TRadioBand::TRadioBand(std::string name, int64_t lowerHz, int64_t upperHz)
    : Name(std::move(name)),
      FccMin(static_cast<int>(lowerHz / 1000)),
      FccMax(static_cast<int>(upperHz / 1000)) {
    OpMinCW = OpMinPH = OpMinRY = FccMin;
    OpMaxCW = OpMaxPH = OpMaxRY = FccMax;
}

namespace {
// The order of this table is the order of the fields in a limits line, for writing and for
// reading. FccMin and FccMax must stay in the first two places, because SetLimits clamps
// everything from index 2 on between them.
constexpr int TRadioBand::*kLimits[8] = {&TRadioBand::FccMin,  &TRadioBand::FccMax,  &TRadioBand::OpMinCW,
                                         &TRadioBand::OpMaxCW, &TRadioBand::OpMinPH, &TRadioBand::OpMaxPH,
                                         &TRadioBand::OpMinRY, &TRadioBand::OpMaxRY};
}

bool TRadioBand::HasName(const std::string& name) const { return SameText(Name, name); }

bool TRadioBand::HasNumber(int band) const { return LeadingInt(Name) == band; }

std::string TRadioBand::LimitsText(int length) const {
    std::string text;
    // An untouched 160M band gives "1800,2000,1800,2000,1800,2000,1800,2000", which is 39
    // characters. A smaller `length` loses limits from the end.
    for (int i = 0; i < 8; ++i) text += (i ? "," : "") + std::to_string(this->*kLimits[i]);
    return CutText(text, length);
}

void TRadioBand::SetLimitsFromText(const std::string& text) {
    // A short line leaves the limits it does not reach as they were, and fields after the eighth
    // are ignored. The values are taken as they come, without the clamping that SetLimits does.
    const std::vector<std::string> fields = SplitFields(text, ",");
    for (size_t i = 0; i < fields.size() && i < 8; ++i) this->*kLimits[i] = LeadingInt(fields[i]);
}

void TRadioBand::SetLimits(const std::vector<std::string>& limits) {
    for (size_t i = 0; i < limits.size() && i < 8; ++i) this->*kLimits[i] = LeadingInt(limits[i]);
    // By now the outer limits are set, and each operating limit is pulled inside them: with 14000
    // and 14350, a lower limit of 13900 becomes 14000. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow.
    for (int i = 2; i < 8; ++i) this->*kLimits[i] = std::clamp(this->*kLimits[i], FccMin, std::max(FccMin, FccMax));
}

// Turns the kHz limit into Hz, so 7000 gives 7000000. Every group other than "CW" and "PH", "None"
// included, gets the RY limit.
int TRadioBand::LowerLimitForGroup(const std::string& group) const {
    return 1000 * (group == "CW" ? OpMinCW : group == "PH" ? OpMinPH : OpMinRY);
}

int TRadioBand::UpperLimitForGroup(const std::string& group) const {
    return 1000 * (group == "CW" ? OpMaxCW : group == "PH" ? OpMaxPH : OpMaxRY);
}

void TRadioBand::SetQsyFromText(const std::string& text) {
    // Field 0 is skipped, and a later field counts only if it is there, so a short line keeps the
    // remaining values. The frequencies are read in dotted notation and become 0 when unusable,
    // whereas SetQsy reads plain numbers of Hz.
    const std::vector<std::string> f = SplitFields(text, ",");
    if (f.size() > 1) CwQsyHz = DottedHz(f[1]);
    if (f.size() > 2) CwAntenna = LeadingInt(f[2]);
    if (f.size() > 3) PhQsyHz = DottedHz(f[3]);
    if (f.size() > 4) PhAntenna = LeadingInt(f[4]);
}

void TRadioBand::SetQsy(const std::string& cwHz, const std::string& cwAntenna, const std::string& phHz,
                        const std::string& phAntenna) {
    CwQsyHz = LeadingInt(cwHz);
    CwAntenna = LeadingInt(cwAntenna);
    PhQsyHz = LeadingInt(phHz);
    PhAntenna = LeadingInt(phAntenna);
}

// Only LSB and USB, in upper or lower case, lead to the phone frequency. Every other mode name, an
// empty one too, leads to the CW frequency.
int TRadioBand::QsyFrequencyForMode(const std::string& mode) const {
    return SameText(mode, "LSB") || SameText(mode, "USB") ? PhQsyHz : CwQsyHz;
}

int TRadioBand::OtherModeQsyFrequency(int64_t hz) const {
    // Seven characters plus the closing zero fill this buffer. The mode usual at `hz` decides:
    // where it is CW the answer is the phone frequency, anywhere else the CW frequency.
    char mode[8] = "";
    DefaultModeForFrequency(hz, mode, 7);
    return std::string(mode) == "CW" ? PhQsyHz : CwQsyHz;
}

std::string TRadioBand::QsyDataLine(int length) const {
    // A 20M band with 14030000 on antenna 1 and 14250000 on antenna 2 gives
    // "QSY_DATA=20M,14030000,1,14250000,2". The frequencies are written as plain Hz.
    return CutText("QSY_DATA=" + Name + "," + std::to_string(CwQsyHz) + "," + std::to_string(CwAntenna) + "," +
                       std::to_string(PhQsyHz) + "," + std::to_string(PhAntenna),
                   length);
}

void TRadioBand::WriteBandLimitLine(std::ostream& out) const { out << "BANDLIMIT=" << Name << ',' << LimitsText(); }

// Builds a fresh list on each call, so each radio owns its bands and a limit changed on one side
// does not touch the other.
std::vector<TRadioBand> StandardRadioBands() {
    std::vector<TRadioBand> bands;
    for (const TBandEdge& e : kBandEdges) bands.emplace_back(e.Name, e.Lower, e.Upper);
    return bands;
}

// "ABCDE,14030000" gives the label "ABCD" and the frequency 14030000. Without a comma the whole
// text serves as the label and the frequency keeps its initial value.
TVFOMemory::TVFOMemory(const std::string& text) {
    const size_t comma = text.find(',');
    Label = CutText(text.substr(0, comma), 4);
    if (comma != std::string::npos) Frequency = LeadingInt(text.substr(comma + 1));
}

std::string TVFOMemory::Text(int length) const { return CutText(Label + "," + std::to_string(Frequency), length); }

// ---- one radio ----

namespace {

// A static inside the function is built on first use, so the order in which source files are
// initialised does not matter.
TRadio::TMainThreadWait& InstalledWait() {
    static TRadio::TMainThreadWait wait;
    return wait;
}

// Touched on the main thread only.
int loopWaitScopes = 0;

// The window's wait, inside an operator's connect or disconnect on the main thread; else none.
const TRadio::TMainThreadWait& MainThreadWait() {
    // An empty function that lives as long as the program, so a reference can be returned either
    // way. Callers test it like a bool to learn whether there is a wait.
    static const TRadio::TMainThreadWait none;
    return loopWaitScopes > 0 && IsMainThread() ? InstalledWait() : none;
}

// Work that waits on a radio (its connect's start-up queries) runs on a thread of its own while the
// main thread's loop goes on; elsewhere, or without the window's wait, here and now.
void RunOffMainThread(const std::function<void()>& work) {
    if (!IsMainThread() || !MainThreadWait()) {
        work();
        return;
    }
    // The worker uses these locals by reference. That holds because this function does not return
    // before the worker has been joined.
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception that left the thread function would end the program. It is carried over
            // instead and thrown again on the calling thread after the join, so the caller sees
            // the same failure as in the direct case.
            failure = std::current_exception();
        }
        done.store(true);
    });
    MainThreadWait()([&done] { return done.load(); });
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

void TRadio::SetMainThreadWait(TMainThreadWait wait) { InstalledWait() = std::move(wait); }

void TRadio::SetReadPauseForTests(std::function<void(int ms)> pause) {
    std::lock_guard<std::mutex> hold(readPauseLock);
    readPauseForTests = std::move(pause);
}

TRadio::TLoopWaitScope::TLoopWaitScope() {
    // Scopes may nest, and the window's wait stays in force until the outermost one ends. A scope
    // opened on another thread counts nothing, so the plain counter needs no lock.
    if (IsMainThread()) ++loopWaitScopes;
}

TRadio::TLoopWaitScope::~TLoopWaitScope() {
    if (IsMainThread() && loopWaitScopes > 0) --loopWaitScopes;
}

// The radio's command thread: the driver calls handed to it run one after the other, pauses and all.
class TRadio::TCommandThread {
public:
    TCommandThread() : thread_([this] { Serve(); }) {}
    // Setting the stop flag does not discard commands: Serve first empties the queue, and the join
    // waits for that. A command must therefore be able to finish without the thread that destroys
    // this object.
    ~TCommandThread() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Post(std::function<void()> command) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            pending_.push_back(std::move(command));
            // The note is marked busy together with the push, under the same lock, and not only
            // once the worker has woken.
            note_.SetAtRest(false);
        }
        wake_.notify_all();
    }
    // Whether every command posted so far has run.
    bool Idle() {
        std::lock_guard<std::mutex> hold(lock_);
        // A command leaves the queue before it runs, so an empty queue alone does not mean that
        // the work is done; the running flag covers the rest.
        return pending_.empty() && !running_;
    }
    void WaitIdle() {
        std::unique_lock<std::mutex> hold(lock_);
        // The condition is tested again after every wake, since a command may have been posted in
        // the meantime.
        while (!pending_.empty() || running_) {
            if (IsMainThread()) {
                // A driver's message on this thread is handed to the main thread, which is here.
                hold.unlock();
                ServicePendingHandovers();
                hold.lock();
                // A handover waiting for the main thread does not signal this condition, so the
                // wait ends after 10 ms at the latest and the loop looks for handovers again. A
                // plain wait could leave the worker and the main thread waiting for each other.
                done_.wait_for(hold, std::chrono::milliseconds(10));
            } else {
                done_.wait(hold);
            }
        }
    }

private:
    void Serve() {
        note_.Enter("TRadio::TCommandThread");
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            // The test runs under the lock before each sleep, so a command posted just before the
            // wait is not missed. It also keeps the note's rest state in step with the queue.
            wake_.wait(hold, [this] {
                const bool woken = stop_ || !pending_.empty();
                note_.SetAtRest(!woken);
                return woken;
            });
            // Woken with nothing pending can only mean stop. With commands still pending, stop
            // waits until they have run.
            if (pending_.empty()) {
                note_.Leave();
                return;
            }
            std::function<void()> command = std::move(pending_.front());
            pending_.pop_front();
            running_ = true;
            // The command runs without the lock, so other threads, and the command itself, can
            // post meanwhile. A command must not throw, because nothing on this thread catches it.
            hold.unlock();
            command();
            hold.lock();
            running_ = false;
            done_.notify_all();
        }
    }
    std::mutex lock_;
    std::condition_variable wake_, done_;
    std::deque<std::function<void()>> pending_;
    bool running_ = false, stop_ = false;
    TWorkerNote note_;
    // Must stay the last member: the thread starts in the constructor and at once uses the lock,
    // the queue and the note, which have to be built by then.
    std::thread thread_;
};

TRadio::TRadio(int side) : side_(side), Bands(StandardRadioBands()) {}

// A radio still bound when the program ends is told first, so its driver stops its port threads.
TRadio::~TRadio() {
    Disconnect();
    commands_.reset();
    // Destroying the poll thread lets a poll in progress finish. One that starts now finds no
    // binding after its pause and returns.
    polls_.reset();
}

void TRadio::WaitForCommands() {
    if (!commands_) return;
    // In an operator's connect or disconnect the window's wait runs first, so its loop goes on
    // while the commands finish. The WaitIdle that follows covers every other case and returns at
    // once when the queue is already idle.
    if (IsMainThread() && MainThreadWait()) {
        TCommandThread* commands = commands_.get();
        MainThreadWait()([commands] { return commands->Idle(); });
    }
    commands_->WaitIdle();
}

// Hands a driver call to the command thread when the radio has a listener, and otherwise runs it
// on the calling thread, which then waits for it. Without a binding the command is dropped
// silently, so callers that must report this test lib_ first.
void TRadio::Run(std::function<void(TRadioLib&, int side)> command) {
    if (!lib_) return;
    if (queued_.load() && commands_) {
        // The binding stays while commands are pending: a disconnect waits for them first.
        commands_->Post([this, command = std::move(command)] {
            if (lib_) command(*lib_, side_);
        });
        return;
    }
    command(*lib_, side_);
}

// Puts the side back to its starting state before a new connect. The binding has to go first,
// since the values reset here belong to the old driver. Logging is cleared too, which is why
// TRadioPair::Connect saves and restores it. Polling starts suspended, and the band limits path is
// emptied, so both must be set again for the new radio.
void TRadio::Recreate(const std::string& model, const std::string& driverPath) {
    Disconnect();
    exists_ = true;
    connected_ = false;
    logging_ = false;
    manual_ = false;
    pollingSuspended_ = true;
    frequencyHz_ = 14030;
    ritOffset_ = xitOffset_ = 0;
    ritOn_ = xitOn_ = false;
    lowerLimit_ = upperLimit_ = 0;
    modeIndex_ = 0;
    keyerSpeed_ = 30;
    supportsRit_ = supportsXit_ = supportsSwr_ = false;
    model_ = CutText(model, 29);
    driverPath_ = CutText(driverPath, 260);
    bandLimitsPath_.clear();
    previousMessage_.clear();
    {
        std::lock_guard<std::mutex> hold(modeLock_);
        modeNames_.clear();
        typedMode_.clear();
    }
    LineCode = "NRND";
    TuneStep = 100;
    ReadDelayMs = 250;
    AutoCQ = ResumeAutoCQOnQso = ResumeAutoCQOnCountyChange = false;
    AutoCQDelayMs = 5000;
    CallExchangeDelay = 0.5;
    VfoMemories.clear();
    Bands = StandardRadioBands();
}

// Answers 0 when the driver took the connect and 2 when it did not or when another connect is
// still under way. An event below 0 means no listener, and commands then run on the calling
// thread.
int TRadio::Connect(const std::string& settings, int32_t event, const std::string& port) {
    // A connect asked again while the first one waits for the radio (the window's loop runs on) is refused.
    if (connecting_.load()) return 2;
    Disconnect();
    // A radio whose listener reports its answers takes its commands on a thread of its own.
    queued_.store(event >= 0);
    // The two threads are made at the first connect that has a listener and are kept for later
    // ones.
    if (event >= 0 && !commands_) commands_ = std::make_unique<TCommandThread>();
    if (event >= 0 && !polls_) polls_ = std::make_unique<TCommandThread>();
    // The new binding is prepared in a local and moved to lib_ only at the end, under the
    // exclusive lock. Until then polls and refreshes on other threads find no binding instead of
    // one that is half connected.
    auto lib = std::make_unique<TRadioLib>(driverPath_);
    lib->BandLimitsPath = bandLimitsPath_;
    bool ok = false;
    connecting_.store(true);
    try {
        RunOffMainThread([&] { ok = lib->ConnectRadio(side_, model_, settings, event, port); });
    } catch (...) {
        // Without this reset an exception would leave the flag set, and every later connect would
        // be refused with 2.
        connecting_.store(false);
        throw;
    }
    connecting_.store(false);
    // The connected state follows whether the module is loaded, while the return value follows the
    // outcome of the connect call. The two are kept apart.
    connected_ = lib->Loaded();
    if (ok) {
        // The driver is asked before the mode lock is taken, so a thread that reads Mode() does
        // not wait for the driver.
        std::vector<std::string> names = lib->GetModeNames(side_);
        {
            std::lock_guard<std::mutex> hold(modeLock_);
            modeNames_ = std::move(names);
        }
        supportsRit_ = lib->SupportsRit();
        supportsXit_ = lib->SupportsXit();
        supportsSwr_ = lib->SupportsSwr();
    }
    std::unique_lock<std::shared_mutex> hold(libLock_);
    lib_ = std::move(lib);
    // The notices about a missing keyer or voice export are due once per connection, so a new
    // connection may give them again.
    keyerNoticeGiven_.store(false);
    voiceNoticeGiven_.store(false);
    return ok ? 0 : 2;
}

void TRadio::Disconnect() {
    // The pending commands go first, because they use the binding. It is then taken out under the
    // exclusive lock, which waits for a poll or refresh that holds it shared. The driver's own
    // disconnect runs after the lock is released, so a reader that comes meanwhile sees an empty
    // binding and returns.
    WaitForCommands();
    std::unique_ptr<TRadioLib> lib;
    {
        std::unique_lock<std::shared_mutex> hold(libLock_);
        lib = std::move(lib_);
    }
    // The driver lets go on this thread: its windows live on the main thread and go with it.
    if (lib) lib->DisconnectRadio(side_);
    connected_ = false;
}

// The limit of hz's band for the current mode group; off the bands (or a band not in the table) the
// current limit stays.
int TRadio::ModeLimit(int64_t hz, bool upper) const {
    // For 14030000 in CW the band is 20, the name "20M", and the lower limit 1000 times OpMinCW,
    // which is 14000000 with the standard limits. The radio's own band list is searched, so limits
    // set by the operator count.
    int answer = upper ? upperLimit_.load() : lowerLimit_.load();
    if (!IsInAmateurBand(hz)) return answer;
    const std::string name = CutText(std::to_string(BandOfFrequency(hz)) + "M", 4);
    const std::string group = ModeGroup();
    for (const TRadioBand& band : Bands)
        if (band.HasName(name)) answer = upper ? band.UpperLimitForGroup(group) : band.LowerLimitForGroup(group);
    return answer;
}

void TRadio::RecomputeLimits(int64_t hz) {
    lowerLimit_ = LowerModeLimit(hz);
    upperLimit_ = UpperModeLimit(hz);
}

// The stored frequency changes even without a binding; the limits and the driver call need one.
// The limits are worked out here at once and do not wait for the radio to report the new
// frequency.
void TRadio::SetFrequency(int64_t hz) {
    frequencyHz_ = hz;
    if (!lib_) return;
    RecomputeLimits(hz);
    Run([hz](TRadioLib& lib, int side) { lib.ChangeFrequency(side, static_cast<int32_t>(hz)); });
}

void TRadio::Refresh() {
    // The shared lock keeps Connect and Disconnect from taking the binding away while the driver
    // is asked. Under manual tracking nothing is read, so the values entered by hand stand.
    std::shared_lock<std::shared_mutex> hold(libLock_);
    if (manual_ || !lib_) return;
    frequencyHz_ = lib_->GetFrequency(side_);
    // RIT and XIT are asked for only if the driver said at connect that it has them; otherwise the
    // values from Recreate stay.
    if (supportsRit_) {
        ritOn_ = lib_->GetRitIsOn(side_);
        ritOffset_ = lib_->GetRitFreq(side_);
    }
    if (supportsXit_) {
        xitOn_ = lib_->GetXitIsOn(side_);
        xitOffset_ = lib_->GetXitFreq(side_);
    }
    // Comes after the new frequency is stored, since the limits depend on the band it lies in.
    RecomputeLimits(frequencyHz_);
}

// Only a radio with a listener reports (one connected without an event keeps the values it was
// given). The binding changes only on the main thread, so this one reads it without the lock (which
// a poll holds through its pauses); the driver's values are single atomics.
bool TRadio::TakeLastReport() {
    if (manual_ || !queued_ || !lib_ || !connected_) return false;
    const int64_t hz = lib_->GetFrequency(side_);
    const int mode = lib_->GetMode(side_);
    bool changed = false;
    // A frequency of 0 is also what the wrapper gives when the driver writes nothing, so it does
    // not replace the known one.
    if (hz > 0 && hz != frequencyHz_) {
        frequencyHz_ = hz;
        RecomputeLimits(hz);
        changed = true;
    }
    // The exchange stores the new mode and compares it with the old one in a single step. The
    // result is true if either the frequency or the mode has changed.
    if (mode != modeIndex_.exchange(mode)) changed = true;
    return changed;
}

void TRadio::RefreshMode() {
    std::shared_lock<std::shared_mutex> hold(libLock_);
    if (!manual_ && lib_) modeIndex_ = lib_->GetMode(side_);
}

void TRadio::RefreshKeyerSpeed() {
    std::shared_lock<std::shared_mutex> hold(libLock_);
    // Gives 0 under manual tracking and without a binding, so an old speed does not linger.
    // Refresh and RefreshMode, by contrast, leave their values alone in these cases.
    keyerSpeed_ = lib_ && !manual_ ? lib_->GetKeyerSpeed(side_) : 0;
}

bool TRadio::ReadFrequency() {
    if (!lib_) return false;
    bool read = true;
    const int delay = ReadDelayMs;
    // With a listener the command may run after this function has returned, when `read` is gone.
    // The flag is therefore copied into the command, and `read` is written only on the direct
    // path. A queued read answers true, meaning that it was handed over; the value arrives later
    // through the listener.
    Run([delay, &read, queued = queued_.load()](TRadioLib& lib, int side) {
        Pause(delay);
        const bool ok = lib.ReadFrequency(side);
        if (!queued) read = ok;
    });
    return read;
}

bool TRadio::ReadMode() {
    if (!lib_) return false;
    bool read = true;
    const int delay = ReadDelayMs;
    // Works like ReadFrequency: the result is real only without a listener, and the reference to
    // `read` is not touched by a queued command.
    Run([delay, &read, queued = queued_.load()](TRadioLib& lib, int side) {
        Pause(delay);
        const bool ok = lib.ReadMode(side);
        if (!queued) read = ok;
    });
    return read;
}

// Asked from the radio's listener thread. A radio whose listener reports its answers polls on a thread
// of its own, beside its commands: the listener stays free to show each report as it comes, the
// poll's own answers and the radio's reports made in its pauses too. The driver goes only while the
// connection holds it.
void TRadio::PollFrequencyAndMode() {
    // Polling is suspended from Recreate on, so nothing is polled until SetPollingSuspended turns
    // it on.
    if (!lib_ || pollingSuspended_) return;
    auto poll = [this, delay = ReadDelayMs] {
        Pause(delay);
        {
            // The lock is held for each driver call but not during the pauses, so a disconnect can
            // slip in between. That is why the binding is tested again before each of the two
            // calls.
            std::shared_lock<std::shared_mutex> hold(libLock_);
            if (!lib_) return;
            lib_->ReadFrequency(side_);
        }
        Pause(delay);
        std::shared_lock<std::shared_mutex> hold(libLock_);
        if (lib_) lib_->ReadMode(side_);
    };
    if (!queued_.load() || !polls_) return poll();
    // At most one poll is queued or running. A request that comes meanwhile is dropped, so a slow
    // radio does not pile up polls; the flag falls only after both reads are done.
    if (pollQueued_.exchange(true)) return;
    polls_->Post([this, poll = std::move(poll)] {
        poll();
        pollQueued_.store(false);
    });
}

// The driver's own count of the seconds since the radio last answered: a cached value, asked without
// a pause and without waiting for a poll in progress (the health check asks it on the main thread,
// where the connection also changes).
int TRadio::SecondsSinceLastResponse() {
    // A radio without a binding or with polling suspended counts as having just answered, since no
    // answers are expected from it.
    if (!lib_ || pollingSuspended_) return 0;
    return lib_->GetSecSinceLastResponse(side_);
}

std::string TRadio::Mode() const {
    std::lock_guard<std::mutex> hold(modeLock_);
    // A mode name set by hand counts only while the driver has given no mode names. Once there is
    // a list the index decides, and an index outside it gives "None". Names are cut to five
    // characters.
    if (modeNames_.empty() && !typedMode_.empty()) return CutText(typedMode_, 5);
    const int index = modeIndex_.load();
    if (index < 0 || index >= static_cast<int>(modeNames_.size())) return "None";
    return CutText(modeNames_[static_cast<size_t>(index)], 5);
}

void TRadio::SetMode(const std::string& mode) {
    // Changes only the stored mode and sends nothing to the radio, unlike ChangeMode. A name from
    // the list sets its index; any other name is kept as text, which Mode() uses only when the
    // list is empty.
    std::lock_guard<std::mutex> hold(modeLock_);
    for (size_t i = 0; i < modeNames_.size(); ++i)
        if (SameText(modeNames_[i], mode)) {
            modeIndex_ = static_cast<int>(i);
            return;
        }
    typedMode_ = mode;
}

bool TRadio::ClearRit() {
    if (!lib_) return false;
    // The true that follows means only that the command was handed over, not that the radio has
    // carried it out.
    Run([](TRadioLib& lib, int side) { lib.ClearRitFreq(side); });
    return true;
}

bool TRadio::MoveRit(bool up) {
    if (!lib_) return false;
    Run([up](TRadioLib& lib, int side) { up ? lib.MoveRitFreqUp(side) : lib.MoveRitFreqDown(side); });
    return true;
}

void TRadio::ChangeMode(int index) {
    if (!lib_) {
        ShowMessage("No radio lib--mode not changed");
        return;
    }
    Run([index](TRadioLib& lib, int side) { lib.ChangeMode(side, index); });
    // The index is stored at once, even if the command is still waiting on its thread, so the
    // display does not lag behind the operator's choice.
    modeIndex_ = index;
}

void TRadio::SetBaudRate(const std::string& baud) {
    if (!lib_) {
        ShowMessage("No radio lib--baud rate not changed");
        return;
    }
    // Goes straight to the driver on the calling thread and does not queue behind pending
    // commands.
    lib_->SetBaudRate(side_, baud);
}

std::vector<std::string> TRadio::GetModeNames() const {
    std::lock_guard<std::mutex> hold(modeLock_);
    return modeNames_;
}

std::string TRadio::FormatFrequency() const {
    const int64_t hz = Frequency();
    // From 1000000000 Hz up no number is formatted. Below that the buffer takes 15 characters and
    // the closing zero.
    if (hz >= 1000000000) return "Too large";
    char text[16] = "";
    strfcns::FormatFrequencyHz(hz, text, 15);
    return text;
}

// A speed still waiting on the command thread when a newer one comes is dropped: each costs the
// radio its pauses, and a burst of steps would hold the later commands and key old speeds meanwhile.
void TRadio::ChangePaddleSpeed(int wpm) {
    // If speeds 25, 26 and 27 are queued with tickets 1, 2 and 3 before the first one runs, the
    // counter stands at 3 and only 27 reaches the radio. Increments have no such ticket, since
    // each of them adds to the result.
    const uint64_t ticket = ++paddleSpeedTicket_;
    Run([this, wpm, ticket](TRadioLib& lib, int side) {
        if (ticket == paddleSpeedTicket_.load()) lib.ChangePaddleSpeed(side, wpm);
    });
}

void TRadio::IncrementPaddleSpeed(int amount) {
    Run([amount](TRadioLib& lib, int side) { lib.IncrementPaddleSpeed(side, amount); });
}

bool TRadio::HasMorseKeyer() const { return lib_ && lib_->HasMorseMessage(); }

void TRadio::SendMorseMessage(const std::string& text) {
    if (!lib_) return;
    if (!lib_->HasMorseMessage()) {
        // The exchange lets only the first message of a connection give the notice; later ones are
        // dropped silently. KeyerNotice is an optional callback and is tested before use.
        if (!keyerNoticeGiven_.exchange(true) && KeyerNotice) KeyerNotice(side_, "This radio does not support SendMessage");
        return;
    }
    Run([text](TRadioLib& lib, int side) { lib.SendMorseMessage(side, text); });
}

void TRadio::SendVoiceMessage(const std::string& name) {
    if (!lib_) return;
    if (!lib_->HasVoiceMessage()) {
        if (!voiceNoticeGiven_.exchange(true) && KeyerNotice) KeyerNotice(side_, "This radio does not support Voice Message");
        return;
    }
    Run([name](TRadioLib& lib, int side) { lib.SendVoiceMessage(side, name); });
}

void TRadio::SendCQMessage(const std::string& first, const std::string& second) {
    if (!lib_) return;
    // Only the listed models take a CQ text; for any other model the call does nothing. With
    // AutoCQ on both texts and the delay go to the driver's repeat function, otherwise only the
    // second text is sent, once.
    bool takesText = false;
    for (const char* m : {"K3", "K2", "KX3", "TS-480"}) takesText = takesText || SameText(model_, m);
    if (!takesText) return;
    if (AutoCQ)
        Run([first, second, delay = AutoCQDelayMs](TRadioLib& lib, int side) {
            lib.SendAutoRepeatMessage(side, first, second, delay);
        });
    else
        SendMorseMessage(second);
}

void TRadio::StopAutoRepeat() {
    Run([](TRadioLib& lib, int side) { lib.StopAutoRepeatMessage(side); });
}

void TRadio::SetPreviousMessage(const std::string& text) { previousMessage_ = CutText(text, 100); }

// Goes through SendMorseMessage, so the check for a keyer and the once-only notice apply to a
// repeat as well.
void TRadio::ResendPreviousMessage() { SendMorseMessage(previousMessage_); }

int TRadio::CallExchangeDelayTime() const {
    // The delay counts word spaces of three units each, rounded down. With a unit of 40 and the
    // default of 0.5 this gives 40 * 0.5 * 3 = 60.
    return static_cast<int>(std::floor(strfcns::DelayUnitForSpeed(KeyerSpeed()) * CallExchangeDelay * 3));
}

void TRadio::StoreVfoMemories() {
    if (!lib_) return;
    // Fourteen characters hold a label of four, the comma and nine digits, as in "CALL,144200000".
    // The driver is called directly, not through the command queue.
    for (const TVFOMemory& memory : VfoMemories) lib_->StoreVfoMemory(side_, memory.Text(14));
}

void TRadio::LoadVfoMemories() {
    if (!lib_) return;
    // The driver's list replaces the present one. Without a binding the function has already
    // returned, so the memories survive.
    VfoMemories.clear();
    for (const std::string& text : lib_->GetVfoMemories(side_)) VfoMemories.emplace_back(text);
}

void TRadio::ApplyBandLimits(const TRadioBand& band) {
    // The limits travel as text. Eight numbers of up to six digits and seven commas make 55
    // characters, so 99 cuts nothing off. Only the band with the same name is changed; an unknown
    // name changes nothing.
    const std::string text = band.LimitsText(99);
    for (TRadioBand& own : Bands)
        if (own.HasName(CutText(band.Name, 4))) {
            own.SetLimitsFromText(text);
            return;
        }
}

void TRadio::SetBandLimitsPath(const std::string& path) {
    // Kept for the next Connect on this radio and also given to a binding that already exists.
    // Recreate empties it, so after a connect through the pair it must be set again before
    // UpdateBandLimits.
    bandLimitsPath_ = CutText(path, 260);
    if (lib_) lib_->BandLimitsPath = bandLimitsPath_;
}

bool TRadio::ReadRestartFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // The file is opened in binary mode, so a line that ends in CR LF still carries its CR
        // here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // One file holds both sides; the prefix selects this radio's lines, and side 1 is the left
    // one.
    const std::string prefix = side_ == 1 ? "LEFT_" : "RIGHT_";
    // The first line with the key wins. The key is compared without regard to case, and blanks at
    // the end of the value are dropped. A missing key and an empty value both give an empty text.
    auto value = [&](const std::string& key) {
        for (const std::string& line : lines) {
            const size_t eq = line.find('=');
            if (eq != std::string::npos && SameText(line.substr(0, eq), prefix + key))
                return TrimRight(line.substr(eq + 1));
        }
        return std::string();
    };
    // A value that is no number leaves its setting alone and the reading goes on.
    bool clean = true;
    // Applies a value only if it is a whole number that fits an int. A missing or empty value
    // keeps the setting and is no error; a malformed one keeps it too, but makes the function
    // answer false at the end.
    auto number = [&](const std::string& key, auto apply) {
        const std::string text = value(key);
        if (text.empty()) return;
        if (const auto n = WholeNumber(text); n && *n >= INT32_MIN && *n <= INT32_MAX)
            apply(static_cast<int>(*n));
        else
            clean = false;
    };
    number("RADIO_FREQUENCY", [&](int n) { frequencyHz_ = n; });
    number("RADIO_TUNESTEP", [&](int n) { TuneStep = n; });
    number("RADIO_MODE", [&](int n) { modeIndex_ = n; });
    // A missing line counts as no, so these switches are always overwritten, unlike the numbers
    // above.
    auto yes = [&](const std::string& key) {
        const std::string v = value(key);
        return !v.empty() && v.find("YES") != std::string::npos;
    };
    AutoCQ = yes("RADIO_AUTOCQ_ON");
    ResumeAutoCQOnQso = yes("RADIO_RESUME_AUTOCQ_ONQSO");
    ResumeAutoCQOnCountyChange = yes("RADIO_RESUME_AUTOCQ_ONCTYCHG");
    if (const std::string delay = value("RADIO_AUTOCQ_DELAY"); !delay.empty()) AutoCQDelayMs = LeadingInt(delay);
    // The key may stand anywhere in the line, and each matching line adds a memory to those
    // already there. The value runs from the first "=" to the second, or to the end of the line:
    // "LEFT_VFO_MEMORY=RUN,14030000=x" gives "RUN,14030000".
    const std::string memoryKey = prefix + "VFO_MEMORY";
    for (const std::string& line : lines) {
        if (line.find(memoryKey) == std::string::npos) continue;
        const size_t first = line.find('=');
        if (first == std::string::npos) continue;
        const size_t second = line.find('=', first + 1);
        VfoMemories.emplace_back(line.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                      : second - first - 1));
    }
    return clean;
}

// ---- the pair ----

TRadio* TRadioPair::GetRadio(int side) { return side == 1 ? &Left : side == 2 ? &Right : nullptr; }

// Sides other than 1 and 2 give null. That covers 0 and 3, which GetLoggingRadio answers when no
// side or both sides are logging.
const TRadio* TRadioPair::GetRadio(int side) const { return side == 1 ? &Left : side == 2 ? &Right : nullptr; }

TRadio* TRadioPair::Existing(int side) {
    TRadio* radio = GetRadio(side);
    // A side counts only after Recreate has set it up. The pair's methods go through this test, so
    // an unused side gives neutral answers instead of default values.
    return radio && radio->Exists() ? radio : nullptr;
}

const TRadio* TRadioPair::Existing(int side) const {
    const TRadio* radio = GetRadio(side);
    return radio && radio->Exists() ? radio : nullptr;
}

template <class F>
void TRadioPair::Both(int side, F f) {
    // Side 1 or 2 means that radio alone; every other value means both. Radios that have not been
    // set up are passed over.
    for (int s : {1, 2})
        if (side == s || (side != 1 && side != 2))
            if (TRadio* radio = Existing(s)) f(*radio);
}

int TRadioPair::Connect(int side, const std::string& model, const std::string& driverPath,
                        const std::string& settings, int32_t event, const std::string& port) {
    TRadio* radio = GetRadio(side);
    if (radio == nullptr) return 1;
    // Recreate clears the logging mark, so it is saved and put back. Reconnecting the logging
    // radio thus does not move the logging to the other side.
    const bool wasLogging = radio->IsLogging();
    radio->Recreate(model, driverPath);
    radio->SetLogging(wasLogging);
    return radio->Connect(settings, event, port);
}

void TRadioPair::Disconnect(int side) {
    TRadio* radio = GetRadio(side);
    if (radio == nullptr) return;
    TRadio& other = side == 1 ? Right : Left;
    // Read before the disconnect, so that the handover below rests on the state at the start of
    // the call.
    const bool wasLogging = radio->IsLogging();
    if (radio->Exists()) radio->Disconnect();
    // Only the logging side hands the logging over (or leaves none).
    if (!wasLogging) return;
    radio->SetLogging(false);
    // The other side takes over only if it is connected; otherwise no side is logging.
    if (other.Exists() && other.IsConnected()) other.SetLogging(true);
}

// The pair's own operations keep at most one side logging; a side marked logging from outside the pair
// as well as the other gives 3, which every logging-radio question treats as no single logging radio.
int TRadioPair::GetLoggingRadio() const { return (Left.IsLogging() ? 1 : 0) | (Right.IsLogging() ? 2 : 0); }

bool TRadioPair::SetLoggingRadio(int side) {
    // Only a connected side can become the logging one, and a refused request leaves the present
    // choice alone. Both marks are written together, so the old side is cleared in the same call.
    if (!IsConnected(side)) return false;
    Left.SetLogging(side == 1);
    Right.SetLogging(side == 2);
    return true;
}

bool TRadioPair::IsConnected(int side) const {
    const TRadio* radio = Existing(side);
    return radio && radio->IsConnected();
}

int TRadioPair::GetStatus(int side) const {
    // The codes are 0 for the side values 0 and 3, 1 for a side that is invalid or not connected,
    // 2 for connected and 3 for connected and logging.
    if (side == 0 || side == 3) return 0;
    if (side != 1 && side != 2) return 1;
    if (!IsConnected(side)) return 1;
    return GetLoggingRadio() == side ? 3 : 2;
}

std::string TRadioPair::GetLoggingRadioModeGroup() const {
    // With no side or both sides logging GetRadio gives null, and the answer is "None".
    const TRadio* radio = GetRadio(GetLoggingRadio());
    return radio ? radio->ModeGroup() : "None";
}

bool TRadioPair::SetFrequency(int side, int64_t hz) {
    if (side != 1 && side != 2) return false;
    const TRadio& other = side == 1 ? Right : Left;
    // Keeps the two radios more than 100 kHz apart. With the other one on 14030000, 14130000 is
    // refused and 14130001 accepted. The other side's stored frequency counts even if it is not
    // connected at the moment.
    if (other.Exists() && std::llabs(hz - other.Frequency()) <= 100000) return false;
    TRadio* radio = Existing(side);
    if (radio == nullptr) return false;
    radio->SetFrequency(hz);
    return true;
}

bool TRadioPair::ChangeBand(int side, int band) {
    TRadio* radio = Existing(side);
    if (radio == nullptr || BandLowEdgeHz(band) == 0) return false;
    const int64_t current = radio->Frequency();
    // Carries the place within the band over to the new one and caps it at the upper edge. With a
    // low edge of 7000000 on 40 metres, an offset of 30000 leads to 7030000, while 340000 would
    // give 7340000 and is capped to 7300000.
    const int64_t target = std::min<int64_t>(BandLowEdgeHz(band) + OffsetInBand(current), BandHighEdgeHz(band));
    if (SetFrequency(side, target)) return true;
    // The change was refused because the other radio is too close, so the old frequency is sent
    // again and the caller gets false.
    SetFrequency(side, current);
    return false;
}

bool TRadioPair::GoToLowerLimit(int side) {
    const TRadio* radio = Existing(side);
    // Worked out now, so a mode changed since the last reading counts.
    return radio && SetFrequency(side, radio->LowerModeLimit(radio->Frequency()));
}

bool TRadioPair::GoToUpperLimit(int side) {
    const TRadio* radio = Existing(side);
    return radio && SetFrequency(side, radio->UpperModeLimit(radio->Frequency()));
}

bool TRadioPair::SetStoredFrequency(int side, int64_t hz) {
    if (TRadio* radio = Existing(side)) radio->SetStoredFrequency(hz);
    return true;
}

int64_t TRadioPair::GetFrequency(int side) const {
    const TRadio* radio = Existing(side);
    return radio ? radio->Frequency() : 0;
}

std::string TRadioPair::GetFrequencyText(int side) const {
    const TRadio* radio = Existing(side);
    return radio ? radio->FormatFrequency() : "Idle ...";
}

int TRadioPair::GetBand(int side) const {
    const TRadio* radio = Existing(side);
    return radio ? radio->GetBand() : 0;
}

int TRadioPair::GetLoggingRadioBand() const { return GetBand(GetLoggingRadio()); }

int TRadioPair::GetModeIndex(int side) const {
    const TRadio* radio = Existing(side);
    return radio ? radio->ModeIndex() : 0;
}

std::string TRadioPair::GetModeName(int side) const {
    const TRadio* radio = Existing(side);
    return radio ? radio->Mode() : std::string();
}

std::string TRadioPair::GetModeGroup(int side) const {
    const TRadio* radio = Existing(side);
    return radio ? radio->ModeGroup() : std::string();
}

std::vector<std::string> TRadioPair::GetModeNames(int side) const {
    const TRadio* radio = Existing(side);
    return radio ? radio->GetModeNames() : std::vector<std::string>();
}

void TRadioPair::ChangeMode(int side, int index) {
    // Here only 3 means both sides and 0 does nothing, unlike in Both, where every value other
    // than 1 and 2 reaches both.
    for (int s : {1, 2})
        if (side == s || side == 3)
            if (TRadio* radio = Existing(s)) radio->ChangeMode(index);
}

void TRadioPair::SetBaudRate(int side, const std::string& baud) {
    for (int s : {1, 2})
        if (side == s || side == 3)
            if (TRadio* radio = Existing(s)) radio->SetBaudRate(baud);
}

bool TRadioPair::ReadFrequency(int side) {
    TRadio* radio = Existing(side);
    return radio && radio->ReadFrequency();
}

bool TRadioPair::ReadMode(int side) {
    TRadio* radio = Existing(side);
    return radio && radio->ReadMode();
}

void TRadioPair::PollFrequencyAndMode(int side) {
    for (int s : {1, 2})
        if (side == s || side == 3)
            if (TRadio* radio = Existing(s)) radio->PollFrequencyAndMode();
}

int TRadioPair::SecondsSinceLastResponse(int side) {
    // An invalid side looks like one that has been silent for a long time, while a valid side that
    // is not set up gives 0.
    if (side != 1 && side != 2) return 10000;
    TRadio* radio = Existing(side);
    return radio ? radio->SecondsSinceLastResponse() : 0;
}

void TRadioPair::SetPollingSuspended(int side, bool on) {
    for (int s : {1, 2})
        if (side == s || side == 3)
            if (TRadio* radio = Existing(s)) radio->SetPollingSuspended(on);
}

void TRadioPair::Refresh(int side) {
    if (TRadio* radio = Existing(side)) radio->Refresh();
}

bool TRadioPair::TakeLastReport(int side) {
    TRadio* radio = Existing(side);
    return radio != nullptr && radio->TakeLastReport();
}

void TRadioPair::RefreshMode(int side) {
    if (TRadio* radio = Existing(side)) radio->RefreshMode();
}

void TRadioPair::RefreshKeyerSpeed(int side) {
    if (TRadio* radio = Existing(side)) radio->RefreshKeyerSpeed();
}

void TRadioPair::BeginManualTracking(int side) {
    if (TRadio* radio = Existing(side)) radio->BeginManualTracking();
}

void TRadioPair::EndManualTracking(int side) {
    if (TRadio* radio = Existing(side)) radio->EndManualTracking();
}

std::string TRadioPair::GetLineCode(int side) const {
    // For a side other than 1 and 2 the left radio's code is given if that radio is set up,
    // otherwise the right one's. A valid side that is not set up gives an empty text.
    if (const TRadio* radio = Existing(side)) return CutText(radio->LineCode, 4);
    if (side == 1 || side == 2) return {};
    const TRadio* radio = Existing(1) ? Existing(1) : Existing(2);
    return radio ? CutText(radio->LineCode, 4) : std::string();
}

void TRadioPair::SetLineCode(int side, const std::string& code) {
    if (TRadio* radio = Existing(side)) radio->LineCode = CutText(code, 4);
}

void TRadioPair::SendCQMessage(const std::string& first, const std::string& second) {
    // Nothing is sent unless exactly one side is logging, since 0 and 3 select no radio.
    if (TRadio* radio = Existing(GetLoggingRadio())) radio->SendCQMessage(first, second);
}

void TRadioPair::StopAutoRepeat() {
    Both(0, [](TRadio& r) { r.StopAutoRepeat(); });
}

void TRadioPair::SetBandLimitsPath(const std::string& path) {
    Both(0, [&](TRadio& r) { r.SetBandLimitsPath(path); });
}

void TRadioPair::UpdateBandLimits() {
    Both(0, [](TRadio& r) {
        // A radio that is set up may still have no binding, before a connect or after a
        // disconnect, so it is tested in each of these calls.
        if (r.Binding()) r.Binding()->UpdateBandLimits();
    });
}

void TRadioPair::ApplyBandLimits(int side, const TRadioBand& band) {
    Both(side, [&](TRadio& r) { r.ApplyBandLimits(band); });
}

void TRadioPair::SetCenteredFormsInfo(bool centered, int left, int right, int top, int bottom) {
    Both(0, [&](TRadio& r) {
        if (r.Binding()) r.Binding()->SetCenteredFormsInfo(centered, left, right, top, bottom);
    });
}

void TRadioPair::SetEndTimes(const std::string& first, const std::string& second) {
    Both(0, [&](TRadio& r) {
        if (r.Binding()) r.Binding()->SetEndTimes(first, second);
    });
}

void TRadioPair::SetStartTime(const std::string& start) {
    Both(0, [&](TRadio& r) {
        if (r.Binding()) r.Binding()->SetStartTime(start);
    });
}

void TRadioPair::SetCurrentCounty(const std::string& code, const std::string& name, const std::string& text) {
    Both(0, [&](TRadio& r) {
        if (r.Binding()) r.Binding()->SetCurrentCounty(code, name, text);
    });
}

void TRadioPair::SetAutoCQ(int side, bool on) {
    Both(side, [&](TRadio& r) { r.AutoCQ = on; });
}

void TRadioPair::SetAutoCQDelaySeconds(int side, double seconds) {
    Both(side, [&](TRadio& r) { r.SetAutoCQDelaySeconds(seconds); });
}

void TRadioPair::SetCallExchangeDelay(int side, double wordSpaces) {
    Both(side, [&](TRadio& r) { r.CallExchangeDelay = wordSpaces; });
}

void TRadioPair::SetResumeAutoCQOnQso(int side, bool on) {
    Both(side, [&](TRadio& r) { r.ResumeAutoCQOnQso = on; });
}

void TRadioPair::SetResumeAutoCQOnCountyChange(int side, bool on) {
    Both(side, [&](TRadio& r) { r.ResumeAutoCQOnCountyChange = on; });
}

bool TRadioPair::ReadRestartFile(int side, const std::string& path) {
    TRadio* radio = Existing(side);
    // A side that is not set up has nothing to read and counts as success.
    return radio == nullptr || radio->ReadRestartFile(path);
}

void TRadioPair::StoreVfoMemories(int side) {
    if (TRadio* radio = Existing(side)) radio->StoreVfoMemories();
}

void TRadioPair::LoadVfoMemories(int side) {
    if (TRadio* radio = Existing(side)) radio->LoadVfoMemories();
}

std::vector<TVFOMemory>* TRadioPair::GetVfoMemories(int side) {
    TRadio* radio = Existing(side);
    return radio ? &radio->VfoMemories : nullptr;
}

TRadioLib* TRadioPair::Lib(int side) {
    TRadio* radio = Existing(side);
    // Null covers both a side that is not set up and one without a binding. The calls below
    // therefore need only this one test.
    return radio ? radio->Binding() : nullptr;
}

namespace {
template <class P, class R, class F>
R OnRadio(P* radio, R neutral, F f) {
    // Runs the call on a radio or binding that exists and otherwise answers with the neutral
    // value, so the short forwarding methods below need no null check of their own.
    return radio ? f(*radio) : neutral;
}
}  // namespace

bool TRadioPair::IsRitOn(int side) const { return OnRadio(Existing(side), false, [](auto& r) { return r.RitOn(); }); }
bool TRadioPair::IsXitOn(int side) const { return OnRadio(Existing(side), false, [](auto& r) { return r.XitOn(); }); }
int TRadioPair::GetRitOffset(int side) const { return OnRadio(Existing(side), 0, [](auto& r) { return r.RitOffset(); }); }
// The answer tells whether the side has a binding to take the command, as TRadio::ClearRit and
// MoveRit report it.
bool TRadioPair::ClearRit(int side) { return OnRadio(Existing(side), false, [](TRadio& r) { return r.ClearRit(); }); }
bool TRadioPair::MoveRitUp(int side) { return OnRadio(Existing(side), false, [](TRadio& r) { return r.MoveRit(true); }); }
bool TRadioPair::MoveRitDown(int side) { return OnRadio(Existing(side), false, [](TRadio& r) { return r.MoveRit(false); }); }
bool TRadioPair::MoveRfGainUp(int side) { return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.MoveRfGainUp(side); }); }
bool TRadioPair::MoveRfGainDown(int side) {
    return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.MoveRfGainDown(side); });
}
bool TRadioPair::SetRitStatus(int side, bool on) {
    // Goes directly to the binding on the calling thread, past the command queue. True means that
    // the driver has the export, not that the radio has switched.
    return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.SetRitStatus(side, on); });
}
bool TRadioPair::ReadRitStatus(int side) { return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.ReadRitStatus(side); }); }
bool TRadioPair::SetXitStatus(int side, bool on) {
    return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.SetXitStatus(side, on); });
}
bool TRadioPair::ReadXitStatus(int side) { return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.ReadXitStatus(side); }); }
void TRadioPair::ToggleSwrTune(int side) {
    if (TRadioLib* l = Lib(side)) l->ToggleSwrTune(side);
}
void TRadioPair::ToggleXmitRcv(int side) {
    if (TRadioLib* l = Lib(side)) l->ToggleXmitRcv(side);
}
void TRadioPair::ChangeAfGain(int side, bool up) {
    if (TRadioLib* l = Lib(side)) l->ChangeAfGain(side, up);
}
bool TRadioPair::SupportsRit(int side) { return OnRadio(Lib(side), false, [](TRadioLib& l) { return l.SupportsRit(); }); }
bool TRadioPair::SupportsXit(int side) { return OnRadio(Lib(side), false, [](TRadioLib& l) { return l.SupportsXit(); }); }
bool TRadioPair::SupportsSwr(int side) { return OnRadio(Lib(side), false, [](TRadioLib& l) { return l.SupportsSwr(); }); }
namespace {
// Counter and list are plain globals without a lock, so all markers must be used on the same
// thread.
int g_driverWindowCalls = 0;
std::vector<std::function<void()>> g_afterDriverWindows;
}  // namespace

TDriverWindowCall::TDriverWindowCall() { ++g_driverWindowCalls; }

TDriverWindowCall::~TDriverWindowCall() {
    // Calls may nest, and the queued work waits until the outermost one has ended.
    if (--g_driverWindowCalls > 0) return;
    // The list is emptied before its functions run. One of them may then open another driver
    // window and queue new work without disturbing the loop; with the counter at 0, WhenEnded runs
    // new work at once.
    for (std::function<void()>& fn : std::exchange(g_afterDriverWindows, {})) fn();
}

bool TDriverWindowCall::Running() { return g_driverWindowCalls > 0; }

void TDriverWindowCall::WhenEnded(std::function<void()> fn) {
    // Work that must not happen under a running driver window waits here, and without one it runs
    // immediately.
    if (Running()) g_afterDriverWindows.push_back(std::move(fn));
    else fn();
}

bool TRadioPair::ShowMoreControls(int side) {
    const TDriverWindowCall running;
    // The driver call returns nothing, so the comma supplies true. The answer means only that the
    // side had a binding to call.
    return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.ShowMoreControls(side), true; });
}
bool TRadioPair::ShowSmallMoreControls(int side) {
    const TDriverWindowCall running;
    return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.ShowSmallMoreControls(side), true; });
}
bool TRadioPair::SupportsMoreControls(int side) {
    return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.SupportsMoreControls(side); });
}
bool TRadioPair::SupportsSmallMoreControls(int side) {
    return OnRadio(Lib(side), false, [](TRadioLib& l) { return l.SupportsSmallMoreControls(); });
}
bool TRadioPair::StartSwrCheck(int side) {
    return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.StartSwrCheck(side), true; });
}
std::string TRadioPair::StopSwrCheck(int side, int length) {
    return OnRadio(Lib(side), std::string(), [&](TRadioLib& l) {
        // One byte more than `length` leaves room for the closing zero. Afterwards the string is
        // cut at the first zero byte, so the caller gets only the text that the driver wrote.
        std::string buffer(static_cast<size_t>(length) + 1, '\0');
        l.StopSwrCheck(side, buffer.data(), length);
        buffer.resize(strnlen(buffer.c_str(), static_cast<size_t>(length)));
        return buffer;
    });
}
bool TRadioPair::RadioIsPaging(int side) { return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.RadioIsPaging(side); }); }
bool TRadioPair::SetRadioFocusToPaging(int side) {
    return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.SetRadioFocusToPaging(side), true; });
}
bool TRadioPair::ShowTitleBars(int side) {
    const TDriverWindowCall running;
    return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.ShowTitleBars(side), true; });
}
bool TRadioPair::ShowPigKnobConfig(int side) {
    const TDriverWindowCall running;
    return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.ShowPigKnobConfig(side), true; });
}
bool TRadioPair::ShowAntControllerConfig(int side) {
    const TDriverWindowCall running;
    return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.ShowAntControllerConfig(side), true; });
}
int TRadioPair::GetKeyerSpeed(int side) const { return OnRadio(Existing(side), 0, [](auto& r) { return r.KeyerSpeed(); }); }
bool TRadioPair::HasKeyerSpeed(int side) { return OnRadio(Lib(side), false, [](TRadioLib& l) { return l.HasKeyerSpeed(); }); }
bool TRadioPair::HasMorseKeyer(int side) { return OnRadio(Lib(side), false, [](TRadioLib& l) { return l.HasMorseMessage(); }); }
// Voice memories are an optional export that only some drivers have: a driver without the query has
// none, which is normal and worth no word (a driver without a required export still says so).
bool TRadioPair::SupportsVoiceKeyer(int side) {
    return OnRadio(Lib(side), false, [&](TRadioLib& l) { return l.HasVoiceKeyerQuery() && l.SupportsVoiceKeyer(side); });
}
bool TRadioPair::HasPigKnobConfig(int side) {
    return OnRadio(Lib(side), false, [](TRadioLib& l) { return l.HasPigKnobConfig(); });
}
bool TRadioPair::HasAntControllerConfig(int side) {
    return OnRadio(Lib(side), false, [](TRadioLib& l) { return l.HasAntControllerConfig(); });
}
void TRadioPair::SetKeyerSpeed(int side, int wpm) {
    if (TRadio* r = Existing(side)) r->ChangePaddleSpeed(wpm);
}
void TRadioPair::IncrementPaddleSpeed(int side, int amount) {
    if (TRadio* r = Existing(side)) r->IncrementPaddleSpeed(amount);
}
void TRadioPair::SendMorseMessage(int side, const std::string& text) {
    if (TRadio* r = Existing(side)) r->SendMorseMessage(text);
}
void TRadioPair::SendVoiceMessage(int side, const std::string& name) {
    if (TRadio* r = Existing(side)) r->SendVoiceMessage(name);
}
void TRadioPair::SetPreviousMessage(int side, const std::string& text) {
    if (TRadio* r = Existing(side)) r->SetPreviousMessage(text);
}
void TRadioPair::ResendPreviousMessage(int side) {
    if (TRadio* r = Existing(side)) r->ResendPreviousMessage();
}
bool TRadioPair::IsAutoCQOn(int side) const { return OnRadio(Existing(side), false, [](auto& r) { return r.AutoCQ; }); }
bool TRadioPair::IsResumeAutoCQOnQso(int side) const {
    return OnRadio(Existing(side), false, [](auto& r) { return r.ResumeAutoCQOnQso; });
}
bool TRadioPair::IsResumeAutoCQOnCountyChange(int side) const {
    return OnRadio(Existing(side), false, [](auto& r) { return r.ResumeAutoCQOnCountyChange; });
}
// A side that is not set up answers 5000, the same delay in milliseconds that Recreate gives a new
// radio.
int TRadioPair::GetAutoCQDelay(int side) const { return OnRadio(Existing(side), 5000, [](auto& r) { return r.AutoCQDelayMs; }); }
int TRadioPair::GetCallExchangeDelayTime(int side) const {
    return OnRadio(Existing(side), 0, [](auto& r) { return r.CallExchangeDelayTime(); });
}

// ---- radio models of the device list ----

std::string FindModelLine(const TStringList& lines, const std::string& model) {
    // Cut to 29 characters, as Recreate cuts the stored model name, so both forms of a long name
    // search with the same key.
    const std::string key = CutText(model, 29);
    // An empty key would match any line in the second search below, so it ends here.
    if (key.empty()) return {};
    // The exact name is tried on all lines before a partial match is allowed. "K3" thus finds its
    // own line even when one for "K3S" stands earlier in the list.
    for (const std::string& line : lines)
        if (SameText(Trim(line.substr(0, line.find(','))), Trim(key))) return line;
    for (const std::string& line : lines)
        if (line.find(key) != std::string::npos) return line;
    return {};
}

std::string TRadioStartup::FindRadioLine(const std::string& model) const { return FindModelLine(Entries, model); }

std::string DriverFileOfLine(const std::string& line) {
    const std::vector<std::string> fields = SplitFields(line, ",");
    // The file name is the second field, and ".dll" is added if the name lacks it. A line without
    // that field gives an empty text, with no ending added.
    std::string file = fields.size() > 1 ? Trim(fields[1]) : std::string();
    if (!file.empty() && file.find(".dll") == std::string::npos) file += ".dll";
    return CutText(file, 260);
}

bool TRadioStartup::FindDriverFile(const std::string& model, std::string& file) const {
    const std::string line = FindRadioLine(model);
    // False means that the model is not in the list. A line that is found gives true even if its
    // file name is empty, so the caller has to look at `file` as well.
    if (line.empty()) return false;
    file = DriverFileOfLine(line);
    return true;
}

bool TRadioStartup::BuildSettingsText(const std::string& model, const std::string& baudChoice, std::string& text,
                                      int length) const {
    const std::string line = FindRadioLine(model);
    if (line.empty()) return false;
    const std::vector<std::string> f = SplitFields(line, ",");
    // All seven fields are needed; a shorter line is refused and `text` is left as it was.
    if (f.size() < 7) return false;
    // "A,B,4800,C,D,E,F" with the choice "9600" becomes "A,B,9600,C,D,E,F", while "DEFAULT" in any
    // case keeps 4800. Fields after the seventh are dropped.
    const std::string baud = SameText(baudChoice, "DEFAULT") ? f[2] : baudChoice;
    text = CutText(f[0] + "," + f[1] + "," + baud + "," + f[3] + "," + f[4] + "," + f[5] + "," + f[6], length);
    return true;
}

bool TRadioPairStartup::ReadDevicesFile(const std::string& path) {
    // Both sides read the same file into lists of their own, and the right side's answer stands
    // for both.
    Left.ReadDevicesFile(path);
    return Right.ReadDevicesFile(path);
}

void TRadioPairStartup::ScanSerialPorts() {
    Left.ScanSerialPorts();
    Right.ScanSerialPorts();
}

void TRadioPairStartup::WriteInfo(std::ostream& out) const {
    for (const TRadioStartup* side : {&Left, &Right}) {
        out << "Radio startup index: 0\n";
        out << "Port startup index: 0\n";
        out << "Supported radios are:\n";
        for (const std::string& entry : side->Entries) out << "  " << entry << '\n';
        out << "Names of supported radios are:\n";
        for (const std::string& name : side->ModelNames) out << "  " << name << '\n';
        out << "Available ports are:\n";
        for (const std::string& port : side->SerialPorts) out << "  " << port << '\n';
        out << '\n';
    }
}

// ---- the radio driver binding ----

namespace {

// A listener thread never shows a box itself: its message waits for the main thread.
void ReportMissingExport(const std::string& message) {
    if (IsMainThread()) {
        ShowMessage(message);
    } else {
        QueueToMainThread([message] { ShowMessage(message); });
    }
}

// A driver may fill the whole buffer without a closing zero, so the search for the end stops after
// `n` bytes.
std::string BufferText(const char* buffer, size_t n) { return std::string(buffer, strnlen(buffer, n)); }

}  // namespace

std::string RadioDriverPath(const std::string& devicesFolder, const std::string& driverFile) {
    // Only a bare file name is accepted. Separators, a colon and the two dot names are refused
    // because they could lead out of the devices folder, and the answer is then empty.
    if (driverFile.empty() || driverFile == "." || driverFile == ".." ||
        driverFile.find_first_of("/\\:") != std::string::npos)
        return std::string();
    const std::string path = PathJoin(devicesFolder, driverFile);
    // The joined path is checked once more against the folder, and a path outside it gives an
    // empty text as well.
    return IsPathInside(devicesFolder, path) ? path : std::string();
}

TRadioLib::TRadioLib(const std::string& driverPath)
    : TBoundModule(driverPath), driverPath_(CutText(driverPath, MaxPath)), calls_(Calls()) {
    // The upper-case copy is only for the comparison, so an ending in either case is recognised.
    // The stored path keeps its own spelling.
    if (UpperCase(driverPath_).find(".DLL") == std::string::npos) driverPath_ = CutText(driverPath_ + ".dll", MaxPath);
    calls_.SetMissingReporter(ReportMissingExport);
}

std::string TRadioLib::DriverDirectory() const {
    const std::string& path = driverPath_;
    const size_t cut = path.find_last_of("\\/");
    // The folder comes without its last separator, and both kinds of slash count. A path without
    // any comes back whole.
    return cut == std::string::npos ? path : path.substr(0, cut);
}

bool TRadioLib::ConnectRadio(int radio, const std::string& model, const std::string& settings, int32_t event,
                             const std::string& port) {
    (void)model;
    // The module has to be loaded before its exports can be looked up. True at the end means that
    // the driver's connect was called; the call returns no result, so it does not tell whether the
    // radio answers.
    if (!LoadOrReport()) return false;
    if (!Has(TRadioBinding::kCONNECTRADIO)) {
        ShowMessage(calls_.MissingMessage(TRadioBinding::kCONNECTRADIO));
        return false;
    }
    calls_.CONNECTRADIO(radio, settings.c_str(), event, port.c_str());
    // An optional export: it is looked up first, so a driver without it is not reported as
    // incomplete.
    if (Has(TRadioBinding::kSETRADIODIRECTORY)) calls_.SETRADIODIRECTORY(DriverDirectory().c_str());
    return true;
}

void TRadioLib::DisconnectRadio(int radio) {
    if (radio != 1 && radio != 2) {
        ShowMessage("Invalid radio ID");
        return;
    }
    if (!Has(TRadioBinding::kDISCONNECTRADIO)) return;
    // The driver is told before its module is unloaded, because its code has to be in memory for
    // this call.
    calls_.DISCONNECTRADIO(radio);
    Unload();
}

void TRadioLib::StoreVfoMemory(int radio, const std::string& memory) {
    tovra::interfaces::TModuleBuffer<VfoMemoryLength> text(memory);
    calls_.STOREVFOMEMORY(radio, text.Data());
}

// A list the driver offers as a count and one text per index; empty when either export is missing.
std::vector<std::string> TRadioLib::List(void (TRadioBinding::*count)(int32_t, int32_t*),
                                         void (TRadioBinding::*item)(int32_t, int32_t, char*, int32_t), int countIndex,
                                         int itemIndex, int radio, int32_t length) {
    std::vector<std::string> texts;
    // Both exports are looked up before either is called, so a driver without such a list gives an
    // empty one and no missing-export message.
    if (!Has(countIndex) || !Has(itemIndex)) return texts;
    // Starts at 0, so a driver that writes no count gives an empty list.
    int32_t n = 0;
    (calls_.*count)(radio, &n);
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    for (int32_t i = 0; i < n; ++i) {
        // The same buffer serves all items. Clearing it keeps the end of a longer text from
        // showing behind a shorter one, and the extra byte closes a text of full length.
        std::fill(buffer.begin(), buffer.end(), '\0');
        (calls_.*item)(radio, i, buffer.data(), length);
        texts.push_back(BufferText(buffer.data(), static_cast<size_t>(length)));
    }
    return texts;
}

std::vector<std::string> TRadioLib::GetVfoMemories(int radio) {
    return List(&TRadioBinding::GETNUMVFOMEMORIES, &TRadioBinding::GETVFOMEMORYATINDEX, TRadioBinding::kGETNUMVFOMEMORIES,
                TRadioBinding::kGETVFOMEMORYATINDEX, radio, VfoMemoryLength);
}

std::vector<std::string> TRadioLib::GetModeNames(int radio) {
    return List(&TRadioBinding::GETNUMMODES, &TRadioBinding::GETMODENAMEATINDEX, TRadioBinding::kGETNUMMODES,
                TRadioBinding::kGETMODENAMEATINDEX, radio, ModeNameLength);
}

void TRadioLib::ChangeFrequency(int radio, int32_t hz) { calls_.CHANGEFREQUENCY(radio, hz); }
void TRadioLib::ChangePaddleSpeed(int radio, int32_t wpm) { calls_.CHANGEPADDLESPEED(radio, wpm); }
void TRadioLib::IncrementPaddleSpeed(int radio, int32_t amount) { calls_.INCREMENTPADDLESPEED(radio, amount); }
void TRadioLib::SendMorseMessage(int radio, const std::string& text) { calls_.SENDMORSEMESSAGE(radio, text.c_str()); }

void TRadioLib::SendVoiceMessage(int radio, const std::string& message) {
    calls_.SENDVOICEMESSAGE(radio, message.c_str());
}

// The repeated text carries only what a keyer can send, cut to the driver's 51 characters.
void TRadioLib::SendAutoRepeatMessage(int radio, const std::string& first, const std::string& second,
                                      int32_t delayMs) {
    if (!Has(TRadioBinding::kSENDAUTOREPEATMESSAGE)) return;
    // Sized for the case in which the filter drops nothing, plus the closing zero. The cut to the
    // driver's length comes afterwards, so it counts only characters that are really sent.
    std::vector<char> reduced(second.size() + 1, '\0');
    strfcns::FilterSendableText(second.c_str(), reduced.data());
    tovra::interfaces::TModuleBuffer<AutoRepeatTextLength> text(reduced.data());
    calls_.SENDAUTOREPEATMESSAGE(radio, first.c_str(), text.Data(), delayMs);
}

void TRadioLib::StopAutoRepeatMessage(int radio) { calls_.STOPAUTOREPEATMESSAGE(radio); }

// The wrappers' three forms: a command that answers whether it reached the driver, a side's cached
// value read through an out-argument, and a yes/no answer of the driver that starts as no.
bool TRadioLib::Command(void (TRadioBinding::*call)(int32_t), int index, int radio) {
    (calls_.*call)(radio);
    // Tells whether the driver has the export, not whether the radio obeyed. The index must belong
    // to the same export as the call, or the answer is about another function.
    return Has(index);
}

template <class T>
T TRadioLib::Value(void (TRadioBinding::*call)(int32_t, T*), int radio, T start) {
    // A driver that writes nothing leaves the start value in place, so `start` is also the answer
    // for "unknown".
    T value = start;
    (calls_.*call)(radio, &value);
    return value;
}

bool TRadioLib::Flag(void (TRadioBinding::*call)(uint8_t*)) {
    // The driver answers with a byte, and any value other than 0 counts as yes.
    uint8_t answer = 0;
    (calls_.*call)(&answer);
    return answer != 0;
}

int32_t TRadioLib::GetFrequency(int radio) { return Value<int32_t>(&TRadioBinding::GETFREQUENCY, radio, 0); }
bool TRadioLib::ReadFrequency(int radio) {
    return Command(&TRadioBinding::READFREQUENCY, TRadioBinding::kREADFREQUENCY, radio);
}
int32_t TRadioLib::GetRitFreq(int radio) { return Value<int32_t>(&TRadioBinding::GETRITFREQ, radio, 0); }
int32_t TRadioLib::GetXitFreq(int radio) { return Value<int32_t>(&TRadioBinding::GETXITFREQ, radio, 0); }
bool TRadioLib::GetRitIsOn(int radio) { return Value<uint8_t>(&TRadioBinding::GETRITISON, radio, 0) != 0; }
bool TRadioLib::GetXitIsOn(int radio) { return Value<uint8_t>(&TRadioBinding::GETXITISON, radio, 0) != 0; }
bool TRadioLib::ClearRitFreq(int radio) {
    return Command(&TRadioBinding::CLEARRITFREQ, TRadioBinding::kCLEARRITFREQ, radio);
}
bool TRadioLib::MoveRitFreqUp(int radio) {
    return Command(&TRadioBinding::MOVERITFREQUP, TRadioBinding::kMOVERITFREQUP, radio);
}

bool TRadioLib::MoveRitFreqDown(int radio) {
    return Command(&TRadioBinding::MOVERITFREQDOWN, TRadioBinding::kMOVERITFREQDOWN, radio);
}

bool TRadioLib::SetRitStatus(int radio, bool on) {
    // The driver takes a number for the switch, so the bool is passed as exactly 1 or 0.
    calls_.SETRITSTATUS(radio, on ? 1 : 0);
    return Has(TRadioBinding::kSETRITSTATUS);
}

bool TRadioLib::ReadRitStatus(int radio) {
    return Command(&TRadioBinding::READRITSTATUS, TRadioBinding::kREADRITSTATUS, radio);
}

bool TRadioLib::SetXitStatus(int radio, bool on) {
    calls_.SETXITSTATUS(radio, on ? 1 : 0);
    return Has(TRadioBinding::kSETXITSTATUS);
}

bool TRadioLib::ReadXitStatus(int radio) {
    return Command(&TRadioBinding::READXITSTATUS, TRadioBinding::kREADXITSTATUS, radio);
}
bool TRadioLib::MoveRfGainUp(int radio) {
    return Command(&TRadioBinding::MOVERFGAINUP, TRadioBinding::kMOVERFGAINUP, radio);
}
bool TRadioLib::MoveRfGainDown(int radio) {
    return Command(&TRadioBinding::MOVERFGAINDOWN, TRadioBinding::kMOVERFGAINDOWN, radio);
}
void TRadioLib::ToggleSwrTune(int radio) { calls_.TOGGLESWRTUNE(radio); }
void TRadioLib::ToggleXmitRcv(int radio) { calls_.TOGGLEXMITRCV(radio); }
void TRadioLib::ChangeAfGain(int radio, bool up) { calls_.CHANGEAFGAIN(radio, up ? 1 : 0); }
void TRadioLib::SetBaudRate(int radio, const std::string& baud) { calls_.SETBAUDRATE(radio, baud.c_str()); }
void TRadioLib::ChangeMode(int radio, int32_t modeIndex) { calls_.CHANGEMODE(radio, modeIndex); }
bool TRadioLib::ReadMode(int radio) { return Command(&TRadioBinding::READMODE, TRadioBinding::kREADMODE, radio); }
int32_t TRadioLib::GetMode(int radio) { return Value<int32_t>(&TRadioBinding::GETMODE, radio, 0); }
int32_t TRadioLib::GetKeyerSpeed(int radio) { return Value<int32_t>(&TRadioBinding::GETKEYERSPEED, radio, 0); }
void TRadioLib::ShowMoreControls(int radio) { calls_.SHOWMORECONTROLS(radio); }
void TRadioLib::ShowSmallMoreControls(int radio) { calls_.SHOWSMALLMORECONTROLS(radio); }
void TRadioLib::StartSwrCheck(int radio) { calls_.STARTSWRCHECK(radio); }

void TRadioLib::StopSwrCheck(int radio, char* buffer, int32_t length) {
    // Emptied first, so the caller reads an empty text if the driver writes nothing.
    tovra::interfaces::PutText(buffer, length, "");
    calls_.STOPSWRCHECK(radio, buffer, length);
}

bool TRadioLib::SupportsMoreControls(int radio) {
    // Asked per side, whereas the query for the small panel below takes no side and answers for
    // the driver as a whole.
    return Value<uint8_t>(&TRadioBinding::SUPPORTSMORECONTROLS, radio, 0) != 0;
}

bool TRadioLib::SupportsSmallMoreControls() { return Flag(&TRadioBinding::SUPPORTSSMALLMORECONTROLS); }

void TRadioLib::SetEndTimes(const std::string& firstEnd, const std::string& secondEnd) {
    calls_.SETENDTIMES(firstEnd.c_str(), secondEnd.c_str());
}

void TRadioLib::SetStartTime(const std::string& start) { calls_.SETSTARTTIME(start.c_str()); }
bool TRadioLib::RadioIsPaging(int radio) { return Value<uint8_t>(&TRadioBinding::RADIOISPAGING, radio, 0) != 0; }
void TRadioLib::SetRadioFocusToPaging(int radio) { calls_.SETRADIOFOCUSTOPAGING(radio); }
bool TRadioLib::PortConnectsToRadio() { return Flag(&TRadioBinding::PORTCONNECTSTORADIO); }
bool TRadioLib::SupportsRit() { return Flag(&TRadioBinding::SUPPORTSRIT); }
bool TRadioLib::SupportsSwr() { return Flag(&TRadioBinding::SUPPORTSSWR); }
bool TRadioLib::SupportsXit() { return Flag(&TRadioBinding::SUPPORTSXIT); }
bool TRadioLib::SupportsVoiceKeyer(int radio) {
    return Value<uint8_t>(&TRadioBinding::SUPPORTSVOICEKEYER, radio, 0) != 0;
}

void TRadioLib::SetCurrentCounty(const std::string& code, const std::string& name, const std::string& text) {
    calls_.SETCURRENTCOUNTY(code.c_str(), name.c_str(), text.c_str());
}

// Sends the path stored in the binding at this moment, so SetBandLimitsPath has to come before it.
void TRadioLib::UpdateBandLimits() { calls_.UPDATEBANDLIMITS(BandLimitsPath.c_str()); }
int32_t TRadioLib::GetSecSinceLastResponse(int radio) {
    // Starts at -1, so a driver that writes nothing can be told apart from a radio that answered
    // within the last second, which gives 0.
    return Value<int32_t>(&TRadioBinding::GETSECSINCELASTRESPONSE, radio, -1);
}

void TRadioLib::SetCenteredFormsInfo(bool centered, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    calls_.SETCENTEREDFORMSINFO(centered ? 1 : 0, left, right, top, bottom);
}

void TRadioLib::ShowTitleBars(int radio) { calls_.SHOWTITLEBARS(radio); }
void TRadioLib::ShowPigKnobConfig(int side) { calls_.SHOWPIGKNOBCONFIG(side); }
void TRadioLib::ShowAntControllerConfig(int side) { calls_.SHOWANTCONTROLLERCONFIG(side); }
