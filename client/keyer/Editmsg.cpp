// TfmEditMsg: the message editor and its rules.
#include "client/keyer/Editmsg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/core/Coretext.h"
#include "client/keyer/Dialogparts.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"

// ---- rules

bool ReplaceInMessageTexts(std::vector<std::string>& texts, const std::string& target, const std::string& source) {
  // The search runs on upper-case copies while the pieces are cut from the original text, so
  // letter case is ignored in matching but kept in the rest of the message. This relies on
  // UpperCase keeping the length.
  const std::string wanted = UpperCase(target);
  // An empty target would match at the same place forever. A replacement that contains the target,
  // such as "CQ" by "CQ CQ", is refused because each further press would lengthen the text again.
  if (wanted.empty() || UpperCase(source).find(wanted) != std::string::npos) return false;
  bool changed = false;
  for (std::string& text : texts) {
    std::string out;
    size_t from = 0;
    const std::string upper = UpperCase(text);
    for (size_t at = upper.find(wanted); at != std::string::npos; at = upper.find(wanted, from)) {
      // With "DE AB AB", target "ab" and source "X", the first match at 3 gives "DE X" and moves
      // from to 5; the match at 6 adds " X", giving "DE X X".
      out += text.substr(from, at - from) + source;
      from = at + wanted.size();
      changed = true;
    }
    text = out + text.substr(from);
  }
  return changed;
}

std::string EditorMessageLine(const std::string& name, const std::string& key, const std::string& text) {
  // An empty key is written as one blank, so "CQ" without a key becomes "MSG=CQ, ,text";
  // ReadEditorMessageLine trims the blank away again.
  return "MSG=" + name + "," + (key.empty() ? std::string(" ") : key) + "," + text;
}

std::string SpaceOutCaret(const std::string& line, int len) {
  // The text functions' rule: a caret that blanks already set apart stays as it is, so saving a saved
  // line again changes nothing.
  if (len < 0) len = 0;
  // One character more than len, filled with zeros, leaves a terminator behind up to len written
  // characters. A negative len has become 0 and yields "".
  std::vector<char> out(static_cast<size_t>(len) + 1, '\0');
  strfcns::SpaceAroundCarets(line.c_str(), out.data(), len);
  return out.data();
}

// A caption matches when it contains one of the parts, so extra words around the part do no harm.
// An unknown caption gives "", and InsertSymbol then inserts nothing. For example, "Increment 5
// WPM" gives "<+5>".
std::string SymbolForCaption(const std::string& caption) {
  static const std::pair<const char*, const char*> kSymbols[] = {
      {"Current Call", "@"},         {"Rcvd Call", "@"},           {"Rcvd Name", "%"},
      {"Current County", "#"},       {"Next County", "!"},         {"QSO Number", "^"},
      {"Serial Number", "^"},        {"Sent Number", "^"},         {"Sequence Number", "^"},
      {"Current Grid", "$"},         {"Next Grid", "*"},           {"Time to Next Waypoint", "~"},
      {"Decrement 5 WPM", "<-5>"},   {"Decrement 10 WPM", "<-10>"}, {"Increment 5 WPM", "<+5>"},
      {"Increment 10 WPM", "<+10>"}, {"Return WPM", "<>"}};
  for (const auto& [part, symbol] : kSymbols)
    if (caption.find(part) != std::string::npos) return symbol;
  return {};
}

// Accepts lines that begin with "MSG" in capitals. Fields the line lacks come back as "", so a
// line with only a name is still a message; when the result is false the three outputs are
// untouched.
bool ReadEditorMessageLine(const std::string& line, std::string& name, std::string& key, std::string& text) {
  if (line.compare(0, 3, "MSG") != 0) return false;
  const std::vector<std::string> fields = SplitMessageFields(line);
  name = fields.size() > 1 ? fields[1] : std::string();
  key = fields.size() > 2 ? Trim(fields[2]) : std::string();
  text = fields.size() > 3 ? fields[3] : std::string();
  return true;
}

