// The small forms around the network client: the connection-error advice, the request to process
// waiting reconciliation messages, and the two viewers (operators to greet, current connections).
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QPlainTextEdit;
class QPushButton;

// The advice shown when an error about the server connection reaches the program; created for one use.
class TfmNetError : public TForm {
 public:
  explicit TfmNetError(QWidget* owner = nullptr);
  QPlainTextEdit* moAdvice = nullptr;
};

// "Request for Operator Action": stays on top while the server holds messages for this position.
class TfmReqLoadReconMsgs : public TForm {
 public:
  explicit TfmReqLoadReconMsgs(QWidget* owner = nullptr);
  QLabel *pnMessage = nullptr, *pnProcessing = nullptr;
  QPushButton* bnProcessNow = nullptr;
  void bnProcessNowClick();
  // Asks the network client for the reconciliation (the window installs it).
  std::function<void()> RequestReconciliation;
};

// The note dialog: a note to one operator or to all, written straight to the server.
class TfmSendNote : public TForm {
 public:
  explicit TfmSendNote(QWidget* owner = nullptr);
  QRadioButton *rbSendToAll = nullptr, *rbSendToOne = nullptr;
  QLineEdit* ebNote = nullptr;
  QPushButton *bnSend = nullptr, *bnCancel = nullptr;
  // Addresses the dialog: the target operator ("" for all) and the sender's identifier.
  void Address(const std::string& target, const std::string& sender);
  void bnSendClick();
  // ";SENDNOTE:" + target (or "TOALL"), "," + sender + "," + the note, at most 99 characters.
  std::string NoteRecord() const;
  // Writes the record to the server (nothing goes out while not connected); the window installs it.
  std::function<void(const std::string& record)> SendRecord;

 private:
  std::string target_, sender_;
};

// "Operators to Greet": the greetings file in an editable memo, saved back when the viewer closes.
class TfmViewOps : public TForm {
 public:
  explicit TfmViewOps(QWidget* owner = nullptr);
  QPlainTextEdit* moOpsToGreet = nullptr;
  // Loads the file, shows the viewer modally and writes the memo back; false when the write failed.
  bool EditFile(const std::string& path);
};

// "Current Connections": the previous run's device connections, one per line.
class TfmViewConnections : public TForm {
 public:
  explicit TfmViewConnections(QWidget* owner = nullptr);
  QPlainTextEdit* moConnections = nullptr;
};
