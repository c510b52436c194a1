// The ADIF export (see AdifExport.h).
#include "contests/vindle/AdifExport.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstdio>

#include "contestframework/FwText.h"
#include "contestframework/MultMaps.h"
#include "contests/vindle/DefinitionFile.h"
#include "contests/vindle/ExportSupport.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

constexpr const char* kAdifHeader = "Prepared using Tovra de Dervo version 1.7.3<eoh>\n\n";

// The log's mode words and the ADIF modes they stand for; others pass unchanged.
struct TModeRow {
    const char* log;
    const char* adif;
};
constexpr TModeRow kModes[] = {{"PH", "SSB"}, {"RY", "RTTY"}};

std::string TrimRight(std::string text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string CountyValue(std::string_view value, const TAdifCounties& c)
{
    const std::string v = Trim(value);
    const int i = c.AbbrevToFull ? cfw::MapIndexOfName(*c.AbbrevToFull, v) : -1;
    if (i < 0) return v;
    std::string full = cfw::ValuePart((*c.AbbrevToFull)[i]);
    auto expand = [&c](const std::string& name) { return cfw::LookupValueInFile(c.ExpandFile, name, 50); };
    if (v.size() <= 4) return c.State + "," + expand(full);
    if (c.MultiState && SameText(v, "AZLAPAZ")) return "AZ,LAPAZ";
    const std::string state = c.MultiState ? v.substr(0, 2) : v.substr(v.size() - 2);
    if (full.size() >= 2 && SameText(full.substr(full.size() - 2), state)) full.resize(full.size() - 2);
    return state + "," + expand(full);
}

}  // namespace

std::string AdifFieldValue(std::string_view tag, std::string_view value, const TAdifCounties& counties)
{
    if (SameText(tag, "QSO_DATE")) {
        std::string date;
        for (char ch : value)
            if (ch != '-') date += ch;
        return date;
    }
    if (SameText(tag, "FREQ")) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", cfw::LeadingDigitsValue(Trim(value)) * 0.001);
        return text;
    }
    if (SameText(tag, "MODE")) {
        for (const auto& row : kModes)
            if (SameText(value, row.log)) return row.adif;
        return std::string(value);
    }
    if (SameText(tag, "CNTY")) return CountyValue(value, counties);
    return std::string(value);
}

std::string FormatAdifField(std::string_view tag, std::string_view value, const TAdifCounties& counties,
                            size_t capacity)
{
    const std::string converted = TrimRight(cfw::Bounded(AdifFieldValue(tag, value, counties), capacity));
    return "<" + std::string(tag) + ":" + std::to_string(converted.size()) + ">" + converted;
}

bool WriteAdifFile(const std::string& logFile, const std::string& outFile, const std::vector<cfw::TADIFTag>& tags,
                   const TAdifCounties& counties)
{
    std::string text = kAdifHeader;
    std::vector<std::string> lines;
    ReadFileLines(logFile, lines);
    for (const auto& raw : lines) {
        const std::string line = Trim(cfw::Bounded(raw, 200));
        if (line.find("QSO:") == std::string::npos) continue;
        const auto tokens = cfw::SplitTokens(line, " ");
        bool ended = false;
        for (size_t k = 0; k < tags.size() && k + 3 < tokens.size(); ++k) {
            const cfw::TADIFTag& tag = tags[k];
            if (tag.Name().empty()) continue;
            text += FormatAdifField(tag.Name(), tokens[k + 3], counties);
            if (tag.NewLineAfter()) text += "\n";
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

TfmAdifExport::TfmAdifExport(const std::vector<cfw::TADIFTag>& tags, QWidget* parent) : TForm(parent)
{
    setWindowTitle("Exporting Log as ADIF File");
    clbTagList = new QListWidget(this);
    for (const auto& tag : tags) {
        auto* item = new QListWidgetItem(QString::fromStdString(tag.Name()), clbTagList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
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
    const QString path = QFileDialog::getSaveFileName(this, "Export to", ebExportTo->text());
    if (!path.isEmpty()) ebExportTo->setText(path);
}

void TfmAdifExport::bnExportClick()
{
    ExportFlag = true;
    SetModalResult(mrOk);
    close();
}

void TfmAdifExport::bnCancelClick() { close(); }

void ProcessAdifExport()
{
    const TVindleState& s = State();
    if (!FormsAvailable()) return;
    std::vector<cfw::TADIFTag> tags = s.AdifTags.AdifTagList();
    TfmAdifExport form(tags);
    form.ShowModal();
    if (!form.ExportFlag) return;
    for (size_t i = 0; i < tags.size(); ++i)
        tags[i].SetNewLineAfter(form.clbTagList->item(static_cast<int>(i))->checkState() == Qt::Checked);
    const std::string out = cfw::Bounded(form.ebExportTo->text().toStdString(), kPathLength);
    if (Trim(out).empty()) return;

    TAdifCounties counties;
    counties.AbbrevToFull = &s.Mults.SortedCountyAbbrevToFullMap;
    counties.State = s.Mults.StateAbbreviation();
    counties.MultiState = SameText(s.ContestShortName, "7QP-QSO-PARTY") || SameText(s.ContestShortName, "USCounties-QSO-PARTY");
    counties.ExpandFile = s.Def.CtyNameExpandFile;
    WriteAdifFile(s.LogFile, NormalizePath(out), tags, counties);
}

}  // namespace vindle

using namespace vindle;

void DLLSUPPORTSADIF(uint8_t* yes) { PutFlag(yes, true); }

void PROCESSADIFEXPORT(void) { ProcessAdifExport(); }