bool LayContestDefaultsOverTemplate(const std::vector<std::string>& templateFile,
                                    const std::vector<std::string>& defaultFile, std::vector<std::string>& out) {
  struct TMessage {
    std::string Name, Key, Text;
  };
  // Lines that are not messages drop out here; they return later because MergeTemplateLines works
  // on the whole template file.
  auto read = [](const std::vector<std::string>& lines) {
    std::vector<TMessage> messages;
    for (const std::string& line : lines) {
      TMessage m;
      if (ReadEditorMessageLine(line, m.Name, m.Key, m.Text)) messages.push_back(std::move(m));
    }
    return messages;
  };
  // The last line of a name is the one the panel's reader keeps.
  auto find = [](const std::vector<TMessage>& messages, const std::string& name) -> const TMessage* {
    for (auto m = messages.rbegin(); m != messages.rend(); ++m)
      if (SameText(m->Name, name)) return &*m;
    return nullptr;
  };
  const std::vector<TMessage> current = read(templateFile), defaults = read(defaultFile);
  bool differs = false;
  for (const TMessage& d : defaults) {
    const TMessage* held = find(current, d.Name);
    // Texts are compared without regard to case or outer blanks, and keys are not compared at all.
    // A default message the template lacks also counts as a difference.
    if (held == nullptr || !SameText(Trim(held->Text), Trim(d.Text))) differs = true;
  }
  // When the template already holds all the default texts, out stays as the caller passed it.
  if (!differs) return false;
  std::vector<std::pair<std::string, std::string>> rows;
  for (const TMessage& d : defaults) {
    const TMessage* held = find(current, d.Name);
    // The template's key wins over the default's, so the operator's key assignments survive; only
    // the text comes from the defaults.
    std::string line = EditorMessageLine(d.Name, held != nullptr ? held->Key : d.Key, UpperCase(d.Text));
    if (line.find('^') != std::string::npos) line = SpaceOutCaret(line);
    rows.emplace_back(d.Name, line);
  }
  out = MergeTemplateLines(templateFile, rows);
  return true;
}

