// The activity web-site dialog and the map-tracker dialog (see Activityforms.h).
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

#include "contests/vindle/maps/Activityforms.h"
#include "contests/vindle/maps/Mapforms.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
void SetText(QLineEdit* edit, const std::string& text) { edit->setText(QString::fromStdString(text)); }

// A labelled edit with an optional button in the next grid row.
QLineEdit* AddEdit(QGridLayout* grid, QWidget* parent, const char* name, const char* label, QPushButton* button = nullptr,
                   const char* hint = nullptr)
{
    const int row = grid->rowCount();
    auto* edit = NewNamed<QLineEdit>(parent, name);
    if (hint) edit->setToolTip(hint);
    grid->addWidget(new QLabel(label, parent), row, 0);
    grid->addWidget(edit, row, 1);
    if (button) grid->addWidget(button, row, 2);
    return edit;
}

QPushButton* Browse(QWidget* parent, const char* name) { return NewNamed<QPushButton>(parent, name, "Browse"); }

}  // namespace

TPrepActivityForm::TPrepActivityForm(QWidget* parent, bool webSite) : TForm(parent)
{
    moInstruct = NewNamed<QPlainTextEdit>(this, "moInstruct");
    moInstruct->setReadOnly(true);
    FillBackground(moInstruct, Qt::yellow);
    moInstruct->setFixedHeight(44);
    moInstruct->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GroupBox1 = NewNamed<QGroupBox>(this, "GroupBox1", "  Input Information  ");
    auto* input = new QGridLayout(GroupBox1);
    bnBrowseActivityFile = Browse(GroupBox1, "bnBrowseActivityFile");
    ebActivityFile = AddEdit(input, GroupBox1, "ebActivityFile", "Activity Data File", bnBrowseActivityFile);
    if (webSite) {
        int row = 0, column = 0, rows = 0, columns = 0;
        input->getItemPosition(input->indexOf(ebActivityFile), &row, &column, &rows, &columns);
        input->addWidget(NewNamed<QPushButton>(GroupBox1, "bnEditSource", "Edit"), row, 3);
    }
    ckbIncludeSkeds = NewNamed<QCheckBox>(GroupBox1, "ckbIncludeSkeds", "Include Skeds");
    ckbIncludeSkeds->setToolTip("Check to include estimated time of operation in counties");
    input->addWidget(ckbIncludeSkeds, input->rowCount(), 1);
    bnBrowseSatSkedsFile = Browse(GroupBox1, "bnBrowseSatSkedsFile");
    ebSatSkedsFile = AddEdit(input, GroupBox1, "ebSatSkedsFile", "Saturday Skeds", bnBrowseSatSkedsFile);
    bnBrowseSunSkedsFile = Browse(GroupBox1, "bnBrowseSunSkedsFile");
    ebSunSkedsFile = AddEdit(input, GroupBox1, "ebSunSkedsFile", "Sunday Skeds", bnBrowseSunSkedsFile);

    gbOutput = NewNamed<QGroupBox>(this, "gbOutput", "  Output Information  ");
    auto* output = new QGridLayout(gbOutput);
    bnBrowseOutputDir = Browse(gbOutput, "bnBrowseOutputDir");
    ebOutputDir = AddEdit(output, gbOutput, "ebOutputDir", "Output Directory", bnBrowseOutputDir,
                          "Directory where all output files will be written");

    gbKml = NewNamed<QGroupBox>(this, "gbKml", "  KML Information  ");
    auto* kml = new QGridLayout(gbKml);
    ebBaseKMLName = AddEdit(kml, gbKml, "ebBaseKMLName", "Base File Names");
    ebBaseKMLName->setReadOnly(true);
    cbRetain = NewNamed<QComboBox>(gbKml, "cbRetain");
    cbRetain->addItems({"ALL", "1", "2", "3", "4", "5"});
    cbRetain->setCurrentIndex(-1);
    lblRetain = NewNamed<QLabel>(gbKml, "lblRetain", "Retain only the most recent");

    bnLoadFrom = NewNamed<QPushButton>(this, "bnLoadFrom", "Load From");
    bnLoadFrom->setToolTip("Use to load a previously saved set of parameters");
    bnSaveAs = NewNamed<QPushButton>(this, "bnSaveAs", "Save To");
    bnSaveAs->setToolTip("Save settings for future use");
    bnPrepareFiles = NewNamed<QPushButton>(this, "bnPrepareFiles", "Prepare Files");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Cancel");
    bnNotes = NewNamed<QPushButton>(this, "bnNotes", "Notes");

    editKeys_ = {{"ACTIVITY_SOURCE", ebActivityFile},
                 {"SAT_ETOSKEDS_FILE", ebSatSkedsFile},
                 {"SUN_ETOSKEDS_FILE", ebSunSkedsFile},
                 {"OUTPUT_DIRECTORY", ebOutputDir}};
    checkKeys_ = {{"INCLUDE_ETOSKEDS", ckbIncludeSkeds}};

    connect(bnBrowseActivityFile, &QPushButton::clicked, this, [this] { bnBrowseActivityFileClick(); });
    connect(bnBrowseSatSkedsFile, &QPushButton::clicked, this, [this] { bnBrowseSkedsClick(ebSatSkedsFile); });
    connect(bnBrowseSunSkedsFile, &QPushButton::clicked, this, [this] { bnBrowseSkedsClick(ebSunSkedsFile); });
    connect(bnBrowseOutputDir, &QPushButton::clicked, this, [this] { bnBrowseOutputDirClick(); });
    connect(bnLoadFrom, &QPushButton::clicked, this, [this] { bnLoadFromClick(); });
    connect(bnSaveAs, &QPushButton::clicked, this, [this] { bnSaveAsClick(); });
    connect(bnPrepareFiles, &QPushButton::clicked, this, [this] { bnPrepareFilesClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    connect(bnNotes, &QPushButton::clicked, this, [this] { bnNotesClick(); });
}

// The retention line and the buttons close every layout; the derived forms place their own groups first.
namespace {
void FinishLayout(TPrepActivityForm* form, const char* retainTail, std::initializer_list<QWidget*> groups)
{
    auto* kml = static_cast<QGridLayout*>(form->gbKml->layout());
    auto* retain = new QHBoxLayout;
    retain->addWidget(form->lblRetain);
    retain->addWidget(form->cbRetain);
    retain->addWidget(new QLabel(retainTail, form->gbKml));
    retain->addStretch();
    kml->addLayout(retain, kml->rowCount(), 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {form->bnLoadFrom, form->bnSaveAs, form->bnNotes}) buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(form->bnPrepareFiles);
    buttons->addWidget(form->bnClose);
    auto* layout = new QVBoxLayout(form);
    layout->addWidget(form->moInstruct);
    for (QWidget* group : groups) layout->addWidget(group);
    layout->addLayout(buttons);
}
}  // namespace

TSettingsValues TPrepActivityForm::Settings() const
{
    TSettingsValues values;
    for (const TEditKey& entry : editKeys_) values.emplace_back(entry.key, Text(entry.edit));
    values.emplace_back("RETAIN_REVS", cbRetain->currentIndex() < 0 ? std::string() : cbRetain->currentText().toStdString());
    for (const TCheckKey& entry : checkKeys_) values.emplace_back(entry.key, entry.box->isChecked() ? "YES" : "NO");
    return values;
}

void TPrepActivityForm::ApplySetting(const std::string& key, const std::string& value)
{
    for (const TEditKey& entry : editKeys_)
        if (key == entry.key) SetText(entry.edit, value);
    for (const TCheckKey& entry : checkKeys_)
        if (key == entry.key) entry.box->setChecked(value.find("YES") != std::string::npos);
    if (key == "RETAIN_REVS") {
        cbRetain->setCurrentIndex(-1);
        const QString wanted = QString::fromStdString(Trim(value));
        for (int i = 0; i < cbRetain->count(); ++i)
            if (cbRetain->itemText(i).compare(wanted, Qt::CaseInsensitive) == 0) cbRetain->setCurrentIndex(i);
    }
}

void TPrepActivityForm::LoadSettings(const std::string& path)
{
    if (path.empty() || !FileExists(path)) return;
    const auto values = ReadSettingsValues(path);
    for (const auto& [key, value] : Settings()) {
        (void)value;
        const auto it = values.find(key);
        ApplySetting(key, it == values.end() ? std::string() : it->second);
    }
}

bool TPrepActivityForm::SaveSettings(const std::string& path) const
{
    if (WriteSettingsValues(path, Settings())) return true;
    ShowMessage("Cannot write " + path);
    return false;
}

void TPrepActivityForm::ScanActivityDays()
{
    const TActivityDays days = vindle::ScanActivityDays(Text(ebActivityFile));
    HasSaturday = days.saturday;
    HasSunday = days.sunday;
}

void TPrepActivityForm::CollectOutputFiles(const std::string& directory)
{
    const auto files = vindle::CollectOutputFiles(directory);
    OutputFiles.insert(OutputFiles.end(), files.begin(), files.end());
}

int TPrepActivityForm::NextRevision(bool removeOld)
{
    const std::string prefix = RevisionPrefix(Text(ebBaseKMLName));
    const int next = vindle::NextRevision(OutputFiles, prefix);
    if (removeOld && cbRetain->currentIndex() >= 0)
        RemoveOldRevisions(OutputFiles, prefix, RetentionOf(cbRetain->currentText().toStdString()));
    return next;
}

void TPrepActivityForm::ConvertSaturdaySkeds(const std::string& scheduleFile)
{
    if (!ConvertScheduleFile(scheduleFile, SaturdaySkedOutput, "SAT")) ShowMessage("Cannot write " + SaturdaySkedOutput);
}

void TPrepActivityForm::ConvertSundaySkeds(const std::string& scheduleFile)
{
    if (!ConvertScheduleFile(scheduleFile, SundaySkedOutput, "SUN")) ShowMessage("Cannot write " + SundaySkedOutput);
}

void TPrepActivityForm::bnBrowseActivityFileClick()
{
    TFileDialogRequest request;
    request.Title = "Choosing the Activity Data File";
    request.Filter = "Text files (*.txt)|*.txt|All files|*";
    std::string path;
    if (!PromptForFile(this, request, path)) return;
    SetText(ebActivityFile, path);
    ScanActivityDays();
}

void TPrepActivityForm::bnBrowseSkedsClick(QLineEdit* target)
{
    TFileDialogRequest request;
    request.Title = "Choosing a Schedule File";
    request.Filter = "CSV files (*.csv)|*.csv|All files|*";
    std::string path;
    if (PromptForFile(this, request, path)) SetText(target, path);
}

void TPrepActivityForm::bnBrowseOutputDirClick()
{
    const auto directory = SelectDirectory(this, Text(ebOutputDir));
    if (!directory) return;
    SetText(ebOutputDir, IncludeTrailingPathDelimiter(*directory));
    OutputFiles.clear();
    CollectOutputFiles(Text(ebOutputDir));
    // Only counted here: old revisions are removed by "Prepare Files".
    NextRevisionNumber = NextRevision(false);
}

void TPrepActivityForm::bnLoadFromClick()
{
    TFileDialogRequest request;
    request.Title = "Loading " + settingsTitle_;
    request.Filter = "Settings files (*.rst)|*.rst|All files|*";
    std::string path;
    if (PromptForFile(this, request, path)) LoadSettings(path);
}

void TPrepActivityForm::bnSaveAsClick()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Saving " + settingsTitle_;
    request.AskBeforeOverwrite = true;
    request.DefaultExtension = "rst";
    request.Filter = "Settings files (*.rst)|*.rst|All files|*";
    if (DirectoryExists(Text(ebOutputDir))) request.StartFolder = Text(ebOutputDir);
    std::string path;
    if (PromptForFile(this, request, path)) SaveSettings(path);
}

void TPrepActivityForm::bnPrepareFilesClick()
{
    const std::string activity = Text(ebActivityFile);
    if (activity.empty() || !FileExists(activity)) {
        ShowMessage("ERROR:Specified activity file does not exist");
        return;
    }
    const std::string output = Text(ebOutputDir);
    if (output.empty() || !DirectoryExists(output)) {
        ShowMessage("ERROR:Invalid output directory");
        return;
    }
    ScanActivityDays();
    OutputFiles.clear();
    CollectOutputFiles(output);
    NextRevisionNumber = NextRevision(true);
    if (ckbIncludeSkeds->isChecked()) {
        ConvertSaturdaySkeds(Text(ebSatSkedsFile));
        ConvertSundaySkeds(Text(ebSunSkedsFile));
    } else {
        std::error_code error;
        for (const std::string& path : {SaturdaySkedOutput, SundaySkedOutput})
            if (!path.empty()) std::filesystem::remove(path, error);
    }
    PrepareRequested = true;
    CloseWithResult(mrOk);
}

void TPrepActivityForm::bnNotesClick()
{
    OpenDocument(NotesDocument);
}

// ---- the web-site dialog

TfmPrepActivitySite::TfmPrepActivitySite(QWidget* parent) : TPrepActivityForm(parent, true)
{
    setObjectName("fmPrepActivitySite");
    setWindowTitle("Preparing Activity Website Files");
    settingsTitle_ = "Activity Website Settings";
    moInstruct->setPlainText("Use this dialog to prepare all the files needed for a web site showing maps of planned "
                             "activity. See the notes document for detailed instructions.");
    bnEditSource = GroupBox1->findChild<QPushButton*>("bnEditSource");

    auto* output = static_cast<QGridLayout*>(gbOutput->layout());
    bnBrowsePHPScript = Browse(gbOutput, "bnBrowsePHPScript");
    ebPHPScriptFile = AddEdit(output, gbOutput, "ebPHPScriptFile", "PHP Script File", bnBrowsePHPScript);
    bnDefQPUrl = NewNamed<QPushButton>(gbOutput, "bnDefQPUrl", "Default");
    bnDefQPUrl->setToolTip("Obtain value from QSO Party definition file");
    ebQSOPartyUrl = AddEdit(output, gbOutput, "ebQSOPartyUrl", "QSO Party URL", bnDefQPUrl,
                            "Include URL of the QSO Party Home Page");
    ebAPIKey = AddEdit(output, gbOutput, "ebAPIKey", "Google Maps API Key");

    gbWebPage = NewNamed<QGroupBox>(this, "gbWebPage", "  Web Page Information  ");
    auto* page = new QGridLayout(gbWebPage);
    bnBrowseHtml = Browse(gbWebPage, "bnBrowseHtml");
    ebHtmlFile = AddEdit(page, gbWebPage, "ebHtmlFile", "HTML File", bnBrowseHtml);
    ebWebPageTitle = AddEdit(page, gbWebPage, "ebWebPageTitle", "Title");
    ebWebPageDesc = AddEdit(page, gbWebPage, "ebWebPageDesc", "Description");
    ebWebPageDesc->setMaxLength(40);
    ebWebPageKeywords = AddEdit(page, gbWebPage, "ebWebPageKeywords", "Keywords", nullptr, "Enter keywords separated by commas");
    ebWebPageKeywords->setMaxLength(100);
    ebStyleSheet = AddEdit(page, gbWebPage, "ebStyleSheet", "CSS Style Sheet");
    ebWebServer = AddEdit(page, gbWebPage, "ebWebServer", "Web Server URL", nullptr,
                          "Web server onto which the files are to be uploaded");
    auto addLink = [this, page](QCheckBox*& box, QLineEdit*& edit, const char* boxName, const char* caption,
                                const char* editName, const char* hint) {
        const int row = page->rowCount();
        box = NewNamed<QCheckBox>(gbWebPage, boxName, caption);
        edit = NewNamed<QLineEdit>(gbWebPage, editName);
        edit->setToolTip(hint);
        page->addWidget(box, row, 0);
        page->addWidget(edit, row, 1);
    };
    addLink(ckbIncludeBanner, ebBannerUrl, "ckbIncludeBanner", "Include banner", "ebBannerUrl", "URL for the banner image");
    addLink(ckbRoadInfo, ebRoadInfoUrl, "ckbRoadInfo", "Include Road Info Link", "ebRoadInfoUrl",
            "Include link to site having road construction information");
    addLink(ckbIncludeAprs, ebAprsMapUrl, "ckbIncludeAprs", "Include APRS Map Link", "ebAprsMapUrl",
            "Include link to site having the combined APRS map");
    addLink(ckbMapTracker, ebMapTrackerUrl, "ckbMapTracker", "Include MapTracker Link", "ebMapTrackerUrl",
            "Include link to obtain MapTracker Information");

    auto* kml = static_cast<QGridLayout*>(gbKml->layout());
    ebBaseMobileKMLName = AddEdit(kml, gbKml, "ebBaseMobileKMLName", "Mobile File Names");
    ebBaseMobileKMLName->setReadOnly(true);
    ckbIncludeBorders = NewNamed<QCheckBox>(gbKml, "ckbIncludeBorders", "Include borders around balloon tables");
    kml->addWidget(ckbIncludeBorders, kml->rowCount(), 0, 1, 3);
    ckbIncludeOtherLinks = NewNamed<QCheckBox>(gbKml, "ckbIncludeOtherLinks", "Include links to additional information");
    kml->addWidget(ckbIncludeOtherLinks, kml->rowCount(), 0, 1, 3);
    FinishLayout(this, "revision(s) of the KML files.", {GroupBox1, gbOutput, gbWebPage, gbKml});
    resize(640, 760);

    editKeys_.insert(editKeys_.end(), {{"PHP_SCRIPT_FILE", ebPHPScriptFile},
                                       {"GMAP_APIKEY", ebAPIKey},
                                       {"HTML_FILE", ebHtmlFile},
                                       {"WEBPAGE_TITLE", ebWebPageTitle},
                                       {"WEBPAGE_DESC", ebWebPageDesc},
                                       {"WEBPAGE_KEYWORDS", ebWebPageKeywords},
                                       {"WEBPAGE_STYLESHEET", ebStyleSheet},
                                       {"WEBSERVER_URL", ebWebServer},
                                       {"QSOPARTY_URL", ebQSOPartyUrl},
                                       {"BANNER_URL", ebBannerUrl},
                                       {"ROADINFO_URL", ebRoadInfoUrl},
                                       {"APRS_MAP_URL", ebAprsMapUrl},
                                       {"MAP_TRACKER_URL", ebMapTrackerUrl}});
    checkKeys_.insert(checkKeys_.end(), {{"INCLUDE_BANNER", ckbIncludeBanner},
                                         {"INCLUDE_ROADINFO", ckbRoadInfo},
                                         {"INCLUDE_APRS_MAP", ckbIncludeAprs},
                                         {"INCLUDE_BORDERS", ckbIncludeBorders},
                                         {"INCLUDE_OTHERINFO", ckbIncludeOtherLinks},
                                         {"INCLUDE_MAP_TRACKER_URL", ckbMapTracker}});

    connect(bnEditSource, &QPushButton::clicked, this, [this] { bnEditSourceClick(); });
    connect(bnDefQPUrl, &QPushButton::clicked, this, [this] { bnDefQPUrlClick(); });
    connect(bnBrowsePHPScript, &QPushButton::clicked, this, [this] { bnBrowsePageClick(ebPHPScriptFile, "php"); });
    connect(bnBrowseHtml, &QPushButton::clicked, this, [this] { bnBrowsePageClick(ebHtmlFile, "html"); });
}

void TfmPrepActivitySite::bnEditSourceClick() { EditActivitySource(Text(ebActivityFile)); }

void TfmPrepActivitySite::bnDefQPUrlClick() { SetText(ebQSOPartyUrl, PartyAddressDefault); }

void TfmPrepActivitySite::bnBrowsePageClick(QLineEdit* target, const char* extension)
{
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = std::string("Choosing the ") + (std::string(extension) == "php" ? "PHP Script" : "HTML Page");
    request.DefaultExtension = extension;
    request.Filter = std::string(extension == std::string("php") ? "PHP files (*.php)|*.php" : "HTML files (*.html)|*.html") +
                     "|All files|*";
    if (DirectoryExists(Text(ebOutputDir))) request.StartFolder = Text(ebOutputDir);
    std::string path;
    if (PromptForFile(this, request, path)) SetText(target, path);
}

TActivitySiteValues TfmPrepActivitySite::Values() const
{
    TActivitySiteValues v;
    v.activityFile = Text(ebActivityFile);
    v.saturdaySchedule = SaturdaySkedOutput;
    v.sundaySchedule = SundaySkedOutput;
    v.outputDirectory = Text(ebOutputDir);
    v.baseKmlName = Text(ebBaseKMLName).substr(0, 50);
    v.saturday = HasSaturday;
    v.sunday = HasSunday;
    v.revision = NextRevisionNumber;
    v.borders = ckbIncludeBorders->isChecked();
    v.additionalLinks = ckbIncludeOtherLinks->isChecked();
    v.phpFile = Text(ebPHPScriptFile);
    v.htmlFile = Text(ebHtmlFile);
    v.title = Text(ebWebPageTitle);
    v.styleSheet = Text(ebStyleSheet);
    v.keywords = Text(ebWebPageKeywords);
    v.description = Text(ebWebPageDesc);
    v.serverAddress = Text(ebWebServer);
    v.bannerAddress = Text(ebBannerUrl);
    v.includeBanner = ckbIncludeBanner->isChecked();
    v.partyHomePage = Trim(Text(ebQSOPartyUrl)).empty() ? PartyAddressDefault : Text(ebQSOPartyUrl);
    v.roadInfoAddress = Text(ebRoadInfoUrl);
    v.includeRoadInfo = ckbRoadInfo->isChecked();
    v.aprsMapAddress = Text(ebAprsMapUrl);
    v.includeAprsMap = ckbIncludeAprs->isChecked();
    v.apiKey = Text(ebAPIKey);
    v.includeSchedules = ckbIncludeSkeds->isChecked();
    v.includeMapTracker = ckbMapTracker->isChecked();
    v.mapTrackerAddress = Text(ebMapTrackerUrl);
    return v;
}

// ---- the map-tracker dialog

TfmPrepMapTrackerFiles::TfmPrepMapTrackerFiles(QWidget* parent) : TPrepActivityForm(parent, false)
{
    setObjectName("fmPrepMapTrackerFiles");
    setWindowTitle("Preparing MapTracker KML Files");
    settingsTitle_ = "MapTracker Settings";
    moInstruct->setPlainText("Use this dialog to prepare the KML files needed for the Map Tracker application. See the "
                             "notes document for detailed instructions on how to use.");
    FinishLayout(this, "revision(s).", {GroupBox1, gbOutput, gbKml});
    resize(600, 440);
}

TActivitySiteValues TfmPrepMapTrackerFiles::Values() const
{
    TActivitySiteValues v;
    v.activityFile = Text(ebActivityFile);
    v.saturdaySchedule = SaturdaySkedOutput;
    v.sundaySchedule = SundaySkedOutput;
    v.outputDirectory = Text(ebOutputDir);
    v.baseKmlName = Text(ebBaseKMLName).substr(0, 50);
    v.saturday = HasSaturday;
    v.sunday = HasSunday;
    v.revision = NextRevisionNumber;
    v.includeSchedules = ckbIncludeSkeds->isChecked();
    return v;
}

// ---- the commands' dialogs

namespace {
template <class Form>
std::optional<TActivitySiteValues> RunSiteDialog(Form& form, const TActivitySiteSetup& setup)
{
    form.LoadSettings(setup.settingsFile);
    SetText(form.ebBaseKMLName, setup.baseKmlName);
    form.NotesDocument = setup.helpDocument;
    form.SaturdaySkedOutput = setup.saturdaySchedule;
    form.SundaySkedOutput = setup.sundaySchedule;
    form.CenterOnMainWindow();
    form.ShowModal();
    if (!form.PrepareRequested) return std::nullopt;
    TActivitySiteValues values = form.Values();
    values.saveSettings = [path = setup.settingsFile, settings = form.CurrentSettings()] {
        if (!WriteSettingsValues(path, settings)) ShowMessage("Cannot write " + path);
    };
    return values;
}
}  // namespace

std::optional<TActivitySiteValues> ActivitySiteDialog(const TActivitySiteSetup& setup)
{
    if (!FormsAvailable()) return std::nullopt;
    TfmPrepActivitySite form;
    SetText(form.ebBaseMobileKMLName, setup.mobileBaseKmlName);
    form.PartyAddressDefault = setup.partyAddress;
    return RunSiteDialog(form, setup);
}

std::optional<TActivitySiteValues> MapTrackerDialog(const TActivitySiteSetup& setup)
{
    if (!FormsAvailable()) return std::nullopt;
    TfmPrepMapTrackerFiles form;
    return RunSiteDialog(form, setup);
}

}  // namespace vindle
