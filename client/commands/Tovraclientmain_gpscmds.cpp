// TfmTovraClientMain: the GPS and waypoint commands of the command layer: the route stepped to the next
// or previous county, the nearest waypoint taken into the waypoint box, an immediate position from
// the local receiver and the automatic county advisory.
#include <QAction>
#include <QTreeWidget>
#include <QComboBox>

#include <array>

#include <cstdlib>
#include <string>
#include <vector>

#include "client/commands/Commandactions.h"
#include "client/commands/Commandsupport.h"
#include "client/core/Coretext.h"
#include "client/gps/Waypointtracking.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"
#include "client/contesthost/Contestlib.h"

using namespace commands;

bool NearestWaypointOfLine(const std::string& line, std::string& name, std::string& miles) {
  const size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  name = line.substr(0, equals);
  miles = line.substr(equals + 1, line.find(',', equals + 1) - equals - 1);
  if (name.empty() || miles.empty()) return false;
  char* end = nullptr;
  const double value = std::strtod(miles.c_str(), &end);
  return end != miles.c_str() && value > 0;
}

void TakeNearestWaypoint(const std::string& line) {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core) || w->cbWayPoint == nullptr) return;
  std::string name, miles;
  if (!NearestWaypointOfLine(line, name, miles)) return;
  const int index = w->cbWayPoint->findText(QString::fromStdString(name), Qt::MatchFixedString);
  w->cbWayPoint->setCurrentIndex(index);
  // An empty name would choose the first waypoint while the box shows none.
  if (index >= 0) core->SelectWaypoint(w->cbWayPoint->currentText().toStdString());
  if (auto* label = w->findChild<QLabel*>("lblMilesToWP")) label->setText(QString::fromStdString(miles));
}

void CmdNextWaypoint() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core) || w->cbWayPoint == nullptr || w->cbWayPoint->count() == 0) return;
  TStringList nearest;
  core->ListNearestWaypoints(nearest, 1);
  if (nearest.Count() > 0) TakeNearestWaypoint(nearest[0]);
}

void CmdUpdateGPSNow() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  if (core->IsLocalGPSReady())
    core->RequestGPSUpdate();
  else
    ShowMessage("The GPS is not ready - try again later.");
}

void TakeAutoAdvisory() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  // County detection comes back on, so the Where Am I dialog and the "You are in/near" grid follow again.
  if (w->DisableCountyDetection1 != nullptr) w->DisableCountyDetection1->setChecked(false);
  w->CountyDetectionDisabled = false;
  w->SetAutoAdvisory();
}

void CmdActivateAutoGPS() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || core->GetGPSType() == 0) return;
  if (!core->IsLocalGPSReady()) {
    ShowMessage("The GPS is not ready - try again later.");
    return;
  }
  TakeAutoAdvisory();
}

namespace {

// The contest module steps its route; a step it made shows the new crossing and brings the county
// messages up to date.
void StepRoute(bool next) {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core) || !core->Contest) return;
  // Leaving the automatic advisory is asked first; the module's own question then finds it left.
  if (next && core->ConfirmGpsAdvisory && !core->ConfirmGpsAdvisory()) return;
  TTovraClientApp::TContestMenuBuffers texts{};
  int code = 0;
  core->ProcessContestMenuItem(next ? "Next County" : "Previous County", texts, code);
  if (code == 0) return;
  char crossing[101] = {};
  core->GetNextCountyCrossing(crossing, 100);
  auto* minutes = w->findChild<QLabel*>("lblMinsToCty");
  if (next && minutes != nullptr) minutes->setText("NA/NA");
  if (auto* panel = w->findChild<QLabel*>("pnNextCross")) {
    panel->setText(QString::fromLatin1(crossing));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    palette.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(palette);
  }
  core->Contest->Module().SETNEXTCTYCROSSINGINDEX(DisplayText(*w, "pnNextCross").c_str());
  core->RequestGPSUpdate();
  if (code == 1 && w->GpsSteps.UpdateCountyMessages) w->GpsSteps.UpdateCountyMessages(texts[2].Text(), texts[4].Text());
}

}  // namespace

void CmdNextCounty() { StepRoute(true); }
void CmdPreviousCounty() { StepRoute(false); }

// The tracking window shown (made first when needed) and focused on the nearest waypoint; the menu
// item is ticked but the stored tracking setting is the menu's own.
void CmdAccessWaypointTrack() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  TfmWaypointTracking* tracking = w->OpenWaypointTracking(false);
  if (tracking == nullptr || !tracking->isEnabled()) return;
  tracking->activateWindow();
  tracking->setFocus();
  QTreeWidget* list = tracking->lvWaypointTracking;
  if (list != nullptr && list->topLevelItemCount() > 0) {
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));
    list->topLevelItem(0)->setSelected(true);
  }
}
