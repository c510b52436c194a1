// The log-on-a-map dialog TfmPrepareLogOnMap ("Preparing KML for Log On A Map"): the GPS log, county
// overlays and their eight-class colour scheme, folders, route-trace links and the balloon's colours
// and link; "Prepare KML" writes the document (Logonmap.h) and every close keeps the choices in
// "zzLogOnMapScheme.rst". ShowPrepareLogOnMap is the whole command for the open contest.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "contests/vindle/maps/Logonmap.h"
#include "platform/ui/Form.h"

namespace vindle {

class TfmPrepareLogOnMap : public TForm {
public:
    explicit TfmPrepareLogOnMap(QWidget* parent = nullptr);

    QMenuBar* MainMenu;
    QAction *PublishWithoutGoogleMapAPI1, *PublishUsingtheGoogleMapAPI1;
    QPlainTextEdit* moInstructs;
    QLineEdit* ebGPSFile;
    QPushButton *bnBrowse, *bnReset;
    QLabel* pnFileNote;
    QGroupBox* rgOverlay;
    QButtonGroup* OverlayChoices;
    QGroupBox* gbColor;
    // The eight class buttons and swatches in class order, then boundary, balloon background and text.
    std::array<QPushButton*, 8> ClassButtons;
    std::array<QLabel*, 8> ClassSwatches;
    QPushButton *bnBoundaryColor, *bnBalloonBackground, *bnColorText;
    QLabel *shBoundaryColor, *shBalloonBackground, *shColorText;
    QSlider* tbTransparency;
    QLineEdit* ebTransparency;
    QGroupBox* rgFolder;
    QButtonGroup* FolderChoices;
    QGroupBox* gbQsoRouteOptions;
    QCheckBox *ckbIncludeQsos, *ckbIncludeSatRoute, *ckbIncludeSunRoute;
    QLineEdit *ebSatRouteFile, *ebSunRouteFile;
    QPushButton *bnBrowseSatRoute, *bnBrowseSunRoute;
    QGroupBox* gbBalloon;
    QCheckBox* ckbLink;
    QLineEdit *ebLinkLabel, *ebLink;
    QPushButton* bnFind;
    QGroupBox* gbFileDest;
    QLineEdit *ebDirectory, *ebFileName;
    QCheckBox* ckbShowKML;
    QPushButton *bnPrepare, *bnCancel;

    // What the opener sets and reads.
    std::vector<std::string> CountyList;  // "Full Name=ABBR" lines
    std::string OutputDirectory, PolygonDirectory, SettingsFilePath, GpsLogDirectory, OutputPath, DefaultGpsLogPath;
    std::array<std::string, 2> HowToDocuments;
    bool Prepared = false;

    // The colours of the swatches (red in the lowest byte), in the order of ClassButtons, then boundary,
    // balloon background, balloon text.
    std::array<uint32_t, 11> Colours;
    TLogOnMapCounties Counties;
    TOverlayStyleList Styles;
    std::unique_ptr<TQsoBalloonStyle> Balloon;

    void LoadScheme(const std::string& contestShortName);
    void CountQsos();
    void ShowColorClasses(int largest);
    void BuildStyles();
    void SetColour(int index, uint32_t colour);

    void bnPrepareClick();
    void bnCancelClick();
    void ebGPSFileChange() { CountQsos(); }
    void bnBrowseClick();
    void bnResetClick();
    void bnBrowseSatRouteClick();
    void bnBrowseSunRouteClick();
    void ckbIncludeSatRouteClick();
    void ckbIncludeSunRouteClick();
    void ColourButtonClick(int index);
    void tbTransparencyChange();
    void bnFindClick();
    void PublishWithoutGoogleMapAPI1Click();
    void PublishUsingtheGoogleMapAPI1Click();

    void done(int result) override;

protected:
    void FormActivate() override;

private:
    void SaveScheme();
    bool Check(bool failed, QLineEdit* box, const std::string& message);
};

// What the command gives the dialog for the open contest.
struct TLogOnMapSetup {
    std::string DefaultGpsLog, GpsLogDirectory, OutputDirectory, PolygonDirectory, SettingsFile, ContestShortName;
    std::vector<std::string> CountyList;
    std::array<std::string, 2> HowToDocuments;
};
TLogOnMapSetup LogOnMapSetupOfContest();
// The command: the dialog with the setup, then the viewer on the written file when asked.
void ShowPrepareLogOnMap(const TLogOnMapSetup& setup);

}  // namespace vindle
