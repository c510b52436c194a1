// The crossing schedule page, the schedule file and the schedule windows (see Crossingschedules.h).
#include "contests/vindle/Crossingschedules.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

#include "contestframework/FwText.h"
#include "contests/vindle/Crossingforms.h"
#include "contests/vindle/DefinitionFile.h"
#include "contests/vindle/MapCommands.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace vindle {

namespace {

// Cuts a saved route page down to its county line crossings, puts their times in UTC and writes
// them as a web page, as schedule lines, or both. CutRoutePage splits the page into head, crossing
// rows and tail, which TfmCreateSchedule holds from loading until Save. Save sends each row
// through TransformScheduleRow and then ConvertRowTimeToUtc, and ScheduleLineOfRow makes the text
// line from the result. The other windows preview a schedule file, colour a list of crossing
// statuses, and offer a copy of a restart file; their lists and counts are filled in by the code
// that opens them.
std::string Piece(const std::vector<std::string>& pieces, size_t number)
{
    return number >= 1 && number <= pieces.size() ? pieces[number - 1] : std::string();
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Strips spaces alone; tabs and other blanks stay. Text made up of nothing but spaces gives an
// empty string.
std::string LeftTrimmed(std::string text)
{
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The new heading of a head line: its first two ">" pieces keep the cell's opening tags.
std::string Heading(const std::string& line, const char* title)
{
    // "<TD><B>Time</B></TD>" has the pieces "<TD" and "<B" in front, so the result is "<TD><B>Time
    // (UTC)</B></TD>". The old caption and what follows it are dropped, and the closing tags are
    // written anew.
    const std::vector<std::string> p = cfw::SplitTokens(line, ">");
    return Piece(p, 1) + ">" + Piece(p, 2) + ">" + title + "</B></TD>";
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    // Each line, the last one included, ends in CR LF. The text is built whole first, so the file
    // is written in one call and an empty list gives an empty file.
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return WriteFileAtomic(path, text);
}

QTreeWidget* StatusList(QWidget* parent, const QStringList& captions)
{
    auto* list = new QTreeWidget(parent);
    // The rows have no children, so the space for expand arrows is not wanted.
    list->setRootIsDecorated(false);
    list->setHeaderLabels(captions);
    list->setAllColumnsShowFocus(true);
    return list;
}

// The yellow instruction text at the top of a schedule window.
QLabel* Instruction(QWidget* parent, const char* text, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    SetLook(label, bold ? "background-color: yellow; font-weight: bold;" : "background-color: yellow;");
    return label;
}

void PaintRow(QTreeWidgetItem* item, const QColor& colour)
{
    for (int c = 0; c < item->columnCount(); ++c) item->setBackground(c, QBrush(colour));
}

}  // namespace

// Goes through the page once with a single switch, tableStarted, which the first line beginning
// with "<TR><TD>" turns on for good. Lines before it go to the head, later ones that are not such
// rows go to the tail, and rows that are no crossing are dropped. Order is kept within each part,
// so head, rows and tail can be joined again as they are.
TRoutePageCut CutRoutePage(const std::vector<std::string>& lines)
{
    TRoutePageCut cut;
    bool tableStarted = false;
    for (const std::string& line : lines) {
        // The test looks at the very start of the line, so an indented row, or one whose first
        // cell has attributes, does not count as a table row.
        if (line.rfind("<TR><TD>", 0) == 0) {
            tableStarted = true;
            if (line.find("C/L:", 1) != std::string::npos) {
                const std::vector<std::string> p = cfw::SplitTokens(line, "=,");
                // Keeps the text before the first "=" or "," and the third piece, and drops the
                // second: "x=y,z" becomes "x=z". The cut also loses the row's end, so the closing
                // tags are put back by hand.
                cut.CrossingRows.push_back(Piece(p, 1) + "=" + Piece(p, 3) + "</SPAN></TD></TR>");
            }
        } else if (tableStarted) {
            if (!Contains(line, "Copyright") && !Contains(line, "<div class") && !Contains(line, "</div"))
                cut.TrailerLines.push_back(line);
        } else if (Contains(line, "<B>Instruction</B>")) {
            // Column headings are looked for before the table starts, so the same words further
            // down the page are not changed.
            cut.HeaderLines.push_back(Heading(line, "County Line"));
        } else if (Contains(line, "<B>Time</B>")) {
            cut.HeaderLines.push_back(Heading(line, "Time (UTC)"));
        } else {
            cut.HeaderLines.push_back(line);
        }
    }
    return cut;
}

// Piece 4 is dropped and the separators are written anew: "a:b;c;d: e" becomes "a:b;c;e". A row
// with too few pieces gives empty ones through Piece instead of failing.
std::string TransformScheduleRow(std::string_view row)
{
    const std::vector<std::string> p = cfw::SplitTokens(row, ";:");
    return Piece(p, 1) + ":" + Piece(p, 2) + ";" + Piece(p, 3) + ";" + LeftTrimmed(Piece(p, 5));
}

int ToUtcTime(int hhmm, std::string_view offsetText)
{
    // The order matters: entry i stands for i + 4 hours, so a new offset can't simply be added at
    // the end unless it continues the run.
    static const char* const kOffsets[] = {"-4", "-5", "-6", "-7", "-8"};
    for (int i = 0; i < 5; ++i)
        if (Contains(offsetText, kOffsets[i])) {
            // Adding whole hundreds moves the hours and leaves the minutes alone: 1230 with "-5"
            // becomes 1730. Text with none of these offsets, such as "0 (GMT)", leaves the time as
            // it is.
            hhmm += (i + 4) * 100;
            break;
        }
    // A time at or past midnight belongs to the next day: 7:00 PM at -5 is 0000, not 2400.
    if (hhmm >= 2400) hhmm -= 2400;
    // One subtraction is enough, as the latest time, 2359, plus 800 is 3159. The date is not
    // carried, so the caller sees just the time of day.
    return hhmm;
}

std::string ConvertRowTimeToUtc(std::string_view row, std::string_view offsetText)
{
    const size_t open = row.find("TD>");
    const size_t close = row.find("</TD");
    // A row without a plain first cell comes back unchanged. The last test also covers a first
    // "TD>" that belongs to a closing tag: it then lies two characters after the start of "</TD",
    // so close is less than open + 3.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open + 3) return std::string(row);
    const size_t start = open + 3;
    // "12:30 PM" is eight characters, the longest time expected. Anything after that in the cell
    // is neither read nor replaced.
    const std::string timeText(row.substr(start, std::min<size_t>(close - start, 8)));
    const std::vector<std::string> p = cfw::SplitTokens(timeText, ": ");
    const int hours = std::atoi(Piece(p, 1).c_str()), minutes = std::atoi(Piece(p, 2).c_str());
    int local;
    // Twelve is the special hour on both sides: "12:30 PM" gives 1230 and "12:10 AM" gives 10,
    // while "1:05 PM" gives 105 + 1200 = 1305. Anything other than PM is read as a morning time.
    if (SameText(Piece(p, 3), "PM")) local = hours == 12 ? 1200 + minutes : hours * 100 + minutes + 1200;
    else local = (hours == 12 ? 0 : hours * 100) + minutes;
    char digits[8];
    // Padding to four digits matters after midnight: 7:30 PM at -5 is 1930 + 500 - 2400 = 30,
    // written as "0030".
    std::snprintf(digits, sizeof digits, "%04d", ToUtcTime(local, offsetText));
    std::string result(row);
    // Replaces exactly the characters that were read, so the tags around the time stay in place
    // whether it had seven characters or eight.
    result.replace(start, timeText.size(), digits);
    return result;
}

std::string ScheduleLineOfRow(std::string_view convertedRow)
{
    // The piece numbers below count in the text as it stands after this further
    // TransformScheduleRow. Changing that method, or leaving out this call, moves them.
    const std::vector<std::string> p = cfw::SplitTokens(TransformScheduleRow(convertedRow), "><;");
    // The pieces are counted from 1, and the row's time, which comes first in it, goes last here.
    // A missing piece leaves its field empty but keeps the commas, so the field positions hold.
    return "CL_SKED=" + Piece(p, 11) + "," + Piece(p, 6) + "," + Piece(p, 3);
}

// The numbers follow the column order of the list in TfmDisplayAllSkedStatus, from ID as 0 to
// Ahead/Behind as 7. A column added or moved there must be moved here too.
int DefaultStatusColumnWidth(int column)
{
    switch (column) {
    case 0: return 30;
    case 1: case 2: case 5: return 100;
    case 3: return 80;
    case 4: case 7: return 90;
    case 6: return 130;
    default: return 0;
    }
}

// ---- Creating a schedule

TfmCreateSchedule::TfmCreateSchedule(QWidget* parent) : TForm(parent)
{
    setObjectName("fmCreateSchedule");
    setWindowTitle("Creating a County Line Crossing Schedule");
    lblInstruct = Instruction(this,
        "(1) Find the county line crossings with the QP Tools menu item \"Build Plan Using Google Map Data\".\n"
        "(2) Export them as a CSV file with Name, Latitude, Longitude for the route-map program.\n"
        "(3) Import that file into the route-map program and add the points as stops of the route.\n"
        "(4) Save the route as a web page (htm).\n"
        "(5) This dialog removes all driving directions except the county line crossings.\n"
        "(6) The schedule is written as a web page (6a), which can be converted to a printable document, "
        "and/or as a text file for import into Tovra (6b).",
        true);
    bnNotes = new QPushButton("Notes", this);
    cbOffset = new QComboBox(this);
    // ToUtcTime searches these texts for the offset, so the "-4" to "-8" in them is data as well
    // as caption. The first entry matches none of them and means no shift.
    for (const char* item : {"0 (GMT)", "-4 (EDT)", "-5  (EST or CDT)", "-6  (CST or MDT)", "-7 (MST or PDT)", "-8 (PST)"})
        cbOffset->addItem(item);
    cbOffset->setCurrentIndex(0);
    ebSourceHtm = new QLineEdit(this);
    bnBrowseHtm = new QPushButton("Browse", this);
    ebDestHtm = new QLineEdit(this);
    bnBrowseDestHtm = new QPushButton("Browse", this);
    ckbIncludeHtm = new QCheckBox("Include this file in the Save Process", this);
    ckbIncludeHtm->setChecked(true);
    ebDestText = new QLineEdit(this);
    bnBrowseDestText = new QPushButton("Browse", this);
    ckbIncludeText = new QCheckBox("Include this file in the Save Process", this);
    ckbIncludeText->setChecked(true);
    bnSave = new QPushButton("Save", this);
    bnCancel = new QPushButton("Cancel", this);

    auto* source = new QGroupBox("  Source HTM File from Step 4  ", this);
    auto* sg = new QGridLayout(source);
    sg->addWidget(new QLabel("Map Times in Original Step 4 HTM are Offset from GMT by", source), 0, 0);
    sg->addWidget(cbOffset, 0, 1);
    sg->addWidget(ebSourceHtm, 1, 0);
    sg->addWidget(bnBrowseHtm, 1, 1);
    auto* page = new QGroupBox("  Destination HTM File for Step 6a  ", this);
    auto* pg = new QGridLayout(page);
    pg->addWidget(ebDestHtm, 0, 0);
    pg->addWidget(bnBrowseDestHtm, 0, 1);
    pg->addWidget(ckbIncludeHtm, 1, 0);
    auto* text = new QGroupBox("  Destination Text File for Step 6b (Import into Tovra) ", this);
    auto* tg = new QGridLayout(text);
    tg->addWidget(ebDestText, 0, 0);
    tg->addWidget(bnBrowseDestText, 0, 1);
    tg->addWidget(ckbIncludeText, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bnNotes);
    buttons->addStretch();
    buttons->addWidget(bnSave);
    buttons->addWidget(bnCancel);
    // The controls have the form or a group box as parent, so Qt deletes them with it and the
    // pointers in the class are not to be deleted by hand.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstruct);
    layout->addWidget(source);
    layout->addWidget(page);
    layout->addWidget(text);
    layout->addLayout(buttons);
    resize(640, 520);

    // NotesDocument is read at the click, so it can be set after the form has been built.
    connect(bnNotes, &QPushButton::clicked, this, [this] { OpenDocument(NotesDocument); });
    connect(bnBrowseHtm, &QPushButton::clicked, this, [this] { bnBrowseHtmClick(); });
    // Shared by both destination fields. The connections below hold their own copy, because this
    // local is gone once the constructor returns. A cancelled choice leaves the field's text as it
    // was.
    auto browseSave = [this](QLineEdit* field) {
        TFileDialogRequest request;
        request.AskBeforeOverwrite = true;
        request.Kind = TFileDialogKind::Save;
        request.FileName = field->text().toStdString();
        std::string chosen;
        if (PromptForFile(this, request, chosen)) field->setText(QString::fromStdString(chosen));
    };
    connect(bnBrowseDestHtm, &QPushButton::clicked, this, [this, browseSave] { browseSave(ebDestHtm); });
    connect(bnBrowseDestText, &QPushButton::clicked, this, [this, browseSave] { browseSave(ebDestText); });
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

void TfmCreateSchedule::bnBrowseHtmClick()
{
    TFileDialogRequest request;
    request.AskBeforeOverwrite = true;
    request.Title = "Selecting HTM File Containing Crossing Info";
    request.Filter = "HTM files|*.htm;*.html|All files|*";
    std::string chosen;
    // Cancelling keeps both the name in the field and the page loaded before.
    if (!PromptForFile(this, request, chosen)) return;
    ebSourceHtm->setText(QString::fromStdString(chosen));
    LoadSourcePage(chosen);
}

// The three parts are replaced together once the file has been read, so a failed read leaves the
// earlier page in place. CrossingRows then holds rows as cut from the page, with local times,
// which is the form bnSaveClick starts from.
bool TfmCreateSchedule::LoadSourcePage(const std::string& path)
{
    std::vector<std::string> lines;
    if (!ReadFileLines(path, lines)) {
        ShowMessage("ERROR: Specified source htm file does not exist");
        return false;
    }
    TRoutePageCut cut = CutRoutePage(lines);
    HeaderLines = std::move(cut.HeaderLines);
    CrossingRows = std::move(cut.CrossingRows);
    TrailerLines = std::move(cut.TrailerLines);
    return true;
}

// Works from the parts held in memory and does not read the source file again. The web page is
// written before the text file, and a failure returns before CloseWithResult, so the form stays
// open for another path. If the text file fails, the web page has already been written. With both
// boxes cleared nothing is written and the form closes with mrOk.
void TfmCreateSchedule::bnSaveClick()
{
    const std::string offset = cbOffset->currentText().toStdString();
    std::vector<std::string> rows;
    // The order matters: TransformScheduleRow counts the ":" of the time as a separator, and the
    // conversion removes it. Converting first would shift the pieces by one.
    for (const std::string& row : CrossingRows) rows.push_back(ConvertRowTimeToUtc(TransformScheduleRow(row), offset));
    CrossingRows = rows;
    if (ckbIncludeHtm->isChecked()) {
        std::vector<std::string> page = HeaderLines;
        page.insert(page.end(), CrossingRows.begin(), CrossingRows.end());
        page.insert(page.end(), TrailerLines.begin(), TrailerLines.end());
        const std::string path = ebDestHtm->text().toStdString();
        if (!WriteTextLines(path, page)) {
            ShowMessage("Cannot create file \"" + path + "\"");
            return;
        }
    }
    if (ckbIncludeText->isChecked()) {
        std::vector<std::string> sked;
        for (const std::string& row : CrossingRows) sked.push_back(ScheduleLineOfRow(row));
        const std::string path = ebDestText->text().toStdString();
        if (!WriteTextLines(path, sked)) {
            ShowMessage("Cannot create file \"" + path + "\"");
            return;
        }
    }
    CloseWithResult(mrOk);
}

// ---- Importing a schedule

TfmImportSchedule::TfmImportSchedule(QWidget* parent) : TForm(parent)
{
    setObjectName("fmImportSchedule");
    setWindowTitle("Importing County Line Schedule");
    // With CustomizeWindowHint the title bar shows just what is listed, so it has no close button
    // and the user leaves through Apply or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* instruct = Instruction(this,
        "Use this form to specify a file containing the crossing line schedule. The file is assumed to have the format\n\n"
        "CL_SKED=<FromCounty-ToCounty>,<DistanceFromStart>,<UTC ExpectedTimeOfArrival>\n\n"
        "with a separate line for each county line crossing.",
        false);
    ebScheduleFile = new QLineEdit(this);
    bnBrowse = new QPushButton("Browse", this);
    moPreview = new QPlainTextEdit(this);
    moPreview->setReadOnly(true);
    bnApply = new QPushButton("Apply", this);
    bnCancel = new QPushButton("Cancel", this);
    auto* file = new QHBoxLayout;
    file->addWidget(ebScheduleFile);
    file->addWidget(bnBrowse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnApply);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruct);
    layout->addWidget(new QLabel("File containing the schedule", this));
    layout->addLayout(file);
    layout->addWidget(new QLabel("File Preview", this));
    layout->addWidget(moPreview);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(bnBrowse, &QPushButton::clicked, this, [this] {
        TFileDialogRequest request;
        request.AskBeforeOverwrite = true;
        request.Filter = "Text files|*.txt|All files|*";
        std::string chosen;
        if (PromptForFile(this, request, chosen)) ebScheduleFile->setText(QString::fromStdString(chosen));
    });
    // textChanged also fires on setText, so a name picked with Browse and one typed by hand both
    // refresh the preview. While typing, names that can't be read yet are passed over without a
    // message.
    connect(ebScheduleFile, &QLineEdit::textChanged, this, [this](const QString& name) {
        std::vector<std::string> lines;
        if (!ReadFileLines(name.toStdString(), lines)) return;  // the preview stays as it was
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        moPreview->setPlainText(QString::fromStdString(text));
    });
    connect(bnApply, &QPushButton::clicked, this, [this] {
        // The form does not take in the schedule itself. It leaves this flag and the file name for
        // its caller, and FormActivate clears the flag so that an earlier Apply does not count.
        Applied = true;
        CloseWithResult(mrOk);
    });
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

// ---- Status of every crossing

TfmDisplayAllSkedStatus::TfmDisplayAllSkedStatus(QWidget* parent) : TForm(parent)
{
    setObjectName("fmDisplayAllSkedStatus");
    setWindowTitle("Displaying All Available Schedule Status");
    lvAllSkedStatus = StatusList(this, {"ID", "From County", "To County", "Distance", "Distance Mismatch", "ETA (UTC)",
                                        "Deviation (hrs:mins)", "Ahead/Behind"});
    QFont bold = lvAllSkedStatus->font();
    bold.setBold(true);
    lvAllSkedStatus->setFont(bold);
    // Columns 3 to 7, Distance to Ahead/Behind, are set to the right. This covers the captions
    // alone; ColourRows does the same for the cells, as each item has its own alignment.
    for (int c = 3; c < 8; ++c) lvAllSkedStatus->headerItem()->setTextAlignment(c, Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvAllSkedStatus);
    resize(800, 360);
}

void TfmDisplayAllSkedStatus::ColourRows()
{
    for (int i = 0; i < lvAllSkedStatus->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvAllSkedStatus->topLevelItem(i);
        for (int c = 3; c < 8; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // With HighlightRow at -1, its starting value, no index matches and all rows are silver.
        PaintRow(item, i == HighlightRow ? QColor(Qt::yellow) : QColor(192, 192, 192));
    }
}

void TfmDisplayAllSkedStatus::FormActivate()
{
    // The rows are put in from outside after construction, so colours and alignment are set here,
    // when the form is activated, and not in the constructor.
    ColourRows();
    // HighlightRow is set separately from the list and may be -1 or past its end, so it is checked
    // before it is used as an index.
    if (HighlightRow >= 0 && HighlightRow < lvAllSkedStatus->topLevelItemCount())
        lvAllSkedStatus->scrollToItem(lvAllSkedStatus->topLevelItem(HighlightRow));
}

// ---- Saved statuses of a restart file

TfmWarnSkedStat::TfmWarnSkedStat(QWidget* parent) : TForm(parent)
{
    setObjectName("fmWarnSkedStat");
    setWindowTitle("Warning: Restart File Contains Schedule Status Information");
    lblInstruct = Instruction(this,
        "The current route schedule restart file contains some schedule status information (see below) that will "
        "be lost when a new schedule is imported. If you want to review this information at a later date you should "
        "save this file.",
        true);
    lblLastUpdate = new QLabel(this);
    lblTotal = new QLabel(this);
    lvCrossingRestartStatus = StatusList(
        this, {"ID", "From County", "To County", "Miles from Start", "Sked Deviation (hh:mm)", "Ahead/Behind"});
    // One width for each of the six captions above; the loop below counts to the same six.
    const int widths[] = {30, 100, 100, 100, 130, 100};
    for (int c = 0; c < 6; ++c) lvCrossingRestartStatus->setColumnWidth(c, widths[c]);
    bnSave = new QPushButton("Save", this);
    bnOverwrite = new QPushButton("Overwrite", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnSave);
    buttons->addWidget(bnOverwrite);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstruct);
    layout->addWidget(lblLastUpdate);
    layout->addWidget(lblTotal);
    layout->addWidget(new QLabel("Crossings Status Information", this));
    layout->addWidget(lvCrossingRestartStatus);
    layout->addLayout(buttons);
    resize(640, 400);
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
    connect(bnOverwrite, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });
}

void TfmWarnSkedStat::ColourRows()
{
    const QColor inactive = palette().color(QPalette::Inactive, QPalette::Highlight);
    for (int i = 0; i < lvCrossingRestartStatus->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvCrossingRestartStatus->topLevelItem(i);
        // Column 5 is Ahead/Behind. A crossing with "N/A" there has no status to lose and is
        // silver; the others get the palette's inactive selection colour and stand out.
        PaintRow(item, item->text(5).contains("N/A") ? QColor(192, 192, 192) : inactive);
    }
}

// RestartFilePath and the two counts must be set before the form is shown, since the labels are
// built from them here. In the format, "nn" is the minutes, because "mm" already means the month.
void TfmWarnSkedStat::FormActivate()
{
    lblLastUpdate->setText(QString::fromStdString("File was last updated: " +
                                                  FormatDateTime("yyyy-mm-dd hh:nn", cfw::FileDateTime(RestartFilePath))));
    lblTotal->setText(QString::fromStdString("File contains " + std::to_string(CrossingCount) + " crossings with " +
                                             std::to_string(StatusCount) +
                                             " of the crossings having a schedule status."));
    ColourRows();
}

// The copy is made line by line through WriteTextLines, so its lines end in CR LF. SaveFolder is
// just where the chooser opens; the user may pick another folder.
void TfmWarnSkedStat::bnSaveClick()
{
    TFileDialogRequest request;
    request.AskBeforeOverwrite = true;
    request.Kind = TFileDialogKind::Save;
    request.StartFolder = SaveFolder;
    std::string chosen;
    std::vector<std::string> lines;
    if (PromptForFile(this, request, chosen) && ReadFileLines(RestartFilePath, lines))
        WriteTextLines(chosen, lines);
    CloseWithResult(mrOk);
}

}  // namespace vindle
