// The ADIF export (see AdifExport.h).
#include "contestframework/AdifExport.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstdio>

#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace cfw {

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


bool ReadLogLines(const std::string& path, std::vector<std::string>& lines)
{
    TStringList list;
    if (!list.LoadFromFile(path)) return false;
    lines.assign(list.begin(), list.end());
    return true;
}

}  // namespace

std::string AdifFieldValue(std::string_view tag, std::string_view value, const TAdifValueHook& hook)
{
    if (hook)
        if (auto own = hook(tag, value)) return *own;
    if (SameText(tag, "QSO_DATE")) {
        std::string date;
        for (char ch : value)
            if (ch != '-') date += ch;
        return date;
    }
    if (SameText(tag, "FREQ")) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", LeadingDigitsValue(Trim(value)) * 0.001);
        return text;
    }
    if (SameText(tag, "MODE")) {
        for (const auto& row : kModes)
            if (SameText(value, row.log)) return row.adif;
    }
    return std::string(value);
}

std::string FormatAdifField(std::string_view tag, std::string_view value, const TAdifValueHook& hook, size_t capacity)
{
    const std::string converted = TrimRight(Bounded(AdifFieldValue(tag, value, hook), static_cast<int>(capacity)));
    return "<" + std::string(tag) + ":" + std::to_string(converted.size()) + ">" + converted;
}

bool WriteAdifFile(const std::string& logFile, const std::string& outFile, const std::vector<TADIFTag>& tags,
                   const TAdifValueHook& hook)
{
    std::string text = kAdifHeader;
    std::vector<std::string> lines;
    ReadLogLines(logFile, lines);
    for (const auto& raw : lines) {
        const std::string line = Trim(Bounded(raw, 200));
        if (line.find("QSO:") == std::string::npos) continue;
        const auto tokens = SplitTokens(line, " ");
        bool ended = false;
        for (size_t k = 0; k < tags.size() && k + 3 < tokens.size(); ++k) {
            const TADIFTag& tag = tags[k];
            if (tag.Name().empty()) continue;
            text += FormatAdifField(tag.Name(), tokens[k + 3], hook);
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

TfmAdifExport::TfmAdifExport(const std::vector<TADIFTag>& tags, QWidget* parent) : TForm(parent)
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

void ProcessAdifExport(const std::string& logFile, std::vector<TADIFTag> tags, const TAdifValueHook& hook)
{
    if (!FormsAvailable()) return;
    TfmAdifExport form(tags);
    form.ShowModal();
    if (!form.ExportFlag) return;
    for (size_t i = 0; i < tags.size(); ++i)
        tags[i].SetNewLineAfter(form.clbTagList->item(static_cast<int>(i))->checkState() == Qt::Checked);
    const std::string out = Bounded(form.ebExportTo->text().toStdString(), 260);
    if (Trim(out).empty()) return;
    const std::string path = NormalizePath(out);
    if (!WriteAdifFile(logFile, path, tags, hook)) ShowFwMessage("Could not create the ADIF file " + path);
}

}  // namespace cfw
