// The route planning dialog: the mobile station's county sequence picked county by county from the
// adjacency candidates, kept in the route restart file, saved to and loaded from route files, started
// at a county, written as a polygon sequence or exported as a route KML, beside a map of the state.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "contests/vindle/Crossunit.h"
#include "contests/vindle/RoutePlanning.h"
#include "contests/vindle/Routekml.h"
#include "platform/ui/Form.h"

namespace vindle {

class TfmPlanRoute : public TForm {
public:
    // countyNames: "<county name>=<abbreviation>" lines of the open contest, in table order.
    TfmPlanRoute(std::vector<std::string> countyNames, TAdjacencyLister adjacency, QWidget* parent = nullptr);

    QTextEdit* moInstruct;
    QComboBox* cbMaps;
    QScrollArea* sbMap;
    QLabel* imMap;
    QComboBox* cbStartCty;
    QLineEdit* ebAbbrev;
    QCheckBox* ckbAllowNonAdjacencies;
    QComboBox* cbTiers;
    QComboBox* cbNextCty;
    QLineEdit* ebNextAbbrev;
    QPushButton* bbAdd;
    QTreeWidget* lvRoute;
    QLineEdit* ebNumCty;
    QLineEdit* ebCtyChanges;
    QPushButton* bnClearLast;
    QPushButton* bnSelRestart;
    QPushButton* bnRestart;
    QPushButton* bnClear;
    QPushButton* bnLoad;
    QPushButton* bnLoadRestart;
    QPushButton* bnSaveToFile;
    QPushButton* bnStartAtSel;
    QPushButton* bnPreparePolySequence;
    QPushButton* bnExportAsKML;
    QPushButton* bnClose;

    const std::vector<std::string> CountyNames;
    std::vector<std::string> PlannedRoute;
    std::vector<std::string> MapNames, MapFiles, MapDataLines;
    std::vector<std::string>* ModuleRoute = nullptr;
    std::vector<TCountyCrossing>* ModuleCrossings = nullptr;
    std::string MapPath;
    int StartIndex = 0, NextIndex = 0;
    bool StartRequested = false;
    std::string MapsDirectory, PolygonDirectory, RouteHelpFile, ProgramFolder, MapLegendFile, ContestName;
    // The route file to save to or load from ("" when the user cancels); tests answer it.
    std::function<std::string(bool save, const std::string& title)> ChooseRouteFile;

    void cbMapsChange();
    void cbStartCtyChange();
    void cbNextCtyChange();
    void RefreshNextCounties();
    void bbAddClick();
    void bnClearLastClick();
    void bnSelRestartClick();
    void bnRestartClick();
    void bnClearClick();
    void bnSaveToFileClick();
    void bnLoadClick();
    void bnStartAtSelClick();
    void bnPreparePolySequenceClick();
    void bnExportAsKMLClick();
    void bnCloseClick();

    const TRoutePlan& Plan() const { return plan_; }
    std::vector<std::string> RouteViewNames() const;
    std::vector<TRouteRow> RouteViewRows() const;
    std::string RouteRestartFile() const;

protected:
    void FormActivate() override;

private:
    std::vector<std::string> Candidates(const std::string& county) const;
    void FillNextCounties(const std::string& county);
    void SelectStartCounty(const std::string& name);
    void AddRow(const std::string& name, const std::string& abbreviation);
    void ShowPlannedRoute();
    void UpdateRouteCounts();
    bool LoadMapPicture();
    bool WriteRestartFile();
    TRoutePlan plan_;
};

// Makes the planned route the module's route (its county list and position-less crossings).
void ApplyPlannedRoute(TfmPlanRoute& dialog);

// The route-planning command: mode 0 offers the route KML export, mode 2 the start and the polygon
// sequence. A confirmed start moves the station to its first county, answered as the menu answers.
struct TRoutePosition;
void ShowRoutePlanner(int mode, TRoutePosition& position);

}  // namespace vindle
