// The route KML's options dialog TfmPrepareKML ("Setting KML File Parameters"), which the route
// planner and the crossing-table editor open before they write a route KML, and the KML viewer
// TfmShowKML ("KML File"), in which a written KML file is edited and saved back. The day choice's
// effect on the Sunday list and the missing-file checks are plain functions the grid twin shares.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <string>
#include <vector>

#include "contests/vindle/Crossingtable.h"
#include "contests/vindle/Routekml.h"
#include "platform/ui/Form.h"

namespace vindle {

enum class TKmlDays { SaturdayOnly, SundayOnly, BothDays, NoDays };
// What a day choice does to the Sunday start list and "This is also my last Saturday county" (which it
// always unchecks).
struct TKmlDayControls {
    bool SundayEnabled, SundayFirstSelected, LastSaturdayEnabled;
};
TKmlDayControls DayControlsOf(TKmlDays days);

// The chosen optional files that do not exist, one message each, in the dialog's order.
struct TKmlOptionFiles {
    bool PlannedPath = false, SecondPath = false, EtaFile = false, MiscPlacemarks = false;
    std::string PlannedPathFile, SecondPathFile, EtaFileName, MiscPlacemarksFile;
};
std::vector<std::string> MissingOptionFileMessages(const TKmlOptionFiles& files);

class TfmPrepareKML : public TForm {
public:
    explicit TfmPrepareKML(QWidget* parent = nullptr);

    QLineEdit *ebAssocCall, *ebCallSign;
    QComboBox* cbDescFormat;
    QGroupBox* gbFileDest;
    QLineEdit *ebDirectory, *ebFileName;
    QCheckBox* ckbShowKML;
    QGroupBox* gbDaysOfCrossings;
    QRadioButton *rbSatOnly, *rbSunOnly, *rbBothDays, *rbNoDay;
    QComboBox* cbSundayStart;
    QCheckBox* ckbAlsoLastSat;
    QGroupBox* gbOptions;
    QCheckBox *ckbIncludeCtyPoly, *ckbIncludeAprs, *ckbPlannedPath, *ckbPlannedSecPath, *ckbEtaEachCty, *ckbCrossings,
        *ckbMiscPlacemarks;
    QLineEdit *ebAprsCallSign, *ebPathFile, *ebSecondPathFile, *ebEtaEachCty, *ebMiscPlacemarks;
    QPushButton *bnBrowsePath, *bnHelp, *bnBrowseSecondPath, *bnBrowseEtaEachCty, *bnMiscPlacemarks;
    QPushButton *bnPrepare, *bnClose;

    // Outcome and what the caller sets.
    bool PrepareRequested = false;
    bool IncludeCtyPoly = false, IncludeCrossings = false, ShowKml = false, IncludeMiscPlacemarks = false,
         IncludeAprs = false, IncludePlannedPath = false, IncludeSecondPath = false, IncludeEtaFile = false;
    std::string PlannedPathFile, SecondPathFile, MiscPlacemarksFile, AprsCall;
    std::string OutputDirectory, HelpDocument, CallerPath, Extension = ".kml", ContestName;
    std::vector<std::string> FirstList, CountyNames;

    TKmlDays Days() const;
    void ebCallSignChange();
    void rbSatOnlyClick();
    void rbSunOnlyClick();
    void rbBothDaysClick();
    void rbNoDayClick();
    void bnBrowsePathClick();
    void bnBrowseSecondPathClick();
    void bnBrowseEtaEachCtyClick();
    void bnMiscPlacemarksClick();
    void bnHelpClick();
    void bnPrepareClick();
    void bnCloseClick();

protected:
    void FormActivate() override;

private:
    void ApplyDays(TKmlDays days);
    void Browse(QLineEdit* box, const char* title);
};

// The dialog for the route planner and for the crossing-table editor; nothing when not confirmed.
std::optional<TRouteKmlOptions> AskRouteKmlOptions(const TRouteKmlSetup& setup);
std::optional<TCrossingKmlValues> AskCrossingKmlValues(const TCrossingKmlSetup& setup);

class TfmShowKML : public TForm {
public:
    explicit TfmShowKML(QWidget* parent = nullptr);

    QPlainTextEdit *moShowKML, *moKMLInstruct;
    QPushButton *bnSave, *bnClose;
    std::string FilePath;
    bool Changed = false;
    bool Unreadable = false;  // the file could not be read: the empty view is never written back

    void moShowKMLChange();
    void bnSaveClick();
    void bnCloseClick();
    // Whatever closes the dialog: the save question when the text was changed.
    bool FormCloseQuery();

    void done(int result) override;

protected:
    void FormActivate() override;

private:
    bool Save();
    bool asked_ = false;
};

// Shows a written KML file in the viewer, modally.
void ShowKmlFile(const std::string& path);

}  // namespace vindle
