// The operator's messages as plain data: template lines, message assignments, the message and
// command panels with their files, symbol expansion, sent numbers, call corrections and the
// CQT/QRZ schedule. No window here; the window and the keyer facade sit on top.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

// A message line split at every "=" and ","; runs of separators count as one (empty fields vanish).
std::vector<std::string> SplitMessageFields(const std::string& line);
// The text an editor may store; "," and "=" would cut the text when the file is read back.
bool IsStorableMessageText(const std::string& text);

// ---- one template line "MSG=name,key,text"
struct TTovraMessage {
    static constexpr int NameLength = 6, KeyLength = 10, TextLength = 30;
    explicit TTovraMessage(const std::string& line);
    std::string Name, Key, Text;
    bool HasKey = false;

    bool IsNamed(const std::string& name) const;
    bool HasCountySymbol() const { return Text.find('#') != std::string::npos; }
    bool HasNextCountySymbol() const { return Text.find('!') != std::string::npos; }
    bool HasGridSymbol() const { return Text.find('$') != std::string::npos; }
    std::string ReplaceNextCountySymbol(const std::string& value, int len) const;
    std::string ReplaceCountySymbols(const std::string& value, int len) const;
    std::string ReplaceGridSymbols(const std::string& value, int len) const;
};
using TMessageTemplates = std::vector<TTovraMessage>;
// False (list unchanged) when the file does not exist.
bool LoadMessageTemplates(TMessageTemplates& list, const std::string& file);
// The multi-county CQ and thank-you texts of a template file ("MSG=MCQ", "MSG=MTU"; the later line wins).
void ReadMultiCountyMessages(const std::string& file, std::string& cq, std::string& thanks);
bool FileUsesGridSymbols(const std::string& file);

// ---- message assignments: a message name, the command token that sends it, its key and text
struct TMessageAssignment {
    static constexpr int NameLength = 6, TaskLength = 13, KeyLength = 10, TextLength = 30;
    explicit TMessageAssignment(const std::string& definitionLine);
    std::string Name, Task, Key, Text;

    bool IsNamed(const std::string& name) const;
    bool HasKey(const std::string& key) const;
    bool SetKeyForTask(const std::string& key, const std::string& task);
    bool SetKeyAndTextForTask(const std::string& key, const std::string& task, const std::string& text);
    void ClearKey() { Key.clear(); }
    void ClearText() { Text.clear(); }
    // A key-less assignment is written with a blank key field, so its text is read back.
    std::string FormatAssignLine(int len = 73) const;
};
using TMessageAssignments = std::vector<TMessageAssignment>;
// The missing file shows "FATAL ERROR:Can not find message definition file <file>" and keeps the list.
bool LoadMessageDefinitions(TMessageAssignments& list, const std::string& file);
void LoadMessageAssignments(TMessageAssignments& list, const std::string& file);
void LoadKeyAssignments(TMessageAssignments& list, const std::string& file);
bool SaveMessageAssignments(const TMessageAssignments& list, const std::string& file);
void ClearAssignedKeys(TMessageAssignments& list);
// The first assignment with the key; outputs untouched when none has it.
bool FindAssignmentByKey(const TMessageAssignments& list, const std::string& key, std::string& name,
                         std::string& text);

// ---- the message panel and the command panel as rows, with the message file format
enum class TMessageColour { Window, Red, Yellow, Aqua };  // aqua: a row with its county symbols resolved
struct TMessageRow {
    std::string Name, Key, Text;
    TMessageColour Colour = TMessageColour::Window;
};
struct TCommandRow {
    std::string Key, Description, Command;
    bool Enabled = false;
};
class TMessagePanel {
public:
    std::vector<TMessageRow> Messages;
    std::vector<TCommandRow> Commands;
    // Every change of a message row's text (the program's own included), with the row's name.
    std::function<void(const std::string& name, const std::string& text)> TextChanged;

