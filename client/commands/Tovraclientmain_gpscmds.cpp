// TfmTovraClientMain: the GPS and waypoint commands of the command layer: the nearest waypoint taken
// into the waypoint box and an immediate position from the local receiver.
#include <QComboBox>

#include <cstdlib>
#include <string>
#include <vector>

#include "client/commands/Commandactions.h"
#include "client/commands/Commandsupport.h"
#include "client/core/Coretext.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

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
