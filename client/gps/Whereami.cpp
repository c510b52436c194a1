// TfmWhereAm (see Whereami.h).
#include "client/gps/Whereami.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdlib>

#include "client/core/Appunit.h"
#include "client/core/Shelldialogs.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "platform/core/SettingsFile.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

QLineEdit* ReadOnlyBox(QWidget* parent, const char* name) {
  auto* box = NewNamed<QLineEdit>(parent, name);
  box->setReadOnly(true);
  return box;
}

QTreeWidget* ReportList(QWidget* parent, const char* name, const QStringList& columns) {
  auto* list = NewNamed<QTreeWidget>(parent, name);
  list->setHeaderLabels(columns);
  list->setRootIsDecorated(false);
  return list;
}

// "name=miles[=...]": the name and the miles; false without "=".
bool SplitDistance(const std::string& entry, std::string& name, std::string& miles) {
  const size_t equals = entry.find('=');
  if (equals == std::string::npos) return false;
  name = entry.substr(0, equals);
  const size_t next = entry.find('=', equals + 1);
  miles = entry.substr(equals + 1, next == std::string::npos ? std::string::npos : next - equals - 1);
  return true;
}

void ShowNearest(const TStringList& entries, QLineEdit* name, QLineEdit* miles) {
  std::string first, distance;
  if (entries.Count() == 0 || !SplitDistance(entries[0], first, distance)) return;
  name->setText(ToQString(first));
  miles->setText(ToQString(distance));
}

}  // namespace

std::string SignedPositionText(const std::string& text, char positive, char negative) {
  const size_t south = text.find(negative);
  if (south != std::string::npos) return "-" + text.substr(0, south);
  return text.substr(0, text.find(positive));
}

const char* DistanceColour(double miles) { return miles <= 25 ? "aqua" : miles <= 50 ? "yellow" : "silver"; }

