// The activity web site's dialogs: the activity source editor TfmEditActivity and its import
// TfmImportActivity, the folder chooser TfmSelectDir, the web-site dialog TfmPrepActivitySite and its
// smaller twin TfmPrepMapTrackerFiles, the activity KML dialog TfmPrepareActivityKML with the layout
// question TfmSpecifyFormat, and the mobiles' links dialog TfmDefineLinks.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contestframework/ActivityProcessor.h"
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/maps/Activitysource.h"
#include "platform/ui/Form.h"

class TFolderPicker;
class TRowScrollBox;

namespace vindle {

// ---- the activity source editor
class TfmEditActivity : public TForm {
public:
    explicit TfmEditActivity(QWidget* parent = nullptr);
    QPlainTextEdit* moInstruct;
    QGroupBox* gbActivity;
    QPlainTextEdit* moActivity;
    QPushButton *bnSave, *bnClose;
    bool SaveRequested = false;
    void bnSaveClick();

protected:
    void FormActivate() override { SaveRequested = false; }
};
// Edits the activity source in place; true when it was saved. A missing file: "Cannot find specified
// source file".
bool EditActivitySource(const std::string& path);

// ---- the import of an activity list
class TfmImportActivity : public TForm {
public:
    explicit TfmImportActivity(QWidget* parent = nullptr);
    QPlainTextEdit* Memo1;
    QGroupBox *gbSource, *gbDestination, *GroupBox1;
    QLineEdit *ebSource, *ebDestination;
    QPushButton *bnBrowseSource, *bnBrowseDestination;
    QPlainTextEdit* moResults;
    QPushButton *bnImport, *bnSave, *bnCancel;
    void bnBrowseSourceClick();
    void bnBrowseDestinationClick();
    void bnImportClick();
    void bnSaveClick();
};
void ImportActivityDialog();

// ---- the folder chooser
class TfmSelectDir : public TForm {
public:
    explicit TfmSelectDir(QWidget* parent = nullptr);
    ~TfmSelectDir() override;
    std::unique_ptr<TFolderPicker> Picker;
    QLineEdit* ebNewDir;
    QPushButton *bnNewDir, *bnSelect, *bnCancel;
    bool Selected = false;
    std::string Directory() const;
    void bnNewDirClick();
    void bnSelectClick();

protected:
    void FormActivate() override { Selected = false; }
};
// The chosen folder, or nothing when the chooser was cancelled.
std::optional<std::string> SelectDirectory(QWidget* owner, const std::string& start);

// ---- the web-site and map-tracker dialogs
// What the two share: input, output and retention controls, the settings file, the activity-day scan,
// the output files and their revisions, the schedule conversion and "Prepare Files".
class TPrepActivityForm : public TForm {
public:
    TPrepActivityForm(QWidget* parent, bool webSite);
    QPlainTextEdit* moInstruct;
    QGroupBox *GroupBox1, *gbOutput, *gbKml;
    QLineEdit *ebActivityFile, *ebSatSkedsFile, *ebSunSkedsFile, *ebOutputDir, *ebBaseKMLName;
    QPushButton *bnBrowseActivityFile, *bnBrowseSatSkedsFile, *bnBrowseSunSkedsFile, *bnBrowseOutputDir;
    QCheckBox* ckbIncludeSkeds;
    QLabel* lblRetain;
    QComboBox* cbRetain;
    QPushButton *bnLoadFrom, *bnSaveAs, *bnPrepareFiles, *bnClose, *bnNotes;

    bool PrepareRequested = false;
    bool HasSaturday = false, HasSunday = false;
    std::vector<std::string> OutputFiles;
    int NextRevisionNumber = 0;
    std::string NotesDocument, SaturdaySkedOutput, SundaySkedOutput;

    void LoadSettings(const std::string& path);
    bool SaveSettings(const std::string& path) const;
    // The settings as the file holds them, in file order.
    TSettingsValues CurrentSettings() const { return Settings(); }
    void ScanActivityDays();
    void CollectOutputFiles(const std::string& directory);
    // The revision of this run; with removeOld, the revisions beyond the retention are deleted.
    int NextRevision(bool removeOld);
    void ConvertSaturdaySkeds(const std::string& scheduleFile);
    void ConvertSundaySkeds(const std::string& scheduleFile);

    void bnBrowseActivityFileClick();
    void bnBrowseSkedsClick(QLineEdit* target);
    void bnBrowseOutputDirClick();
    void bnLoadFromClick();
    void bnSaveAsClick();
    void bnPrepareFilesClick();
    void bnNotesClick();

protected:
    void FormActivate() override { PrepareRequested = false; }
    // The settings in file order: an edit's text, a check box as YES/NO, the retention entry.
    virtual TSettingsValues Settings() const;
    virtual void ApplySetting(const std::string& key, const std::string& value);
    struct TEditKey {
        const char* key;
        QLineEdit* edit;
    };
    struct TCheckKey {
        const char* key;
        QCheckBox* box;
    };
    std::vector<TEditKey> editKeys_;
    std::vector<TCheckKey> checkKeys_;
    std::string settingsTitle_;
};

class TfmPrepActivitySite : public TPrepActivityForm {
public:
    explicit TfmPrepActivitySite(QWidget* parent = nullptr);
    QPushButton* bnEditSource;
    QLineEdit *ebPHPScriptFile, *ebQSOPartyUrl, *ebAPIKey;
    QPushButton *bnBrowsePHPScript, *bnDefQPUrl;
    QGroupBox* gbWebPage;
    QLineEdit *ebHtmlFile, *ebWebPageTitle, *ebWebPageDesc, *ebWebPageKeywords, *ebStyleSheet, *ebWebServer;
    QPushButton* bnBrowseHtml;
    QCheckBox *ckbIncludeBanner, *ckbRoadInfo, *ckbIncludeAprs, *ckbMapTracker;
    QLineEdit *ebBannerUrl, *ebRoadInfoUrl, *ebAprsMapUrl, *ebMapTrackerUrl;
    QLineEdit* ebBaseMobileKMLName;
    QCheckBox *ckbIncludeBorders, *ckbIncludeOtherLinks;
    std::string PartyAddressDefault;

