// The operator's messages as plain data: files, symbols, sent numbers, corrections and schedules.
#include "client/keyer/Messages.h"

#include <cctype>
#include <cmath>

#include "client/core/Coretext.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"

namespace {

// Turns the operator's message files into assignments and panel rows and back, and expands the
// symbols in a message for sending or recording. Definitions create the assignments first; key and
// assignment files then only fill in entries whose task matches, and a panel takes its row names
// from that list before its own file is loaded. Message lines lose their empty fields when split,
// so the writers put a blank where a key is missing. The schedule code near the end decides from
// times and rates the caller supplies and keeps its run state between calls.
bool ReadLines(const std::string& file, std::vector<std::string>& lines) {
    TStringList list;
    if (!FileExists(file) || !list.LoadFromFile(file)) return false;
    lines.clear();
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return true;
}

// Ignores case, while the loaders that test with rfind(..., 0) accept only the exact upper-case
// tag.
bool StartsWithText(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && SameText(std::string_view(s).substr(0, prefix.size()), prefix);
}

bool ContainsNoCase(const std::string& text, const std::string& part) {
    return UpperCase(text).find(UpperCase(part)) != std::string::npos;
}

// Walks the source once, so a symbol inside the inserted value is copied as it stands and not
// replaced again. With firstOnly, "! !" and the value "A" give "A !". The cut comes last and
// counts the inserted text.
std::string ReplaceEach(const std::string& text, char symbol, const std::string& value, bool firstOnly, int len) {
    std::string out;
    bool done = false;
    for (char c : text) {
        if (c == symbol && !done) {
            out += value;
            done = firstOnly;
        } else {
            out += c;
        }
    }
    return CutText(out, len);
}

std::string LastCall(const std::string& text) {
    char call[32] = {};
    strfcns::ExtractLastCallSign(text.c_str(), call);
    return call;
}

bool AllLetters(const std::string& word) {
    if (word.empty()) return false;
    // The cast matters: isalpha is undefined for the negative values a plain char can hold.
    for (char c : word)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::vector<std::string> SplitMessageFields(const std::string& line) { return SplitFields(line, "=,"); }

bool IsStorableMessageText(const std::string& text) {
    return text.find(',') == std::string::npos && text.find('=') == std::string::npos;
}

// ---- templates

TTovraMessage::TTovraMessage(const std::string& line) {
    std::vector<std::string> f = SplitMessageFields(line);
    // Any other line leaves the entry empty instead of failing. "MSG=CQ,,TEST" splits into three
    // fields, because the empty key vanishes, and is not taken either.
    if (f.size() < 4 || !SameText(f[0], "MSG")) return;
    Name = CutText(f[1], NameLength);
    Key = CutText(f[2], KeyLength);
    Text = CutText(f[3], TextLength);
    HasKey = !Key.empty();
}

// The empty-name test keeps entries made from non-template lines from matching an empty name.
bool TTovraMessage::IsNamed(const std::string& name) const { return !Name.empty() && SameText(Name, name); }

std::string TTovraMessage::ReplaceNextCountySymbol(const std::string& value, int len) const {
    // Text itself is not changed, so every call starts again from the first "!"; the caller has to
    // keep the result to move on to the next one.
    return ReplaceEach(Text, '!', value, true, len);
}
std::string TTovraMessage::ReplaceCountySymbols(const std::string& value, int len) const {
    return ReplaceEach(Text, '#', value, false, len);
}
std::string TTovraMessage::ReplaceGridSymbols(const std::string& value, int len) const {
    return ReplaceEach(Text, '$', value, false, len);
}

bool LoadMessageTemplates(TMessageTemplates& list, const std::string& file) {
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) return false;
    list.clear();
    // Every line of the file gets an entry, template or not, so positions in the list follow the
    // lines of the file.
    for (const std::string& line : lines) list.emplace_back(line);
    return true;
}

void ReadMultiCountyMessages(const std::string& file, std::string& cq, std::string& thanks) {
    cq.clear();
    thanks.clear();
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) return;
    // Cuts the line to 50 characters before splitting, so the limit covers the tag and key as well
    // as the text. Only commas split here, which keeps a "=" inside the text. "MSG=MCQ,F1,CQ TEST"
    // gives "CQ TEST".
    auto lastField = [](const std::string& line) {
        std::string last;
        for (const std::string& piece : SplitFields(CutText(line, 50), ","))
            if (!Trim(piece).empty()) last = piece;
        return last;
    };
    for (const std::string& line : lines) {
        if (StartsWithText(line, "MSG=MCQ")) cq = lastField(line);
        if (StartsWithText(line, "MSG=MTU")) thanks = lastField(line);
    }
}

