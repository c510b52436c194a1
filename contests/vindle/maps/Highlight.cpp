// The county highlight KML and its dialog (see Highlight.h).
#include "contests/vindle/maps/Highlight.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <fstream>

#include "contestframework/FwText.h"
#include "contestframework/KmlPieces.h"
#include "contestframework/MultHelpers.h"
#include "contestframework/WebText.h"
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/maps/Logonmap.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "contests/vindle/maps/Mapforms.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {

// Emits a complete KML document: header, the two shared styles, a placemark call for each county
// in list order, then the closing elements. Every county goes through, not just the chosen ones;
// the Highlighted flag merely selects which style it refers to. Nothing is returned, so success is
// judged by whoever owns the stream.
void WriteHighlightKml(std::ostream& out, std::string_view documentName, const std::vector<THighlightCounty>& counties,
                       const TOverlayStyle& highlight, const TOverlayStyle& background, cfw::TCountyMapSource& outlines)
{
    out << cfw::TAddHeader(documentName, false, false);
    out << highlight << background;
    // The placemark is built anew on each pass, so no name or style carries over from one county
    // to the next. Names go through XmlText because a raw ampersand or angle bracket would break
    // the XML.
    for (const THighlightCounty& county : counties) {
        cfw::TCountyPlacemark placemark;
        placemark.CountyName = cfw::XmlText(county.Name);
        placemark.PlacemarkName = "<name>" + cfw::XmlText(county.Name) + "</name>";
        // The reference is taken from the style objects themselves, so it matches the styles
        // written above. With the dialog's names, a highlighted county gets "#KMLColorHi" and
        // another "#KMLColorBg".
        placemark.StyleUrl = "#" + (county.Highlighted ? highlight.Name() : background.Name());
        // A county without a readable polygon file is left out; the others are still written.
        outlines.WriteCountyPlacemarks(out, county.Abbreviation, placemark);
    }
    cfw::KmlDocumentEnd(out);
}

// Compares every line with every county name and returns one flag per name, in the order of
// countyNames. With names Adams and Brown and lines " Brown " and "Clark", the result is false,
// true: blanks around a line are trimmed and unknown names have no effect. Repeated lines do no
// harm, and since the search does not stop at a match, a name listed twice is ticked in both
// places.
std::vector<bool> TicksFromNames(const std::vector<std::string>& countyNames, const std::vector<std::string>& lines)
{
    std::vector<bool> ticks(countyNames.size(), false);
    for (const std::string& line : lines)
        for (size_t i = 0; i < countyNames.size(); ++i)
            if (SameText(countyNames[i], Trim(line))) ticks[i] = true;
    return ticks;
}

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }

void Paint(QLabel* swatch, uint32_t colour) { PaintSwatch(swatch, colour); }

// Builds the slider used for both colours. The upper limit of 150 matters beyond the display:
// bnPrepareKMLClick narrows the value to eight bits, so a range going past 255 would wrap.
QSlider* Transparency(QWidget* owner, const char* name)
{
    auto* bar = NewNamed<QSlider>(owner, name);
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(10, 150);
    bar->setValue(10);
    bar->setToolTip("Higher values give more vivid colors but may obscure the underlying map.");
    bar->setMinimumWidth(160);
    return bar;
}

QLabel* Swatch(QWidget* owner, const char* name)
{
    auto* swatch = NewNamed<QLabel>(owner, name);
    swatch->setFixedSize(40, 20);
    Paint(swatch, 0xFFFFFF);
    return swatch;
}

// Asks for a target file and reports whether one was chosen; callers use path only when the result
// is true. Overwriting is confirmed in the dialog, so bnSaveToClick writes without asking again.
bool ChooseSaveFile(QWidget* owner, const std::string& title, std::string& path)
{
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = title;
    request.AskBeforeOverwrite = true;
    return PromptForFile(owner, request, path);
}
}  // namespace

