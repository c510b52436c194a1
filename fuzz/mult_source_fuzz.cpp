// Multiplier source files (county, area and country lists that contests publish) through the
// framework's readers: one file read as the county source, the outside and the inside source of a
// definition, then asked for the multipliers its own words name and marked worked.
#include "contestframework/FrameMults.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/TextUtil.h"

namespace {

const char* const Definition =
    "CONTEST_NAME=FUZZ-QSO-PARTY\n"
    "STATE_ABBREVIATION=ST\n"
    "MULT_TYPE=PER_BANDMODE\n"
    "MULTSOURCE=Mults\\Input.txt\n"
    "IS_COUNTY_SOURCE=YES\n"
    "INC_MULTGROUP=ALL_GROUPS\n"
    "MULTS_INCREMENT_SEQUENCE=YES\n"
    "OUTSIDE_MULTSOURCE=Mults\\Input.txt\n"
    "INC_MULTGROUP=ALL_GROUPS\n"
    "EXC_PRIMARYMULT=XX\n"
    "ADDALIAS=ALBERTA:AB\n"
    "INSIDE_MULTSOURCE=Mults\\Input.txt\n"
    "INC_MULTGROUP=ALL_GROUPS\n"
    "MARK_PRIMARYMULT_ASDX=JA\n"
    "MAX_MULTS_FROM_DXCC=2\n"
    "PREFIXSOURCE=Mults\\Input.txt\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietMessages();
    fuzz::WriteFile(fuzz::InScratch("Contests/Fuzz.def"), Definition);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(fuzz::InScratch("Mults/Input.txt"), data, size);
    cfw::TFrameMults mults;
    if (!mults.Open(fuzz::InScratch("Contests/Fuzz.def"))) return 0;
    TStringList lines;
    lines.SetText(fuzz::Text(data, size));
    for (int i = 0; i < lines.Count() && i < 32; ++i) {
        const std::string mult = mults.FindMultInText(lines[i]);
        if (mult.empty()) continue;
        mults.StrHasNewMult(mult, "CW", 20);
        mults.MarkMultWorked(i % 3 - 1, mult, i % 3, 20);
    }
    mults.MultCount();
    mults.Close();
    return 0;
}
