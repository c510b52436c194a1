// The ADIF export (see AdifExport.h).
#include "contestframework/AdifExport.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/core/Version.h"
#include "strfcns/Strfcns.h"
#include "platform/ui/Messages.h"
#include "platform/ui/FileDialogs.h"

namespace cfw {

namespace {

// The ADIF version whose field definitions the export follows.
constexpr const char* kAdifVersion = "3.1.4";

// The log's mode words and the ADIF modes they stand for; others pass unchanged.
struct TModeRow {
    const char* log;
    const char* adif;
};
constexpr TModeRow kModes[] = {{"PH", "SSB"}, {"RY", "RTTY"}};

// Strips blanks only; a tab at the end stays. FormatAdifField runs it before it counts the length.
std::string TrimRight(std::string text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}


// Replaces lines only when the file loads. On failure they stay as they were, so a caller that
// passes an empty vector sees an empty log.
bool ReadLogLines(const std::string& path, std::vector<std::string>& lines)
{
    TStringList list;
    if (!list.LoadFromFile(path)) return false;
    lines.assign(list.begin(), list.end());
    return true;
}

// ADIF's primary administrative subdivisions of the USA (with DC) and of Canada.
constexpr const char* kStateCodes[] = {
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN", "KS", "KY",
    "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH",
    "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY",
    "AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"};

// The length is taken from the value itself, so the two cannot disagree: ADIF_VER with "3.1.4"
// gives "<ADIF_VER:5>3.1.4" and a line break.
std::string HeaderField(const std::string& tag, const std::string& value)
{
    return "<" + tag + ":" + std::to_string(value.size()) + ">" + value + "\n";
}

}  // namespace

std::string AdifHeader()
{
    // The free text has to come first: an ADIF reader takes a file that begins with "<" as one
    // without a header and would read these fields as part of the first record.
    return std::string("Prepared using ") + kTovraProgramName + " version " + kTovraVersion + "\n" +
           HeaderField("ADIF_VER", kAdifVersion) + HeaderField("PROGRAMID", kTovraProgramName) +
           HeaderField("PROGRAMVERSION", kTovraVersion) + "<eoh>\n\n";
}

bool IsAdifStateCode(std::string_view text)
{
    // Blanks around the code and its case do not matter, so " ny " counts as "NY".
    const std::string code = Trim(text);
    return std::any_of(std::begin(kStateCodes), std::end(kStateCodes),
                       [&](const char* state) { return SameText(code, state); });
}

std::string AdifBandOfKhz(std::string_view khz)
{
    const std::string digits = Trim(khz);
    // Digits alone, seven at the most, keep std::stoll from throwing on a word it cannot read or
    // hold. A word with a decimal point, such as "14025.5", therefore has no band.
    if (digits.empty() || digits.size() > 7 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    // The band lookup takes Hz: "14025" becomes 14025000, which lies in the 20 metre band and
    // gives "20m". A result of zero or less means no band.
    const int band = strfcns::BandOfFrequency(std::stoll(digits) * 1000);
    return band > 0 ? std::to_string(band) + "m" : std::string();
}

TAdifField AdifFieldOf(std::string_view tag, std::string_view value, const TAdifValueHook& hook)
{
    // An answer from the hook is final, name and value alike. Without one the tag keeps its name,
    // and AdifFieldValue is called without the hook so that it is not asked twice.
    if (hook)
        if (auto own = hook(tag, value)) return *own;
    return {std::string(tag), AdifFieldValue(tag, value)};
}

std::string AdifFieldValue(std::string_view tag, std::string_view value, const TAdifValueHook& hook)
{
    // Only the value of the hook's answer is passed on here. A caller that must also respect a
    // changed or emptied name has to use AdifFieldOf.
    if (hook)
        if (auto own = hook(tag, value)) return own->Value;
    if (SameText(tag, "QSO_DATE")) {
        std::string date;
        // ADIF dates are eight digits in a row, so YYYY-MM-DD becomes YYYYMMDD.
        for (char ch : value)
            if (ch != '-') date += ch;
        return date;
    }
    if (SameText(tag, "FREQ")) {
        char text[32];
        // Three decimals keep every whole kHz: "7040" times 0.001 is written as "7.040".
        std::snprintf(text, sizeof text, "%.3f", LeadingDigitsValue(Trim(value)) * 0.001);
        return text;
    }
    if (SameText(tag, "MODE")) {
        // A mode without a row, such as "CW", falls through to the last return and stays as the
        // log has it.
        for (const auto& row : kModes)
            if (SameText(value, row.log)) return row.adif;
    }
    return std::string(value);
}

std::string FormatAdifField(std::string_view tag, std::string_view value, const TAdifValueHook& hook, size_t capacity)
{
    const TAdifField field = AdifFieldOf(tag, value, hook);
    if (field.Tag.empty()) return {};
    // Cutting comes before stripping, because the cut itself can leave a blank at the end. The
    // length is counted after both steps; counted earlier, it would make a reader run into the
    // next field.
    const std::string converted = TrimRight(Bounded(field.Value, static_cast<int>(capacity)));
    std::string text = "<" + field.Tag + ":" + std::to_string(converted.size()) + ">" + converted;
    // The band is worked out from the log's own kHz word, not from the converted value, whose
    // decimal point AdifBandOfKhz would refuse. "14025" thus gives "<FREQ:6>14.025<BAND:3>20m".
    if (SameText(field.Tag, "FREQ"))
        if (const std::string band = AdifBandOfKhz(value); !band.empty())
            text += "<BAND:" + std::to_string(band.size()) + ">" + band;
    return text;
}

bool WriteAdifFile(const std::string& logFile, const std::string& outFile, const std::vector<TADIFTag>& tags,
                   const TAdifValueHook& hook, const TAdifWordsHook& words)
{
    // The whole file is built in memory and handed over in one write at the end.
    std::string text = AdifHeader();
    std::vector<std::string> lines;
    ReadLogLines(logFile, lines);
    for (const auto& raw : lines) {
        const std::string line = Trim(Bounded(raw, 200));
        if (line.find("QSO:") == std::string::npos) continue;
        const auto tokens = SplitTokens(line, " ");
        // With three words or fewer both iterators are the end, which gives an empty record
        // instead of stepping past the tokens. A line of twelve words leaves nine.
        std::vector<std::string> record(tokens.size() > 3 ? tokens.begin() + 3 : tokens.end(), tokens.end());
        // The hook may join or drop words, so it has to run before the loop, which pairs word k
        // with tag k and checks the record's size afresh.
        if (words) words(record);
        bool ended = false;
        for (size_t k = 0; k < tags.size() && k < record.size(); ++k) {
            const TADIFTag& tag = tags[k];
            // The word at this position is used up all the same, which keeps later words on their
            // tags. The tag's line break and end mark are passed over with it.
            if (tag.Name().empty()) continue;
            text += FormatAdifField(tag.Name(), record[k], hook);
            if (tag.NewLineAfter()) text += "\n";
            // Words beyond the tag that ends the record are left out.
            if (tag.EndsRecord()) {
                text += "<eor>\n\n";
                ended = true;
                break;
            }
        }
        // A line with fewer words than tags still ends its record.
        if (!ended) text += "<eor>\n\n";
    }
    return WriteFileAtomic(outFile, text);
}

TfmAdifExport::TfmAdifExport(const std::vector<TADIFTag>& tags, QWidget* parent) : TForm(parent)
{
    setObjectName("fmAdifExport");
    setWindowTitle("Exporting Log as ADIF File");
    clbTagList = new QListWidget(this);
    // The items stand in the order of the tags, and ProcessAdifExport reads them back by index.
    // Sorting or filtering the list would put line breaks after the wrong fields.
    for (const auto& tag : tags) {
        auto* item = new QListWidgetItem(QString::fromStdString(tag.Name()), clbTagList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so the unchecked state is
        // set too.
        item->setCheckState(Qt::Unchecked);
    }
    Label2 = new QLabel("Check those items after which a new line is to be inserted", this);
    bnCheckAll = new QPushButton("Check All", this);
    bnUnCheckAll = new QPushButton("Uncheck All", this);
    ebExportTo = new QLineEdit(this);
    Label1 = new QLabel("Export to", this);
    bnBrowse = new QPushButton("Browse", this);
    bnExport = new QPushButton("Export", this);
    bnCancel = new QPushButton("Cancel", this);
    connect(bnCheckAll, &QPushButton::clicked, this, [this] { bnCheckAllClick(); });
    connect(bnUnCheckAll, &QPushButton::clicked, this, [this] { bnUnCheckAllClick(); });
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnExport, &QPushButton::clicked, this, [this] { bnExportClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });

    auto* checks = new QHBoxLayout;
    checks->addWidget(bnCheckAll);
    checks->addWidget(bnUnCheckAll);
    auto* file = new QHBoxLayout;
    file->addWidget(Label1);
    file->addWidget(ebExportTo, 1);
    file->addWidget(bnBrowse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnExport);
    buttons->addWidget(bnCancel);
    // Given the form as parent, this layout becomes the form's own and takes over the nested ones,
    // so none of them needs deleting.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(clbTagList);
    layout->addLayout(checks);
    layout->addLayout(file);
    layout->addLayout(buttons);
}

void TfmAdifExport::bnCheckAllClick()
{
    for (int i = 0; i < clbTagList->count(); ++i) clbTagList->item(i)->setCheckState(Qt::Checked);
}

void TfmAdifExport::bnUnCheckAllClick()
{
    for (int i = 0; i < clbTagList->count(); ++i) clbTagList->item(i)->setCheckState(Qt::Unchecked);
}

void TfmAdifExport::bnBrowseClick()
{
    // Starts where the export goes now, offering its name; with none, in the installation's folder.
    const std::string current = ebExportTo->text().toStdString();
    TFileDialogRequest request{.Kind = TFileDialogKind::Save, .Title = "Export to", .StartFolder = ExtractFilePath(current),
                               .FileName = ExtractFileName(current), .AskBeforeOverwrite = true};
    std::string path;
    // A cancelled dialog or an empty path leaves the field as it was.
    if (PromptForFile(this, request, path) && !path.empty()) ebExportTo->setText(QString::fromStdString(path));
}

void TfmAdifExport::bnExportClick()
{
    // This flag is what ProcessAdifExport looks at after the dialog. FormActivate clears it and
    // Cancel only closes, so closing the form in another way writes no file.
    ExportFlag = true;
    SetModalResult(mrOk);
    close();
}

void TfmAdifExport::bnCancelClick() { close(); }

// The tags come by value: the line breaks chosen here hold for this export and do not reach the
// caller's list.
void ProcessAdifExport(const std::string& logFile, std::vector<TADIFTag> tags, const TAdifValueHook& hook,
                       const TAdifWordsHook& words)
{
    if (!FormsAvailable()) return;
    TfmAdifExport form(tags);
    form.ShowModal();
    if (!form.ExportFlag) return;
    // Each tag's setting is replaced by its check box, whatever it was before.
    for (size_t i = 0; i < tags.size(); ++i)
        tags[i].SetNewLineAfter(form.clbTagList->item(static_cast<int>(i))->checkState() == Qt::Checked);
    const std::string out = Bounded(form.ebExportTo->text().toStdString(), 260);
    // A blank file name ends the export without a message.
    if (Trim(out).empty()) return;
    const std::string path = NormalizePath(out);
    if (!WriteAdifFile(logFile, path, tags, hook, words)) ShowFwMessage("Could not create the ADIF file " + path);
}

}  // namespace cfw
