// The model table. The set-mode codes are the radios' own (the FT-1000MP selects AM with 4, FM
// with 6, RTTY with 8 and packet with 0A).
#include "devices/corvel/Binarymodels.h"

#include "platform/core/TextUtil.h"

namespace corvel {

namespace {

// The index ties the two lists together: entry 6, FMN, has code 0x88. They stand above Models
// because objects of one source file are initialised from top to bottom and the table copies them.
const std::vector<const char*> EightSevenModes = {"LSB", "USB", "CW", "CW-R", "AM", "FM", "FMN", "DIG", "PKT"};
const std::vector<uint8_t> EightSevenCodes = {0x00, 0x01, 0x02, 0x03, 0x04, 0x08, 0x88, 0x0A, 0x0C};

// Within a row, Modes and ModeCodes run in step, since the mode index is used for both. No length
// may exceed Capacity, from which the driver sizes its reply buffer. The FT-900 is the one row
// whose reply for both VFOs, 18 bytes, is shorter than that for the current one, 19. An empty
// ModeCodesVfoB lets VFO B use ModeCodes. Designated initialisers must follow the order of the
// struct's fields.
const TBinaryModel Models[] = {
    {.Name = "FT-1000MP", .Code = FT1000MP, .MaxHz = 54000000,
     .Capacity = 32, .DefaultLength = 16, .CurrentLength = 16, .BothLength = 32,
     .Picture = "FT1000MP.bmp", .Manual = "FT-1000MP.pdf",
     .Modes = {"LSB", "USB", "CW", "AM", "FM", "RTTY", "PKT"},
     .ModeCodes = {0x00, 0x01, 0x02, 0x04, 0x06, 0x08, 0x0A}, .ModeCodesVfoB = {},
     .Filters = {{"250 Hz", 0x83}, {"500 Hz", 0x82}, {"2.0 KHz", 0x81}, {"2.4 KHz", 0x80}}, .VfoBSelect = 2},
    {.Name = "FT-900", .Code = FT900, .MaxHz = 54000000,
     .Capacity = 19, .DefaultLength = 19, .CurrentLength = 19, .BothLength = 18,
     .Picture = "FT900.bmp", .Manual = "FT-900.pdf",
     .Modes = {"LSB", "USB", "CW", "AM", "FM"},
     .ModeCodes = {0, 1, 2, 4, 6}, .ModeCodesVfoB = {},
     .Filters = {}, .VfoBSelect = 1},
    {.Name = "FT-100", .Code = FT100, .MaxHz = 970000000,
     .Capacity = 32, .DefaultLength = 16, .CurrentLength = 16, .BothLength = 32,
     .Picture = "FT100.bmp", .Manual = "FT-100.pdf",
     .Modes = {"LSB", "USB", "CW", "CW-R", "AM", "DIG", "FM", "WFM"},
     .ModeCodes = {0, 1, 2, 3, 4, 5, 6, 7}, .ModeCodesVfoB = {},
     .Filters = {{"300 Hz", 3}, {"500 Hz", 2}, {"2.4 KHz", 0}, {"6.0 KHz", 1}}, .VfoBSelect = 1},
    {.Name = "FT-920", .Code = FT920, .MaxHz = 54000000,
     .Capacity = 28, .DefaultLength = 28, .CurrentLength = 28, .BothLength = 28,
     .Picture = "FT900.bmp", .Manual = "FT-920.pdf",
     .Modes = {"LSB", "USB", "UCW", "LCW", "AM", "FM", "NFM", "LDATA", "UDATA", "FDATA"},
     .ModeCodes = {0x00, 0x01, 0x02, 0x03, 0x04, 0x06, 0x00, 0x08, 0x0A, 0x0B},
     .ModeCodesVfoB = {0x80, 0x81, 0x82, 0x83, 0x84, 0x86, 0x80, 0x88, 0x8A, 0x8B},
     .Filters = {}, .VfoBSelect = 1},
    {.Name = "FT-857", .Code = FT857, .MaxHz = 470000000,
     .Capacity = 5, .DefaultLength = 5, .CurrentLength = 5, .BothLength = 5,
     .Picture = "FT857.bmp", .Manual = "FT-857.pdf",
     .Modes = EightSevenModes, .ModeCodes = EightSevenCodes, .ModeCodesVfoB = {},
     .Filters = {}, .VfoBSelect = 0},
    {.Name = "FT-817", .Code = FT817, .MaxHz = 470000000,
     .Capacity = 5, .DefaultLength = 5, .CurrentLength = 5, .BothLength = 5,
     .Picture = "FT857.bmp", .Manual = "FT-817.pdf",
     .Modes = EightSevenModes, .ModeCodes = EightSevenCodes, .ModeCodesVfoB = {},
     .Filters = {}, .VfoBSelect = 0},
    {.Name = "FT-897", .Code = FT897, .MaxHz = 470000000,
     .Capacity = 5, .DefaultLength = 5, .CurrentLength = 5, .BothLength = 5,
     .Picture = "FT897.bmp", .Manual = "FT-897.pdf",
     .Modes = EightSevenModes, .ModeCodes = EightSevenCodes, .ModeCodesVfoB = {},
     .Filters = {}, .VfoBSelect = 0},
    {.Name = "FT-847", .Code = FT847, .MaxHz = 470000000,
     .Capacity = 5, .DefaultLength = 5, .CurrentLength = 5, .BothLength = 5,
     .Picture = "FT857.bmp", .Manual = "FT-847.pdf",
     .Modes = EightSevenModes, .ModeCodes = EightSevenCodes, .ModeCodesVfoB = {},
     .Filters = {}, .VfoBSelect = 0},
};

// Has the FT-1000MP's reply lengths but no mode codes, so ModeCode yields 0 whatever the index.
// The blank modes and the N/A filters still give lists of seven and four entries.
const TBinaryModel UnrecognisedModel = {
    .Name = "Unrecognized", .Code = Unrecognised, .MaxHz = 54000000,
    .Capacity = 32, .DefaultLength = 16, .CurrentLength = 16, .BothLength = 32,
    .Picture = "", .Manual = "",
    .Modes = {"", "", "", "", "", "", ""}, .ModeCodes = {}, .ModeCodesVfoB = {},
    .Filters = {{"N/A", 0}, {"N/A", 0}, {"N/A", 0}, {"N/A", 0}}, .VfoBSelect = 2};

}  // namespace

// Always finds a row: a code that isn't in the table, -1 included, gives UnrecognisedModel. The
// reference points to static data, so callers may keep it.
const TBinaryModel& BinaryModelOf(int code) {
    for (const auto& m : Models)
        if (m.Code == code) return m;
    return UnrecognisedModel;
}

// The result feeds BinaryModelOf: "FT-900" gives 1, and a name outside the table gives -1, which
// is no array index.
int BinaryModelCode(const std::string& name) {
    for (const auto& m : Models)
        if (SameText(name, m.Name)) return m.Code;
    return Unrecognised;
}

// Relies on the enum keeping these four models side by side as 4 to 7; a code inserted between
// them would count as one of the group.
bool IsEightSeven(int code) { return code >= FT857 && code <= FT847; }

}  // namespace corvel