bool FileUsesGridSymbols(const std::string& file) {
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) return false;
    for (const std::string& line : lines)
        if (StartsWithText(line, "MSG") && line.find_first_of("$*") != std::string::npos) return true;
    return false;
}

// ---- assignments

TMessageAssignment::TMessageAssignment(const std::string& line) {
    std::vector<std::string> f = SplitMessageFields(Trim(line));
    // A definition needs the tag, a name and a task. The placeholders keep a short line visible in
    // the list.
    if (f.size() < 3) {
        Name = "UNK";
        Task = "<NA>";
        return;
    }
    Name = CutText(Trim(f[1]), NameLength);
    Task = CutText(Trim(f[2]), TaskLength);
}

bool TMessageAssignment::IsNamed(const std::string& name) const { return SameText(Name, name); }
bool TMessageAssignment::HasKey(const std::string& key) const { return !Key.empty() && SameText(Key, key); }

// The key is trimmed, so the single blank written for a missing key comes back as an empty Key. An
// empty argument therefore also removes the key.
bool TMessageAssignment::SetKeyForTask(const std::string& key, const std::string& task) {
    if (!SameText(Task, task)) return false;
    Key = CutText(Trim(key), KeyLength);
    return true;
}

bool TMessageAssignment::SetKeyAndTextForTask(const std::string& key, const std::string& task,
                                              const std::string& text) {
    if (!SetKeyForTask(key, task)) return false;
    Text = CutText(text, TextLength);
    return true;
}

// The default length of 73 fits the longest entry exactly: 11 for the tag with "=", 6 name, 13
// task, 10 key, 30 text and 3 commas. Raising one of the field limits means raising this one too.
std::string TMessageAssignment::FormatAssignLine(int len) const {
    return CutText("MSG_ASSIGN=" + Name + "," + Task + "," + (Key.empty() ? std::string(" ") : Key) + "," + Text,
                   len);
}

bool LoadMessageDefinitions(TMessageAssignments& list, const std::string& file) {
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) {
        ShowMessage("FATAL ERROR:Can not find message definition file " + file);
        return false;
    }
    list.clear();
    for (const std::string& line : lines)
        if (line.rfind("MSG_DEF=", 0) == 0) list.emplace_back(line);
    return true;
}

void LoadMessageAssignments(TMessageAssignments& list, const std::string& file) {
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) return;
    for (const std::string& line : lines) {
        if (line.rfind("MSG_ASSIGN", 0) != 0) continue;
        std::vector<std::string> f = SplitMessageFields(Trim(line));
        // A line saved with an empty text splits into four fields at most and is skipped, so the
        // assignment keeps the key and text it already had.
        if (f.size() < 5) continue;
        // The task in f[2] selects the assignment and the name in f[1] is ignored. Every
        // assignment with that task is updated, not just the first.
        for (TMessageAssignment& a : list) a.SetKeyAndTextForTask(f[3], Trim(f[2]), f[4]);
    }
}

void LoadKeyAssignments(TMessageAssignments& list, const std::string& file) {
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) return;
    for (const std::string& line : lines) {
        if (line.rfind("ASSIGN_KEY", 0) != 0) continue;
        std::vector<std::string> f = SplitMessageFields(Trim(line));
        if (f.size() < 3) continue;
        // The fields stand the other way round from an assignment line: key first, then task.
        // Texts are left alone, and keys the file does not mention stay until ClearAssignedKeys
        // removes them.
        for (TMessageAssignment& a : list) a.SetKeyForTask(f[1], Trim(f[2]));
    }
}

bool SaveMessageAssignments(const TMessageAssignments& list, const std::string& file) {
    std::string text;
    for (const TMessageAssignment& a : list) text += a.FormatAssignLine() + "\n";
    return WriteFileAtomic(file, text);
}

void ClearAssignedKeys(TMessageAssignments& list) {
    for (TMessageAssignment& a : list) a.ClearKey();
}

