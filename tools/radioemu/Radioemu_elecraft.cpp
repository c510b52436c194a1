// The Elecraft K2, K3 and KX3 text protocol: two or three letters, "$" for the sub receiver,
// parameters, ";". With auto-information on the radio reports what a command changed. The knob
// accessory on the same line answers "$$$" with its configuration mode, taking lines ended by a
// line feed until "q".
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tools/radioemu/Radioemu.h"

namespace radioemu {

namespace {

std::string Digits(long long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", width, value < 0 ? -value : value);
    return text;
}

int StepOfDigit(char digit) {
    static constexpr int steps[] = {1, 10, 20, 50, 1000, 2000, 3000, 5000, 100, 200};
    return digit >= '0' && digit <= '9' ? steps[digit - '0'] : 10;
}

}  // namespace

std::string TRadioEmulator::ElecraftReport(const std::string& kind) const {
    const std::string clarifier = (state_.ClarifierHz < 0 ? "-" : "+") + Digits(state_.ClarifierHz, 4);
    if (kind == "FA") return "FA" + Digits(state_.FrequencyA, 11) + ";";
    if (kind == "FB") return "FB" + Digits(state_.FrequencyB, 11) + ";";
    if (kind == "IF") {
        // Frequency at 2..12, offset sign at 18, RIT 23, XIT 24, mode 29, split 32.
        return "IF" + Digits(state_.FrequencyA, 11) + "     " + clarifier + (state_.RitOn ? "1" : "0") +
               (state_.XitOn ? "1" : "0") + " 000" + std::to_string(state_.ModeCode) + "00" +
               (state_.TransmitVfoB ? "1" : "0") + "001 ;";
    }
    if (kind == "MD") return "MD" + std::to_string(state_.ModeCode) + ";";
    if (kind == "FT") return state_.TransmitVfoB ? "FT1;" : "FT0;";
    if (kind == "FR") return state_.VfoB ? "FR1;" : "FR0;";
    if (kind == "RT") return std::string("RT") + (state_.RitOn ? "1;" : "0;");
    if (kind == "XT") return std::string("XT") + (state_.XitOn ? "1;" : "0;");
    if (kind == "LK") return std::string("LK") + (state_.Locked ? "1;" : "0;");
    if (kind == "KS") return "KS" + Digits(state_.KeyerSpeed, 3) + ";";
    if (kind == "AI") return "AI" + std::to_string(state_.AutoInfo) + ";";
    if (kind == "PS") return std::string("PS") + (state_.PowerOn ? "1;" : "0;");
    if (kind == "ID") return "ID017;";
    if (kind == "OM") return state_.Options + ";";
    if (kind == "AG") return "AG" + Digits(state_.AfGain, 3) + ";";
    if (kind == "AG$") return "AG$" + Digits(state_.AfGain, 3) + ";";
    if (kind == "RG") return "RG" + Digits(state_.RfGain, 3) + ";";
    if (kind == "RG$") return "RG$" + Digits(state_.RfGain, 3) + ";";
    if (kind == "PC") return "PC" + Digits(state_.Power, 3) + ";";
    if (kind == "CP") return "CP" + Digits(state_.Compression, 3) + ";";
    if (kind == "TB") return "TB" + std::to_string(std::min<size_t>(9, state_.CwBuffer.size())) + "00;";
    if (kind == "SM") return "SM0012;";
    if (kind == "TQ") return state_.CwBuffer.empty() ? "TQ0;" : "TQ1;";
    if (kind == "K3") return "K31;";
    if (kind == "DS") return "DS@@14025@@@;";
    if (kind == "DB") return "DB14.025;";
    if (kind == "IC") return "IC\x40\x40\x40\x40\x40;";
    if (kind == "FW") return "FW0240;";
    if (kind == "MG") return "MG030;";
    if (kind == "NL") return "NL0000;";
    if (kind == "ML") return "ML010;";
    if (kind == "DT") return "DT0;";
    return "";
}

void TRadioEmulator::HandleElecraft(const std::string& command) {
    if (command.size() < 3) return;
    const bool sub = command.size() > 3 && command[2] == '$';
    std::string kind = command.substr(0, 2);
    // Three-letter commands of the switch and band keys.
    for (const char* three : {"SWT", "SWH", "UPB", "DNB", "RVM", "RVD", "RVA", "RVR", "RVF"})
        if (command.rfind(three, 0) == 0) kind = three;
    if (sub) kind += "$";
    const std::string p = command.substr(kind.size(), command.size() - kind.size() - 1);
    const bool query = p.empty();
    auto report = [&](const std::string& k) {
        if (state_.AutoInfo) Reply(ElecraftReport(k));
    };
    auto number = [&] { return std::atoi(p.c_str()); };
    if (kind == "FA" || kind == "FB") {
        if (query) return Reply(ElecraftReport(kind));
        (kind == "FA" ? state_.FrequencyA : state_.FrequencyB) = number();
        return report(kind);
    }
    if (kind == "MD" || kind == "MD$") {
        if (query) return Reply(ElecraftReport("MD"));
        if (p[0] == refusedMode_.load()) return;  // the radio will not go there
        if (kind == "MD") state_.ModeCode = p[0] - '0';
        return report("MD");
    }
    if (kind == "UP" || kind == "DN" || kind == "UPB" || kind == "DNB") {
        const int step = query ? 10 : StepOfDigit(p[0]);
        const bool up = kind[0] == 'U';
        int32_t& hz = kind.size() == 3 ? state_.FrequencyB : state_.FrequencyA;
        hz += up ? step : -step;
        return report(kind.size() == 3 ? "FB" : "FA");
    }
    if (kind == "FT" || kind == "FR") {
        if (query) return Reply(ElecraftReport(kind));
        (kind == "FT" ? state_.TransmitVfoB : state_.VfoB) = p[0] == '1';
        return report(kind);
    }
    if (kind == "RT" || kind == "XT") {
        if (query) return Reply(ElecraftReport(kind));
        (kind == "RT" ? state_.RitOn : state_.XitOn) = p[0] == '1';
        return report(kind);
    }
    if (kind == "LK") {
        if (query) return Reply(ElecraftReport(kind));
        state_.Locked = p[0] == '1';
        return;
    }
    if (kind == "RC" || kind == "RU" || kind == "RD") {
        state_.ClarifierHz = kind == "RC" ? 0 : state_.ClarifierHz + (kind == "RU" ? 10 : -10);
        return report("IF");
    }
    if (kind == "KS") {
        if (query) return Reply(ElecraftReport(kind));
        state_.KeyerSpeed = number();
        return report("KS");
    }
    if (kind == "AI") {
        if (query) return Reply(ElecraftReport(kind));
        state_.AutoInfo = p[0] - '0';
        return;
    }
    if (kind == "PS") {
        if (query) return Reply(ElecraftReport(kind));
        state_.PowerOn = p[0] == '1';
        return;
    }
    if (kind == "AG" || kind == "AG$" || kind == "RG" || kind == "RG$" || kind == "PC" || kind == "CP") {
        if (query) return Reply(ElecraftReport(kind));
        int& field = kind[0] == 'A' ? state_.AfGain : kind[0] == 'R' ? state_.RfGain : kind[0] == 'P' ? state_.Power
                                                                                                     : state_.Compression;
        field = number();
        return;
    }
    if (kind == "KY") {
        // "KY text;": the text after the blank joins the CW buffer; "KY;" asks whether it is full.
        if (query) return Reply(state_.CwBuffer.size() > 40 ? "KY1;" : "KY0;");
        state_.CwBuffer += p.size() > 1 ? p.substr(1) : "";
        return;
    }
    if (kind == "K3" || kind == "K2") {
        if (query) return Reply(ElecraftReport(kind));
        return;
    }
    for (const char* k : {"IF", "ID", "OM", "TB", "SM", "TQ", "DS", "DB", "IC", "FW", "MG", "NL", "ML", "DT"})
        if (kind == k && query) return Reply(ElecraftReport(kind));
    for (const char* k : {"SWT", "SWH", "LN", "MN", "RX", "TX", "RO", "SD", "MC", "GT", "AN", "PA", "RA", "NL", "ML",
                          "FW", "RVM", "RVD", "RVA", "RVR", "RVF"})
        if (kind == k) {
            if (kind.rfind("RV", 0) == 0) Reply(kind + "05.00;");
            return;
        }
    Reply("?;");
}

void TRadioEmulator::HandleKnobLine(const std::string& received) {
    // A "$$$" sent again while configuring asks for nothing more.
    std::string line = received;
    while (line.rfind("$$$", 0) == 0) line.erase(0, 3);
    if (line == "q") {
        state_.KnobTerminal = false;
        return;
    }
    if (line == "p") {
        for (int i = 0; i < 8; ++i) Reply("B" + std::to_string(i + 1) + ": " + state_.KnobButtons[i] + "\n");
        Reply("Baud: 38400\n");
        return Reply(std::string("CMD> ") + '\0');
    }
    if (line.size() >= 2 && line[0] == 'b' && line[1] >= '1' && line[1] <= '8')
        state_.KnobButtons[line[1] - '1'] = line.size() > 3 ? line.substr(3) : "";
}

void TRadioEmulator::DrainCw() {
    // About one character every 60 ms (20 words per minute).
    static thread_local auto last = std::chrono::steady_clock::now();
    const auto now = std::chrono::steady_clock::now();
    if (now - last < std::chrono::milliseconds(60)) return;
    last = now;
    std::lock_guard<std::mutex> g(lock_);
    if (!state_.CwBuffer.empty()) state_.CwBuffer.erase(0, 1);
}

void TRadioEmulator::SendBurst(size_t bytes) {
    std::lock_guard<std::mutex> g(lock_);
    std::string burst;
    for (int32_t hz = 7000000; burst.size() < bytes; hz += 10) burst += "FA" + Digits(hz, 11) + ";";
    Reply(burst);
}

}  // namespace radioemu
