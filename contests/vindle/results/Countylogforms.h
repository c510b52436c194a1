// The dialogs of the county logs and the grid-chase upload set, and the viewer of a GPS log.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include <memory>
#include <string>
#include <vector>

#include "contestframework/AdifTags.h"
#include "platform/core/TStringList.h"
#include "platform/ui/FolderPicker.h"
#include "platform/ui/Form.h"

namespace vindle {

class TfmViewGPSLog : public TForm {
public:
    explicit TfmViewGPSLog(QWidget* parent = nullptr);
    QPlainTextEdit* moView;
};
// "Viewing <path>" over the file's lines; a file that can't be read is reported instead.
void ShowGpsLogFile(const std::string& path);

class TfmCountyLogs : public TForm {
public:
    explicit TfmCountyLogs(QWidget* parent = nullptr);

    QLineEdit* ebLog;
    QPushButton* bnBrowse;
    QComboBox *cbCounties, *cbNameFormat;
    std::vector<QRadioButton*> rgCtyLogFormat;
    QComboBox *cbCQZ, *cbITUZ, *cbDXCC;
    std::unique_ptr<TFolderPicker> SaveFolder;
    QPushButton *bnStart, *bnClose;
    QListWidget* lbCtyFiles;

    std::string ContestShortName, StateAbbreviation, CountyNameExpandFile;
    std::vector<cfw::TADIFTag> Tags;
    TStringList CountyList;   // abbreviation=full name
    TStringList UploadNames;  // full name=the upload tool's name
    bool UsCounties = false;
    int LogKind = 0;

    // The counties box from the log: "All" (or "ALL Counties") and its distinct sent counties.
    void FillCounties(const std::string& first);
    void bnBrowseClick();
    void rgCtyLogFormatClick();
    void bnStartClick();
    void lbCtyFilesDblClick();
    int FormatIndex() const;
    std::string Folder() const;
};

class TfmGridChaseLogs : public TForm {
public:
    explicit TfmGridChaseLogs(QWidget* parent = nullptr);

    QLineEdit *ebStnCall, *ebLog, *ebCreateSubDir;
    QComboBox *cbCQZ, *cbITUZ, *cbDXCC;
    QPushButton *bnNotes, *bnBrowse, *bnView, *bnCreateSubDir, *bnNewProcess, *bnClose;
    std::unique_ptr<TFolderPicker> SaveFolder;
    QStatusBar* StatusBar1;

    std::string GpsLogsFolder, NotesDocument;
    TStringList CountyList, UploadNames;
    int Dxcc = 291;

    void bnBrowseClick();
    void bnViewClick();
    void cbDXCCChange();
    void bnNotesClick();
    void bnCreateSubDirClick();
    void bnNewProcessClick();
    std::string Folder() const;
};

// The tools-menu commands.
void PrepareCountyLogs();
void PrepareGridChaseLogs();

}  // namespace vindle
