// Crossing schedules: the route-map program's saved route page cut down to the county line crossings
// with their times in UTC, the "CL_SKED=" schedule file, and the four schedule windows (create,
// import, status of every crossing, the saved statuses of a restart file).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Form.h"

namespace vindle {

// ---- the plain logic of the schedule page

// The saved route page in three parts: head (with the two new column headings), crossing rows, tail.
struct TRoutePageCut {
    std::vector<std::string> HeaderLines, CrossingRows, TrailerLines;
};
TRoutePageCut CutRoutePage(const std::vector<std::string>& lines);
// Pieces 1, 2, 3 and 5 of the row split at ";" and ":".
std::string TransformScheduleRow(std::string_view row);
// hhmm local to UTC by the offset text ("-5  (EST or CDT)"); past midnight wraps to the next day.
int ToUtcTime(int hhmm, std::string_view offsetText);
// The row with the time of its first cell ("12:30 PM") replaced by four UTC digits.
std::string ConvertRowTimeToUtc(std::string_view row, std::string_view offsetText);
// "CL_SKED=<from-to>,<distance>,<time>" of a converted row.
std::string ScheduleLineOfRow(std::string_view convertedRow);

// ---- the windows

class TfmCreateSchedule : public TForm {
public:
    explicit TfmCreateSchedule(QWidget* parent = nullptr);

    QLabel* lblInstruct;
    QPushButton* bnNotes;
    QComboBox* cbOffset;
    QLineEdit* ebSourceHtm;
    QPushButton* bnBrowseHtm;
    QLineEdit* ebDestHtm;
    QPushButton* bnBrowseDestHtm;
    QCheckBox* ckbIncludeHtm;
    QLineEdit* ebDestText;
    QPushButton* bnBrowseDestText;
    QCheckBox* ckbIncludeText;
    QPushButton *bnSave, *bnCancel;

    std::string NotesDocument;
    std::vector<std::string> HeaderLines, CrossingRows, TrailerLines;

    void bnBrowseHtmClick();
    // Reads the source page named in its field (what Browse does once a file was chosen).
    bool LoadSourcePage(const std::string& path);
    void bnSaveClick();
};

class TfmImportSchedule : public TForm {
public:
    explicit TfmImportSchedule(QWidget* parent = nullptr);
    QLineEdit* ebScheduleFile;
    QPushButton* bnBrowse;
    QPlainTextEdit* moPreview;
    QPushButton *bnApply, *bnCancel;
    bool Applied = false;

protected:
    void FormActivate() override { Applied = false; }
};

class TfmDisplayAllSkedStatus : public TForm {
public:
    explicit TfmDisplayAllSkedStatus(QWidget* parent = nullptr);
    QTreeWidget* lvAllSkedStatus;
    int HighlightRow = -1;
    // Paints the rows: silver, the highlighted one yellow.
    void ColourRows();

protected:
    void FormActivate() override;
};

class TfmWarnSkedStat : public TForm {
public:
    explicit TfmWarnSkedStat(QWidget* parent = nullptr);
    QLabel* lblInstruct;
    QLabel *lblLastUpdate, *lblTotal;
    QTreeWidget* lvCrossingRestartStatus;
    QPushButton *bnSave, *bnOverwrite;
    std::string RestartFilePath, SaveFolder;
    int StatusCount = 0, CrossingCount = 0;
    void ColourRows();
    void bnSaveClick();

protected:
    void FormActivate() override;
};

// A schedule status column's default width (0 for a column the list does not have).
int DefaultStatusColumnWidth(int column);

}  // namespace vindle