// Changes only the "Tovra" and "SPX" messages and passes other lines through. Words are recognised
// by their place and kind: with Name "Bob" and Location "OH", "5NN JOHN TX" becomes "5NN BOB OH",
// provided neither old word reads as a call sign. A blank value leaves its word alone.
std::vector<std::string> PutOperatorIntoExchange(const std::vector<std::string>& templateFile,
                                                 const TOperatorExchange& values) {
  auto letters = [](const std::string& word) {
    return word.size() >= 2 && std::all_of(word.begin(), word.end(), [](char c) {
             return std::isalpha(static_cast<unsigned char>(c)) != 0;
           });
  };
  auto isValue = [&letters](const std::string& word) {
    // Call signs and "TU" are made of the same characters as names and places, so they are ruled
    // out here to keep them from being overwritten.
    return letters(word) && !strfcns::IsCallSign(word.c_str()) && !SameText(word, "TU");
  };
  std::vector<std::string> out;
  for (const std::string& line : templateFile) {
    std::string name, key, text;
    if (!ReadEditorMessageLine(line, name, key, text) || !(SameText(name, "Tovra") || SameText(name, "SPX"))) {
      out.push_back(line);
      continue;
    }
    std::vector<std::string> words;
    {
      std::istringstream in(text);
      for (std::string w; in >> w;) words.push_back(w);
    }
    // Kept to tell later whether any word really changed.
    const std::vector<std::string> before = words;
    auto put = [](std::string& word, const std::string& value) {
      if (!Trim(value).empty()) word = UpperCase(Trim(value));
    };
    // The location: the last word, a call symbol after it aside.
    int location = static_cast<int>(words.size()) - 1;
    if (location >= 0 && words[static_cast<size_t>(location)] == "@") --location;
    if (location >= 0 && isValue(words[static_cast<size_t>(location)])) {
      put(words[static_cast<size_t>(location)], values.Location);
      // A name is looked for directly before the location, and only when a location was found.
      if (location > 0 && isValue(words[static_cast<size_t>(location) - 1]))
        put(words[static_cast<size_t>(location) - 1], values.Name);
    }
    // The station's number: the last word of digits.
    if (!Trim(values.Number).empty())
      for (auto w = words.rbegin(); w != words.rend(); ++w)
        if (!w->empty() && std::all_of(w->begin(), w->end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
          // Only the last number is replaced: with Number "34", "599 12" becomes "599 34" and the
          // report stays.
          put(*w, values.Number);
          break;
        }
    for (size_t i = 0; i < words.size(); ++i) {
      const std::string& w = words[i];
      // The name may stand before the serial number's caret instead: in "JOHN ^ TX" the steps
      // above change only TX, and this one changes JOHN.
      if (w == "^" && i > 0 && isValue(words[i - 1]) && static_cast<int>(i) - 1 != location) put(words[i - 1], values.Name);
      // The precedence: one letter right after the caret, apart from it or not.
      if (Trim(values.Precedence).empty()) continue;
      // With Precedence "b", both "^A" and "^ A" are recognised: the first becomes "^B", the
      // second has its separate letter replaced. Longer words after the caret are left alone.
      if (w.size() == 2 && w[0] == '^' && std::isalpha(static_cast<unsigned char>(w[1])))
        words[i] = "^" + UpperCase(Trim(values.Precedence));
      else if (w == "^" && i + 1 < words.size() && words[i + 1].size() == 1 &&
               std::isalpha(static_cast<unsigned char>(words[i + 1][0])))
        put(words[i + 1], values.Precedence);
    }
    // An unchanged message is passed on as it was written, with its own spacing; only a changed
    // one is rejoined with single blanks.
    if (words == before) {
      out.push_back(line);
      continue;
    }
    std::string joined;
    for (const std::string& w : words) joined += (joined.empty() ? "" : " ") + w;
    std::string changed = EditorMessageLine(name, key, joined);
    if (changed.find('^') != std::string::npos) changed = SpaceOutCaret(changed);
    out.push_back(changed);
  }
  return out;
}

// When a name occurs more than once the last line counts, as in LayContestDefaultsOverTemplate. A
// missing message and an empty one both give "".
std::string MessageTextOf(const std::vector<std::string>& templateFile, const std::string& name) {
  std::string found;
  for (const std::string& line : templateFile) {
    std::string lineName, key, text;
    if (ReadEditorMessageLine(line, lineName, key, text) && SameText(lineName, name)) found = text;
  }
  return found;
}

TOperatorExchange ExchangeValuesSent(const std::vector<std::string>& messageFile) {
  // Values of their own kind that no message holds, put in and looked for.
  const TOperatorExchange marks{"QQNAMEQQ", "QQPLACEQQ", "", "97531"};
  // The marks go into a copy, so the caller's messages stay as they are. A mark that turns up in
  // the result shows that the exchange has a place for that value.
  const std::vector<std::string> marked = PutOperatorIntoExchange(messageFile, marks);
  TOperatorExchange sent;
  for (const char* message : {"Tovra", "SPX"}) {
    const std::string text = MessageTextOf(marked, message);
    // "1" only flags that the value is sent by at least one of the two messages; an empty field
    // means neither has a place for it. The precedence is not examined.
    if (text.find(marks.Name) != std::string::npos) sent.Name = "1";
    if (text.find(marks.Location) != std::string::npos) sent.Location = "1";
    if (text.find(marks.Number) != std::string::npos) sent.Number = "1";
  }
  return sent;
}

std::vector<std::string> PutStationIntoExchange(const std::vector<std::string>& templateFile,
                                                const TOperatorExchange& values,
                                                const std::function<bool(const std::string& exchange)>& accepts) {
  std::vector<std::string> out = PutOperatorIntoExchange(templateFile, values);
  // The plain result stands when there is no check to make, when there is no "Tovra" message, or
  // when the check accepts it.
  if (!accepts || MessageTextOf(out, "Tovra").empty() || accepts(MessageTextOf(out, "Tovra"))) return out;
  TOperatorExchange serial = values;
  // As a second try the serial number's caret takes the place of the location: "5NN TX" becomes
  // "5NN ^". This starts again from the original template, because the first result already holds
  // the new values.
  serial.Location = "^";
  std::vector<std::string> withSerial = PutOperatorIntoExchange(templateFile, serial);
  // The serial version is used only if it differs and is accepted; failing that, the caller gets
  // the first result even though it was refused.
  return withSerial != out && accepts(MessageTextOf(withSerial, "Tovra")) ? withSerial : out;
}

namespace {

// The stroke counts as part of a word, so "N0CALL/P" stays one call.
bool IsCallWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '/'; }

// The words of a message text with where each begins.
std::vector<std::pair<size_t, std::string>> CallWords(const std::string& text) {
  // Blanks, carets and other symbols separate the words: "DE N0CALL/P @" gives "DE" at 0 and
  // "N0CALL/P" at 3. The positions let PutCallIntoMessages replace a word without disturbing the
  // text around it.
  std::vector<std::pair<size_t, std::string>> words;
  for (size_t at = 0; at < text.size();) {
    if (!IsCallWordChar(text[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && IsCallWordChar(text[end])) ++end;
    words.emplace_back(at, text.substr(at, end - at));
    at = end;
  }
  return words;
}

}  // namespace

// Gives the first call sign in the "SP" message, then in "CQ", that is not the call used, in
// capitals. Both messages agreeing with the call used, or a blank callUsed, gives "".
std::string OtherCallInMessages(const std::vector<std::string>& templateFile, const std::string& callUsed) {
  const std::string used = Trim(callUsed);
  if (used.empty()) return {};
  for (const char* message : {"SP", "CQ"}) {
    for (const auto& word : CallWords(MessageTextOf(templateFile, message)))
      if (strfcns::IsCallSign(word.second.c_str()) && !SameText(word.second, used)) return UpperCase(word.second);
  }
  return {};
}

// Replaces the call in all message lines, not just those that OtherCallInMessages looks at. Only
// whole words match, in any case, so replacing "N0CALL" leaves "N0CALL/P" alone. An empty from
// returns the file unchanged.
std::vector<std::string> PutCallIntoMessages(const std::vector<std::string>& templateFile, const std::string& from,
                                             const std::string& to) {
  std::vector<std::string> out;
  for (const std::string& line : templateFile) {
    std::string name, key, text;
    if (from.empty() || !ReadEditorMessageLine(line, name, key, text)) {
      out.push_back(line);
      continue;
    }
    std::string changed;
    size_t copied = 0;
    bool replaced = false;
    for (const auto& [at, word] : CallWords(text)) {
      if (!SameText(word, from)) continue;
      // Copies the gap since the last match, then the new call. In "CQ N0CALL N0CALL" the matches
      // at 3 and 10 move copied to 9 and 16, so the blank between them is kept.
      changed += text.substr(copied, at - copied) + to;
      copied = at + word.size();
      replaced = true;
    }
    // The rest of the line stays as it was written (a sequence number's caret is spaced out already).
    out.push_back(replaced ? EditorMessageLine(name, key, changed + text.substr(copied)) : line);
  }
  return out;
}

std::string CallUsedQuestion(const std::string& sent, const std::string& callUsed) {
  return "The messages send " + sent + " but the call used is " + callUsed + ". Put " + callUsed +
         " into the messages?";
}

// Updates a file while keeping everything it holds besides the rows. A row's line takes the place
// of the first message of that name, later duplicates are dropped, and rows the file lacks follow
// its last message. For a file with a command, CQ, CQ and SP, the rows CQ and TU give the command,
// the new CQ, the old SP and the new TU.
std::vector<std::string> MergeTemplateLines(const std::vector<std::string>& file,
                                            const std::vector<std::pair<std::string, std::string>>& rows) {
  // A message line as the panel's reader takes it: "MSG" (any case) before the first "=".
  auto isMessage = [](const std::string& line) { return SameText(line.substr(0, 4), "MSG="); };
  // Gives the index of the row that a file line belongs to; -1 marks a line to copy as it is, be
  // it a command, a message without a name or one that no row has.
  auto rowOf = [&rows, &isMessage](const std::string& line) -> int {
    if (!isMessage(line)) return -1;
    const std::vector<std::string> fields = SplitMessageFields(line);
    if (fields.size() < 2) return -1;
    for (size_t r = 0; r < rows.size(); ++r)
      if (SameText(rows[r].first, fields[1])) return static_cast<int>(r);
    return -1;
  };
  std::vector<std::string> out;
  std::vector<bool> written(rows.size(), false);
  // Position in out just behind the last message line; 0 means none has been met yet.
  size_t afterLastMessage = 0;
  for (const std::string& line : file) {
    const int r = rowOf(line);
    if (r < 0) {
      out.push_back(line);
    } else if (!written[static_cast<size_t>(r)]) {
      out.push_back(rows[static_cast<size_t>(r)].second);
      written[static_cast<size_t>(r)] = true;
    } else {
      continue;
    }
    if (isMessage(line)) afterLastMessage = out.size();
  }
  // A file without messages gets the rows at its end.
  if (afterLastMessage == 0) afterLastMessage = out.size();
  std::vector<std::string> missing;
  for (size_t r = 0; r < rows.size(); ++r)
    if (!written[r]) missing.push_back(rows[r].second);
  // The missing rows go in together, in the order the caller listed them.
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(afterLastMessage), missing.begin(), missing.end());
  return out;
}

// ---- the dialog

TfmEditMsg::TfmEditMsg(QWidget* owner) : TForm(owner) {
  setObjectName("fmEditMsg");
  setWindowTitle("Editing Message Template ");
  auto* column = new QVBoxLayout(this);
  moInstruct = NewInstructionMemo(
      this,
      "Right click at the desired insertion point in any of the edit windows to insert \n"
      "symbols for embedded message elements such as current county, current call \n"
      "entered on the QSO Entry window, sequence number, etc.\n\nUse Enter to Save and Close\n"
      "Use Escape to Close w/o Save",
      100);
  column->addWidget(moInstruct);

  sbMsgEdit = NewNamed<QScrollArea>(this, "sbMsgEdit");
  sbMsgEdit->setWidgetResizable(true);
  auto* rows = new QWidget(sbMsgEdit);
  rowsLayout_ = new QVBoxLayout(rows);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  // This stretch stays the last item: AddRow inserts each row before it, which keeps the rows
  // packed at the top.
  rowsLayout_->addStretch();
  sbMsgEdit->setWidget(rows);
  sbMsgEdit->setMinimumHeight(300);
  column->addWidget(sbMsgEdit, 1);
  // The template row stays hidden; each row copies it.
  pnsbMsg = NewNamed<QWidget>(this, "pnsbMsg");
  bnsbMsg = NewNamed<QPushButton>(pnsbMsg, "bnsbMsg", "Tovra");
  QFont bold = bnsbMsg->font();
  bold.setBold(true);
  bnsbMsg->setFont(bold);
  bnsbMsg->setFixedWidth(60);
  ebsbMsg = NewNamed<QLineEdit>(pnsbMsg, "ebsbMsg");
  ebsbMsg->setMaxLength(TMessageAssignment::TextLength);
  knebsbMsg = NewNamed<QLineEdit>(pnsbMsg, "knebsbMsg");
  knebsbMsg->setReadOnly(true);
  knebsbMsg->setToolTip("Function key(s) assigned to message");
  knebsbMsg->setFixedWidth(70);
  pnsbMsg->hide();

  auto* replace = new QHBoxLayout;
  ebTarget = NewNamed<QLineEdit>(this, "ebTarget");
  ebSource = NewNamed<QLineEdit>(this, "ebSource");
  bbReplace = NewNamed<QPushButton>(this, "bbReplace", "Replace");
  replace->addWidget(new QLabel("Replace", this));
  replace->addWidget(ebTarget);
  replace->addWidget(new QLabel("with", this));
  replace->addWidget(ebSource);
  replace->addWidget(bbReplace);
  column->addLayout(replace);

  auto* settings = new QHBoxLayout;
  cbCtyStateSeparator = NewNamed<QComboBox>(this, "cbCtyStateSeparator");
  cbCtyStateSeparator->addItems({"0 space", "1 space", "2 space", "3 space"});
  cbCtyStateSeparator->setToolTip("Symbols used to separae county and state in messages.");
  cbIncludeSetup = NewNamed<QComboBox>(this, "cbIncludeSetup");
  for (int m = 0; m <= 10; ++m) cbIncludeSetup->addItem(QString::number(m));
  for (int m : {15, 20, 25, 30}) cbIncludeSetup->addItem(QString::number(m));
  cbIncludeSetup->setCurrentIndex(0);
  settings->addWidget(new QLabel("County-State Separator", this));
  settings->addWidget(cbCtyStateSeparator);
  settings->addWidget(new QLabel("Setup minutes to include", this));
  settings->addWidget(cbIncludeSetup);
  settings->addStretch();
  column->addLayout(settings);

  auto* buttons = new QHBoxLayout;
  bnDefaults = NewNamed<QPushButton>(this, "bnDefaults", "Load Defaults");
  bnSaveAs = NewNamed<QPushButton>(this, "bnSaveAs", "Save As");
  bnSaveAs->setToolTip("Save to a file -- w/o template update");
  bnSave = NewNamed<QPushButton>(this, "bnSave", "Update Template");
  bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
  for (QPushButton* b : {bbReplace, bnDefaults, bnSaveAs, bnSave, bnClose}) {
    // In a Qt dialog an auto-default button would take Enter for itself; with this off, the key
    // reaches keyPressEvent, which saves.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  column->addLayout(buttons);
  puMsgSymbols2 = NewNamed<QMenu>(this, "puMsgSymbols2");
  // One menu serves all rows, so it is connected once here, and the chosen caption is turned into
  // its symbol when an item is picked.
  connect(puMsgSymbols2, &QMenu::triggered, this, [this](QAction* item) { InsertSymbol(FromQString(item->text())); });

  connect(bbReplace, &QPushButton::clicked, this, [this] { bbReplaceClick(); });
  connect(bnDefaults, &QPushButton::clicked, this, [this] { bnDefaultsClick(); });
  connect(bnSaveAs, &QPushButton::clicked, this, [this] { bnSaveAsClick(); });
  connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
  connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });

  // Without a core or a definition file the dialog starts with no rows, and FormActivate tries
  // again.
  if (TovraClientApp != nullptr) {
    char file[TTovraClientApp::MaxPath + 1] = {};
    TovraClientApp->GetMessageTaskDefinitionFile(file);
    if (file[0] != '\0') LoadDefinitions(file);
  }
}

