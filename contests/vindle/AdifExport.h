// The log as an ADIF file: one record per "QSO:" line of the log-view file, one field per ADIF tag of
// the contest, with the dialog in which the user picks the file and the line breaks.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <string>
#include <string_view>
#include <vector>

#include "contestframework/AdifTags.h"
#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

namespace vindle {

// What the county field needs besides its value.
struct TAdifCounties {
    const TStringList* AbbrevToFull = nullptr;  // sorted "abbreviation=full name" lines
    std::string State;                          // the party's state abbreviation
    bool MultiState = false;
    std::string ExpandFile;  // KEY=VALUE lines: full name -> the spelling wanted
};

// The value as ADIF wants it for the tag: dates without "-", kHz as MHz, ADIF modes, county names.
std::string AdifFieldValue(std::string_view tag, std::string_view value, const TAdifCounties& counties);
// "<TAG:length>value" with the value bounded to the capacity and stripped of trailing blanks first, so
// that the length always counts the bytes written.
std::string FormatAdifField(std::string_view tag, std::string_view value, const TAdifCounties& counties,
                            size_t capacity = 50);
// One record per "QSO:" line of the log (the first three words skipped, then one word per tag). Tags
// without a name take their word and write nothing. Answers false when the file cannot be written.
bool WriteAdifFile(const std::string& logFile, const std::string& outFile, const std::vector<cfw::TADIFTag>& tags,
                   const TAdifCounties& counties);

class TfmAdifExport : public TForm {
public:
    explicit TfmAdifExport(const std::vector<cfw::TADIFTag>& tags, QWidget* parent = nullptr);

    QListWidget* clbTagList;
    QLabel* Label2;
    QPushButton* bnCheckAll;
    QPushButton* bnUnCheckAll;
    QLineEdit* ebExportTo;
    QLabel* Label1;
    QPushButton* bnBrowse;
    QPushButton* bnExport;
    QPushButton* bnCancel;

    bool ExportFlag = false;

    void bnCheckAllClick();
    void bnUnCheckAllClick();
    void bnBrowseClick();
    void bnExportClick();
    void bnCancelClick();

protected:
    void FormActivate() override { ExportFlag = false; }
};

// The export of the open contest: the dialog, then the file.
void ProcessAdifExport();

}  // namespace vindle
