// The log-on-a-map dialog and its command (see Preplogonmap.h).
#include "contests/vindle/maps/Preplogonmap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "contestframework/FwText.h"
#include "contestframework/KmlPieces.h"
#include "contestframework/MultHelpers.h"
#include "contestframework/WebText.h"
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/maps/Kmloptions.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "contests/vindle/maps/Mapforms.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

constexpr int kBoundary = 8, kBalloonBackground = 9, kBalloonText = 10;

const char* const kClassCaptions[8] = {"Counties with No QSOs",    "Counties with 1-10 QSOs",  "Counties with 11-20 QSOs",
                                       "Counties with 21-30 QSOs", "Counties with 31-40 QSOs", "Counties with 41-50 QSOs",
                                       "Counties with 51-60 QSOs", "Counties with > 60 QSOs"};
const char* const kClassNames[8] = {"bnColorNoQso", "bnColor1",  "bnColor11", "bnColor21",
                                    "bnColor31",    "bnColor41", "bnColor51", "bnColorMore60"};
// The scheme keys of the swatches, in the order of the colours.
const char* const kColourKeys[11] = {"OVERLAY_COLOR_0", "OVERLAY_COLOR_1", "OVERLAY_COLOR_2", "OVERLAY_COLOR_3",
                                     "OVERLAY_COLOR_4", "OVERLAY_COLOR_5", "OVERLAY_COLOR_6", "OVERLAY_COLOR_7",
                                     "LINE_COLOR",      "QSO_BALLOON_BGCOLOR", "QSO_BALLOON_TXCOLOR"};

const char* const kInstructions[] = {
    "To use this form to post your log on a Google Map you should use the Default GPS Log that was created for you ",
    "automatically during the current contest. You can also browse to select a GPS log from this contest in a previous ",
    "year.",
    "Perform the following steps.",
    "",
    "1. Use the default or Browse to the GPS Log you plan to use.",
    "2. Make sure that the GPS log is for the currently selected contest.",
    "3. If not, change the contest and return to this dialog",
    "4. Specify what county overlays, if any, you want on the map",
    "5. If county overlays are being used specify the color scheme to use",
    "6. Select background and text colors for the QSO balloons",
    "7. Specify whether to include QSOs and/or Route Traces and the files for the Route Traces",
    "8. If desired, include a hyperlink in each balloon using the Find button to browse the internet to obtain the URL",
    "9. Click the prepare button to produce a KML file for posting on Google Maps",
    "10. If necessary use the How To button to access a document that explains how to post the map on the web. ",
    " "};

QLabel* Swatch(QWidget* owner, const std::string& name)
{
    auto* swatch = NewNamed<QLabel>(owner, name.c_str());
    swatch->setFixedSize(36, 18);
    return swatch;
}

QGroupBox* Choices(QWidget* owner, const char* name, const char* caption, const std::vector<const char*>& items,
                   QButtonGroup*& group)
{
    auto* box = NewNamed<QGroupBox>(owner, name, caption);
    group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    for (size_t i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        group->addButton(button, static_cast<int>(i));
        layout->addWidget(button);
    }
    return box;
}

void Highlight(QLineEdit* box, const std::string& message)
{
    const QPalette before = box->palette();
    const bool filled = box->autoFillBackground();
    FillBackground(box, Qt::yellow);
    ShowMessage(message);
    box->setPalette(before);
    box->setAutoFillBackground(filled);
}

}  // namespace

