// The Cabrillo finishing dialog, the soap box editor and the Cabrillo viewer.
#include "client/logging/Finalizeunit.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "client/core/Shelldialogs.h"
#include "client/logging/LogText.h"
#include "client/logging/Logforms.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace tovra::logging {

std::vector<std::string> CabrilloQsoLines(const std::string& logViewFile, const TCabrilloLineMaker& make, int limit) {
    std::vector<std::string> out;
    std::vector<std::string> lines;
    if (!make || !ReadLines(logViewFile, lines)) return out;
    for (const std::string& line : lines) {
        if (limit >= 0 && static_cast<int>(out.size()) >= limit) break;
        if (ContainsText(line, "QSO:")) out.push_back(TrimRight(make(Trim(line))));
    }
    return out;
}

std::vector<std::string> FinishedCabrilloLines(const std::vector<std::string>& header,
                                               const std::vector<std::string>& soapBox,
                                               const std::vector<std::string>& qsoLines) {
    std::vector<std::string> out = header;
    for (const std::string& line : soapBox) out.push_back("SOAPBOX: " + line);
    out.insert(out.end(), qsoLines.begin(), qsoLines.end());
    out.push_back("END-OF-LOG:");
    return out;
}

namespace {
// Where the sent call of a Cabrillo QSO line begins and ends (the sixth word), npos when it has none.
std::pair<size_t, size_t> SentCallSpan(const std::string& line) {
    if (line.rfind("QSO:", 0) != 0) return {std::string::npos, std::string::npos};
    size_t at = 0;
    for (int word = 0; word < 6; ++word) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string::npos) return {at, at};
        const size_t end = line.find(' ', at);
        if (word == 5) return {at, end == std::string::npos ? line.size() : end};
        if (end == std::string::npos) return {std::string::npos, std::string::npos};
        at = end;
    }
    return {std::string::npos, std::string::npos};
}
}  // namespace

std::vector<std::pair<std::string, int>> SentCallsOfQsoLines(const std::vector<std::string>& qsoLines) {
    std::vector<std::pair<std::string, int>> calls;
    for (const std::string& line : qsoLines) {
        const auto [at, end] = SentCallSpan(line);
        if (at == std::string::npos) continue;
        const std::string call = UpperCase(line.substr(at, end - at));
        auto found = std::find_if(calls.begin(), calls.end(), [&call](const auto& c) { return c.first == call; });
        if (found == calls.end())
            calls.emplace_back(call, 1);
        else
            ++found->second;
    }
    std::stable_sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return calls;
}

std::string HeaderCallsign(const std::vector<std::string>& header) {
    for (const std::string& line : header)
        if (SameText(line.substr(0, 9), "CALLSIGN:")) return UpperCase(Trim(line.substr(9)));
    return {};
}

std::vector<std::string> WithHeaderCallsign(const std::vector<std::string>& header, const std::string& call) {
    std::vector<std::string> out = header;
    for (std::string& line : out)
        if (SameText(line.substr(0, 9), "CALLSIGN:")) {
            line = "CALLSIGN: " + call;
            return out;
        }
    auto start = std::find_if(out.begin(), out.end(),
                              [](const std::string& line) { return SameText(line.substr(0, 13), "START-OF-LOG:"); });
    out.insert(start == out.end() ? out.begin() : start + 1, "CALLSIGN: " + call);
    return out;
}

std::vector<std::string> WithSentCall(const std::vector<std::string>& qsoLines, const std::string& call) {
    std::vector<std::string> out;
    for (const std::string& line : qsoLines) {
        const auto [at, end] = SentCallSpan(line);
        if (at == std::string::npos) {
            out.push_back(line);
            continue;
        }
        // The blanks after the call keep the columns behind it where they were, as far as they reach.
        const size_t next = line.find_first_not_of(' ', end);
        const size_t width = (next == std::string::npos ? line.size() : next) - at;
        std::string field = call;
        field += std::string(width > call.size() + 1 ? width - call.size() : 1, ' ');
        out.push_back(line.substr(0, at) + field + (next == std::string::npos ? std::string() : line.substr(next)));
        if (next == std::string::npos) out.back() = TrimRight(out.back());
    }
    return out;
}

std::string SentCallsQuestion(const std::string& headerCall, const std::vector<std::pair<std::string, int>>& sent) {
    std::string calls;
    for (const auto& [call, count] : sent)
        calls += (calls.empty() ? "" : ", ") + call + " (" + std::to_string(count) + (count == 1 ? " QSO)" : " QSOs)");
    const std::string header = headerCall.empty() ? std::string("(none)") : headerCall;
    return "The header's CALLSIGN is " + header + " but the QSO lines are sent as " + calls + ".\nYes: every QSO line " +
           "sent as " + header + ". No: CALLSIGN " + sent.front().first + " and every QSO line sent as " +
           sent.front().first + ". Cancel: back to the header.";
}

