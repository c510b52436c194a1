// The device finder's question (PORTCONNECTSTORADIO) of one driver, linked into its test, over every
// line a search meets: the emulated radio of each model the drivers serve, a looped cable and a silent
// port. The answer of the driver's own model is queued on every line before the question, so that only
// a driver that judges what comes back after its question, and nothing that was on the line before,
// says yes where it should: on its own model's line, at the first ask.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "interfaces/RadioExports.h"
#include "serialframe/driver/tests/ProbeFarEnd.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radioemu/Radioemu.h"

namespace portcheck {

// One line a search meets, by the model of the radio on it ("loopback" and "silent" for the others).
struct TLine {
    std::string Model;
    radioemu::TProtocol Protocol = radioemu::TProtocol::Kenwood;
};

inline std::vector<TLine> Lines() {
    using radioemu::TProtocol;
    return {{"TS-480", TProtocol::Kenwood},       {"K3", TProtocol::Elecraft},   {"FT-2000", TProtocol::YaesuText},
            {"FT-1000MP", TProtocol::YaesuBinary}, {"FT-817", TProtocol::YaesuBinary}, {"IC-7300", TProtocol::Icom},
            {"loopback"},                          {"silent"}};
}

// The exact answer a model gives its driver's question, at the emulator's start frequency of 14,030,000 Hz.
inline std::string OwnAnswer(const std::string& model) {
    if (model == "TS-480") return "ID020;";
    if (model == "K3") return "ID017;";
    if (model == "FT-2000") return "ID0251;";
    if (model == "IC-7300") return std::string("\xFE\xFE\xE0\x94\x03\x00\x00\x03\x14\x00\xFD", 11);
    if (model == "FT-817") return std::string("\x01\x40\x30\x00\x02", 5);
    // The FT-1000MP's current-VFO record: the frequency in 0.625-hertz steps at bytes 1 to 4, CW at 7.
    std::string record(16, '\0');
    const uint32_t steps = (14030000u / 10u) << 4;
    for (int i = 0; i < 4; ++i) record[static_cast<size_t>(1 + i)] = static_cast<char>((steps >> (24 - 8 * i)) & 0xFF);
    record[7] = 2;
    return record;
}

// For each line: side 1 of module connected with settings on COM9, the own model's answer queued and
// on the line, then the question asked twice; the table shows "yes"/"no" per ask. Each line is the
// probe's far end: its waits end when the line has said all it will, so no ask waits out a real window.
template <class TFixture>
std::string AskOnEveryLine(TFixture& fixture, radiodriver::TRadioDriverModule& module, const std::string& settings,
                           const std::string& ownModel) {
    THoldBreakingClock clock;
    TModuleClock threadsOnClock(module, clock);
    std::ostringstream table;
    for (const TLine& line : Lines()) {
        std::unique_ptr<radioemu::TRadioEmulator> radio;
        TPtyPair pty;
        std::unique_ptr<TPtyFarEnd> device;
        std::unique_ptr<radiodriver::TProbeFarEnd> farEnd;
        std::string path;
        if (line.Model == "loopback" || line.Model == "silent") {
            device = std::make_unique<TPtyFarEnd>(pty, line.Model == "loopback");
            path = pty.SlavePath();
        } else {
            radio = std::make_unique<radioemu::TRadioEmulator>(line.Protocol, line.Model);
            farEnd = std::make_unique<TFarEndOf<radioemu::TRadioEmulator>>(*radio);
            path = radio->DevicePath();
        }
        TInstalledFarEnd installed(farEnd ? *farEnd : *device);
        fixture.ports.Map(9, path);
        CONNECTRADIO(1, const_cast<char*>(settings.c_str()), fixture.event.Fd(), const_cast<char*>("COM9"));
        const std::string queued = OwnAnswer(ownModel);
        if (radio) {
            radio->Inject(queued);
            EXPECT_TRUE(radio->WaitForSent(kHangBoundMs)) << line.Model;
        } else {
            EXPECT_TRUE(device->Send(queued)) << line.Model;
        }
        table << line.Model << ":";
        for (int ask = 0; ask < 2; ++ask) {
            uint8_t connected = 7;
            PORTCONNECTSTORADIO(&connected);
            table << (connected == 1 ? " yes" : connected == 0 ? " no" : " ?");
        }
        table << "\n";
        DISCONNECTRADIO(1);
    }
    return table.str();
}

// What a driver of ownModel must answer: yes at both asks on its own line, no everywhere else.
inline std::string ExpectedTable(const std::string& ownModel) {
    std::ostringstream table;
    for (const TLine& line : Lines()) table << line.Model << (line.Model == ownModel ? ": yes yes\n" : ": no no\n");
    return table.str();
}

}  // namespace portcheck
