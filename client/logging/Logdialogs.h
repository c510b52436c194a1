// The small dialogs of logging: the backup settings, the pick list of calls, the choice of earlier logs
// for similar calls and auto-fill, the exchange mismatch notice, the log overwrite warning and the
// log viewer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class TFolderPicker;

// "Auto BackUp Settings"; also the folder picker of the log scoring tool.
class TfmBackUp : public TForm {
 public:
    explicit TfmBackUp(QWidget* owner = nullptr);
    bool accepted = false;
    QComboBox *cbMaxTimeBetwBackUps = nullptr, *cbMaxQSOsBetwBackUps = nullptr, *DriveComboBox1 = nullptr;
    QTreeView* DirectoryListBox1 = nullptr;
    QCheckBox* ckEnableBackUp = nullptr;
    QPushButton *bnAccept = nullptr, *bnCancel = nullptr;

    ~TfmBackUp() override;
    // The folder chosen in the folder list ("" while none is).
    std::string SelectedDirectory() const;
    void SelectDirectory(const std::string& folder);
    void bnAcceptClick();

 protected:
    void FormShow() override;

 private:
    std::unique_ptr<TFolderPicker> folderPicker_;
};

// A pick list of calls: Enter begins a QSO with the chosen call, Shift+Enter sends it with "?".
class TfmCallsWorked : public TForm {
 public:
    explicit TfmCallsWorked(QWidget* owner = nullptr);
    bool accepted = false;
    std::function<void(const std::string& text)> SendKeyerText;  // CW on the active keyer
    QPlainTextEdit* moHelp = nullptr;
    QLineEdit* ebCalls = nullptr;
    QListWidget* lbCalls = nullptr;
    void SetCalls(const std::vector<std::string>& calls);
    std::string ChosenCall() const;
    bool eventFilter(QObject* target, QEvent* event) override;

 protected:
    void FormActivate() override;

 private:
    void TakeCurrentCall();
};

// "Loading Files Containing Calls and Exchange Info".
class TfmPrevExchFiles : public TForm {
 public:
    explicit TfmPrevExchFiles(QWidget* owner = nullptr);
    bool accepted = false;
    std::string StartFolder;
    QPlainTextEdit* moInstructions = nullptr;
    QListWidget* cklPrevFiles = nullptr;
    QButtonGroup* rgSimilarCallsTrigger = nullptr;
    QPushButton *bnClearList = nullptr, *bnAddFiles = nullptr, *bnCheckAll = nullptr, *bnUncheckAll = nullptr;
    QPushButton *bnLoadFiles = nullptr, *bnCancel = nullptr;

    void SetFiles(const std::vector<std::string>& files);
    std::vector<std::string> CheckedFiles() const;
    void SetTrigger(int index);
    int Trigger() const;
    void bnAddFilesClick();
    void SetAllChecked(bool checked);

 protected:
    void FormActivate() override;
};

// "Mismatch -- need to resolve": shown and hidden by the entry line.
class TfmWarnExchange : public TForm {
 public:
    explicit TfmWarnExchange(QWidget* owner = nullptr);
    QPlainTextEdit* moWarn = nullptr;
};

// "Warning!": before an existing log is overwritten; Save As keeps a copy elsewhere first.
class TfmWarn : public TForm {
 public:
    explicit TfmWarn(QWidget* owner = nullptr);
    std::string LogPath, SaveFolder;
    bool overwrite = false;
    QPlainTextEdit *moWarn = nullptr, *moReview = nullptr;
    QPushButton *bnSave = nullptr, *bnOverWrite = nullptr, *bnCancel = nullptr;
    void bnSaveClick();

 protected:
    void FormShow() override;
};

// A log file shown read-only; the caption is its path.
class TfmViewLog : public TForm {
 public:
    explicit TfmViewLog(QWidget* owner = nullptr);
    QPlainTextEdit* moLog = nullptr;
    QPushButton* bnClose = nullptr;
    void LoadFile(const std::string& path);
};
