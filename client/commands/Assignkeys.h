// TfmAssignKeys: the key assignment dialog. Each assignable key gets one task of the command file;
// the rows are saved to and loaded from key-assignment files, and Assign Keys writes them to the work
// copy and shows them in the main window's command and message panels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/commands/Keyassignfiles.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStringListModel;
class QWidget;
class TMessagePanel;

class TfmAssignKeys : public TForm {
  Q_OBJECT

 public:
  explicit TfmAssignKeys(QWidget* owner = nullptr);

  QPlainTextEdit* moInstruct = nullptr;
  QWidget* Panel1 = nullptr;
  QScrollArea* sbKeys = nullptr;
  // The template row: every key row copies its sizes, hints and fonts.
  QWidget* pnsbKeys = nullptr;
  QLineEdit *ebFKsbKeys = nullptr, *ebDescsbKeys = nullptr;
  QComboBox* cbsbKeys = nullptr;
  QWidget* pnBottom = nullptr;
  QPushButton *bnDisableAll = nullptr, *bnNAEmulation = nullptr, *bnLoad = nullptr, *bnSaveToFile = nullptr,
              *bnAssign = nullptr, *bnCancel = nullptr, *bnLoadDefaults = nullptr;

  // One row per key, in display order.
  struct TKeyRow {
    QWidget* Panel = nullptr;
    QLineEdit* Key = nullptr;
    QComboBox* Task = nullptr;
    QLineEdit* Description = nullptr;
  };
  std::vector<TKeyRow> KeyRows;

  bool Result = false;  // the dialog was last closed by Assign Keys
  // Reads the command file, builds the key rows and loads the work copy: once, at the first showing, so
  // that a start in an installation without these files stays quiet until the operator asks for keys.
  void FormCreate();
  // The main window's command and message panels (the message engine's rows); not owned. Assign Keys
  // stops after writing the work copy while they are not set.
  TMessagePanel* Panels = nullptr;
  // Shows the panels' rows again after Assign Keys changed them.
  std::function<void()> PanelsChanged;

  // ---- the rows
  std::string RowTask(const TKeyRow& row) const;
  // Selects the entry named like the task (none when there is no such entry).
  void SelectTask(TKeyRow& row, const std::string& task);
  void AddKeyRow(const std::string& key);
  void BuildKeyRows();
  bool SaveKeyAssignments(const std::string& file) const;
  // False (after one message naming the file) when it cannot be read.
  bool LoadKeyAssignments(const std::string& file);
  void SetRowTask(const std::string& key, const std::string& task);
  void ClearRowTaskIf(const std::string& key, const std::string& task);
  bool RowHasTask(const std::string& key, const std::string& task) const;
  // ---- the NA key preset table applied to one line of the NA key emulation file
  void AssignNAEmulationKey(const std::string& line);
  void UnassignNAEmulationKey(const std::string& line);
  bool IsNAEmulationKeyAssigned(const std::string& line) const;
  void PrecheckNAEmulationItems();
  void ApplyNAEmulationChoices();
  // ---- the main window's panels
  void ShowTaskInCommandPanel(const std::string& key, const std::string& task);
  void ShowKeyInMessagePanel(const std::string& key, const std::string& task);
  void ClearCommandPanelTasks();
  void ClearMessagePanelKeys();

  // ---- handlers
  void cbsbKeysChange(size_t row);
  void bnAssignClick();
  void bnCancelClick();
  void bnSaveToFileClick();
  void bnLoadClick();
  void bnLoadDefaultsClick();
  void bnDisableAllClick();
  void bnNAEmulationClick();

 protected:
  void FormShow() override { FormCreate(); }
  void FormActivate() override;

 private:
  bool created_ = false;
  TKeyRow* FirstRowOf(const std::string& key);
  const TKeyRow* FirstRowOf(const std::string& key) const;
  void ShowDescription(TKeyRow& row);
  TCommandFile tasks_;
  QStringListModel* taskNames_ = nullptr;  // one sorted list that every task box shows
};

// The message whose row shows the key of a message-sending task: the text after "<SEND_" when it
// ends at ">" and has at most five characters ("<SEND_CQ>" gives "CQ"); empty for any other task.
std::string MessageNameOfTask(const std::string& task);
