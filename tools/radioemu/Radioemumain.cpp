// radioemu: a transceiver on a pseudo-terminal for trying the drivers without a radio.
//   radioemu kenwood|yaesu|yaesubinary|icom|elecraft [model]
// prints the device to open (map it to a COM name in SerialPorts.dat), then reads commands from
// standard input: "dial <hz>", "mode <the protocol's mode code>", "state", "commands", "quit".
#include <iostream>
#include <sstream>
#include <string>

#include "tools/radioemu/Radioemu.h"

using radioemu::TProtocol;

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "";
    TProtocol protocol;
    if (kind == "kenwood") protocol = TProtocol::Kenwood;
    else if (kind == "yaesu") protocol = TProtocol::YaesuText;
    else if (kind == "yaesubinary") protocol = TProtocol::YaesuBinary;
    else if (kind == "icom") protocol = TProtocol::Icom;
    else if (kind == "elecraft") protocol = TProtocol::Elecraft;
    else {
        std::cerr << "usage: radioemu kenwood|yaesu|yaesubinary|icom|elecraft [model]\n";
        return 2;
    }
    radioemu::TRadioEmulator radio(protocol, argc > 2 ? argv[2] : "");
    if (!radio.Ok()) {
        std::cerr << "radioemu: no pseudo-terminal\n";
        return 1;
    }
    std::cout << radio.DevicePath() << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "quit") break;
        if (word == "dial") {
            long hz = 0;
            words >> hz;
            radio.TurnDial(static_cast<int32_t>(hz));
        } else if (word == "mode") {
            int code = 0;
            words >> code;
            radio.TurnModeKnob(code);
        } else if (word == "state") {
            const auto s = radio.State();
            std::cout << "A " << s.FrequencyA << " B " << s.FrequencyB << " mode " << s.ModeCode << " vfo "
                      << (s.VfoB ? "B" : "A") << std::endl;
        } else if (word == "commands") {
            for (const std::string& c : radio.Commands()) std::cout << c << '\n';
            std::cout.flush();
        }
    }
    return 0;
}