bool FindAssignmentByKey(const TMessageAssignments& list, const std::string& key, std::string& name,
                         std::string& text) {
    for (const TMessageAssignment& a : list)
        if (a.HasKey(key)) {
            name = a.Name;
            text = a.Text;
            return true;
        }
    return false;
}

// ---- panels

void TMessagePanel::Build(const TMessageAssignments& list) {
    // Replacing the rows invalidates pointers obtained from Find. TextChanged is not called here,
    // although the new rows start with empty texts.
    Messages.clear();
    for (const TMessageAssignment& a : list) Messages.push_back({a.Name, "", "", TMessageColour::Window});
    MarkQSOMessageKeys();
}

bool TMessagePanel::LoadCommandRows(const std::string& file) {
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) {
        ShowMessage("Can not access the Command/Message file");
        return false;
    }
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] == '/') continue;
        std::vector<std::string> f = SplitFields(line, ",");
        if (f.size() < 2 || !SameText(Trim(f[0]), "CMD")) continue;
        // Rows are added to those already present. A new row has no command and is disabled until
        // LoadMessagesAndCommands finds a CMD line for its key.
        Commands.push_back({Trim(f[1]), f.size() > 2 ? Trim(f[2]) : std::string(), "", false});
    }
    return true;
}

void TMessagePanel::MarkQSOMessageKeys() {
    static const char* const kNames[] = {"QS0", "QS1", "QS2"};
    static const char* const kKeys[] = {"[", "]", "\\"};
    for (TMessageRow& row : Messages)
        for (int i = 0; i < 3; ++i)
            if (ContainsNoCase(row.Name, kNames[i])) row.Key = kKeys[i];
}

bool TMessagePanel::LoadMessagesAndCommands(const std::string& file) {
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) {
        ShowMessage("Cannot open file " + file);
        return false;
    }
    // Rows the file does not mention must not keep old contents. Listeners hear an empty text for
    // each row first, then the loaded ones. A listener must not add or remove rows, as that would
    // break this loop.
    for (TMessageRow& row : Messages) {
        row.Key.clear();
        SetText(row, "");
    }
    for (const std::string& line : lines) {
        std::vector<std::string> f = SplitMessageFields(line);
        if (StartsWithText(line, "CMD") && f.size() >= 3) {
            // Only the first row with the key takes the command. A CMD line without a command has
            // two fields and never gets here, so the row stays as it was.
            for (TCommandRow& c : Commands)
                if (SameText(c.Key, Trim(f[1]))) {
                    c.Command = Trim(f[2]);
                    c.Enabled = true;
                    break;
                }
        } else if (StartsWithText(line, "MSG") && f.size() >= 3) {
            if (TMessageRow* row = Find(Trim(f[1]))) {
                // A blank key field leaves the key alone; when a name occurs twice in the file,
                // the later line replaces the text but can only replace the key with a real one.
                if (!Trim(f[2]).empty()) row->Key = Trim(f[2]);
                SetText(*row, f.size() > 3 ? CutText(f[3], TTovraMessage::TextLength) : std::string());
            }
        }
    }
    MarkQSOMessageKeys();
    return true;
}

std::string TMessagePanel::MessageFileText() const {
    std::string text;
    for (const TCommandRow& c : Commands) text += "CMD=" + c.Key + "," + c.Command + "\n";
    // The blank holds the key's place: "MSG=CQ, ,TEST" reads back as four fields, whereas
    // "MSG=CQ,,TEST" would turn the text into the key.
    for (const TMessageRow& m : Messages)
        text += "MSG=" + m.Name + "," + (m.Key.empty() ? std::string(" ") : m.Key) + "," + m.Text + "\n";
    return text;
}

bool TMessagePanel::SaveMessagesAndCommands(const std::string& file) const {
    return WriteFileAtomic(file, MessageFileText());
}

std::string TMessagePanel::FindCommandKey(const std::string& token) const {
    // The cut turns "<SEND_CQ>" into "<SEND_CQ", which is then looked for anywhere in the command.
    // An empty token is found in every command and so gives the first row's key.
    const std::string wanted = UpperCase(CutText(token, 8));
    for (const TCommandRow& c : Commands)
        if (UpperCase(c.Command).find(wanted) != std::string::npos) return c.Key;
    return {};
}

TMessageRow* TMessagePanel::Find(const std::string& name) {
    for (TMessageRow& row : Messages)
        if (SameText(row.Name, name)) return &row;
    return nullptr;
}

