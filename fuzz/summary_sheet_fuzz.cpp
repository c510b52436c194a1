// The summary sheet's readers: the summary data, the contest log and the template as the summary sheet
// module reads them. The input is the three files joined by "\n##\n" lines; its first byte picks the
// contest whose item writer runs before the template is filled. A strict number missing is the one
// error a writer may raise.
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "tallet/SummaryRun.h"
#include "tallet/Writers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    static const char* const kContests[] = {
        "FL-QSO-PARTY", "CO-QSO-PARTY", "LA-QSO-PARTY", "MS-QSO-PARTY", "VINDLE-QSO-PARTY", "OH-QSO-PARTY",
        "PA-QSO-PARTY", "WA-SALMON-RUN", "IL-QSO-PARTY", "GA-QSO-PARTY", "WI-QSO-PARTY", "ND-QSO-PARTY",
        "SD-QSO-PARTY"};
    const char* contest = kContests[size > 0 ? data[0] % std::size(kContests) : 0];
    std::string_view text = fuzz::Text(data, size);
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t cut = text.find("\n##\n");
        parts.push_back(text.substr(0, cut));
        if (cut == std::string_view::npos || parts.size() == 3) break;
        text.remove_prefix(cut + 4);
    }
    parts.resize(3);
    const std::string dataPath = fuzz::InScratch("zzzTallet.txt"), logPath = fuzz::InScratch("party.log");
    fuzz::WriteFile(dataPath, parts[0]);
    fuzz::WriteFile(logPath, parts[1]);
    try {
        tallet::WriteSummaryItems(tallet::WriterOfContest(contest), logPath, dataPath);
    } catch (const tallet::TSummaryItemError&) {
    }
    tallet::TFormatString filler(dataPath);
    tallet::FillSheet(filler, std::string(parts[2]));
    return 0;
}
