// ADIF tags of a contest (see AdifTags.h).
#include "contestframework/AdifTags.h"

#include "contestframework/ExchangeTypes.h"
#include "contestframework/FwText.h"
#include "platform/core/TextUtil.h"

namespace cfw {

TADIFTag::TADIFTag(std::string_view logItemName, const TStringList& tagFileLines) {
    // The first KEY=VALUE line whose key matches counts.
    for (const auto& line : tagFileLines) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && SameText(std::string_view(line).substr(0, eq), logItemName)) {
            // Everything after the first "=" is the name, cut to 20 characters.
            name_ = Bounded(std::string_view(line).substr(eq + 1), 20);
            break;
        }
    }
}

TADIFTag::TADIFTag(std::string_view adifName, bool newLineAfter, bool endsRecord)
    : name_(Bounded(adifName, 20)), newLineAfter_(newLineAfter), endsRecord_(endsRecord) {}

void TADIFTag::SetName(std::string_view name) { name_ = Bounded(name, 20); }

void TAdifTagSet::Build(const std::string& tagFilePath, const TExchangeTypeRoutines& routines, bool insideState,
                        std::string_view contestShortName) {
    Clear();
    // The lines have to be loaded before the loop, since each tag looks up its name in them as it
    // is constructed.
    lines_.LoadFromFile(tagFilePath);
    for (int index = 2; index <= 11; ++index) {
        std::string item;
        // The item's text, asked for with a limit of 10, is the key searched for in the tag file.
        // An item without a line still gets a tag with an empty name, which holds its place in the
        // word order.
        routines.FullLogItemAt(index, item, 10);
        tags_.emplace_back(item, lines_);
    }
    TADIFTag& last = tags_.back();
    last.SetEndsRecord(true);
    // This replaces whatever name the tag file gave the last item.
    if (!insideState || SameText(contestShortName, "USCounties-QSO-PARTY")) last.SetName("CNTY");
}

void TAdifTagSet::Clear() {
    lines_.Clear();
    tags_.clear();
}

}  // namespace cfw
