// The application core's spelling status: the letters of the spelling words built from the
// spelling file, marked by each logged QSO, rebuilt from the log view file, and the position of the
// spelling status window.
#include <charconv>

#include "client/contesthost/Scoring.h"
#include "client/core/Appunit.h"
#include "client/contesthost/Spellstatus.h"
#include "client/core/Coretext.h"
#include "client/logging/LogText.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace {

// The text after the line's first "=" up to a further "=".
std::string SpellingValue(const std::string& line) {
    // "SPELLWORD=ABC=2" has its signs at 9 and 13, so three characters from position 10 are
    // returned: "ABC". A line without the sign gives an empty text and so adds no letters.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return std::string();
    const size_t end = line.find('=', eq + 1);
    return line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
}

// Ties a key of the position file to the field it fills. Saving and reading both walk the one
// table, so a new entry is written and read back without further code.
struct TWindowKey {
    const char* Key;
    int TCallDatabaseFacade::*Field;
};
constexpr TWindowKey WindowKeys[] = {{"FORM_TOP", &TCallDatabaseFacade::SpellingWindowTop},
                                     {"FORM_LEFT", &TCallDatabaseFacade::SpellingWindowLeft},
                                     {"FORM_WIDTH", &TCallDatabaseFacade::SpellingWindowWidth},
                                     {"FORM_HEIGHT", &TCallDatabaseFacade::SpellingWindowHeight}};

}  // namespace

// The letter lists come into being with the first build while the contest spells words.
void TCallDatabaseFacade::BuildSpellingStatus() {
    // The lists are made once; later builds empty and refill them. The other spelling methods take
    // missing lists as a contest that spells no words and do nothing.
    if (Core().HostDefinition.SpellingOn && !SpellingByMode) {
        SpellingByMode = std::make_unique<TSpellStatusList>();
        SpellingMixed = std::make_unique<TSpellStatusList>();
    }
    if (!SpellingByMode || !SpellingMixed) return;
    SpellingByMode->Clear();
    SpellingMixed->Clear();
    int word = 0;
    for (const std::string& line : Core().SpellingWords) {
        if (line.rfind("SPELLWORD", 0) == 0) {
            for (char c : SpellingValue(line)) {
                // The number goes up before the blank is added, so a blank belongs to the word
                // after it: "ED ON" gives E and D word 0, then the blank, O and N word 1. MarkCall
                // relies on these numbers to tell words apart.
                if (c == ' ') ++word;
                SpellingByMode->Add(c, word);
                SpellingMixed->Add(c, word);
            }
        } else if (line.rfind("AVAIL_CALL", 0) == 0) {
            const size_t eq = line.find('=');
            // A call is offered only to letters already in the lists, so the SPELLWORD lines have
            // to stand before the AVAIL_CALL lines they are meant to serve.
            if (eq != std::string::npos) AddAvailableSpellingCall(line.substr(eq + 1));
        }
    }
    ReadSpellingWindowPosition();
}

void TCallDatabaseFacade::AddAvailableSpellingCall(const std::string& call) {
    // Each list needs candidates of its own, because MarkCall removes calls by what is open in
    // that list and the two drift apart as QSOs are marked.
    for (TSpellStatusList* list : {SpellingByMode.get(), SpellingMixed.get()})
        if (list)
            for (auto& letter : *list) letter->AddAvailableCall(call);
}

bool TCallDatabaseFacade::MarkSpellingCall(const std::string& call, int mode) {
    if (!SpellingByMode || !SpellingMixed) return false;
    // Both calls are made before the results are joined; inside one && expression a false from the
    // first would skip marking the second list. A phone call for a letter already filled in CW may
    // supply it by mode but not in the mixed list, and the result is then false.
    const bool byMode = SpellingByMode->MarkCall(call, mode, true);
    const bool mixed = SpellingMixed->MarkCall(call, mode, false);
    return byMode && mixed;
}

void TCallDatabaseFacade::ClearSpellingStatus() {
    for (TSpellStatusList* list : {SpellingByMode.get(), SpellingMixed.get()})
        if (list)
            for (auto& letter : *list) letter->Reset();
}

// Log view words: the fifth is the mode, the eleventh the worked call.
void TCallDatabaseFacade::RebuildSpellingStatusFromLog() {
    if (!SpellingByMode || !SpellingMixed || Core().SpellingWords.Empty() || !FileExists(Core().files_.LogViewFile))
        return;
    // The supplies must go before the replay, or letters filled by QSOs that have since left the
    // log would stay filled.
    ClearSpellingStatus();
    // No length limit is set, so a long line is not cut before its eleventh word.
    scoring::ForEachQsoLine(Core().files_.LogViewFile, std::string::npos, [&](const std::string& line) {
        const std::vector<std::string> words = SplitFields(line, " ");
        // The count is tested before words[10] is read; shorter lines are passed over and the walk
        // goes on.
        if (words.size() >= 11) MarkSpellingCall(words[10], TSpellStatus::ModeOfText(words[4]));
        return true;
    });
}

bool TCallDatabaseFacade::IsListedMultName(const std::string& text) const {
    return Core().SwitchPrimaryMults.IndexOf(text) >= 0;
}

void TCallDatabaseFacade::SaveSpellingWindowPosition() {
    if (!SpellingByMode || !SpellingMixed || Core().SecondSpellingFile.empty()) return;
    std::string text;
    // Gives one line for each key, such as "FORM_TOP=120", the form that the reading below looks
    // up by key.
    for (const TWindowKey& k : WindowKeys) text += std::string(k.Key) + '=' + std::to_string(this->*k.Field) + '\n';
    tovra::logging::SaveSettingsFile(Core().SecondSpellingFile, text);
}

// A value that is not a whole number leaves its field at 0.
void TCallDatabaseFacade::ReadSpellingWindowPosition() {
    // Zeroing comes before the file is looked for, so a missing file, a missing key or a number
    // too large for an int all end as 0.
    for (const TWindowKey& k : WindowKeys) this->*k.Field = 0;
    TStringList lines;
    if (Core().SecondSpellingFile.empty() || !FileExists(Core().SecondSpellingFile) ||
        !lines.LoadFromFile(Core().SecondSpellingFile))
        return;
    for (const TWindowKey& k : WindowKeys) {
        const std::string value = Trim(lines.Values(k.Key));
        int number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole value has to be used up: "12px" parses as 12 but stops at the "p", so it is
        // refused.
        if (!value.empty() && error == std::errc() && end == value.data() + value.size()) this->*k.Field = number;
    }
}