void TfmEditMsg::LoadDefinitions(const std::string& definitionFile) {
  TMessageAssignments definitions;
  // A file that can not be loaded leaves the present definitions and rows in place.
  if (!LoadMessageDefinitions(definitions, definitionFile)) return;
  Definitions = std::move(definitions);
  // Rows are never removed: a changed definition file takes effect after a restart.
  if (!Rows.empty()) return;
  for (const TMessageAssignment& d : Definitions) AddRow(d.Name);
}

// The row's number is the count before it is added, and serves as both tag and layout position, so
// the row must be pushed into Rows last. The widgets belong to the scroll area's panel; TRow holds
// only pointers to them.
void TfmEditMsg::AddRow(const std::string& name) {
  TRow row;
  auto* rows = sbMsgEdit->widget();
  row.Panel = new QWidget(rows);
  row.Panel->setProperty("tag", static_cast<int>(Rows.size()));
  auto* line = new QHBoxLayout(row.Panel);
  line->setContentsMargins(2, 0, 2, 0);
  row.Name = new QPushButton(ToQString(name), row.Panel);
  row.Name->setFont(bnsbMsg->font());
  row.Name->setFixedWidth(bnsbMsg->width());
  row.Name->setAutoDefault(false);
  row.Key = new QLineEdit(row.Panel);
  row.Key->setReadOnly(true);
  row.Key->setToolTip(knebsbMsg->toolTip());
  row.Key->setFixedWidth(knebsbMsg->width());
  row.Text = new QLineEdit(row.Panel);
  row.Text->setMaxLength(ebsbMsg->maxLength());
  row.Text->setReadOnly(ebsbMsg->isReadOnly());
  row.Text->setContextMenuPolicy(Qt::CustomContextMenu);
  // The handler captures the edit itself, not row, because row is a local that ends with this
  // method.
  QLineEdit* text = row.Text;
  connect(text, &QLineEdit::customContextMenuRequested, this, [this, text](const QPoint& at) {
    BuildSymbolMenu(text);
    puMsgSymbols2->popup(text->mapToGlobal(at));
  });
  line->addWidget(row.Name);
  line->addWidget(row.Key);
  line->addWidget(row.Text, 1);
  rowsLayout_->insertWidget(static_cast<int>(Rows.size()), row.Panel);
  const std::string trimmed = Trim(name);
  const char* const marks[] = {"QS0", "QS1", "QS2"};
  const char* const keys[] = {"[", "]", "\\"};
  for (int i = 0; i < 3; ++i)
    if (trimmed.compare(0, 3, marks[i]) == 0) {
      // The three logging messages have fixed keys: a name that starts with "QS1" gets "]".
      // MarkLoggingKeys sets them again after each file is read.
      row.Key->setToolTip("Key will send message and log QSO");
      row.Key->setText(keys[i]);
    }
  Rows.push_back(row);
}

