// The emulator's line: a pseudo-terminal whose slave end a serial port opens, a thread that reads
// the master end byte by byte into commands of the chosen protocol and writes the replies.
#include "tools/radioemu/Radioemu.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace radioemu {

namespace {

struct TIcomModel {
    const char* Name;
    uint8_t Address;
};

constexpr TIcomModel IcomModels[] = {
    {"IC-706MKIIG", 0x58}, {"IC-746", 0x56},  {"IC-746PRO", 0x66}, {"IC-756", 0x50},    {"IC-756PRO", 0x5C},
    {"IC-756PROII", 0x64}, {"IC-756PROIII", 0x6E}, {"IC-7000", 0x70}, {"IC-718", 0x5E}, {"IC-706MKII", 0x4E},
    {"IC-775DSP", 0x46},   {"IC-735", 0x04},  {"IC-7600", 0x7A},   {"IC-7200", 0x76},   {"IC-7300", 0x94},
    {"IC-7100", 0x88},
};

// Gives the form in which binary commands are recorded and awaited: upper-case pairs with single
// spaces, so 0xFE 0x0A becomes "FE 0A".
std::string Hex(const uint8_t* bytes, size_t n) {
    std::string text;
    char part[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(part, sizeof part, i ? " %02X" : "%02X", bytes[i]);
        text += part;
    }
    return text;
}

}  // namespace

TRadioEmulator::TRadioEmulator(TProtocol protocol, const std::string& model) : protocol_(protocol), model_(model) {
    for (const auto& m : IcomModels)
        if (model == m.Name) icomAddress_ = m.Address;
    if (protocol == TProtocol::YaesuBinary) state_.ModeCode = 2;
    char name[128] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        // Without a terminal no thread starts, and -1 tells the destructor there is nothing to
        // close.
        master_ = slave_ = -1;
        return;
    }
    devicePath_ = name;
    // The slave stays open here so the line never hangs up between two users, and raw, so that
    // nothing the radio sends is echoed back to it while no port has the line.
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    // With a non-blocking master a full line makes write return at once, so Run can keep looking
    // at stop_ instead of hanging while nobody reads.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    thread_ = std::thread([this] { Run(); });
}

TRadioEmulator::~TRadioEmulator() {
    stop_ = true;
    // The thread has to end before the descriptors close, as it polls and reads them until then.
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
}

void TRadioEmulator::Run() {
    while (!stop_) {
        std::string out;
        {
            // Taking the whole queue lets others add replies while this one is written without the
            // lock. outgoing_ can thus be empty with bytes still unsent, so Settled compares the
            // byte totals too.
            std::lock_guard<std::mutex> g(lock_);
            out.swap(outgoing_);
        }
        size_t done = 0;
        if (protocol_ == TProtocol::Elecraft) DrainCw();
        const auto wrote = [this](size_t n) {
            std::lock_guard<std::mutex> g(lock_);
            writtenBytes_ += n;
            heard_.notify_all();
        };
        while (done < out.size() && !stop_) {
            // With splitWrites_ a reply leaves at most three bytes at a time: the 14 bytes of
            // "FA00014025000;" go as 3, 3, 3, 3 and 2, and the port has to join them.
            const size_t piece = splitWrites_ ? std::min<size_t>(3, out.size() - done) : out.size() - done;
            ssize_t n = write(master_, out.data() + done, piece);
            if (n > 0) wrote(static_cast<size_t>(n));
            if (n > 0 && splitWrites_) {
                done += static_cast<size_t>(n);
                tcdrain(master_);
                pollfd idle{master_, 0, 0};
                poll(&idle, 0, 2);  // the next piece leaves in a later write
                continue;
            }
            if (n > 0) {
                done += static_cast<size_t>(n);
            } else {
                pollfd p{master_, POLLOUT, 0};
                poll(&p, 1, 10);
            }
        }
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 5) <= 0 || !(p.revents & POLLIN)) continue;
        {
            // Set before the read: bytes already read but not yet fed show neither on the line nor
            // in commands_, and Settled would otherwise miss them.
            std::lock_guard<std::mutex> g(lock_);
            reading_ = true;
        }
        uint8_t buffer[256];
        ssize_t n = read(master_, buffer, sizeof buffer);
        // Feed takes lock_ for each byte, so it must not be held here. A failed read skips the
        // loop.
        for (ssize_t i = 0; i < n; ++i) Feed(buffer[i]);
        std::lock_guard<std::mutex> g(lock_);
        reading_ = false;
    }
}