TfmPrepareLogOnMap::TfmPrepareLogOnMap(QWidget* parent) : TForm(parent)
{
    setObjectName("fmPrepareLogOnMap");
    setWindowTitle("Preparing KML for Log On A Map");
    Colours.fill(0xFFFFFF);

    MainMenu = NewNamed<QMenuBar>(this, "MainMenu");
    QMenu* help = MainMenu->addMenu("Help");
    PublishWithoutGoogleMapAPI1 = Named(help->addAction("Publish Without Google Map API"), "PublishWithoutGoogleMapAPI1");
    PublishUsingtheGoogleMapAPI1 =
        Named(help->addAction("Publish Using the Google Map API"), "PublishUsingtheGoogleMapAPI1");

    moInstructs = NewNamed<QPlainTextEdit>(this, "moInstructs");
    QStringList lines;
    for (const char* line : kInstructions) lines << line;
    moInstructs->setPlainText(lines.join('\n'));
    moInstructs->setReadOnly(true);
    FillBackground(moInstructs, Qt::yellow);
    moInstructs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    moInstructs->setFixedHeight(150);

    ebGPSFile = NewNamed<QLineEdit>(this, "ebGPSFile");
    bnBrowse = NewNamed<QPushButton>(this, "bnBrowse", "Browse");
    bnReset = NewNamed<QPushButton>(this, "bnReset", "Reset to Default");
    pnFileNote = NewNamed<QLabel>(this, "pnFileNote");
    FillBackground(pnFileNote, Qt::yellow);
    pnFileNote->setVisible(false);

    rgOverlay = Choices(this, "rgOverlay", "  County Overlays   ",
                        {"No county overlays", "Overlay counties in log", "Overlay all counties"}, OverlayChoices);
    rgFolder = Choices(this, "rgFolder", "  Folder Options",
                       {"No folders", "County QSOs in Folders", "Station QSOs in Folders"}, FolderChoices);

    gbColor = NewNamed<QGroupBox>(this, "gbColor", "  Overlay Color Scheme  ");
    auto* colours = new QGridLayout(gbColor);
    for (int i = 0; i < 8; ++i) {
        ClassButtons[i] = NewNamed<QPushButton>(gbColor, kClassNames[i], kClassCaptions[i]);
        ClassSwatches[i] = Swatch(gbColor, std::string("sh") + (kClassNames[i] + 2));
        colours->addWidget(ClassButtons[i], i, 0);
        colours->addWidget(ClassSwatches[i], i, 1);
    }
    bnBoundaryColor = NewNamed<QPushButton>(gbColor, "bnBoundaryColor", "County Boundary Color");
    shBoundaryColor = Swatch(gbColor, "shBoundaryColor");
    colours->addWidget(bnBoundaryColor, 8, 0);
    colours->addWidget(shBoundaryColor, 8, 1);
    tbTransparency = NewNamed<QSlider>(gbColor, "tbTransparency");
    tbTransparency->setOrientation(Qt::Horizontal);
    tbTransparency->setRange(10, 150);
    tbTransparency->setValue(10);
    tbTransparency->setToolTip("Higher values give more vivid colors but may obscure the underlying map.");
    ebTransparency = NewNamed<QLineEdit>(gbColor, "ebTransparency");
    ebTransparency->setReadOnly(true);
    tbTransparency->setMinimumWidth(160);
    ebTransparency->setFixedWidth(48);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel("Transparent", gbColor));
    bar->addWidget(tbTransparency, 1);
    bar->addWidget(new QLabel("Opaque", gbColor));
    bar->addWidget(ebTransparency);
    colours->addLayout(bar, 9, 0, 1, 2);

    gbQsoRouteOptions = NewNamed<QGroupBox>(this, "gbQsoRouteOptions", "  QSO and Route Options  ");
    ckbIncludeQsos = NewNamed<QCheckBox>(gbQsoRouteOptions, "ckbIncludeQsos", "Include All QSOs On Map");
    ckbIncludeSatRoute = NewNamed<QCheckBox>(gbQsoRouteOptions, "ckbIncludeSatRoute", "Include Route Trace Link");
    ebSatRouteFile = NewNamed<QLineEdit>(gbQsoRouteOptions, "ebSatRouteFile");
    bnBrowseSatRoute = NewNamed<QPushButton>(gbQsoRouteOptions, "bnBrowseSatRoute", "Browse");
    ckbIncludeSunRoute = NewNamed<QCheckBox>(gbQsoRouteOptions, "ckbIncludeSunRoute", "Add'l Route Trace Link");
    ebSunRouteFile = NewNamed<QLineEdit>(gbQsoRouteOptions, "ebSunRouteFile");
    bnBrowseSunRoute = NewNamed<QPushButton>(gbQsoRouteOptions, "bnBrowseSunRoute", "Browse");
    for (QLineEdit* box : {ebSatRouteFile, ebSunRouteFile}) box->setReadOnly(true);
    for (QPushButton* button : {bnBrowseSatRoute, bnBrowseSunRoute}) button->setEnabled(false);
    auto* routes = new QGridLayout(gbQsoRouteOptions);
    routes->addWidget(ckbIncludeQsos, 0, 0, 1, 3);
    routes->addWidget(ckbIncludeSatRoute, 1, 0);
    routes->addWidget(ebSatRouteFile, 1, 1);
    routes->addWidget(bnBrowseSatRoute, 1, 2);
    routes->addWidget(ckbIncludeSunRoute, 2, 0);
    routes->addWidget(ebSunRouteFile, 2, 1);
    routes->addWidget(bnBrowseSunRoute, 2, 2);

    gbBalloon = NewNamed<QGroupBox>(this, "gbBalloon", "  QSO Balloon Options  ");
    bnBalloonBackground = NewNamed<QPushButton>(gbBalloon, "bnBalloonBackground", "Background Color");
    shBalloonBackground = Swatch(gbBalloon, "shBalloonBackground");
    bnColorText = NewNamed<QPushButton>(gbBalloon, "bnColorText", "Text Color");
    shColorText = Swatch(gbBalloon, "shColorText");
    ckbLink = NewNamed<QCheckBox>(gbBalloon, "ckbLink", "Include Internet Link");
    ebLinkLabel = NewNamed<QLineEdit>(gbBalloon, "ebLinkLabel");
    ebLink = NewNamed<QLineEdit>(gbBalloon, "ebLink");
    ebLink->setText("https://www.example.org/your-report");
    bnFind = NewNamed<QPushButton>(gbBalloon, "bnFind", "Find");
    auto* balloon = new QGridLayout(gbBalloon);
    balloon->addWidget(bnBalloonBackground, 0, 0);
    balloon->addWidget(shBalloonBackground, 0, 1);
    balloon->addWidget(bnColorText, 0, 2);
    balloon->addWidget(shColorText, 0, 3);
    balloon->addWidget(ckbLink, 1, 0, 1, 4);
    balloon->addWidget(new QLabel("Label", gbBalloon), 2, 0);
    balloon->addWidget(ebLinkLabel, 2, 1, 1, 3);
    balloon->addWidget(ebLink, 3, 0, 1, 3);
    balloon->addWidget(bnFind, 3, 3);

    gbFileDest = NewNamed<QGroupBox>(this, "gbFileDest", "  KML Data Will Be Written To ");
    ebDirectory = NewNamed<QLineEdit>(gbFileDest, "ebDirectory");
    ebFileName = NewNamed<QLineEdit>(gbFileDest, "ebFileName");
    for (QLineEdit* box : {ebDirectory, ebFileName}) box->setReadOnly(true);
    ckbShowKML = NewNamed<QCheckBox>(gbFileDest, "ckbShowKML", "Show KML on Completion");
    auto* dest = new QGridLayout(gbFileDest);
    dest->addWidget(new QLabel("Directory:", gbFileDest), 0, 0);
    dest->addWidget(ebDirectory, 0, 1);
    dest->addWidget(new QLabel("As File", gbFileDest), 1, 0);
    dest->addWidget(ebFileName, 1, 1);
    dest->addWidget(ckbShowKML, 2, 1);

    bnPrepare = NewNamed<QPushButton>(this, "bnPrepare", "Prepare KML");
    bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");

    auto* file = new QHBoxLayout;
    file->addWidget(new QLabel("GPS Log File", this));
    file->addWidget(ebGPSFile, 1);
    file->addWidget(bnBrowse);
    file->addWidget(bnReset);
    auto* left = new QVBoxLayout;
    left->addWidget(rgOverlay);
    left->addWidget(gbColor);
    auto* right = new QVBoxLayout;
    right->addWidget(rgFolder);
    right->addWidget(gbQsoRouteOptions);
    right->addWidget(gbBalloon);
    right->addWidget(gbFileDest);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnPrepare);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu);
    layout->addWidget(moInstructs);
    layout->addLayout(file);
    layout->addWidget(pnFileNote);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    for (int i = 0; i < 11; ++i) SetColour(i, Colours[static_cast<size_t>(i)]);

    connect(ebGPSFile, &QLineEdit::textChanged, this, [this] { ebGPSFileChange(); });
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnReset, &QPushButton::clicked, this, [this] { bnResetClick(); });
    connect(bnBrowseSatRoute, &QPushButton::clicked, this, [this] { bnBrowseSatRouteClick(); });
    connect(bnBrowseSunRoute, &QPushButton::clicked, this, [this] { bnBrowseSunRouteClick(); });
    connect(ckbIncludeSatRoute, &QCheckBox::toggled, this, [this] { ckbIncludeSatRouteClick(); });
    connect(ckbIncludeSunRoute, &QCheckBox::toggled, this, [this] { ckbIncludeSunRouteClick(); });
    for (int i = 0; i < 8; ++i) connect(ClassButtons[i], &QPushButton::clicked, this, [this, i] { ColourButtonClick(i); });
    connect(bnBoundaryColor, &QPushButton::clicked, this, [this] { ColourButtonClick(kBoundary); });
    connect(bnBalloonBackground, &QPushButton::clicked, this, [this] { ColourButtonClick(kBalloonBackground); });
    connect(bnColorText, &QPushButton::clicked, this, [this] { ColourButtonClick(kBalloonText); });
    connect(tbTransparency, &QSlider::valueChanged, this, [this] { tbTransparencyChange(); });
    connect(bnFind, &QPushButton::clicked, this, [this] { bnFindClick(); });
    connect(PublishWithoutGoogleMapAPI1, &QAction::triggered, this, [this] { PublishWithoutGoogleMapAPI1Click(); });
    connect(PublishUsingtheGoogleMapAPI1, &QAction::triggered, this, [this] { PublishUsingtheGoogleMapAPI1Click(); });
    connect(bnPrepare, &QPushButton::clicked, this, [this] { bnPrepareClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

void TfmPrepareLogOnMap::SetColour(int index, uint32_t colour)
{
    Colours[static_cast<size_t>(index)] = colour;
    QLabel* swatch = index < 8 ? ClassSwatches[static_cast<size_t>(index)]
                     : index == kBoundary ? shBoundaryColor
                     : index == kBalloonBackground ? shBalloonBackground
                                                   : shColorText;
    PaintSwatch(swatch, colour);
}

void TfmPrepareLogOnMap::FormActivate()
{
    Prepared = false;
    CountQsos();
}

void TfmPrepareLogOnMap::CountQsos()
{
    const auto count = CountLogQsos(Trim(S(ebGPSFile->text())), CountyList, OverlayChoices->checkedId(), Counties);
    if (!count) return;
    pnFileNote->setText(Q(CountNote(*count)));
    pnFileNote->setVisible(true);
    ShowColorClasses(count->Largest);
}

void TfmPrepareLogOnMap::ShowColorClasses(int largest)
{
    int shown = 0;
    for (QPushButton* button : ClassButtons) shown += button->isHidden() ? 0 : 1;
    const int visible = VisibleColorClasses(largest, shown);
    for (int i = 2; i < 8; ++i) {
        ClassButtons[static_cast<size_t>(i)]->setVisible(i < visible);
        ClassSwatches[static_cast<size_t>(i)]->setVisible(i < visible);
    }
}

void TfmPrepareLogOnMap::BuildStyles()
{
    const auto alpha = static_cast<uint8_t>(tbTransparency->value());
    Styles.clear();
    for (size_t i = 0; i < 8; ++i) {
        Styles.push_back(std::make_unique<TOverlayStyle>(kColorClassStyles[i], Colours[i], alpha, 1.5));
        Styles.back()->SetLineColor(Colours[kBoundary]);
    }
    Balloon = std::make_unique<TQsoBalloonStyle>("qso_balloon_style", Colours[kBalloonBackground], Colours[kBalloonText]);
    Balloon->SetLink(ckbLink->isChecked(), S(ebLinkLabel->text()), S(ebLink->text()));
}

bool TfmPrepareLogOnMap::Check(bool failed, QLineEdit* box, const std::string& message)
{
    if (failed) Highlight(box, message);
    return failed;
}

void TfmPrepareLogOnMap::bnPrepareClick()
{
    const std::string gpsFile = Trim(S(ebGPSFile->text()));
    if (Check(gpsFile.empty(), ebGPSFile, "Please specify a GPS file") ||
        Check(!FileIsReadable(gpsFile), ebGPSFile, "The specified GPS file can not be accessed") ||
        Check(ckbIncludeSatRoute->isChecked() && !FileIsReadable(S(ebSatRouteFile->text())), ebSatRouteFile,
              "Uncheck this option or specify a valid route link file") ||
        Check(ckbIncludeSunRoute->isChecked() && !FileIsReadable(S(ebSunRouteFile->text())), ebSunRouteFile,
              "Uncheck this option or specify a valid route link file"))
        return;
    BuildStyles();
    const std::string fileName = S(ebFileName->text());
    OutputPath = cfw::Bounded(IncludeTrailingPathDelimiter(NormalizePath(OutputDirectory)) + fileName, 260);
    TLogOnMapValues values;
    values.FileName = fileName;
    values.GpsFile = gpsFile;
    values.OverlayChoice = OverlayChoices->checkedId();
    values.FolderChoice = FolderChoices->checkedId();
    values.IncludeQsos = ckbIncludeQsos->isChecked();
    values.IncludeSatRoute = ckbIncludeSatRoute->isChecked();
    values.SatRouteFile = S(ebSatRouteFile->text());
    values.IncludeSunRoute = ckbIncludeSunRoute->isChecked();
    values.SunRouteFile = S(ebSunRouteFile->text());
    TVindleCountySource outlines(PolygonDirectory);
    Prepared = WriteStreamedFile(OutputPath, [&](std::ostream& out) {
        WriteLogOnMapKml(out, values, *Balloon, Styles, Counties, outlines);
    });
    if (!Prepared) ShowMessage("Cannot write " + OutputPath);
    CloseWithResult(Prepared ? mrOk : mrCancel);
}

void TfmPrepareLogOnMap::bnCancelClick() { CloseWithResult(mrCancel); }

void TfmPrepareLogOnMap::done(int result)
{
    BuildStyles();
    SaveScheme();
    TForm::done(result);
}

void TfmPrepareLogOnMap::SaveScheme()
{
    if (SettingsFilePath.empty()) return;
    TLogOnMapScheme s;
    s.GpsFile = S(ebGPSFile->text());
    s.Overlay = OverlayChoices->checkedId();
    s.ShowKml = ckbShowKML->isChecked();
    s.TransLevel = S(ebTransparency->text());
    s.LineColor = Colours[kBoundary];
    for (size_t i = 0; i < 8; ++i) s.ClassColors[i] = Styles[i]->Color();
    s.BalloonBackground = Balloon->Background();
    s.BalloonText = Balloon->TextColor();
    s.Folder = FolderChoices->checkedId();
    s.WantsLink = ckbLink->isChecked();
    s.Link = S(ebLinkLabel->text());
    s.LinkUrl = S(ebLink->text());
    if (!WriteFileAtomic(SettingsFilePath, LogOnMapSchemeText(s))) ShowMessage("Cannot write " + SettingsFilePath);
}

void TfmPrepareLogOnMap::LoadScheme(const std::string& contestShortName)
{
    std::vector<std::string> lines;
    if (!FileIsReadable(SettingsFilePath) || !cfw::multhelp::ReadLines(SettingsFilePath, lines)) return;
    auto value = [&lines](const char* key) { return FirstValueOfKey(lines, key); };
    const std::string gpsFile = value("GPSFILE").value_or("");
    if (!contestShortName.empty() && gpsFile.find(contestShortName) != std::string::npos) ebGPSFile->setText(Q(gpsFile));
    if (const auto overlay = NumberInRange(value("RGOVERLAY").value_or(""), 0, 2))
        OverlayChoices->button(*overlay)->setChecked(true);
    ckbShowKML->setChecked(value("WANTS_SHOW_KML").value_or("").find("YES") != std::string::npos);
    // A missing or unreadable level leaves the bar as it is; an empty one is the bar's start.
    if (const auto level = value("TRANS_LEVEL")) {
        if (TrimRight(*level).empty())
            tbTransparency->setValue(10);
        else if (const auto number = NumberInRange(*level, 10, 150))
            tbTransparency->setValue(*number);
    }
    for (int i = 0; i < 11; ++i) {
        const std::string text = value(kColourKeys[i]).value_or("");
        if (!text.empty()) SetColour(i, ColorFromSchemeText(cfw::Bounded(text, 11)));
    }
    ckbLink->setChecked(false);
    const std::string wantsLink = value("WANTS_LINK").value_or("");
    if (!wantsLink.empty()) ckbLink->setChecked(wantsLink.find("YES") != std::string::npos);
    const std::string label = value("LINK").value_or(""), address = value("LINKURL").value_or("");
    if (!label.empty()) ebLinkLabel->setText(Q(label));
    if (!address.empty()) ebLink->setText(Q(address));
    if (const auto folder = value("FOLDER_OPTION")) {
        if (Trim(*folder).empty())
            FolderChoices->button(0)->setChecked(true);
        else if (const auto number = NumberInRange(*folder, 0, 2))
            FolderChoices->button(*number)->setChecked(true);
    }
}

void TfmPrepareLogOnMap::bnBrowseClick()
{
    TFileDialogRequest request;
    request.Title = "GPS Log File";
    request.StartFolder = GpsLogDirectory;
    request.Filter = "Text files (*.txt)|*.txt|All files|*";
    std::string path;
    if (!PromptForFile(this, request, path)) return;
    ebGPSFile->setText(Q(path));
    const std::string chosen = Trim(S(ebGPSFile->text()));
    if (!Check(chosen.empty(), ebGPSFile, "Please specify a GPS log file"))
        Check(!FileIsReadable(chosen), ebGPSFile, "The specified GPS file can not be accessed");
}

void TfmPrepareLogOnMap::bnResetClick() { ebGPSFile->setText(Q(DefaultGpsLogPath)); }

namespace {
void BrowseRoute(TfmPrepareLogOnMap& form, QLineEdit* box)
{
    TFileDialogRequest request;
    request.Title = "Route Trace Link";
    request.StartFolder = form.OutputDirectory;
    request.Filter = "KML files (*.kml)|*.kml|All files|*";
    std::string path;
    if (PromptForFile(&form, request, path)) box->setText(Q(path));
}
}  // namespace

void TfmPrepareLogOnMap::bnBrowseSatRouteClick() { BrowseRoute(*this, ebSatRouteFile); }
void TfmPrepareLogOnMap::bnBrowseSunRouteClick() { BrowseRoute(*this, ebSunRouteFile); }
void TfmPrepareLogOnMap::ckbIncludeSatRouteClick() { bnBrowseSatRoute->setEnabled(ckbIncludeSatRoute->isChecked()); }
void TfmPrepareLogOnMap::ckbIncludeSunRouteClick() { bnBrowseSunRoute->setEnabled(ckbIncludeSunRoute->isChecked()); }

void TfmPrepareLogOnMap::ColourButtonClick(int index)
{
    uint32_t colour = Colours[static_cast<size_t>(index)];
    if (PromptForColor(this, colour)) SetColour(index, colour);
    // The chooser took the focus away; coming back is a new activation, as after any modal window.
    ActivateForm(this);
}

void TfmPrepareLogOnMap::tbTransparencyChange() { ebTransparency->setText(QString::number(tbTransparency->value())); }

void TfmPrepareLogOnMap::bnFindClick()
{
    const std::string site = cfw::MapAddresses().ScoreReportingSite;
    if (cfw::IsWebAddress(site)) ShellOpen(site);
}

void TfmPrepareLogOnMap::PublishWithoutGoogleMapAPI1Click()
{
    OpenDocument(HowToDocuments[0]);
}

void TfmPrepareLogOnMap::PublishUsingtheGoogleMapAPI1Click()
{
    OpenDocument(HowToDocuments[1]);
}

// ---- the command

TLogOnMapSetup LogOnMapSetupOfContest()
{
    const TContestDefinition& def = State().Def;
    TLogOnMapSetup setup;
    setup.DefaultGpsLog = def.DefaultGpsLog;
    setup.GpsLogDirectory = def.GpsLogFolder;
    setup.OutputDirectory = def.MapsFolder;
    setup.PolygonDirectory = State().Geography.PolygonDirectory;
    setup.SettingsFile = NormalizePath(def.LogsFolder + "/" + kLogOnMapSchemeFile);
    setup.ContestShortName = def.ContestShortName;
    setup.CountyList = CountyDisplayList();
    setup.HowToDocuments = {NormalizePath(def.DocumentsFolder + "/PostingRoutesOnGoogle.pdf"),
                            NormalizePath(def.DocumentsFolder + "/CreateLogsOnAMapPage.pdf")};
    return setup;
}

void ShowPrepareLogOnMap(const TLogOnMapSetup& setup)
{
    if (!FormsAvailable()) return;
    TfmPrepareLogOnMap form;
    form.DefaultGpsLogPath = setup.DefaultGpsLog;
    form.ebGPSFile->setText(FileIsReadable(setup.DefaultGpsLog) ? Q(setup.DefaultGpsLog) : QString());
    form.CountyList = setup.CountyList;
    form.setWindowTitle("Preparing KML for Log On A Map");
    form.OverlayChoices->button(1)->setChecked(true);
    form.OutputDirectory = setup.OutputDirectory;
    form.ebDirectory->setText(Q(setup.OutputDirectory));
    form.GpsLogDirectory = setup.GpsLogDirectory;
    form.ebFileName->setText(Q("LogOnMap_" + FormatDateTime("yyyymmddhhnnss", NowLocal()) + ".KML"));
    form.PolygonDirectory = setup.PolygonDirectory;
    form.SettingsFilePath = setup.SettingsFile;
    form.LoadScheme(setup.ContestShortName);
    form.CenterOnMainWindow();
    form.HowToDocuments = setup.HowToDocuments;
    form.ShowModal();
    if (form.Prepared && form.ckbShowKML->isChecked()) ShowKmlFile(form.OutputPath);
}

}  // namespace vindle
