// The W1AW bulletin of the Field Day tools: a text pad for the copied bulletin, kept in the bulletin file
// between openings, printed on request, and the window of the transmission schedule's picture.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include <memory>
#include <string>

#include "contestframework/FwText.h"
#include "platform/ui/Form.h"

class QPrinter;

namespace caldor {

// The bulletin file's text of the pad's text: each line ended, an empty pad an empty file.
std::string BulletinFileText(const QString& text);

class TfmBullSked : public TForm {
public:
    explicit TfmBullSked(QWidget* parent = nullptr);

    QScrollArea* sbSchedule;
    QLabel* imSchedule;

    std::string PictureFile;

    const QImage& Picture() const { return picture_; }

protected:
    void FormShow() override;

private:
    QImage picture_;
    bool shown_ = false;
};

class TfmBulletin : public TForm {
public:
    explicit TfmBulletin(QWidget* parent = nullptr);
    ~TfmBulletin() override;

    QPlainTextEdit* mmBulletin;
    QPushButton* bnViewSchedule;
    QPushButton* bnSaveToFile;
    QPushButton* bnLoadFromFile;
    QPushButton* bnPrint;
    QPushButton* bnClose;

    // What the menu hands in.
    std::string BulletinFile;
    std::string PictureFile;
    cfw::TFormsRect CenteredForms;

    void bnViewScheduleClick();
    void bnSaveToFileClick();
    void bnLoadFromFileClick();
    void bnPrintClick();
    // The closing: the bulletin file rewritten with the pad's lines.
    void FormClose();

    QStringList Lines() const;

protected:
    void FormShow() override;

private:
    std::unique_ptr<QPrinter> printer_;
    bool shown_ = false;
    bool unreadable_ = false;
};

struct TBulletinDialogInput {
    std::string BulletinFile;
    std::string PictureFile;
    cfw::TFormsRect CenteredForms;
};

// "Enter W1AW Bulletin": the pad shown modally (nothing without forms).
void ShowBulletinEntry(const TBulletinDialogInput& input);

}  // namespace caldor