const TMessageRow* TMessagePanel::Find(const std::string& name) const {
    // Shares the search of the other overload; the cast is harmless because that search changes
    // nothing and the result is const again.
    return const_cast<TMessagePanel*>(this)->Find(name);
}

std::string TMessagePanel::TextOf(const std::string& name) const {
    const TMessageRow* row = Find(name);
    return row ? row->Text : std::string();
}

// Text changes go through here so that TextChanged hears them. The row already holds the new text
// when the listener runs.
void TMessagePanel::SetText(TMessageRow& row, const std::string& text) {
    row.Text = text;
    if (TextChanged) TextChanged(row.Name, text);
}

bool TMessagePanel::UsesCountySymbol() const {
    for (const TMessageRow& row : Messages)
        if (row.Text.find('#') != std::string::npos) return true;
    return false;
}

bool RebuildTemplateKeys(const std::string& templateFile, const std::string& messageFile) {
    std::vector<std::string> templ, messages;
    // Both files are in memory before the template file is replaced, since it is input and output
    // at once.
    if (!ReadLines(templateFile, templ) || !ReadLines(messageFile, messages)) return false;
    std::string out;
    for (const std::string& line : templ) {
        // Lines without the exact tag are dropped from the rewritten file, comments and blank
        // lines included.
        if (line.rfind("MSG=", 0) != 0) continue;
        std::vector<std::string> f = SplitMessageFields(line);
        const std::string name = f.size() > 1 ? f[1] : std::string();
        const std::string text = f.size() > 3 ? f[3] : std::string();
        // "<SEND_" takes 6 of the 11 characters, so a name of up to four letters keeps its ">".
        // The name AGAIN gives "<SEND_AGAIN", which still matches a command that has the closing
        // bracket.
        std::string token = ContainsNoCase(name, "QSY-") ? "<SEND_QSY>" : CutText("<SEND_" + name + ">", 11);
        // The template's old key is not carried over: without a matching CMD line the key becomes
        // a blank, which keeps the text in the fourth field.
        std::string key = " ";
        for (const std::string& m : messages) {
            if (!StartsWithText(m, "CMD=") || !ContainsNoCase(m, token)) continue;
            std::vector<std::string> mf = SplitMessageFields(m);
            if (mf.size() > 1) key = mf[1];
            break;
        }
        out += CutText("MSG=" + name + "," + key + "," + text, 99) + "\n";
    }
    return WriteFileAtomic(templateFile, out);
}

// ---- symbols

std::string FormatSentNumber(int n, bool cutNumbers, bool leadingZeros, int len) {
    if (n < 1) n = 1;
    std::string s;
    // Tested before the formatting switches, so 599 is sent as "5NN" whatever they say.
    if (n == 599) {
        s = "5NN";
    } else if (!leadingZeros) {
        s = std::to_string(n);
    } else if (cutNumbers) {
        // cutNumbers only counts together with leadingZeros: 7 gives "TT7", 45 gives "T45" and 123
        // stays as it is. Without it, 7 gives "007".
        s = (n < 10 ? "TT" : n < 100 ? "T" : "") + std::to_string(n);
    } else {
        s = std::to_string(n);
        if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
    }
    return CutText(s, len);
}

bool HasSpeedSymbols(const std::string& text) {
    for (const char* s : {"<+", "<-", "<>", "< "})
        if (text.find(s) != std::string::npos) return true;
    return false;
}

std::string ExpandForSending(const std::string& text0, const TSymbolValues& v, bool expandCall) {
    const std::string text = CutText(text0, 100);
    auto has = [&](char c) { return text.find(c) != std::string::npos; };
    std::optional<std::string> call;
    // Call may be asked for even when the text has no "@", because expandCall alone is enough.
    if ((has('@') || expandCall) && v.Call) call = v.Call();
    // Guards the dereference below. Without a call the "@" stays in the text, while the other
    // symbols vanish when their source is missing.
    if (!call) expandCall = false;
    const std::string name = has('%') && v.Name ? CutText(v.Name(), 15) : std::string();
    const std::string number = has('^') && v.Number ? CutText(v.Number(), 9) : std::string();
    const std::string waypoint = has('~') && v.WaypointTime ? CutText(v.WaypointTime(), 9) : std::string();
    const std::string report = has('*') && v.Report ? CutText(v.Report(), 15) : std::string();
    std::string out;
    // One pass over the original text, so a symbol character inside a name or report is sent
    // literally and not expanded.
    for (char c : text) {
        switch (c) {
            case '@': out += expandCall ? CutText(*call, 15) : std::string("@"); break;
            case '^': out += number; break;
            case '%':
                out += name;
                // Runs once for each "%", even when the name came out empty.
                if (v.NameUsed) v.NameUsed();
                break;
            case '*': out += report; break;
            case '~': out += waypoint; break;
            default: out += c;
        }
    }
    return CutText(out, 100);
}

