// The map of a route county: the current county's, the next county's or any route county's picture
// from the county map table, which can be handed to the main window ("Dock It").
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>

#include <string>
#include <vector>

#include "platform/ui/Form.h"

namespace vindle {

// The county map table: "<county name>=<map file path>" lines, filled by "Associate Maps".
std::vector<std::string>& CountyMapTable();

class TfmViewMaps : public TForm {
public:
    TfmViewMaps(const std::vector<std::string>& countyMapFiles, const std::vector<std::string>& routeCounties,
                QWidget* parent = nullptr);

    QPushButton* bnCurrentCty;
    QPushButton* bnNextCty;
    QListWidget* lbOtherCty;
    QScrollArea* sbCtyMap;
    QLabel* imCtyMap;
    QPushButton* bnDockIt;
    QPushButton* bnClose;

    const std::vector<std::string>& CountyMapFiles;
    const std::vector<std::string>& RouteCounties;
    int CurrentIndex = -1, NextIndex = -1;
    bool DockRequested = false;
    int ShownIndex = -1;

    void bnCurrentCtyClick();
    void bnNextCtyClick();
    void lbOtherCtyDblClick();
    void bnDockItClick();

protected:
    void FormActivate() override;

private:
    enum class TPicker { Current, Next, Other };
    void ShowCountyMap(int index, TPicker picker);
    // The current or next county's map; a negative index means the route has not been started.
    void ShowRouteIndexMap(int index, const std::string& undefined, TPicker picker);
};

// The map file of a county in the table (name compared without case); "" when none is assigned.
std::string MapFileOfCounty(const std::vector<std::string>& countyMapFiles, const std::string& county);

// The "View Maps" command: afterwards a docked map becomes the module's dock-map request.
void ViewMaps();

}  // namespace vindle
