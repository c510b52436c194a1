// The small forms around the network client.
#include "client/logging/Netforms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "client/logging/LogText.h"
#include "client/logging/Netpanels.h"
#include "client/logging/Netprotocol.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {

// Builds the small dialogs around the network client and passes what the operator does in them to
// callers. The request and note dialogs report through the hooks RequestReconciliation and
// SendRecord, which are called only when set, so neither dialog touches the socket. The note
// dialog needs Address before it is shown, because NoteRecord builds the record from the target
// and sender stored there. The greetings viewer instead does its own file work, reading before its
// modal run and writing after it.
const char* const kNetErrorAdvice[] = {
    "An error has occurred in attempting to connect to the server (TovraServer). ",
    "",
    "Please check the following:",
    "1. TovraServer is running",
    "2. TovraServer messaging has been started.",
    "3. Run ipconfig from a command line on the server machine to determine the IP address.",
    "4. Check that the network access dialog in TovraClient is using the proper IP address ",
    "5. Check that the network access dialog in TovraClient is using the same port number as TovraServer",
    "",
    "",
    "Note: It is best to use the following sequence when setting up the network",
    "1. Start TovraServer",
    "2. Set the port number to be used in TovraServer messaging",
    "3. Start the Message Server on TovraServer and make sure it shows Active status.",
    "4. Use menu item File | Operating Positions in TovraServer to set the number of operating positions and the list "
    "of possible operators.",
    "5. Start the TovraClients and connect them to the server specifying the position and operator. ",
};

// The layout is installed on the form itself, so the memo fills it and the form owns it; callers
// must not delete the pointer. Call it once per form, as Qt does not install a second layout on a
// widget that has one.
QPlainTextEdit* FillingMemo(TForm* form, const char* name) {
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    auto* memo = NewNamed<QPlainTextEdit>(form, name);
    column->addWidget(memo);
    return memo;
}

}  // namespace

TfmNetError::TfmNetError(QWidget* owner) : TForm(owner) {
    setObjectName("fmNetError");
    setWindowTitle("Warning: Error encountered in attempting to connect to TovraServer");
    moAdvice = FillingMemo(this, "moAdvice");
    moAdvice->setReadOnly(true);
    SetLook(moAdvice, "QPlainTextEdit { background-color: yellow; }");
    QStringList lines;
    // The table is plain ASCII, so reading it as Latin-1 loses nothing. Its empty strings become
    // blank lines between the paragraphs.
    for (const char* line : kNetErrorAdvice) lines << QString::fromLatin1(line);
    moAdvice->setPlainText(lines.join('\n'));
    resize(640, 320);
}

TfmReqLoadReconMsgs::TfmReqLoadReconMsgs(QWidget* owner) : TForm(owner) {
    setObjectName("fmReqLoadReconMsgs");
    setWindowTitle("Request for Operator Action");
    // Set before the form is first shown: Qt hides a visible window when its flags change.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* column = new QVBoxLayout(this);
    pnMessage = NewNamed<QLabel>(this, "pnMessage");
    SetPanelColour(pnMessage, "Messages waiting to be processed ...    ", "navy", "yellow", true);
    bnProcessNow = NewNamed<QPushButton>(this, "bnProcessNow", "Process Now");
    pnProcessing = NewNamed<QLabel>(this, "pnProcessing");
    SetPanelColour(pnProcessing, "Processing", "yellow");
    // An explicit hide is needed, since showing the form would otherwise show this child with it.
    // The panel appears at the first click.
    pnProcessing->hide();
    column->addWidget(pnMessage);
    column->addWidget(bnProcessNow);
    column->addWidget(pnProcessing);
    connect(bnProcessNow, &QPushButton::clicked, this, [this] { bnProcessNowClick(); });
}

// The hook runs first and the panel is shown when it returns. Without a hook the click only shows
// the panel.
void TfmReqLoadReconMsgs::bnProcessNowClick() {
    if (RequestReconciliation) RequestReconciliation();
    pnProcessing->show();
}