std::string ExpandRecordForm(const std::string& text, const TRecordValues& v) {
    auto has = [&](char c) { return text.find(c) != std::string::npos; };
    // A missing column removes the "@" altogether, without the blanks around it.
    const std::string call = has('@') && v.Call ? " " + CutText(*v.Call, 15) + " " : std::string();
    const std::string name = has('%') && v.Name ? " " + CutText(*v.Name, 15) + " " : std::string();
    const std::string number = has('^') && v.Number ? v.Number() : std::string();
    const std::string county = has('#') ? CutText(v.County, 9) : std::string();
    std::string out;
    for (char c : text) {
        switch (c) {
            case '@': out += call; break;
            case '%': out += name; break;
            case '#': out += county; break;
            // The blank goes out even when no number source is set. "@^" with Q1ABC and 12 gives "
            // Q1ABC  12", with two blanks in the middle.
            case '^': out += " " + number; break;
            default: out += c;
        }
    }
    return CutText(out, 99);
}

std::string NameForMessage(const TNameSources& s) {
    auto greeting = [&](const std::string& call) { return s.GreetingName ? s.GreetingName(call) : std::string(); };
    // Without a name column the cells and the caption are not consulted at all; the greeting goes
    // by the last logged call.
    if (!s.HasNameColumn) return s.GreetingsEnabled ? greeting(s.LastLoggedCall) : std::string();
    if (!Trim(s.NameCell).empty()) return Trim(s.NameCell);
    // Once greetings are on and a call is entered, the greeting's answer is final, even if it is
    // empty.
    if (s.GreetingsEnabled && !Trim(s.CallCell).empty()) return greeting(Trim(s.CallCell));
    std::vector<std::string> words;
    words = SplitFields(s.UserMessageCaption, " ");
    if (words.empty()) return {};
    // Prefers the first word and tries the second when the first is not a word of letters: "14
    // Bob" gives "Bob".
    const std::string chosen = AllLetters(words[0]) || words.size() < 2 ? words[0] : words[1];
    // A caption without a usable name gives a single blank, not the empty text returned for an
    // empty caption. "DUPE Bob" ends here too.
    if (!AllLetters(chosen) || UpperCase(words[0]).find("DUPE") != std::string::npos) return " ";
    return chosen;
}

std::string ApplySwitchedRewrites(const std::string& text, const TSwitchedRewrites& r,
                                  const std::function<void(const std::string&)>& after) {
    bool listed = false;
    if (r.Calls != nullptr && !r.CallCell.empty()) {
        const int index = r.Calls->IndexOf(UpperCase(Trim(r.CallCell)));
        // Position 0 does not count, so a call found as the first entry is treated as not listed.
        listed = index > 0;
    }
    const std::string qth = CutText(Trim(r.QthCell), 25);
    const bool qthListed = r.QthList != nullptr && !qth.empty() && r.QthList->IndexOf(qth) >= 0;
    std::string out = text;
    std::vector<char> buffer(256, '\0');
    // Each step reads the previous result and writes to the separate buffer, so source and target
    // never overlap. The buffer is one byte larger than the size passed on.
    auto run = [&](auto fn) {
        fn(out.c_str(), buffer.data(), 255);
        out = buffer.data();
        if (after) after(out);
    };
    if (r.SectionState) {
        // Words are substituted only for a QTH of at least five characters and a call that is not
        // listed. Otherwise the unchanged text still goes to the listener.
        if (!(qth.size() < 5 || listed) && r.WordMap != nullptr)
            run([&](const char* s, char* d, int n) { strfcns::SubstituteWordsFromList(*r.WordMap, s, d, n); });
        else if (after)
            after(out);
    }
    if (r.ReportName) {
        if (listed || qthListed)
            run(strfcns::DropWordAfterReport);
        else
            run(strfcns::RemoveReports);
    }
    // Works on the result of the step above when both switches are on, so the order of the blocks
    // matters.
    if (r.ReportSequence) {
        if (listed || qthListed)
            run(strfcns::KeepCallsWordsAndReports);
        else
            run(strfcns::RemoveReports);
    }
    return out;
}

