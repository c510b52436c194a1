// The small forms around the network client.
#include "client/logging/Netforms.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/logging/LogText.h"
#include "client/logging/Netpanels.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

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
    moAdvice->setStyleSheet("QPlainTextEdit { background-color: yellow; }");
    QStringList lines;
    for (const char* line : kNetErrorAdvice) lines << QString::fromLatin1(line);
    moAdvice->setPlainText(lines.join('\n'));
    resize(640, 320);
}

TfmReqLoadReconMsgs::TfmReqLoadReconMsgs(QWidget* owner) : TForm(owner) {
    setObjectName("fmReqLoadReconMsgs");
    setWindowTitle("Request for Operator Action");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* column = new QVBoxLayout(this);
    pnMessage = NewNamed<QLabel>(this, "pnMessage");
    SetPanelColour(pnMessage, "Messages waiting to be processed ...    ", "navy", "yellow", true);
    bnProcessNow = NewNamed<QPushButton>(this, "bnProcessNow", "Process Now");
    pnProcessing = NewNamed<QLabel>(this, "pnProcessing");
    SetPanelColour(pnProcessing, "Processing", "yellow");
    pnProcessing->hide();
    column->addWidget(pnMessage);
    column->addWidget(bnProcessNow);
    column->addWidget(pnProcessing);
    connect(bnProcessNow, &QPushButton::clicked, this, [this] { bnProcessNowClick(); });
}

void TfmReqLoadReconMsgs::bnProcessNowClick() {
    if (RequestReconciliation) RequestReconciliation();
    pnProcessing->show();
}

TfmViewOps::TfmViewOps(QWidget* owner) : TForm(owner) {
    setObjectName("fmViewOps");
    setWindowTitle("Operators to Greet");
    moOpsToGreet = FillingMemo(this, "moOpsToGreet");
}

bool TfmViewOps::EditFile(const std::string& path) {
    std::vector<std::string> lines;
    tovra::logging::ReadLines(path, lines);
    QStringList text;
    for (const std::string& line : lines) text << ToQString(line);
    moOpsToGreet->setPlainText(text.join('\n'));
    ShowModal();
    std::vector<std::string> edited;
    for (const QString& line : moOpsToGreet->toPlainText().split('\n')) edited.push_back(FromQString(line));
    while (!edited.empty() && edited.back().empty()) edited.pop_back();
    if (tovra::logging::RewriteLinesWhole(path, edited)) return true;
    ShowMessage("Could not save " + path);
    return false;
}

TfmViewConnections::TfmViewConnections(QWidget* owner) : TForm(owner) {
    setObjectName("fmViewConnections");
    setWindowTitle("Current Connections");
    moConnections = FillingMemo(this, "moConnections");
    moConnections->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}
