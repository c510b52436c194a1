// The Kenwood and Yaesu text protocols: two letters, parameters, ";". The two differ in the width
// of a frequency, the form of the mode and receive-VFO replies, and the layout of "IF".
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

// Yaesu mode codes run 1 .. 9, A, B, C.
char YaesuModeChar(int code) { return static_cast<char>(code < 10 ? '0' + code : 'A' + code - 10); }
int YaesuModeCode(char c) { return c >= 'A' && c <= 'C' ? c - 'A' + 10 : c - '0'; }

}  // namespace

std::string TRadioEmulator::TextReport(const std::string& kind) const {
    const bool kenwood = protocol_ == TProtocol::Kenwood;
    const int width = kenwood ? 11 : 8;
    const int32_t active = state_.VfoB ? state_.FrequencyB : state_.FrequencyA;
    const std::string clarifier = (state_.ClarifierHz < 0 ? "-" : "+") + Digits(state_.ClarifierHz, 4);
    if (kind == "FA") return "FA" + Digits(state_.FrequencyA, width) + ";";
    if (kind == "FB") return "FB" + Digits(state_.FrequencyB, width) + ";";
    if (kind == "IF" && kenwood) {
        return "IF" + Digits(active, 11) + "     " + clarifier + (state_.RitOn ? "1" : "0") +
               (state_.XitOn ? "1" : "0") + "0000" + std::to_string(state_.ModeCode) + (state_.VfoB ? "1" : "0") + "0" +
               (state_.VfoB != state_.TransmitVfoB ? "1" : "0") + "0000;";
    }
    if (kind == "IF" || kind == "OI") {
        const int32_t hz = kind == "IF" ? active : (state_.VfoB ? state_.FrequencyA : state_.FrequencyB);
        return kind + "001" + Digits(hz, 8) + clarifier + (state_.RitOn ? "1" : "0") + (state_.XitOn ? "1" : "0") +
               YaesuModeChar(state_.ModeCode) + "000000;";
    }
    if (kind == "MD")
        return kenwood ? "MD" + std::to_string(state_.ModeCode) + ";"
                       : std::string("MD0") + YaesuModeChar(state_.ModeCode) + ";";
    if (kind == "FR") return kenwood ? (state_.VfoB ? "FR1;" : "FR0;") : (state_.VfoB ? "FR3;" : "FR0;");
    if (kind == "FT") return state_.TransmitVfoB ? "FT1;" : "FT0;";
    if (kind == "LK") return std::string("LK") + (state_.Locked ? "1" : "0") + (kenwood ? "0;" : ";");
    if (kind == "RT") return std::string("RT") + (state_.RitOn ? "1;" : "0;");
    if (kind == "XT") return std::string("XT") + (state_.XitOn ? "1;" : "0;");
    if (kind == "KS") return "KS" + Digits(state_.KeyerSpeed, 3) + ";";
    if (kind == "AI") return "AI" + std::to_string(state_.AutoInfo) + ";";
    if (kind == "PS") return std::string("PS") + (state_.PowerOn ? "1;" : "0;");
    if (kind == "ID")
        return kenwood ? (model_ == "TS-440" ? "ID004;" : "ID020;") : (model_ == "FT-9000" ? "ID0101;" : "ID0251;");
    return "";
}

void TRadioEmulator::HandleText(const std::string& command) {
    if (command.size() < 3) return;  // a lone ";" wakes the radio and asks nothing
    const bool kenwood = protocol_ == TProtocol::Kenwood;
    const std::string kind = command.substr(0, 2);
    const std::string p = command.substr(2, command.size() - 3);
    const bool query = p.empty();
    auto report = [&](const std::string& k) {
        if (state_.AutoInfo) Reply(TextReport(k));
    };
    if (kind == "FA" || kind == "FB") {
        if (query) return Reply(TextReport(kind));
        (kind == "FA" ? state_.FrequencyA : state_.FrequencyB) = std::atoi(p.c_str());
        return report(kind);
    }
    if (kind == "MD") {
        if (query || (!kenwood && p.size() == 1)) return Reply(TextReport(kind));
        state_.ModeCode = kenwood ? p[0] - '0' : YaesuModeCode(p[1]);
        return report(kind);
    }
    if (kind == "IF" || (kind == "OI" && !kenwood)) return Reply(TextReport(kind));
    if (kind == "FR" || kind == "FT") {
        if (query) return Reply(TextReport(kind));
        const bool b = p[0] == '1' || p[0] == '3';
        (kind == "FR" ? state_.VfoB : state_.TransmitVfoB) = b;
        if (kind == "FR") report(b ? "FB" : "FA");
        return report(kind);
    }
    if (kind == "LK") {
        if (query) return Reply(TextReport(kind));
        state_.Locked = p[0] == '1';
        return report(kind);
    }
    if (kind == "RT" || kind == "XT") {
        if (query) return Reply(TextReport(kind));
        (kind == "RT" ? state_.RitOn : state_.XitOn) = p[0] == '1';
        return report(kind);
    }
    if (kind == "RC") {
        state_.ClarifierHz = 0;
        return report("IF");
    }
    if (kind == "RU" || kind == "RD") {
        const int step = query ? 10 : std::atoi(p.c_str());
        state_.ClarifierHz += kind == "RU" ? step : -step;
        return report("IF");
    }
    if (kind == "KS") {
        if (query) return Reply(TextReport(kind));
        state_.KeyerSpeed = std::atoi(p.c_str());
        return;
    }
    if (kind == "AI") {
        if (query) return Reply(TextReport(kind));
        state_.AutoInfo = p[0] - '0';
        return;
    }
    if (kind == "PS") {
        if (query) return Reply(TextReport(kind));
        state_.PowerOn = p[0] == '1';
        return;
    }
    if (kind == "ID") return Reply(TextReport(kind));
    if (kind == "KY" || kind == "RX" || kind == "TX" || kind == "EX" || kind == "TY") return;
    if (kenwood) Reply("?;");
}

}  // namespace radioemu