std::string CallCorrection(const std::string& answeredCall, const std::string& call, bool partial) {
    if (SameText(answeredCall, call)) return {};
    // A call with "/" is repeated whole, since its parts do not split cleanly at the digit.
    if (call.find('/') != std::string::npos || !partial) return call;
    // Runs up to the last character that is not a letter, so the digit is included: "Q1ABC" gives
    // "Q1".
    auto prefix = [](const std::string& c) {
        size_t last = c.find_last_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        return last == std::string::npos ? std::string() : c.substr(0, last + 1);
    };
    // Starts at the first character that is not a letter, so the digit belongs to both parts:
    // "Q1ABC" gives "1ABC". Correcting Q1ABC to Q1ABD sends "1ABD", and to QA1ABC sends "QA1".
    auto suffix = [](const std::string& c) {
        size_t first = c.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        return first == std::string::npos ? std::string() : c.substr(first);
    };
    const bool prefixDiffers = !SameText(prefix(answeredCall), prefix(call));
    const bool suffixDiffers = !SameText(suffix(answeredCall), suffix(call));
    // A changed digit alters both parts, so Q1ABC to Q2ABC sends the whole call.
    if (prefixDiffers && suffixDiffers) return call;
    if (prefixDiffers) return prefix(call);
    return suffix(call);
}

// ---- schedule

bool TQrzSchedule::Decide(const TQrzScheduleSettings& s, TDateTime now, int rate) {
    // Every CQT restarts both limits, the count and the minutes.
    auto cqt = [&] {
        Count = 0;
        LastCqt = now;
        // A single CQT inside a QRZ run keeps the run going while the rate holds.
        Running = Running && s.Enabled && rate >= s.TerminateRate;
        return false;
    };
    if (!s.Enabled) {
        Running = false;
        return cqt();
    }
    // With a limit of 5, five QRZ endings are followed by one CQT. Count starts at 5, so with the
    // default limit the very first decision is a CQT.
    if (Count >= s.MaxQrzEndings) return cqt();
    // Rounded to the millisecond first, so exactly five minutes is not taken for six.
    const double ms = std::round((now.Val - LastCqt.Val) * 86400000.0);
    // Begun minutes count as full ones: with a limit of 5, 300000 ms gives 5 and passes, while
    // 300001 ms gives 6 and forces a CQT.
    if (std::ceil(ms / 60000.0) > s.MaxMinutes) return cqt();
    // Starting needs a rate above the limit, staying only one at the limit. With both at 100, a
    // run starts at 101 and survives 100.
    if (rate > s.InitiateRate) Running = true;
    if (!Running || rate < s.TerminateRate) {
        Running = false;
        return cqt();
    }
    ++Count;
    return true;
}

// ---- periodic identification

TDateTime TPeriodicId::Next() const { return TDateTime(Last.Val + Settings.Minutes / 1440.0); }

// Only the elapsed time is tested; whether identification is enabled or in use is left to the
// caller.
bool TPeriodicId::IsDue(TDateTime now) const { return now.Val - Last.Val > Settings.Minutes / 1440.0; }

bool TPeriodicId::SettingsComplete() const {
    return strfcns::HasCallSign(Settings.Message.c_str()) && Settings.Enabled && Settings.Minutes >= 15 &&
           Settings.Minutes <= 60;
}

// The switch comes from the caller and not from Settings.Enabled. With a two-digit interval and
// AUTO, the fixed parts and the time take 45 of the 75 characters, so a message over 30 characters
// pushes the end of the time off.
std::string TPeriodicId::StatusText(bool on) const {
    if (!on) return "1x1 ID is Disabled";
    return CutText("1x1 ID Every " + std::to_string(Settings.Minutes) + " mins: Next msg " + Settings.Message +
                       (Settings.Automatic ? ". AUTO at " : ". MAN at ") + FormatDateTime("hhnn", Next()),
                   75);
}
