// TfmNetwork, the network access dialog: connecting to the logging server and signing in with an
// operating position and an operator identifier. It owns the network client for the whole run.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/logging/Netclient.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TTovraClientApp;

class TfmNetwork : public TForm {
 public:
  explicit TfmNetwork(QWidget* owner = nullptr);
  ~TfmNetwork() override;

  // Creates the client over the core and the logging services; the window wires its events.
  void Attach(TTovraClientApp& core, tovra::logging::ILogHost& host, tovra::logging::TLogArchive& archive,
              const tovra::logging::TLogFilePaths& paths, const std::string& mergeFile);
  tovra::logging::TNetClient* Client() { return client_.get(); }
  // The window that wired the client goes: the connection ends and nothing calls the window any more.
  void Detach();
  bool Connected() const { return client_ != nullptr && client_->IsConnected(); }

  // ---- controls
  QComboBox *cbOpPos = nullptr, *cbOpCall = nullptr;
  QLabel *pnOpPosStatus = nullptr, *pnFixed = nullptr, *pnOpCallStatus = nullptr, *pnStatus = nullptr;
  QLineEdit *ebPort = nullptr, *ebServer = nullptr;
  QPushButton *bnConnect = nullptr, *bnContinue = nullptr, *bnCancel = nullptr, *bnDisconnect = nullptr;

  // ---- handlers
  void bnConnectClick();
  void bnContinueClick();
  void bnCancelClick();
  void bnDisconnectClick();
  void cbOpPosChange();
  void cbOpCallChange();
  void FormClose();
  // Ends the connection: buttons back to step 1, the window's network parts off, the dialog closed.
  void Disconnect();

  // Fills both boxes from the core's lists and selects the stored values where the lists hold them.
  void FillSelections();
  void ShowPositionFree(bool free);
  void ShowOperatorIdFree(bool free);

  // What the main window does when the dialog closes (in-network flag, panels, caption) and after a
  // disconnect (server check, band-operators grid).
  std::function<void()> Closed, AfterDisconnect, UpdateCaption;
  // True during AfterDisconnect when the server side ended the connection (not the operator).
  bool LostConnection() const { return lost_; }
  // Connects again after a loss with the dialog's address and port; once connected, the position and
  // operator identifier sign in again and Reconnected runs.
  bool Reconnect();
  std::function<void()> Reconnected;
  // Connects with the dialog's address and port and signs in with the stored position and operator
  // identifier, as the operator would through both steps, waiting at most timeoutMs for the server.
  // True when signed in (the dialog's close has run); false leaves the dialog to the operator.
  bool SignInAgain(int timeoutMs);

  void reject() override;

 private:
  void Connected_();
  void Disconnected_();

  TTovraClientApp* core_ = nullptr;
  std::unique_ptr<tovra::logging::TNetClient> client_;
  bool filling_ = false, disconnecting_ = false, lost_ = false, reconnecting_ = false;
};
