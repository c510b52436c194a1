// The grid-square maps' dialogs: TfmGenerateGridOverlay (the region of the globe and the KML file of a
// grid overlay for the map service, the last choice kept in "GridSquare_Overlay.rst", and the file of
// the region's squares as pseudo-counties) and TfmPrepareGridKml, the grid twin of the route KML's
// options dialog for the crossing-table editor's grid crossings (same day and missing-file rules).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <string>
#include <vector>

#include "contests/vindle/Crossingtable.h"
#include "contests/vindle/MapCommands.h"
#include "platform/ui/Form.h"

namespace vindle {

// The region lists of a hemisphere choice (0 .. 4): longitudes and latitudes in whole degrees,
// ascending; empty for an index outside 0 .. 4.
struct TGridRegionLists {
    std::vector<int> Longitudes, Latitudes;
};
TGridRegionLists GridRegionListsOf(int hemisphere);

// The six settings of the grid overlay dialog, "GridSquare_Overlay.rst".
struct TGridOverlaySettings {
    int Hemisphere = 0;
    std::string WestLon, EastLon, NorthLat, SouthLat, FileName;
};
bool ReadGridOverlaySettings(const std::string& path, TGridOverlaySettings& settings);
bool WriteGridOverlaySettings(const std::string& path, const TGridOverlaySettings& settings);

class TfmGenerateGridOverlay : public TForm {
public:
    explicit TfmGenerateGridOverlay(QWidget* parent = nullptr);

    QGroupBox* gbHemispheres;
    QRadioButton* rbHemispheres[5];
    QGroupBox* gbDefineRegion;
    QComboBox *cbWestLon, *cbEastLon, *cbNorthLat, *cbSouthLat;
    QGroupBox* gbSaveTo;
    QLineEdit* ebSaveTo;
    QPushButton* bnBrowse;
    QGroupBox* gbSaveGrids;
    QLineEdit* ebSaveGridsTo;
    QPushButton* bnBrowseGrids;
    QPushButton *bnPrepareKML, *bnCancel;

    bool PrepareRequested = false;

    int HemisphereIndex() const;
    void SetHemisphereIndex(int index);
    void FillRegionLists(int hemisphere);
    void LoadSettings(const std::string& path);
    bool SaveSettings(const std::string& path) const;
    bool IsRegionValid() const;
    bool IsFileValid() const;
    void gbHemispheresClick(int index);
    void bnBrowseClick();
    void bnBrowseGridsClick();
    void bnPrepareKMLClick();
    void bnCancelClick();

protected:
    void FormActivate() override;

private:
    int hemisphere_ = 0;
};

// The dialog of the grid overlay command: loads and, after Prepare, saves the settings file; nothing
// when not confirmed.
std::optional<TGridOverlayValues> AskGridOverlayValues(const std::string& settingsFile);

class TfmPrepareGridKml : public TForm {
public:
    explicit TfmPrepareGridKml(QWidget* parent = nullptr);

    QLineEdit* ebCallSign;
    QComboBox* cbDescFormat;
    QGroupBox* gbDaysOfCrossings;
    QRadioButton *rbSatOnly, *rbSunOnly, *rbBothDays, *rbNoDay;
    QComboBox* cbSundayStart;
    QCheckBox* ckbAlsoLastSat;
    QGroupBox* gbOptions;
    QCheckBox *ckbIncludeCtyPoly, *ckbCrossings, *ckbIncludeAprs, *ckbPlannedPath, *ckbPlannedSecPath;
    QLineEdit *ebAprsCallSign, *ebPathFile, *ebSecondPathFile;
    QPushButton *bnBrowsePath, *bnHelp, *bnBrowseSecondPath;
    QGroupBox* gbFileDest;
    QLineEdit *ebDirectory, *ebFileName;
    QCheckBox* ckbShowKML;
    QPushButton *bnPrepare, *bnClose;

    bool PrepareRequested = false;
    bool ShowKml = false, IncludeGridPoly = false, IncludeCrossings = false, IncludeAprs = false,
         IncludePlannedPath = false, IncludeSecondPath = false;
    std::string AprsCall, PlannedPathFile, SecondPathFile;
    std::string OutputDirectory, Suffix = ".kml", HelpDocument;

    void ebCallSignChange();
    void rbSatOnlyClick();
    void rbSunOnlyClick();
    void rbBothDaysClick();
    void rbNoDayClick();
    void bnBrowsePathClick();
    void bnBrowseSecondPathClick();
    void bnHelpClick();
    void bnPrepareClick();
    void bnCloseClick();

protected:
    void FormActivate() override;
};

// The grid crossings' KML options for the crossing-table editor; nothing when not confirmed.
std::optional<TCrossingKmlValues> AskGridKmlValues(const TCrossingKmlSetup& setup);

}  // namespace vindle