TfmWhereAm::TfmWhereAm(QWidget* owner) : TForm(owner) {
  setObjectName("fmWhereAm");
  setWindowTitle("Where Am I?");
  ebLatitude = ReadOnlyBox(this, "ebLatitude");
  ebLongitude = ReadOnlyBox(this, "ebLongitude");
  ebNearestCtyLine = ReadOnlyBox(this, "ebNearestCtyLine");
  ebMilesToCtyLine = ReadOnlyBox(this, "ebMilesToCtyLine");
  ebNearestWP = ReadOnlyBox(this, "ebNearestWP");
  ebMilesToWP = ReadOnlyBox(this, "ebMilesToWP");
  bbListCty = NewNamed<QPushButton>(this, "bbListCty", "...");
  bbListWp = NewNamed<QPushButton>(this, "bbListWp", "...");
  lvCtyDist = ReportList(this, "lvCtyDist", {"County Line", "Distance"});
  lvWpDist = ReportList(this, "lvWpDist", {"Waypoint", "Distance"});
  lvCtyDist->hide();
  lvWpDist->hide();
  lvCtyInVicinity = ReportList(this, "lvCtyInVicinity", {"Abbreviation", "Full Name", "County Radius (miles)",
                                                          "Miles to County Seat", "Inside/Outside"});
  ebMapFile = NewNamed<QLineEdit>(this, "ebMapFile");
  auto* browse = NewNamed<QPushButton>(this, "lblBrowse", "Browse");
  auto* consult = NewNamed<QPushButton>(this, "bnConsult", "View Map");
  bnRefresh = NewNamed<QPushButton>(this, "bnRefresh", "Refresh");
  auto* close = NewNamed<QPushButton>(this, "bnClose", "Close");
  auto* help = NewNamed<QPushButton>(this, "bnHelp", "Help");

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Latitude"), 0, 0);
  grid->addWidget(ebLatitude, 0, 1);
  grid->addWidget(new QLabel("Longitude"), 0, 2);
  grid->addWidget(ebLongitude, 0, 3);
  grid->addWidget(new QLabel("Nearest County Line"), 1, 0);
  grid->addWidget(ebNearestCtyLine, 1, 1);
  grid->addWidget(new QLabel("Miles to Nearest"), 1, 2);
  grid->addWidget(ebMilesToCtyLine, 1, 3);
  grid->addWidget(bbListCty, 1, 4);
  grid->addWidget(new QLabel("Nearest Waypoint"), 2, 0);
  grid->addWidget(ebNearestWP, 2, 1);
  grid->addWidget(new QLabel("Miles to Nearest"), 2, 2);
  grid->addWidget(ebMilesToWP, 2, 3);
  grid->addWidget(bbListWp, 2, 4);
  auto* lists = new QHBoxLayout;
  lists->addWidget(lvCtyDist);
  lists->addWidget(lvWpDist);
  auto* map = new QHBoxLayout;
  map->addWidget(new QLabel("Map File"));
  map->addWidget(ebMapFile);
  map->addWidget(browse);
  map->addWidget(consult);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bnRefresh);
  buttons->addWidget(close);
  buttons->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(lists);
  layout->addWidget(new QLabel("You are in one of the following counties"));
  layout->addWidget(lvCtyInVicinity);
  layout->addLayout(map);
  layout->addLayout(buttons);

  connect(bbListCty, &QPushButton::clicked, this, [this] { ShowCountyLineList(); });
  connect(bbListWp, &QPushButton::clicked, this, [this] { ShowWaypointList(); });
  connect(browse, &QPushButton::clicked, this, [this] { lblBrowseClick(); });
  connect(consult, &QPushButton::clicked, this, [this] { bnConsultClick(); });
  connect(bnRefresh, &QPushButton::clicked, this, [this] {
    if (TovraClientApp != nullptr) Fill(*TovraClientApp, false);
  });
  connect(close, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

void TfmWhereAm::Fill(TTovraClientApp& core, bool fromMenu) {
  const std::string latitude = core.GetLatitudeText().substr(0, fromMenu ? 14 : 9);
  const std::string longitude = core.GetLongitudeText().substr(0, fromMenu ? 14 : 10);
  char maps[261] = {};
  core.GetMapsDirectory(maps);
  // Without a folder of the module the file goes to the program's Maps folder, never the working folder.
  MapsDir = maps[0] != '\0' ? maps : core.GetMapsDir();
  ebLatitude->setText(ToQString(SignedPositionText(latitude, 'N', 'S')));
  ebLongitude->setText(ToQString(SignedPositionText(longitude, 'E', 'W')));
  const std::string latText = FromQString(ebLatitude->text()), lonText = FromQString(ebLongitude->text());
  // The one-point file: a header line and the stamped position with no line end after it.
  TSettingsWriter file;
  file.AddLine("Name,Latitude,Longitude");
  file.AddLine(FormatDateTime("mm/dd/yyyy hh:nn,", NowLocal()) + latText + "," + lonText);
  file.SaveAtomic(PathJoin(MapsDir, "WhereAmI.txt"), false);

  const double lat = std::atof(latText.c_str()), lon = std::atof(lonText.c_str());
  core.SetCrossingRefPos(lat, lon);
  CountyLineDistances.Clear();
  core.ListCrossingDistances(CountyLineDistances);
  ShowNearest(CountyLineDistances, ebNearestCtyLine, ebMilesToCtyLine);
  core.UpdateWaypointDistances(lat, lon);
  WaypointDistances.Clear();
  core.ListWaypointDistances(WaypointDistances);
  ShowNearest(WaypointDistances, ebNearestWP, ebMilesToWP);

  if (DetectionOff) {
    if (fromMenu) lvCtyInVicinity->clear();
    return;
  }
  TStringList vicinity;
  core.ListCountiesInVicinity(vicinity);
  lvCtyInVicinity->clear();
  for (const std::string& entry : vicinity) {
    TStringList fields;
    fields.SetDelimiter(',');
    fields.SetStrictDelimiter(true);
    fields.SetQuoteChar('\0');
    fields.SetDelimitedText(entry);
    if (fields.Count() < 5 && !fromMenu) continue;  // Refresh shows only complete rows
    QStringList texts;
    for (int i = 0; i < fields.Count() && i < 5; ++i) texts << ToQString(fields[i]);
    new QTreeWidgetItem(lvCtyInVicinity, texts);
  }
}

void TfmWhereAm::ShowDistanceList(QTreeWidget* list, const TStringList& entries) {
  list->clear();
  for (const std::string& entry : entries) {
    std::string name, miles;
    if (!SplitDistance(entry, name, miles)) name = entry;
    auto* row = new QTreeWidgetItem(list, {ToQString(name), ToQString(miles)});
    row->setBackground(0, QColor(DistanceColour(std::atof(miles.c_str()))));
  }
  list->show();
}

void TfmWhereAm::ShowCountyLineList() { ShowDistanceList(lvCtyDist, CountyLineDistances); }
void TfmWhereAm::ShowWaypointList() { ShowDistanceList(lvWpDist, WaypointDistances); }

void TfmWhereAm::FormActivate() {
  for (QTreeWidget* list : {lvCtyDist, lvWpDist}) {
    const QFontMetrics metrics(list->font());
    for (int c = 0; c < 2; ++c) list->setColumnWidth(c, metrics.horizontalAdvance(list->headerItem()->text(c)) + 16);
  }
  if (lvCtyDist->isVisible()) ShowCountyLineList();
  if (lvWpDist->isVisible()) ShowWaypointList();
}

void TfmWhereAm::lblBrowseClick() {
  TFileDialogRequest request;
  request.Title = "Where Am I - Selecting map file";
  request.StartFolder = MapsDir;
  request.DefaultExtension = "est";
  request.Filter = "Streets & Trips files (*.est)|*.est|All files (*.*)|*.*";
  std::string chosen;
  if (PromptForFile(this, request, chosen)) ebMapFile->setText(ToQString(chosen));
}

void TfmWhereAm::bnConsultClick() {
  if (ebMapFile->text().isEmpty()) return ShowMessage("Please use the Browse button to specify a map file");
  ShellOpen(FromQString(ebMapFile->text()));
}