bool TRadioEmulator::Settled() {
    std::lock_guard<std::mutex> g(lock_);
    if (reading_ || !outgoing_.empty() || writtenBytes_ != queuedBytes_) return false;
    // Unlike the byte count of the line, a poll takes in what the port has written but the system
    // has not yet passed on: no POLLIN proves that nothing sent so far waits to be read.
    pollfd p{master_, POLLIN, 0};
    return poll(&p, 1, 0) == 0 || !(p.revents & POLLIN);
}

uint64_t TRadioEmulator::BytesWritten() const {
    std::lock_guard<std::mutex> g(lock_);
    return writtenBytes_;
}

// lock_ is held throughout, handlers included, so Heard, Reply and the handlers must not take it
// again.
void TRadioEmulator::Feed(uint8_t byte) {
    std::lock_guard<std::mutex> g(lock_);
    pending_.push_back(byte);
    switch (protocol_) {
    case TProtocol::Kenwood:
    case TProtocol::YaesuText:
        if (byte == ';') {
            const std::string command(pending_.begin(), pending_.end());
            pending_.clear();
            Heard(command);
            if (!silent_) HandleText(command);
        } else if (byte == '\r' || byte == '\n') {
            pending_.pop_back();  // the wake-up return of a port is no command
        }
        break;
    case TProtocol::Elecraft:
        if (state_.KnobTerminal) {
            if (byte == '\n') {
                // In this mode a line ends at the line feed, a semicolon is an ordinary character,
                // and the carriage return is dropped: "AB\r\n" is heard as "AB".
                std::string line(pending_.begin(), pending_.end() - 1);
                pending_.clear();
                if (!line.empty() && line.back() == '\r') line.pop_back();
                Heard(line);
                HandleKnobLine(line);
            }
        } else if (pending_.size() == 3 && pending_[0] == '$' && pending_[1] == '$' && byte == '$') {
            // Counts only as the first three bytes of a command and needs no semicolon; from here
            // on Feed collects lines.
            pending_.clear();
            Heard("$$$");
            state_.KnobTerminal = true;
        } else if (byte == ';') {
            const std::string command(pending_.begin(), pending_.end());
            pending_.clear();
            Heard(command);
            if (!silent_) HandleElecraft(command);
        } else if (byte == '\r' || byte == '\n') {
            pending_.pop_back();
        }
        break;
    case TProtocol::YaesuBinary:
        // Nothing marks the end of these commands, so the bytes are simply counted off in fives.
        if (pending_.size() == 5) {
            Heard(Hex(pending_.data(), 5));
            if (!silent_) HandleBinary(pending_.data());
            // Cleared only after the handler, which is given a pointer into pending_.
            pending_.clear();
        }
        break;
    case TProtocol::Icom:
        // A frame starts at FE FE and ends at FD; anything before its start is line noise.
        if (pending_.size() == 1 && byte != 0xFE) pending_.clear();
        else if (pending_.size() == 2 && byte != 0xFE) pending_.clear();
        else if (byte == 0xFD) {
            std::vector<uint8_t> frame;
            frame.swap(pending_);
            Heard(Hex(frame.data(), frame.size()));
            // The echo is queued ahead of any answer, so the port reads its own frame first, and
            // it comes even when silent_ is set.
            if (echo_) Reply(std::string(frame.begin(), frame.end()));
            if (!silent_) HandleIcom(frame);
        }
        break;
    }
}

void TRadioEmulator::Heard(const std::string& command) {
    commands_.push_back(command);
    heard_.notify_all();
}