// Names match in any case; a name without a row gives null, and the readers then skip that line.
// The pointer reaches into Rows, so it must not be kept across AddRow.
TfmEditMsg::TRow* TfmEditMsg::FindRow(const std::string& name) {
  for (TRow& row : Rows)
    if (SameText(FromQString(row.Name->text()), name)) return &row;
  return nullptr;
}

// Only rows the file names are changed, and a later line for the same name replaces an earlier
// one. A file that can not be read changes nothing, not even the kept commands.
void TfmEditMsg::ReadMessageLines(const std::string& file, bool keepCommands) {
  TStringList lines;
  if (!lines.LoadFromFile(ExistingPath(file))) return;
  if (keepCommands) KeptCommands.Clear();
  for (const std::string& line : lines) {
    if (keepCommands && line.compare(0, 3, "CMD") == 0) KeptCommands.Add(line);
    std::string name, key, text;
    if (!ReadEditorMessageLine(line, name, key, text)) continue;
    if (TRow* row = FindRow(name)) {
      row->Text->setText(ToQString(text));
      row->Key->setText(ToQString(key));
    }
  }
  // Comes after the loop because a line of the file may have put another key, or none, into a
  // logging row.
  MarkLoggingKeys();
}

void TfmEditMsg::ShowMessageFile(const std::string& file) { ReadMessageLines(file, false); }
void TfmEditMsg::LoadMessageFile(const std::string& file) { ReadMessageLines(file, true); }

