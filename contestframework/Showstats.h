// The results viewer: shows the file the statistics dialog has just written, copies it to the
// clipboard or saves it under another name.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <string>

#include "contestframework/FwText.h"
#include "platform/ui/Form.h"

namespace cfw {

class TfmShowStats : public TForm {
public:
    explicit TfmShowStats(QWidget* parent = nullptr);

    QGroupBox* gbViewFile;
    QLineEdit* ebViewFile;
    QPlainTextEdit* moView;
    QPushButton* bnCopyToClipboard;
    QPushButton* bnSaveAs;
    QPushButton* bnClose;

    std::string ViewFileName;  // 260

    void bnCopyToClipboardClick();
    void bnSaveAsClick();
    void bnCloseClick();
    // Shows ViewFileName and its lines (an unreadable file shows nothing).
    void LoadViewFile();

protected:
    void FormActivate() override { LoadViewFile(); }
};

// A memo of report text: fixed-pitch "Courier New" 13 pixels high, no wrapping, both scroll bars.
QPlainTextEdit* NewReportMemo(QWidget* parent, const char* name);
// The text of a file as a memo shows its lines ("" for an unreadable file).
std::string MemoTextOfFile(const std::string& path);

// The save-file question of the statistics forms: the chosen name in path, false when cancelled.
bool AskStatisticsSaveFile(QWidget* owner, const std::string& current, std::string& path);
// Tests answer the save-file question here (an empty function restores the dialog).
void SetStatisticsSaveDialogHookForTests(std::function<bool(std::string& path)> hook);

// Shows the file in the viewer, placed in the host's rectangle; nothing for a missing file.
void ShowStatisticsResults(const std::string& file, const TFormsRect& rect);

}  // namespace cfw