// Needs lock_ held by the caller. queuedBytes_ grows here and writtenBytes_ follows it in Run; the
// two are equal once all has left.
void TRadioEmulator::Reply(const std::string& bytes) {
    outgoing_ += bytes;
    queuedBytes_ += bytes.size();
}

// Fixes the target on entry, so replies queued during the wait do not prolong it: with 40 bytes
// queued and 26 written it waits for 14 more.
bool TRadioEmulator::WaitForSent(int timeoutMs) {
    std::unique_lock<std::mutex> g(lock_);
    const size_t queued = queuedBytes_;
    return heard_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return writtenBytes_ >= queued; });
}

TRadioState TRadioEmulator::State() const {
    std::lock_guard<std::mutex> g(lock_);
    return state_;
}

// Replaces the whole state, KnobTerminal and AutoInfo included, and reports nothing to the line.
void TRadioEmulator::SetState(const TRadioState& state) {
    std::lock_guard<std::mutex> g(lock_);
    state_ = state;
}

// The state changes even under silent_. An unasked report needs AutoInfo, except for Icom, which
// does not check it.
void TRadioEmulator::TurnDial(int32_t hz) {
    std::lock_guard<std::mutex> g(lock_);
    (state_.VfoB ? state_.FrequencyB : state_.FrequencyA) = hz;
    if (silent_) return;
    switch (protocol_) {
    case TProtocol::Kenwood:
        if (state_.AutoInfo) Reply(TextReport("IF"));
        break;
    case TProtocol::YaesuText:
        if (state_.AutoInfo) Reply(TextReport(state_.VfoB ? "FB" : "FA"));
        break;
    case TProtocol::Icom:
        Reply(IcomFrame(0x00, 0x00, IcomBcd(hz)));
        break;
    case TProtocol::Elecraft:
        if (state_.AutoInfo) Reply(ElecraftReport(state_.VfoB ? "FB" : "FA"));
        break;
    case TProtocol::YaesuBinary:
        break;  // these radios only answer status requests
    }
}

void TRadioEmulator::TurnModeKnob(int modeCode) {
    std::lock_guard<std::mutex> g(lock_);
    state_.ModeCode = modeCode;
    if (silent_) return;
    switch (protocol_) {
    case TProtocol::Kenwood:
    case TProtocol::YaesuText:
        if (state_.AutoInfo) Reply(TextReport("IF"));
        break;
    case TProtocol::Icom:
        // The braces matter: a code of 3 gives the two bytes 03 01, whereas parentheses would give
        // three bytes of 01.
        Reply(IcomFrame(0x00, 0x01, std::string{static_cast<char>(modeCode), '\x01'}));
        break;
    case TProtocol::Elecraft:
        if (state_.AutoInfo) Reply(ElecraftReport("IF"));
        break;
    case TProtocol::YaesuBinary:
        break;
    }
}

// Goes out as it is, even under silent_, and is not recorded in commands_.
void TRadioEmulator::Inject(const std::string& bytes) {
    std::lock_guard<std::mutex> g(lock_);
    Reply(bytes);
}

std::vector<std::string> TRadioEmulator::Commands() const {
    std::lock_guard<std::mutex> g(lock_);
    return commands_;
}

void TRadioEmulator::ClearCommands() {
    std::lock_guard<std::mutex> g(lock_);
    commands_.clear();
}

// Counts exact matches among the commands kept since the last ClearCommands, so one heard before
// the call satisfies it at once. To wait for a fresh one, clear first or raise count.
bool TRadioEmulator::WaitForCommand(const std::string& command, int timeoutMs, int count) {
    std::unique_lock<std::mutex> g(lock_);
    return heard_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] {
        int seen = 0;
        for (const std::string& c : commands_) seen += c == command ? 1 : 0;
        return seen >= count;
    });
}

// Counts the commands kept since the last clear, whatever their text.
bool TRadioEmulator::WaitForCommandCount(size_t count, int timeoutMs) {
    std::unique_lock<std::mutex> g(lock_);
    return heard_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return commands_.size() >= count; });
}

}  // namespace radioemu