void TfmEditMsg::LoadDefaultMessages(const std::string& file) {
  TStringList lines;
  if (!lines.LoadFromFile(ExistingPath(file))) return;
  for (const std::string& line : lines) {
    std::string name, key, text;
    if (!ReadEditorMessageLine(line, name, key, text)) continue;
    if (TRow* row = FindRow(name)) {
      row->Text->setText(ToQString(text));
      // A key the row has stays; a row without one takes the key the default file gives.
      if (Trim(FromQString(row->Key->text())).empty()) row->Key->setText(ToQString(key));
    }
  }
  MarkLoggingKeys();
}

// Empties the definitions' keys and texts along with the boxes on screen, but keeps the rows
// themselves. A caller that still needs the contents has to copy them first.
void TfmEditMsg::ClearRows() {
  if (Definitions.empty()) WriteDiagnostic("DEBUG:MsgAssigns is NULL");
  for (TMessageAssignment& d : Definitions) {
    d.ClearKey();
    d.ClearText();
  }
  for (TRow& row : Rows) {
    row.Key->clear();
    row.Text->clear();
  }
}

void TfmEditMsg::MarkLoggingKeys() {
  for (TRow& row : Rows) {
    const std::string name = FromQString(row.Name->text());
    if (name.find("QS0") != std::string::npos)
      row.Key->setText("[");
    else if (name.find("QS1") != std::string::npos)
      row.Key->setText("]");
    else if (name.find("QS2") != std::string::npos)
      row.Key->setText("\\");
  }
}

