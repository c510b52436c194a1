// TfmNetwork: the network access dialog's controls, the connect and sign-in steps and closing rules.
#include "client/logging/Netunit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <functional>

#include "client/core/Appunit.h"
#include "client/logging/Netpanels.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

using tovra::logging::TNetClient;

namespace {

// The port the text names, or the server's default when it names none.
int PortOfText(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty() || t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos)
        return TNetClient::DefaultPort;
    return std::atoi(t.c_str());
}

}  // namespace

TfmNetwork::TfmNetwork(QWidget* owner) : TForm(owner) {
    setObjectName("fmNetwork");
    setWindowTitle("Network Access");
    // A fixed dialog without a close box: leaving goes through "Close" or Escape and their rule.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Operating Position", this), 0, 0);
    cbOpPos = NewNamed<QComboBox>(this, "cbOpPos");
    grid->addWidget(cbOpPos, 0, 1);
    pnOpPosStatus = NewNamed<QLabel>(this, "pnOpPosStatus");
    pnOpPosStatus->setToolTip("Free means not in use");
    grid->addWidget(pnOpPosStatus, 0, 2);
    pnFixed = NewNamed<QLabel>(this, "pnFixed", "Fixed");
    pnFixed->setToolTip("Once contest is started position should remain fixed.");
    SetPanelColour(pnFixed, "Fixed", "yellow");
    grid->addWidget(pnFixed, 0, 3);

    grid->addWidget(new QLabel("Operator Identifier", this), 1, 0);
    cbOpCall = NewNamed<QComboBox>(this, "cbOpCall");
    cbOpCall->setEditable(true);
    grid->addWidget(cbOpCall, 1, 1);
    pnOpCallStatus = NewNamed<QLabel>(this, "pnOpCallStatus");
    grid->addWidget(pnOpCallStatus, 1, 2);

    grid->addWidget(new QLabel("Port", this), 2, 0);
    ebPort = NewNamed<QLineEdit>(this, "ebPort");
    grid->addWidget(ebPort, 2, 1);
    grid->addWidget(new QLabel("Server IP Address", this), 3, 0);
    ebServer = NewNamed<QLineEdit>(this, "ebServer");
    grid->addWidget(ebServer, 3, 1);

    pnStatus = NewNamed<QLabel>(this, "pnStatus");
    pnStatus->setAlignment(Qt::AlignCenter);
    SetPanelColour(pnStatus, "Disconnected", "red", "white", true);
    grid->addWidget(pnStatus, 4, 0, 1, 4);

    auto* buttons = new QHBoxLayout;
    bnConnect = NewNamed<QPushButton>(this, "bnConnect", "Step 1. Connect");
    bnConnect->setToolTip("Connect to the Tovra network server");
    bnContinue = NewNamed<QPushButton>(this, "bnContinue", "Step 2. Sign-in");
    bnContinue->setToolTip("Register operating position and ID");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Close");
    bnDisconnect = NewNamed<QPushButton>(this, "bnDisconnect", "Disconnect");
    for (QPushButton* b : {bnConnect, bnContinue, bnCancel, bnDisconnect}) buttons->addWidget(b);
    grid->addLayout(buttons, 5, 0, 1, 4);

    connect(bnConnect, &QPushButton::clicked, this, [this] { bnConnectClick(); });
    connect(bnContinue, &QPushButton::clicked, this, [this] { bnContinueClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
    connect(bnDisconnect, &QPushButton::clicked, this, [this] { bnDisconnectClick(); });
    connect(cbOpPos, &QComboBox::currentTextChanged, this, [this] { cbOpPosChange(); });
    connect(cbOpCall, &QComboBox::editTextChanged, this, [this] { cbOpCallChange(); });

    cbOpPos->clear();
    cbOpCall->clear();
    pnOpPosStatus->hide();
    pnFixed->hide();
    pnOpCallStatus->hide();
    bnContinue->setEnabled(false);
    bnDisconnect->setEnabled(false);
}

TfmNetwork::~TfmNetwork() = default;

void TfmNetwork::Attach(TTovraClientApp& core, tovra::logging::ILogHost& host, tovra::logging::TLogArchive& archive,
                        const tovra::logging::TLogFilePaths& paths, const std::string& mergeFile) {
    core_ = &core;
    client_ = std::make_unique<TNetClient>(host, archive, paths, mergeFile);
    tovra::logging::TNetEvents& e = client_->Events;
    e.Connected = [this] { Connected_(); };
    e.Disconnected = [this] { Disconnected_(); };
    e.SelectedPosition = [this] { return FromQString(cbOpPos->currentText()); };
    e.SelectedOperatorId = [this] { return FromQString(cbOpCall->currentText()); };
    e.PositionTaken = [this](const std::string& position) {
        core_->SetOperatorPosition(position);
        if (UpdateCaption) UpdateCaption();
    };
    e.PositionsReceived = [this](const std::vector<std::string>& list) {
        core_->Network.OperatingPositions.Clear();
        for (const std::string& p : list) core_->Network.OperatingPositions.Add(p);
    };
    e.OperatorsReceived = [this](const std::vector<std::string>& list) {
        core_->Network.Operators.Clear();
        for (const std::string& op : list) core_->Network.Operators.Add(op);
    };
    ebServer->setText(ToQString(core.Network.ServerAddress));
    ebPort->setText(QString::number(core.Network.NetworkPort));
}

void TfmNetwork::Detach() {
    Closed = AfterDisconnect = UpdateCaption = nullptr;
    client_.reset();
    SetPanelColour(pnStatus, "Disconnected", "red", "white", true);
    bnConnect->setEnabled(true);
    bnDisconnect->setEnabled(false);
    bnContinue->setEnabled(false);
}

void TfmNetwork::bnConnectClick() {
    if (client_ == nullptr) return;
    const int port = PortOfText(FromQString(ebPort->text()));
    ebPort->setText(QString::number(port));
    if (!client_->Connect(FromQString(ebServer->text()), port)) {
        ShowMessage(client_->LastError());
        return;
    }
    bnConnect->setEnabled(false);
    bnDisconnect->setEnabled(true);
    ebPort->setEnabled(false);
    ebServer->setEnabled(false);
}

void TfmNetwork::Connected_() {
    SetPanelColour(pnStatus, "Connected", "green", "white", true);
    bnContinue->setEnabled(true);
    if (!reconnecting_) return;
    reconnecting_ = false;
    // The position the operator signed in with signs in again; the server then asks for the queue.
    if (core_ != nullptr && client_ != nullptr) {
        client_->SendPosition(core_->GetOperatorPosition(6));
        client_->SendCall(core_->GetOperatorId());
    }
    if (Reconnected) Reconnected();
}

void TfmNetwork::Disconnected_() {
    SetPanelColour(pnStatus, "Disconnected", "red", "white", true);
    lost_ = !disconnecting_;
    Disconnect();
    lost_ = false;
}

bool TfmNetwork::Reconnect() {
    if (client_ == nullptr || client_->IsConnected()) return false;
    reconnecting_ = true;
    if (client_->Connect(FromQString(ebServer->text()), PortOfText(FromQString(ebPort->text())))) {
        bnConnect->setEnabled(false);
        bnDisconnect->setEnabled(true);
        return true;
    }
    reconnecting_ = false;
    return false;
}

bool TfmNetwork::SignInAgain(int timeoutMs) {
    if (client_ == nullptr || core_ == nullptr || client_->IsConnected()) return false;
    const std::string position = core_->Network.OperatorPosition, id = core_->Network.OperatorId;
    if (position.empty() || id.empty() || id == "N/A") return false;
    QDeadlineTimer deadline(timeoutMs);
    auto waitFor = [&](const std::function<bool()>& done) {
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return done();
    };
    core_->Network.OperatingPositions.Clear();
    const int port = PortOfText(FromQString(ebPort->text()));
    ebPort->setText(QString::number(port));
    if (!client_->Connect(FromQString(ebServer->text()), port)) return false;
    bnConnect->setEnabled(false);
    bnDisconnect->setEnabled(true);
    ebPort->setEnabled(false);
    ebServer->setEnabled(false);
    // The server's answer to the connection brings its positions and operators.
    if (!waitFor([&] { return client_->IsConnected() && core_->Network.OperatingPositions.Count() > 0; })) {
        // Not there: the operator starts again from step 1.
        client_->Disconnect();
        bnConnect->setEnabled(true);
        bnDisconnect->setEnabled(false);
        ebPort->setEnabled(true);
        ebServer->setEnabled(true);
        return false;
    }
    const int positionAnswers = client_->PositionAnswers, idAnswers = client_->OperatorIdAnswers;
    bnContinueClick();
    if (FromQString(cbOpPos->currentText()) != position || FromQString(cbOpCall->currentText()) != id) return false;
    if (!waitFor([&] {
            return !client_->IsConnected() ||
                   (client_->PositionAnswers > positionAnswers && client_->OperatorIdAnswers > idAnswers);
        }))
        return false;
    if (!client_->IsConnected() || !client_->PositionFree || !client_->OperatorIdFree) return false;
    FormClose();
    return true;
}

void TfmNetwork::FillSelections() {
    if (core_ == nullptr) return;
    filling_ = true;
    cbOpPos->clear();
    for (const std::string& p : core_->Network.OperatingPositions) cbOpPos->addItem(ToQString(p));
    cbOpCall->clear();
    for (const std::string& op : core_->Network.Operators) cbOpCall->addItem(ToQString(op));
    cbOpPos->setCurrentIndex(cbOpPos->findText(ToQString(core_->Network.OperatorPosition)));
    const int opIndex = cbOpCall->findText(ToQString(core_->Network.OperatorId));
    cbOpCall->setCurrentIndex(opIndex);
    if (opIndex < 0) cbOpCall->setEditText(QString());
    filling_ = false;
}

void TfmNetwork::bnContinueClick() {
    FillSelections();
    cbOpPos->setEnabled(true);
    cbOpCall->setEnabled(true);
    if (client_ == nullptr) return;
    client_->UpdatePositionStatus();
    client_->UpdateOperatorIdStatus();
    // The server learns the choices the boxes hold now; its answers set the panels.
    if (!cbOpPos->currentText().isEmpty()) cbOpPosChange();
    if (!cbOpCall->currentText().isEmpty()) cbOpCallChange();
}

void TfmNetwork::cbOpPosChange() {
    if (!filling_ && client_ != nullptr) client_->SendPosition(FromQString(cbOpPos->currentText()));
}

void TfmNetwork::cbOpCallChange() {
    if (!filling_ && client_ != nullptr) client_->SendCall(FromQString(cbOpCall->currentText()));
}

void TfmNetwork::ShowPositionFree(bool free) {
    SetPanelColour(pnOpPosStatus, free ? "Free" : "In Use", free ? "green" : "red", "white");
    pnOpPosStatus->show();
}

void TfmNetwork::ShowOperatorIdFree(bool free) {
    SetPanelColour(pnOpCallStatus, free ? "Free" : "In Use", free ? "green" : "red", "white");
    pnOpCallStatus->show();
}

void TfmNetwork::bnCancelClick() {
    const bool resolved = !Connected() || (client_->PositionFree && client_->OperatorIdFree);
    if (!resolved) {
        ShowMessage("Please resolve the In Use parameters");
        return;
    }
    FormClose();
    CloseWithResult(mrOk);
}

void TfmNetwork::reject() { bnCancelClick(); }

void TfmNetwork::FormClose() {
    if (Connected() && core_ != nullptr) {
        const std::string position = FromQString(cbOpPos->currentText());
        if (!position.empty()) {
            client_->SendPosition(position);
            core_->SetOperatorPosition(position);
        }
        // An identifier typed but not offered by the server is neither sent nor stored here.
        const std::string id = FromQString(cbOpCall->currentText());
        if (!id.empty() && core_->Network.Operators.IndexOf(id) >= 0) {
            client_->SendCall(id);
            core_->SetOperatorId(id);
        }
        core_->Network.NetworkPort = PortOfText(FromQString(ebPort->text()));
        if (UpdateCaption) UpdateCaption();
    }
    if (Closed) Closed();
}

void TfmNetwork::bnDisconnectClick() { Disconnect(); }

void TfmNetwork::Disconnect() {
    // The client's disconnect event comes back here; the first call does the work.
    if (disconnecting_) return;
    disconnecting_ = true;
    if (client_ != nullptr) client_->Disconnect();
    bnConnect->setEnabled(true);
    bnDisconnect->setEnabled(false);
    ebPort->setEnabled(true);
    ebServer->setEnabled(true);
    bnContinue->setEnabled(false);
    if (AfterDisconnect) AfterDisconnect();
    if (isVisible()) {
        FormClose();
        CloseWithResult(mrCancel);
    }
    disconnecting_ = false;
}
