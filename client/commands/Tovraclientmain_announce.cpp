// TfmTovraClientMain: the announcements of a mobile station, built from what the GPS page shows: the
// next county with the minutes to its line, the same without the county, the next waypoint's message
// and, in a grid-chase contest, the next grid square.
#include <QComboBox>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "client/commands/Commandactions.h"
#include "client/commands/Commandsupport.h"
#include "client/core/Coretext.h"
#include "client/keyer/Messageengine.h"
#include "platform/core/TextUtil.h"
#include "strfcns/Strfcns.h"

using namespace commands;

namespace {

constexpr int kAnnouncementLength = 29;
constexpr const char kNoCounty[] = "No county detected -- feature requires county crossings";

// The next-crossing panel names a crossing and the time label has a time to it; false otherwise
// (the box is shown only when no crossing is named).
bool CrossingChecks(const TfmTovraClientMain& w) {
  const std::string crossing = CutText(DisplayText(w, "pnNextCross"), 19);
  if (crossing.find('-') == std::string::npos || SplitFields(crossing, "-( ").size() < 2) {
    ShowMessage(kNoCounty);
    return false;
  }
  const std::string minutes = DisplayText(w, "lblMinsToCty");
  return minutes.find("NA") == std::string::npos && minutes.find("NC") == std::string::npos;
}

// The minutes to the next county line as the core gives them, up to a ":".
std::string MinutesToNextCounty(TTovraClientApp& core) {
  const std::string minutes = CutText(core.GetMinutesToNextCounty(), 9);
  return minutes.substr(0, minutes.find(':'));
}

void SendAnnouncement(TfmTovraClientMain& w, TTovraClientApp& core, const std::string& text) {
  core.SendKeyerText(text, false);
  if (w.Messages) w.Messages->CqRunning = false;
}

}  // namespace

std::string NextCountyText(const std::string& county, const std::string& minutes) {
  return CutText("NEXT " + county + " N " + minutes, kAnnouncementLength);
}

std::string GridChaseText(const std::string& nextGrid, const std::string& minutes) {
  return CutText("NEXT " + nextGrid + " N  " + minutes + " MINS  " + minutes + " MINS", kAnnouncementLength);
}

bool GridChaseMinutes(const std::string& miles, const std::string& speed, std::string& minutes) {
  char* end = nullptr;
  const std::string milesText = Trim(miles);
  const float distance = std::strtof(milesText.c_str(), &end);
  if (milesText.empty() || end == nullptr || *end != 0 || !std::isfinite(distance)) return false;
  const float mph = std::strtof(Trim(speed).c_str(), nullptr);
  // A stopped station has no time to the line: nothing is announced.
  if (!(mph > 0.0f)) return false;
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", 60.0f * distance / mph);
  minutes = text;
  return true;
}

void CmdSendNextCountyMessage() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  if (core->GetContestName().find("GRID-CHASE") != std::string::npos) {
    SendGridChaseMessage();
    return;
  }
  if (!CrossingChecks(*w)) return;
  const std::vector<std::string> parts = SplitFields(DisplayText(*w, "pnNextCross"), "-");
  if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) return;
  SendAnnouncement(*w, *core, NextCountyText(parts[1], MinutesToNextCounty(*core)));
}

void CmdSendShortNextCountyMessage() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core) || core->GetGPSType() == 0 || !CrossingChecks(*w)) return;
  SendAnnouncement(*w, *core, NextCountyText("", MinutesToNextCounty(*core)));
}

void CmdSendNextWaypointMessage() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  if (w->cbWayPoint == nullptr || Trim(w->cbWayPoint->currentText().toStdString()).empty()) {
    ShowMessage("No waypoint detected -- feature requires a waypoint");
    return;
  }
  w->SendMessageByName("NWP");
  if (w->Messages) w->Messages->CqRunning = false;
}

void SendGridChaseMessage() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  if (DisplayText(*w, "pnWPCalc").find('R') != std::string::npos) return;
  const std::string miles = CutText(DisplayText(*w, "lblMilesToWP"), 6);
  if (miles.find("N/A") != std::string::npos || miles.find('-') != std::string::npos) return;
  const std::string waypoint = w->cbWayPoint != nullptr ? CutText(w->cbWayPoint->currentText().toStdString(), 19) : "";
  if (waypoint.find('-') == std::string::npos) return;
  const std::vector<std::string> grids = SplitFields(waypoint, "-");
  if (grids.size() < 2 || grids[0].empty() || grids[1].empty()) return;
  const std::string square = CutText(Trim(DisplayText(*w, "ebGridSquare")), 4);
  if (!SameText(square, grids[0]) || !strfcns::IsGridSquare(grids[0].c_str()) || !strfcns::IsGridSquare(grids[1].c_str()))
    return;
  std::string minutes;
  if (!GridChaseMinutes(miles, CutText(core->GetSpeedText(), 5), minutes)) return;
  CmdDecrementSpeedByTwo();
  SendAnnouncement(*w, *core, GridChaseText(grids[1], minutes));
}