std::string SoapBoxStamp(TDateTime time) { return FormatDateTime("dd-mmm-yy hhnn: ", time); }

std::string FunctionKeyName(int qtKey) {
    if (qtKey < Qt::Key_F1 || qtKey > Qt::Key_F12) return {};
    return "F" + std::to_string(qtKey - Qt::Key_F1 + 1);
}

}  // namespace tovra::logging

using namespace tovra::logging;

namespace {
std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines;
    if (FileIsReadable(path)) ReadLines(path, lines);
    return lines;
}
}  // namespace

TfmFinalizeLog::TfmFinalizeLog(QWidget* owner) : TForm(owner) {
    setObjectName("fmFinalizeLog");
    setWindowTitle("Finalizing Cabrillo Log");
    auto* column = new QVBoxLayout(this);
    moHeader = forms::AddMemo(column, this, "moHeader", "Header", false);
    moSoapBox = forms::AddMemo(column, this, "moSoapBox", "Soap Box");
    moSample = forms::AddMemo(column, this, "moSample", "Sample QSO Lines", false);
    moSample->setReadOnly(true);
    for (QPlainTextEdit* memo : {moHeader, moSoapBox, moSample}) forms::UseFixedPitch(memo);
    column->addWidget(new QLabel("Save Cabrillo to this file", this));
    QHBoxLayout* fileRow = forms::AddRow(column);
    ebFileName = NewNamed<QLineEdit>(this, "ebFileName");
    ebFileName->setReadOnly(true);
    fileRow->addWidget(ebFileName);
    bnBrowse = forms::AddButton(fileRow, this, "bnBrowse", "Browse");
    QHBoxLayout* tools = forms::AddRow(column);
    bnPrepareStatistics = forms::AddButton(tools, this, "bnPrepareStatistics", "Prepare Statistics");
    bnPrepareStatistics->setToolTip("Calls Prepare Statistics dialog. Cut and paste from that memo when done");
    bnPasteFromClipboard = forms::AddButton(tools, this, "bnPasteFromClipboard", "Paste from Clipboard");
    bnPasteFromClipboard->setToolTip("Inserts clipboard at cursor/selection");
    ckbViewCabrillo = NewNamed<QCheckBox>(this, "ckbViewCabrillo", "View Cabrillo on Closing");
    tools->addWidget(ckbViewCabrillo);
    QHBoxLayout* buttons = forms::AddRow(column);
    bnSave = forms::AddButton(buttons, this, "bnSave", "Save");
    bnCancel = forms::AddButton(buttons, this, "bnCancel", "Cancel");
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnPrepareStatistics, &QPushButton::clicked, this, [this] {
        if (PrepareStatistics) PrepareStatistics();
    });
    connect(bnPasteFromClipboard, &QPushButton::clicked, moSoapBox, &QPlainTextEdit::paste);
    resize(640, 600);
}

void TfmFinalizeLog::FormShow() {
    viewAfterSave = saved = false;
    forms::SetMemoLines(moHeader, Header);
    forms::SetMemoLines(moSoapBox, FileLines(SoapBoxFile));
    forms::SetMemoLines(moSample, CabrilloQsoLines(LogViewFile, MakeCabrilloLine, 10));
}

void TfmFinalizeLog::bnBrowseClick() {
    std::string path;
    if (forms::PromptSaveFile(this, "Save Cabrillo to this file", BrowseFolder, "log", path))
        ebFileName->setText(ToQString(path));
}

void TfmFinalizeLog::bnSaveClick() {
    const std::string path = FromQString(ebFileName->text());
    if (Trim(path).empty()) {
        ShowMessage("Please choose the file to save the Cabrillo log to (Browse)");
        return;
    }
    std::vector<std::string> header = forms::MemoLines(moHeader);
    std::vector<std::string> qsoLines = CabrilloQsoLines(LogViewFile, MakeCabrilloLine, -1);
    // Header and QSO lines name one station: when the lines are sent as another call, the operator
    // says which call the log is.
    const std::string headerCall = HeaderCallsign(header);
    const std::vector<std::pair<std::string, int>> sent = SentCallsOfQsoLines(qsoLines);
    if (!sent.empty() && (sent.size() > 1 || sent.front().first != headerCall)) {
        // A header without a call takes the one call of the lines; any other difference is asked.
        const TMsgResult choice = headerCall.empty() && sent.size() == 1
                                      ? mrNo
                                      : AskYesNoCancel(SentCallsQuestion(headerCall, sent), "Sent Calls", mtConfirmation);
        if (choice == mrCancel) return;
        const std::string call = choice == mrYes && !headerCall.empty() ? headerCall : sent.front().first;
        header = WithHeaderCallsign(header, call);
        qsoLines = WithSentCall(qsoLines, call);
        forms::SetMemoLines(moHeader, header);
    }
    const std::vector<std::string> lines = FinishedCabrilloLines(header, forms::MemoLines(moSoapBox), qsoLines);
    if (!RewriteLinesWhole(path, lines)) {
        ShowMessage("The Cabrillo log could not be written to " + path);
        return;
    }
    saved = true;
    viewAfterSave = ckbViewCabrillo->isChecked();
    CloseWithResult(mrOk);
}