    void Build(const TMessageAssignments& list);
    // Reads the command list file ("CMD,key,description" lines, "/" comments); false when unreadable
    // ("Can not access the Command/Message file" shown).
    bool LoadCommandRows(const std::string& file);
    void MarkQSOMessageKeys();
    // The whole file is read before anything changes: an unreadable file leaves both panels as they were.
    bool LoadMessagesAndCommands(const std::string& file);
    std::string MessageFileText() const;
    bool SaveMessagesAndCommands(const std::string& file) const;
    // The key of the first command row whose command holds the token (cut to 8), "" for none.
    std::string FindCommandKey(const std::string& token) const;
    TMessageRow* Find(const std::string& name);
    const TMessageRow* Find(const std::string& name) const;
    std::string TextOf(const std::string& name) const;
    void SetText(TMessageRow& row, const std::string& text);
    bool UsesCountySymbol() const;
};
// Rewrites the template file's keys from the CMD lines of a message file; false (nothing written)
// when either file can not be read.
bool RebuildTemplateKeys(const std::string& templateFile, const std::string& messageFile);

// ---- symbols
// The sent number: n < 1 gives 1; 599 gives "5NN"; leading zeros pad to three digits, or with cut
// numbers give "TT"/"T" in front; cut to len.
std::string FormatSentNumber(int n, bool cutNumbers, bool leadingZeros, int len = 9);
bool HasSpeedSymbols(const std::string& text);

// Values a message may need, each asked at most once per expansion and only when the text needs it.
struct TSymbolValues {
    std::function<std::optional<std::string>()> Call;  // nullopt: the check grid has no call column
    std::function<std::string()> Name, Number, WaypointTime, Report;
    std::function<void()> NameUsed;  // "%" went out (the call is marked as greeted)
};
// The send-time expansion ("@", "%", "^", "*", "~"); at most 100 characters.
std::string ExpandForSending(const std::string& text, const TSymbolValues& values, bool expandCall);
// The record form: call and name each between blanks, " " + number, the county for "#".
struct TRecordValues {
    std::optional<std::string> Call, Name;  // nullopt: no such column
    std::function<std::string()> Number;
    std::string County;
};
std::string ExpandRecordForm(const std::string& text, const TRecordValues& values);

// The name for "%" by the name rules.
struct TNameSources {
    bool HasNameColumn = false, GreetingsEnabled = false;
    std::string NameCell, CallCell, UserMessageCaption;
    std::function<std::string(const std::string& call)> GreetingName;
    std::string LastLoggedCall;
};
std::string NameForMessage(const TNameSources& s);

// The contest's switched rewrites, applied in this order to an expanded message.
struct TSwitchedRewrites {
    bool SectionState = false, ReportName = false, ReportSequence = false;
    const TStringList* Calls = nullptr;    // a call listed after the first entry is "listed"
    const TStringList* QthList = nullptr;
    const TStringList* WordMap = nullptr;  // name=value pairs
    std::string CallCell, QthCell;
};
// Each rewrite that ran is passed to `after` (the contest module hears the sent exchange).
std::string ApplySwitchedRewrites(const std::string& text, const TSwitchedRewrites& r,
                                  const std::function<void(const std::string&)>& after = {});

// The text put in front of a QSO-completion message when the call changed after the exchange went
// out; "" when the call is the answered one.
std::string CallCorrection(const std::string& answeredCall, const std::string& call, bool partial);

// ---- the CQT/QRZ schedule
struct TQrzScheduleSettings {
    bool Enabled = false;
    int InitiateRate = 100, TerminateRate = 100, MaxQrzEndings = 5, MaxMinutes = 5;
};
class TQrzSchedule {
public:
    // True: end with QRZ now. A QRZ run starts above the initiate rate and lasts while the rate stays
    // at or above the terminate rate, with a single CQT at the latest after the set count or minutes.
    bool Decide(const TQrzScheduleSettings& s, TDateTime now, int tenMinuteRate);
    int Count = 5;
    TDateTime LastCqt{0.0};
    bool Running = false;
};

// ---- periodic identification of a 1x1 call
struct TPeriodicIdSettings {
    bool Enabled = false, Automatic = true;
    int Minutes = 60;
    std::string Message;
};
class TPeriodicId {
public:
    TPeriodicIdSettings Settings;
    bool InUse = false;
    TDateTime Last{0.0};
    TDateTime Next() const;
    bool IsDue(TDateTime now) const;
    // Complete stored settings: a call in the message, enabled, 15 to 60 minutes.
    bool SettingsComplete() const;
    std::string StatusText(bool on) const;
};
