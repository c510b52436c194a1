// The Field Day files another position or a hand edit wrote: the input as the earned-bonus file (as the
// score and the bonus tracker read it, also through "Load from File") and as the bonus description
// file, and each of its lines as a typed exchange through the exchange readers.
#include <cctype>

#include "contests/caldor/BonusPoints.h"
#include "contests/caldor/FieldDayExchange.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/TextUtil.h"

namespace {

std::string Section(std::string_view word)
{
    for (const char* known : {"CT", "EMA", "ENY", "NLI", "ONE"})
        if (SameText(word, known)) return known;
    return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    const std::string path = fuzz::InScratch("zzTempFDBonus.txt");
    fuzz::WriteFile(path, data, size);
    const int total = caldor::BonusTotalOfFile(path);
    if (caldor::SharedFileSize(path) < 0) __builtin_trap();

    caldor::TBonusTable table;
    if (!caldor::ReadBonusDescriptions(path, table)) __builtin_trap();
    TStringList lines;
    lines.LoadFromFile(path);
    caldor::ApplyEarnedLines(table, lines, false);
    caldor::ApplyEarnedLines(table, lines, true);
    // What the tracker writes reads back to the total it shows.
    const std::string written = fuzz::InScratch("written.txt");
    fuzz::WriteFile(written, caldor::EarnedBonusText(table));
    const bool plainLines = fuzz::Text(data, size).find('\r') == std::string_view::npos;
    if (plainLines && caldor::BonusTotalOfFile(written) != caldor::BonusTotal(table)) __builtin_trap();
    (void)total;

    const caldor::TSectionOfWord sections = Section;
    for (const std::string& line : lines) {
        const std::string count = caldor::ExtractTransmitterCount(line);
        if (count.size() > 4 || count == "0" || count == "00" || count == "000") __builtin_trap();
        for (char c : count)
            if (!std::isdigit(static_cast<unsigned char>(c))) __builtin_trap();
        const std::string fdClass = caldor::ExtractFieldDayClass(line);
        if (fdClass.size() > 1 || (fdClass.size() == 1 && caldor::kClassLetters.find(fdClass[0]) == std::string_view::npos))
            __builtin_trap();
        caldor::ExtractSection(line, sections);
        const caldor::TNormalised r = caldor::NormaliseReceivedExchange(line, sections);
        if (r.Ok == r.Exchange.empty()) __builtin_trap();
        caldor::SentExchangeFault(line, sections);
    }
    return 0;
}