// ---- soap box

TfmSoapBox::TfmSoapBox(QWidget* owner) : TForm(owner) {
    setObjectName("fmSoapBox");
    setWindowTitle("Prepare Soap Box Comments");
    auto* column = new QVBoxLayout(this);
    moNewComment = forms::AddMemo(column, this, "moNewComment", "New Soap Box Comment");
    QHBoxLayout* addRow = forms::AddRow(column);
    bnAdd = forms::AddButton(addRow, this, "bnAdd", "Add");
    ckbTimeStamp = NewNamed<QCheckBox>(this, "ckbTimeStamp", "Time Stamp Each Comment");
    ckbTimeStamp->setChecked(true);
    addRow->addWidget(ckbTimeStamp);
    moSoap = forms::AddMemo(column, this, "moSoap", "Current Soap Box Comments");
    QHBoxLayout* buttons = forms::AddRow(column);
    bnClear = forms::AddButton(buttons, this, "bnClear", "Clear");
    bnClose = forms::AddButton(buttons, this, "bnClose", "Close");
    connect(bnAdd, &QPushButton::clicked, this, [this] { bnAddClick(); });
    connect(bnClear, &QPushButton::clicked, this, [this] { bnClearClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });
}

void TfmSoapBox::FormShow() { forms::SetMemoLines(moSoap, FileLines(SoapBoxFile)); }

void TfmSoapBox::bnAddClick() {
    const std::string text = FromQString(moNewComment->toPlainText());
    moSoap->appendPlainText(ToQString((ckbTimeStamp->isChecked() ? SoapBoxStamp(NowLocal()) : std::string()) + text));
    moNewComment->clear();
}

void TfmSoapBox::bnClearClick() {
    if (AskYesNo("Warning: This will clear all soapbox comments. Do you still want to continue?", "Clearing Soapbox"))
        moSoap->clear();
}

void TfmSoapBox::hideEvent(QHideEvent* event) {
    if (!SoapBoxFile.empty() && !RewriteLinesWhole(SoapBoxFile, forms::MemoLines(moSoap)))
        ShowMessage("The soap box comments could not be written to " + SoapBoxFile);
    TForm::hideEvent(event);
}

void TfmSoapBox::keyPressEvent(QKeyEvent* event) {
    const std::string key = FunctionKeyName(event->key());
    if (key.empty()) {
        TForm::keyPressEvent(event);
        return;
    }
    if (SendKeyMessage)
        SendKeyMessage(key);
    else
        ShowMessage("Function pFindAndSendMsg not available");
}

// ---- viewer

TfmViewCabrillo::TfmViewCabrillo(QWidget* owner) : TForm(owner) {
    setObjectName("fmViewCabrillo");
    auto* column = new QVBoxLayout(this);
    moCabView = forms::AddMemo(column, this, "moCabView", nullptr, false);
    forms::UseFixedPitch(moCabView);
    QHBoxLayout* buttons = forms::AddRow(column);
    bnSaveAs = forms::AddButton(buttons, this, "bnSaveAs", "Save As");
    bnSave = forms::AddButton(buttons, this, "bnSave", "Save");
    bnClose = forms::AddButton(buttons, this, "bnClose", "Close");
    connect(moCabView, &QPlainTextEdit::textChanged, this, [this] { modified = true; });
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
    connect(bnSaveAs, &QPushButton::clicked, this, [this] { bnSaveAsClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { reject(); });
    resize(700, 560);
}

void TfmViewCabrillo::LoadFile(const std::string& path) {
    path_ = path;
    setWindowTitle(ToQString(path));
    forms::SetMemoLines(moCabView, FileLines(path));
    modified = false;
}

bool TfmViewCabrillo::WriteTo(const std::string& path) {
    if (!RewriteLinesWhole(path, forms::MemoLines(moCabView))) {
        ShowMessage("The Cabrillo log could not be written to " + path);
        return false;
    }
    modified = false;
    CloseWithResult(mrOk);
    return true;
}

void TfmViewCabrillo::bnSaveClick() { WriteTo(path_); }

void TfmViewCabrillo::bnSaveAsClick() {
    std::string path;
    if (forms::PromptSaveFile(this, "Saving Cabrillo Log", "", "", path)) WriteTo(path);
}

void TfmViewCabrillo::reject() {
    if (modified && AskYesNo("Do you want to save changes?", "Confirm closing")) return;
    modified = false;
    TForm::reject();
}