// The menu is built anew at each right click, so it shows the current contest's symbols. The speed
// changes are added whether or not a contest is there.
void TfmEditMsg::BuildSymbolMenu(QLineEdit* edit) {
  puMsgSymbols2->clear();
  std::vector<std::string> names;
  if (TovraClientApp != nullptr && TovraClientApp->Contest) {
    TStringList symbols;
    TovraClientApp->GetMessageSymbols(symbols);
    for (const std::string& s : symbols) names.push_back(CutText(s, 30));
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) puMsgSymbols2->addAction(ToQString(name));
  puMsgSymbols2->addSeparator();
  for (const char* speed : {"Decrement 10 WPM", "Decrement 5 WPM", "Increment 10 WPM", "Increment 5 WPM", "Return WPM"})
    puMsgSymbols2->addAction(speed);
  // A menu item carries only its caption, so the edit it was opened for is remembered here for
  // InsertSymbol.
  TargetEdit = edit;
}

void TfmEditMsg::InsertSymbol(const std::string& caption) {
  const std::string symbol = SymbolForCaption(caption);
  if (TargetEdit == nullptr || symbol.empty()) return;
  // The symbol goes in at the cursor and replaces any selected text, as QLineEdit does.
  TargetEdit->insert(ToQString(symbol));
}

void TfmEditMsg::bbReplaceClick() {
  std::vector<std::string> texts;
  // The texts are gathered in row order, so the same index leads back to the row below.
  for (const TRow& row : Rows) texts.push_back(FromQString(row.Text->text()));
  if (!ReplaceInMessageTexts(texts, FromQString(ebTarget->text()), FromQString(ebSource->text()))) return;
  for (size_t i = 0; i < Rows.size(); ++i) Rows[i].Text->setText(ToQString(texts[i]));
}

void TfmEditMsg::bnDefaultsClick() {
  const std::string file = TovraClientApp != nullptr ? TovraClientApp->GetDefaultMessageFile() : std::string();
  // Checked before anything is cleared, so a missing default file leaves the rows as they were.
  if (file.empty() || !FileIsReadable(ExistingPath(file))) {
    WriteDiagnostic("DEBUG: Can't access file " + file);
    return;
  }
  // The defaults replace the texts they name; the keys the template gave the rows stay with them, and a
  // message the default file does not name keeps its text.
  std::vector<std::pair<QString, QString>> held;
  for (const TRow& row : Rows) held.emplace_back(row.Key->text(), row.Text->text());
  ClearRows();
  for (size_t i = 0; i < Rows.size(); ++i) {
    Rows[i].Key->setText(held[i].first);
    Rows[i].Text->setText(held[i].second);
  }
  // Runs after the old keys are back, because LoadDefaultMessages fills in a key only where the
  // row has none. Nothing is written to disk until the operator saves.
  LoadDefaultMessages(file);
  DefaultsLoaded = true;
}