// Builds the widgets, arranges them and connects the signals last, so setting initial values
// cannot run a handler. The county list stays empty here; AddCountyLine fills it afterwards. The
// widgets are owned by their Qt parents, so the raw pointers need no delete.
TfmHighlightCounties::TfmHighlightCounties(QWidget* parent) : TForm(parent)
{
    setObjectName("fmHighlightCounties");
    setWindowTitle("Preparing County Highlight KML");
    Memo1 = NewNamed<QPlainTextEdit>(this, "Memo1");
    Memo1->setPlainText("Use this form to specify the counties to be highlighted in a specific color on a county outline "
                        "map for the current state.");
    Memo1->setReadOnly(true);
    FillBackground(Memo1, Qt::yellow);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFixedHeight(48);

    GroupBox1 = NewNamed<QGroupBox>(this, "GroupBox1", "  Select Counties from the List or Use those from the File  ");
    ebSourceFile = NewNamed<QLineEdit>(GroupBox1, "ebSourceFile");
    bnBrowse = NewNamed<QPushButton>(GroupBox1, "bnBrowse", "Browse");
    cklbCounties = NewNamed<QListWidget>(GroupBox1, "cklbCounties");
    cklbChosen = NewNamed<QListWidget>(GroupBox1, "cklbChosen");
    bbCounties = NewNamed<QPushButton>(GroupBox1, "bbCounties");
    bbCounties->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    bnSaveTo = NewNamed<QPushButton>(GroupBox1, "bnSaveTo", "Save to File");
    // The nested layouts start without a parent; addLayout on the enclosing layout hands over
    // their ownership.
    auto* source = new QHBoxLayout;
    source->addWidget(new QLabel("Source File of Counties", GroupBox1));
    source->addWidget(ebSourceFile, 1);
    source->addWidget(bnBrowse);
    auto* all = new QVBoxLayout;
    all->addWidget(new QLabel("All Counties", GroupBox1));
    all->addWidget(cklbCounties, 1);
    auto* chosen = new QVBoxLayout;
    chosen->addWidget(new QLabel("Counties to Highlight", GroupBox1));
    chosen->addWidget(cklbChosen, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(all, 1);
    lists->addWidget(bbCounties);
    lists->addLayout(chosen, 1);
    lists->addWidget(bnSaveTo, 0, Qt::AlignBottom);
    auto* g1 = new QVBoxLayout(GroupBox1);
    g1->addLayout(source);
    g1->addLayout(lists, 1);

    GroupBox2 = NewNamed<QGroupBox>(this, "GroupBox2", "  Choose a Highlight Color and Transparency  ");
    shHiColor = Swatch(GroupBox2, "shHiColor");
    bnChoose = NewNamed<QPushButton>(GroupBox2, "bnChoose", "Choose");
    tbTransparency = Transparency(GroupBox2, "tbTransparency");
    ebTransparency = NewNamed<QLineEdit>(GroupBox2, "ebTransparency");
    ebTransparency->setReadOnly(true);
    ebTransparency->setFixedWidth(48);
    auto* g2 = new QHBoxLayout(GroupBox2);
    g2->addWidget(shHiColor);
    g2->addWidget(bnChoose);
    g2->addWidget(new QLabel("Transparent", GroupBox2));
    g2->addWidget(tbTransparency, 1);
    g2->addWidget(new QLabel("Opaque", GroupBox2));
    g2->addWidget(ebTransparency);

    GroupBox3 = NewNamed<QGroupBox>(this, "GroupBox3", "  Specify where to save the KML file  ");
    ebDestination = NewNamed<QLineEdit>(GroupBox3, "ebDestination");
    bnBrowseDest = NewNamed<QPushButton>(GroupBox3, "bnBrowseDest", "Browse");
    auto* g3 = new QHBoxLayout(GroupBox3);
    g3->addWidget(ebDestination, 1);
    g3->addWidget(bnBrowseDest);

    GroupBox4 = NewNamed<QGroupBox>(this, "GroupBox4", "  Choose a Background Color and Transparency  ");
    shBgColor = Swatch(GroupBox4, "shBgColor");
    bnBgChoose = NewNamed<QPushButton>(GroupBox4, "bnBgChoose", "Choose");
    tbBgTransparency = Transparency(GroupBox4, "tbBgTransparency");
    ebBgTransparency = NewNamed<QLineEdit>(GroupBox4, "ebBgTransparency");
    ebBgTransparency->setReadOnly(true);
    ebBgTransparency->setFixedWidth(48);
    auto* g4 = new QHBoxLayout(GroupBox4);
    g4->addWidget(shBgColor);
    g4->addWidget(bnBgChoose);
    g4->addWidget(new QLabel("Transparent", GroupBox4));
    g4->addWidget(tbBgTransparency, 1);
    g4->addWidget(new QLabel("Opaque", GroupBox4));
    g4->addWidget(ebBgTransparency);

    bnPrepareKML = NewNamed<QPushButton>(this, "bnPrepareKML", "Prepare KML");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnPrepareKML);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addWidget(GroupBox1, 1);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox4);
    layout->addWidget(GroupBox3);
    layout->addLayout(buttons);
    resize(640, 620);

    // Each lambda drops the checked argument that clicked carries, since the handlers take none.
    // Passing this as context ends the connection along with the form.
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bbCounties, &QPushButton::clicked, this, [this] { bbCountiesClick(); });
    connect(bnSaveTo, &QPushButton::clicked, this, [this] { bnSaveToClick(); });
    connect(bnChoose, &QPushButton::clicked, this, [this] { bnChooseClick(); });
    connect(bnBgChoose, &QPushButton::clicked, this, [this] { bnBgChooseClick(); });
    connect(tbTransparency, &QSlider::valueChanged, this, [this] { tbTransparencyChange(); });
    connect(tbBgTransparency, &QSlider::valueChanged, this, [this] { tbBgTransparencyChange(); });
    connect(bnBrowseDest, &QPushButton::clicked, this, [this] { bnBrowseDestClick(); });
    connect(bnPrepareKML, &QPushButton::clicked, this, [this] { bnPrepareKMLClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

// Splits a "name=abbreviation" line at its first equals sign and appends one entry to each of the
// three vectors and one row to the list. Row i and entry i must describe the same county, because
// LoadSourceFile and bnPrepareKMLClick index by row; sorting the list or removing a row alone
// would break that.
void TfmHighlightCounties::AddCountyLine(const std::string& line)
{
    const size_t equals = line.find('=');
    // Without an equals sign, find gives npos and substr takes the whole line as the name, leaving
    // the abbreviation empty.
    const std::string name = Trim(line.substr(0, equals));
    CountyLines.push_back(line);
    CountyNames.push_back(name);
    // Only the first equals sign separates: "A=B=C" gives name A and abbreviation "B=C".
    CountyAbbreviations.push_back(equals == std::string::npos ? std::string() : Trim(line.substr(equals + 1)));
    // Passing the list as parent appends the row and makes the list its owner.
    auto* item = new QListWidgetItem(Q(name), cklbCounties);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

// Replaces the current ticks rather than adding to them: a county not named in the file is
// unticked, and if no lines are read all ticks are cleared. The counties must have been added
// first, because the lines are matched against CountyNames.
void TfmHighlightCounties::LoadSourceFile(const std::string& path)
{
    ebSourceFile->setText(Q(path));
    std::vector<std::string> lines;
    cfw::multhelp::ReadLines(path, lines);
    const std::vector<bool> ticks = TicksFromNames(CountyNames, lines);
    for (int i = 0; i < cklbCounties->count(); ++i)
        cklbCounties->item(i)->setCheckState(ticks[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    // Rebuilds the right-hand list so that it agrees with the new ticks.
    bbCountiesClick();
}

void TfmHighlightCounties::bnBrowseClick()
{
    TFileDialogRequest request;
    request.Title = "Source File of Counties";
    request.Filter = "Text files (*.txt)|*.txt|All files|*";
    std::string path;
    // Cancelling leaves the source field and the ticks as they were.
    if (PromptForFile(this, request, path)) LoadSourceFile(path);
}

// Rebuilds the chosen list from the ticks of the full list. Clearing first prevents duplicates
// when the button is pressed again, but also discards any row unticked on the right. The new rows
// are copies of the text with no link back to the full list.
void TfmHighlightCounties::bbCountiesClick()
{
    cklbChosen->clear();
    for (int i = 0; i < cklbCounties->count(); ++i) {
        if (cklbCounties->item(i)->checkState() != Qt::Checked) continue;
        auto* item = new QListWidgetItem(cklbCounties->item(i)->text(), cklbChosen);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

// Saves the names still ticked in the chosen list, one per line and without abbreviations, which
// is the form LoadSourceFile reads back. With nothing ticked, the text written is empty.
void TfmHighlightCounties::bnSaveToClick()
{
    std::string path;
    if (!ChooseSaveFile(this, "Save to File", path)) return;
    std::string text;
    for (int i = 0; i < cklbChosen->count(); ++i)
        if (cklbChosen->item(i)->checkState() == Qt::Checked) text += cklbChosen->item(i)->text().toStdString() + "\n";
    if (!WriteFileAtomic(path, text)) ShowMessage("Cannot write " + path);
}

void TfmHighlightCounties::bnChooseClick()
{
    // The chosen colour lands in the member that bnPrepareKMLClick later reads, so swatch and KML
    // share one value; the swatch is repainted only after a choice.
    if (PromptForColor(this, HighlightColour)) Paint(shHiColor, HighlightColour);
}

void TfmHighlightCounties::bnBgChooseClick()
{
    if (PromptForColor(this, BackgroundColour)) Paint(shBgColor, BackgroundColour);
}

void TfmHighlightCounties::tbTransparencyChange() { ebTransparency->setText(QString::number(tbTransparency->value())); }
void TfmHighlightCounties::tbBgTransparencyChange()
{
    ebBgTransparency->setText(QString::number(tbBgTransparency->value()));
}

void TfmHighlightCounties::bnBrowseDestClick()
{
    std::string path;
    if (ChooseSaveFile(this, "Specify where to save the KML file", path)) ebDestination->setText(Q(path));
}

// Gathers the colours, slider values and ticks, writes the KML and closes the form whether or not
// the writing worked. A failure is reported in a message and ends with mrCancel.
void TfmHighlightCounties::bnPrepareKMLClick()
{
    TOverlayStyle highlight("KMLColorHi", HighlightColour, static_cast<uint8_t>(tbTransparency->value()), 1.5);
    TOverlayStyle background("KMLColorBg", BackgroundColour, static_cast<uint8_t>(tbBgTransparency->value()), 1.5);
    // Trimming makes a field of blanks count as empty, which the write below treats as a failure.
    DestinationPath = cfw::Bounded(Trim(ebDestination->text().toStdString()), 260);
    std::vector<THighlightCounty> counties;
    // All counties are passed on, with the tick in the full list as the Highlighted flag, so
    // unticked ones are drawn in the background style. The row number serves as index into both
    // vectors.
    for (int i = 0; i < cklbCounties->count(); ++i)
        counties.push_back({CountyNames[static_cast<size_t>(i)], CountyAbbreviations[static_cast<size_t>(i)],
                            cklbCounties->item(i)->checkState() == Qt::Checked});
    TVindleCountySource outlines(PolygonDirectory);
    // The test for an empty path comes first, so in that case no file is opened and the writer
    // does not run.
    const bool written = !DestinationPath.empty() && WriteStreamedFile(DestinationPath, [&](std::ostream& out) {
        WriteHighlightKml(out, DestinationPath, counties, highlight, background, outlines);
    });
    if (!written) ShowMessage("Cannot write " + (DestinationPath.empty() ? std::string("the KML file") : DestinationPath));
    // Set before closing, because HighlightCountiesDialog reads it once ShowModal returns.
    Prepared = written;
    CloseWithResult(written ? mrOk : mrCancel);
}

void TfmHighlightCounties::bnCancelClick() { CloseWithResult(mrCancel); }

// Runs the dialog and returns true only when the KML was written; cancelling, a failed write and
// unavailable forms all give false. The counties and polygon directory are set before ShowModal,
// since the handlers use them while the form is open.
bool HighlightCountiesDialog(const std::vector<std::string>& countyList, const std::string& polygonDirectory)
{
    // Checked before the form is constructed, so no widget is created when forms cannot be shown.
    if (!FormsAvailable()) return false;
    TfmHighlightCounties form;
    for (const std::string& line : countyList) form.AddCountyLine(line);
    form.PolygonDirectory = polygonDirectory;
    form.CenterOnMainWindow();
    form.ShowModal();
    return form.Prepared;
}

}  // namespace vindle