TfmSendNote::TfmSendNote(QWidget* owner) : TForm(owner) {
    setObjectName("fmSendNote");
    auto* column = new QVBoxLayout(this);
    // Both radio buttons have the form as parent, so Qt makes them exclusive without a button
    // group.
    rbSendToAll = NewNamed<QRadioButton>(this, "rbSendToAll", "Send To All");
    rbSendToOne = NewNamed<QRadioButton>(this, "rbSendToOne", "Send To: ");
    ebNote = NewNamed<QLineEdit>(this, "ebNote");
    auto* buttons = new QHBoxLayout;
    bnSend = NewNamed<QPushButton>(this, "bnSend", "Send");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    bnSend->setDefault(true);
    buttons->addWidget(bnSend);
    buttons->addWidget(bnCancel);
    for (QWidget* w : std::initializer_list<QWidget*>{rbSendToAll, rbSendToOne, ebNote}) column->addWidget(w);
    column->addLayout(buttons);
    connect(bnSend, &QPushButton::clicked, this, [this] { bnSendClick(); });
    connect(ebNote, &QLineEdit::returnPressed, this, [this] { bnSendClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

// Starts a new note: stores both ends of it, picks the matching radio button and clears the text
// left from the last one.
void TfmSendNote::Address(const std::string& target, const std::string& sender) {
    target_ = target;
    // The cut keeps room for the note in a record of at most 99 characters. To all, with a full
    // sender, ";SENDNOTE:" takes 10, "TOALL" 5, the sender 15 and two commas 2, which leaves 67
    // for the text.
    sender_ = sender.substr(0, 15);
    setWindowTitle(ToQString("Send note to other operators from: " + sender_));
    rbSendToOne->setText(ToQString("Send To: " + target_));
    // With no target the button cannot be chosen, and the line below checks "Send To All" instead.
    rbSendToOne->setEnabled(!target_.empty());
    (target_.empty() ? rbSendToAll : rbSendToOne)->setChecked(true);
    ebNote->clear();
}

// An empty target is how SendNoteRecord is told to address everyone, so the stored target is
// passed only while "Send To" is checked.
std::string TfmSendNote::NoteRecord() const {
    const bool toOne = rbSendToOne->isChecked() && !target_.empty();
    return tovra::logging::SendNoteRecord(toOne ? target_ : std::string(), sender_, FromQString(ebNote->text()));
}

// The record is built while the fields still hold the note, then the dialog closes. mrOk says that
// Send was chosen, not that the record reached the server.
void TfmSendNote::bnSendClick() {
    if (SendRecord) SendRecord(NoteRecord());
    CloseWithResult(mrOk);
}

TfmViewOps::TfmViewOps(QWidget* owner) : TForm(owner) {
    setObjectName("fmViewOps");
    setWindowTitle("Operators to Greet");
    moOpsToGreet = FillingMemo(this, "moOpsToGreet");
}

// There is no cancel path: whatever the memo holds when ShowModal returns is written back, however
// the viewer was closed.
bool TfmViewOps::EditFile(const std::string& path) {
    std::vector<std::string> lines;
    tovra::logging::ReadLines(path, lines);
    QStringList text;
    for (const std::string& line : lines) text << ToQString(line);
    moOpsToGreet->setPlainText(text.join('\n'));
    ShowModal();
    std::vector<std::string> edited;
    // Splitting an empty memo still gives one empty line. The loop below drops empty lines at the
    // end only, so "A", "", "B", "", "" is saved as "A", "", "B", and an empty memo as no lines.
    for (const QString& line : moOpsToGreet->toPlainText().split('\n')) edited.push_back(FromQString(line));
    while (!edited.empty() && edited.back().empty()) edited.pop_back();
    if (tovra::logging::RewriteLinesWhole(path, edited)) return true;
    ShowMessage("Could not save " + path);
    return false;
}

// Leaves the memo empty; whoever creates the form fills the public moConnections.
TfmViewConnections::TfmViewConnections(QWidget* owner) : TForm(owner) {
    setObjectName("fmViewConnections");
    setWindowTitle("Current Connections");
    moConnections = FillingMemo(this, "moConnections");
    moConnections->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}