bool TfmEditMsg::WriteTemplateFile(const std::string& path) {
  // The list is reused here to build the output, so after this call it holds the lines of the
  // whole file and not just the commands.
  KeptCommands.Clear();
  std::vector<std::pair<std::string, std::string>> rows;
  for (const TRow& row : Rows) {
    const std::string name = FromQString(row.Name->text());
    // The template is kept in capitals with its carets spaced out, whatever was typed;
    // bnSaveAsClick writes the texts as they stand.
    std::string line = EditorMessageLine(name, Trim(FromQString(row.Key->text())), UpperCase(FromQString(row.Text->text())));
    if (line.find('^') != std::string::npos) line = SpaceOutCaret(line);
    rows.emplace_back(name, line);
  }
  // The file holds more than the editor's rows (the command lines, messages of no row): a file that is
  // there but can not be read is left alone rather than replaced by the rows alone.
  TStringList existing;
  const std::string file = ExistingPath(path);
  // A file that does not exist yet is no error: existing stays empty and the new file consists of
  // the rows alone.
  if (FileExists(file) && !existing.LoadFromFile(file)) return false;
  std::vector<std::string> current;
  for (const std::string& line : existing) current.push_back(line);
  for (const std::string& line : MergeTemplateLines(current, rows)) KeptCommands.Add(line);
  return WriteFileAtomic(path, KeptCommands.Text());
}

void TfmEditMsg::SaveTemplate() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  // FormActivate leaves the list without a selection when the stored minutes are not among its
  // entries, 12 for example; that is saved as 0.
  core->WaypointSetupMinutes = cbIncludeSetup->currentIndex() < 0 ? 0 : cbIncludeSetup->currentText().toInt();
  Applied = true;
  if (!WriteTemplateFile(core->GetMessageTemplateFile()))
    ShowMessage("Can not write the message template file " + core->GetMessageTemplateFile());
}

void TfmEditMsg::bnSaveClick() {
  SaveTemplate();
  // The separator is passed on as the list's caption, such as "2 space", not as a number.
  if (TovraClientApp != nullptr) TovraClientApp->SetCountyStateSeparator(FromQString(cbCtyStateSeparator->currentText()));
  CloseWithResult(mrOk);
}

void TfmEditMsg::bnSaveAsClick() {
  std::string path;
  if (!PromptForMessageFileToSave(this, "Saving Messages to a file", path)) return;
  TStringList lines;
  // Only the editor's rows go into this file, without the command lines or other messages of the
  // template. The dialog stays open afterwards.
  for (const TRow& row : Rows)
    lines.Add(EditorMessageLine(FromQString(row.Name->text()), Trim(FromQString(row.Key->text())),
                                FromQString(row.Text->text())));
  if (!WriteFileAtomic(path, lines.Text())) ShowMessage("Can not write " + path);
}

// Runs each time the form is activated, so the flags describe this use of the dialog only.
// FileToShow, FocusRow and the minutes in the core have to be set before that.
void TfmEditMsg::FormActivate() {
  Applied = false;
  DefaultsLoaded = false;
  if (TovraClientApp != nullptr)
    cbIncludeSetup->setCurrentIndex(cbIncludeSetup->findText(QString::number(TovraClientApp->WaypointSetupMinutes)));
  // A file that names only some of the messages (a contest's default file) leaves the others as the
  // template holds them, so that saving it loses none.
  if (TovraClientApp != nullptr && !SameText(ExistingPath(FileToShow), ExistingPath(TovraClientApp->GetMessageTemplateFile())))
    ShowMessageFile(TovraClientApp->GetMessageTemplateFile());
  // Read after the template, so where both name a message this file's text is the one shown.
  ShowMessageFile(FileToShow);
  // Reached when the constructor found no definitions to build rows from. The new rows then show
  // the keys and texts that the definitions themselves carry.
  if (Rows.empty() && TovraClientApp != nullptr) {
    char file[TTovraClientApp::MaxPath + 1] = {};
    TovraClientApp->GetMessageTaskDefinitionFile(file);
    if (file[0] != '\0') LoadDefinitions(file);
    for (const TMessageAssignment& d : Definitions)
      if (TRow* row = FindRow(d.Name)) {
        row->Key->setText(ToQString(d.Key));
        row->Text->setText(ToQString(d.Text));
      }
  }
  // A FocusRow outside the rows, such as a negative one, puts the focus on the update button.
  // Otherwise the row's edit also becomes the target for symbols.
  if (FocusRow >= 0 && FocusRow < static_cast<int>(Rows.size())) {
    TargetEdit = Rows[static_cast<size_t>(FocusRow)].Text;
    TargetEdit->setFocus();
  } else {
    bnSave->setFocus();
  }
}

void TfmEditMsg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter saves the template and closes from wherever the operator is typing, as the instructions
    // at the top promise (the line edits pass Enter on to the dialog).
    SaveTemplate();
    CloseWithResult(mrOk);
    event->accept();
    return;
  }
  TForm::keyPressEvent(event);
}

void TfmEditMsg::reject() {
  // The callback is optional, and calling an empty std::function would throw. It runs while the
  // form is still open.
  if (EscapeReload) EscapeReload();
  TForm::reject();
}