    void bnEditSourceClick();
    void bnDefQPUrlClick();
    void bnBrowsePageClick(QLineEdit* target, const char* extension);
    TActivitySiteValues Values() const;
};

class TfmPrepMapTrackerFiles : public TPrepActivityForm {
public:
    explicit TfmPrepMapTrackerFiles(QWidget* parent = nullptr);
    TActivitySiteValues Values() const;
};

// The dialogs for the web-site and map-tracker commands: the values of "Prepare Files" with the saving
// of the settings for after the run, nothing when cancelled.
std::optional<TActivitySiteValues> ActivitySiteDialog(const TActivitySiteSetup& setup);
std::optional<TActivitySiteValues> MapTrackerDialog(const TActivitySiteSetup& setup);

// ---- the activity KML
class TfmSpecifyFormat : public TForm {
public:
    explicit TfmSpecifyFormat(QWidget* parent = nullptr);
    QPlainTextEdit *Memo1, *moActiveStnsFile, *moByStations, *moByCounties;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *rgFormat;
    QRadioButton *rbByStations, *rbByCounties;
    QPushButton* bnApply;
    bool ByCounties() const { return rbByCounties->isChecked(); }
};

class TfmPrepareActivityKML : public TForm {
public:
    explicit TfmPrepareActivityKML(QWidget* parent = nullptr);
    QLineEdit* ebCallSign;
    QGroupBox *GroupBox1, *gbFileDest;
    QCheckBox *ckbActiveStations, *ckbShowOnlyInactiveCty, *ckbMultipleAprs, *ckbWantsNeeds, *ckbShowKML;
    QLineEdit *ebActiveStnsFile, *ebNeedsFile, *ebDirectory, *ebFileName;
    QPushButton *bnBrowse, *bnMultipleAprs, *bnBrowseNeeds, *bnPrepare, *bnClose;

    std::vector<std::string> CountyNames;
    TCountyStations CountyStations;
    std::string Directory, NormalisedFile, TracksFile, Extension;
    bool TracksChosen = false, PrepareRequested = false, ShowKml = false;
    bool UsCountiesParty = false;  // every county of the country: too many for an activity map

    void SetDirectory(const std::string& directory);
    void ebCallSignChange();
    void bnBrowseClick();
    void bnBrowseNeedsClick();
    void bnMultipleAprsClick();
    void bnPrepareClick();
    bool BuildCountyStationFile(const std::string& input, const std::string& output, bool byCounties) const;
    int ActiveStationsBalloon(const std::string& county, std::string& text, size_t size, bool borders) const;
    int CountyNeedsText(const std::string& county, std::string& text, size_t size) const;

protected:
    void FormActivate() override;

private:
    void Normalise(const std::string& input, bool byCounties);
};
std::optional<TActivityKmlValues> ActivityKmlDialog(const std::vector<std::string>& countyList,
                                                    const std::string& mapsFolder, bool usCountiesParty);

// ---- the mobiles' links
class TfmDefineLinks : public TForm {
public:
    explicit TfmDefineLinks(QWidget* parent = nullptr);
    ~TfmDefineLinks() override;
    QPlainTextEdit* moInstruct;
    QGroupBox *gbKmlLinks, *gbHtmlLinks;
    std::unique_ptr<TRowScrollBox> sbKmlLinks, sbHtmlLinks;
    QPushButton *bnApply, *bnCancel;
    bool ApplyRequested = false;

    struct TKmlRow {
        QLineEdit *ebsbCall, *ebsbKmlLink1, *ebsbKmlLink2, *ebsbAprs;
        QPushButton *bnsbKmlBrowse1, *bnsbKmlBrowse2;
    };
    struct THtmlRow {
        QLineEdit *ebsbCall, *ebsbHtmlLink1, *ebsbHtmlLink2;
    };
    std::vector<TKmlRow> KmlRows;
    std::vector<THtmlRow> HtmlRows;

    void LoadMobiles(const cfw::TActiveMobileList& mobiles);
    bool CheckKmlFiles();
    void bnApplyClick();
    void bnCancelClick();
};
bool DefineMobileLinks(const cfw::TActiveMobileList& mobiles, std::vector<cfw::TMobileLinkRow>& kmlRows,
                       std::vector<cfw::TMobileLinkRow>& htmlRows);

}  // namespace vindle
