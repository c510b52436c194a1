// The model table. The set-mode codes are the radios' own (the FT-1000MP selects AM with 4, FM
// with 6, RTTY with 8 and packet with 0A).
#include "devices/corvel/Binarymodels.h"

#include "platform/core/TextUtil.h"

namespace corvel {

namespace {

const std::vector<const char*> EightSevenModes = {"LSB", "USB", "CW", "CW-R", "AM", "FM", "FMN", "DIG", "PKT"};
const std::vector<uint8_t> EightSevenCodes = {0x00, 0x01, 0x02, 0x03, 0x04, 0x08, 0x88, 0x0A, 0x0C};

const TBinaryModel Models[] = {
    {"FT-1000MP", FT1000MP, 54000000, 32, 16, 16, 32, "FT1000MP.bmp", "FT-1000MP.pdf",
     {"LSB", "USB", "CW", "AM", "FM", "RTTY", "PKT"}, {0x00, 0x01, 0x02, 0x04, 0x06, 0x08, 0x0A}, {},
     {{"250 Hz", 0x83}, {"500 Hz", 0x82}, {"2.0 KHz", 0x81}, {"2.4 KHz", 0x80}}, 2},
    {"FT-900", FT900, 54000000, 19, 19, 19, 18, "FT900.bmp", "FT-900.pdf", {"LSB", "USB", "CW", "AM", "FM"},
     {0, 1, 2, 4, 6}, {}, {}, 1},
    {"FT-100", FT100, 970000000, 32, 16, 16, 32, "FT100.bmp", "FT-100.pdf",
     {"LSB", "USB", "CW", "CW-R", "AM", "DIG", "FM", "WFM"}, {0, 1, 2, 3, 4, 5, 6, 7}, {},
     {{"300 Hz", 3}, {"500 Hz", 2}, {"2.4 KHz", 0}, {"6.0 KHz", 1}}, 1},
    {"FT-920", FT920, 54000000, 28, 28, 28, 28, "FT900.bmp", "FT-920.pdf",
     {"LSB", "USB", "UCW", "LCW", "AM", "FM", "NFM", "LDATA", "UDATA", "FDATA"},
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x06, 0x00, 0x08, 0x0A, 0x0B},
     {0x80, 0x81, 0x82, 0x83, 0x84, 0x86, 0x80, 0x88, 0x8A, 0x8B}, {}, 1},
    {"FT-857", FT857, 470000000, 5, 5, 5, 5, "FT857.bmp", "FT-857.pdf", EightSevenModes, EightSevenCodes, {}, {}, 0},
    {"FT-817", FT817, 470000000, 5, 5, 5, 5, "FT857.bmp", "FT-817.pdf", EightSevenModes, EightSevenCodes, {}, {}, 0},
    {"FT-897", FT897, 470000000, 5, 5, 5, 5, "FT897.bmp", "FT-897.pdf", EightSevenModes, EightSevenCodes, {}, {}, 0},
    {"FT-847", FT847, 470000000, 5, 5, 5, 5, "FT857.bmp", "FT-847.pdf", EightSevenModes, EightSevenCodes, {}, {}, 0},
};

const TBinaryModel UnrecognisedModel = {"Unrecognized", Unrecognised, 54000000, 32, 16, 16, 32, "", "",
                                        {"", "", "", "", "", "", ""}, {}, {},
                                        {{"N/A", 0}, {"N/A", 0}, {"N/A", 0}, {"N/A", 0}}, 2};

}  // namespace

const TBinaryModel& BinaryModelOf(int code) {
    for (const auto& m : Models)
        if (m.Code == code) return m;
    return UnrecognisedModel;
}

int BinaryModelCode(const std::string& name) {
    for (const auto& m : Models)
        if (SameText(name, m.Name)) return m.Code;
    return Unrecognised;
}

bool IsEightSeven(int code) { return code >= FT857 && code <= FT847; }

}  // namespace corvel
