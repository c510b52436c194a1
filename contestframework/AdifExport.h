// The log as an ADIF file: one record per "QSO:" line of the log-view file, one field per ADIF tag of
// the contest, with the dialog in which the operator picks the file and the line breaks.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contestframework/AdifTags.h"
#include "platform/ui/Form.h"

namespace cfw {

// One field as written: its ADIF name and value. An empty name leaves the field out.
struct TAdifField {
    std::string Tag, Value;
};

// A module's own reading of a tag's word (a party's county or state, which decides the field's name
// too); none leaves the common conversions.
using TAdifValueHook = std::function<std::optional<TAdifField>(std::string_view tag, std::string_view value)>;

// A module's own reading of a record's words, one per tag (the log line's words after the first three),
// before they meet the tags: items that ADIF keeps in one field are joined there.
using TAdifWordsHook = std::function<void(std::vector<std::string>& words)>;

// The header: the program and its version, the ADIF version, "<eoh>" and an empty line.
std::string AdifHeader();
// Whether the text is a code of ADIF's primary subdivisions of the USA and Canada ("NY", "ON").
bool IsAdifStateCode(std::string_view text);
// The ADIF band ("20m") of a frequency word in kHz; empty off the amateur bands.
std::string AdifBandOfKhz(std::string_view khz);
// The field as ADIF wants it for the tag: dates without "-", kHz as MHz, ADIF modes ("PH" SSB, "RY"
// RTTY); the hook first.
TAdifField AdifFieldOf(std::string_view tag, std::string_view value, const TAdifValueHook& hook = nullptr);
std::string AdifFieldValue(std::string_view tag, std::string_view value, const TAdifValueHook& hook = nullptr);
// "<TAG:length>value" with the value bounded to the capacity and stripped of trailing blanks first, so
// that the length always counts the bytes written; nothing for a field the hook leaves out. A
// frequency is followed by its band, which the log does not hold.
std::string FormatAdifField(std::string_view tag, std::string_view value, const TAdifValueHook& hook = nullptr,
                            size_t capacity = 50);
// One record per "QSO:" line of the log (the first three words skipped, then one word per tag), each
// closed by "<eor>". Tags without a name take their word and write nothing. False when the file cannot
// be written.
bool WriteAdifFile(const std::string& logFile, const std::string& outFile, const std::vector<TADIFTag>& tags,
                   const TAdifValueHook& hook = nullptr, const TAdifWordsHook& words = nullptr);

class TfmAdifExport : public TForm {
public:
    explicit TfmAdifExport(const std::vector<TADIFTag>& tags, QWidget* parent = nullptr);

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

// The export of a log: the dialog over the tags, then the file. A file that cannot be written is
// reported ("Could not create the ADIF file <path>").
void ProcessAdifExport(const std::string& logFile, std::vector<TADIFTag> tags, const TAdifValueHook& hook = nullptr,
                       const TAdifWordsHook& words = nullptr);

}  // namespace cfw
