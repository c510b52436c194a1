// TfmDefineWaypoints: the waypoint definition dialog (see Definewaypoints.h).
#include "client/gps/Definewaypoints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "client/core/Appunit.h"
#include "client/core/Shelldialogs.h"
#include "client/gps/Drivepath.h"
#include "platform/core/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

// Runs the dialog in which waypoints are typed, edited, deleted, loaded and exported, along with
// the file prompts and list helpers it shares with other dialogs. The rows are held by the
// waypoint set; handlers change the set and then call ShowRows, which rebuilds the list, so a list
// index is also a row index in the set. The first activation of a showing reads the waypoint file,
// and hiding the dialog writes it back, whichever button closed it. Apply differs from Cancel by
// the applied flag and the dialog result, which the caller looks at afterwards.
const char* const kFlagDistances[] = {"0.5", "1.0", "2.0", "3.0", "4.0", "5.0",
                                      "10.0", "15.0", "20.0", "30.0", "40.0", "50.0"};
constexpr const char kTextFileFilter[] = "Text files (*.txt)|*.TXT|Dat files (*.dat)|*.DAT|All files (*.*)|*.*";
// Widest a column may become, by column; none narrower than kNarrowestColumn.
constexpr int kWidestColumn[] = {100, 200, 100};
constexpr int kNarrowestColumn = 40;

QPushButton* NewButton(QWidget* owner, const char* name, const char* caption, const char* hint = nullptr) {
  auto* button = NewNamed<QPushButton>(owner, name, caption);
  // Enter belongs to Add/Replace wherever the focus is, so no button takes it for itself.
  button->setAutoDefault(false);
  if (hint != nullptr) button->setToolTip(hint);
  return button;
}

}  // namespace

std::string WaypointFilesFolder() { return TovraClientApp != nullptr ? TovraClientApp->GetMapsDir() : std::string(); }

std::string GpsRecordingsFolder() {
  return TovraClientApp != nullptr ? TovraClientApp->Files().GPSLogDir : std::string();
}

bool PromptForNewFile(QWidget* owner, const char* title, const char* extension, std::string& path,
                      const std::string& folder) {
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::Save;
  request.StartFolder = folder;
  request.Title = title;
  request.AskBeforeOverwrite = true;
  request.DefaultExtension = extension;
  // The callers take false as "no file chosen" and leave without a message.
  return PromptForFile(owner, request, path);
}

QTreeWidget* NewWaypointList(QWidget* owner, const char* name) {
  auto* list = NewNamed<QTreeWidget>(owner, name);
  list->setColumnCount(3);
  list->setHeaderLabels({"Name", "Latitude", "Longitude"});
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  return list;
}

void ShowWaypointRows(QTreeWidget* list, const std::vector<TWaypointLine>& rows, const int* widest) {
  // Rebuilding drops the selection and the current item. The rows go in unsorted, because the edit
  // and delete handlers use the list index to address the waypoint set.
  list->clear();
  for (const TWaypointLine& row : rows)
    list->addTopLevelItem(
        new QTreeWidgetItem(QStringList{ToQString(row.Name), ToQString(row.Latitude), ToQString(row.Longitude)}));
  // Each column as wide as its longest text (its heading included) and a little more, within its limits.
  const QFontMetrics metrics(list->font());
  for (int c = 0; c < 3; ++c) {
    int longest = metrics.horizontalAdvance(list->headerItem()->text(c));
    for (int r = 0; r < list->topLevelItemCount(); ++r)
      longest = std::max(longest, metrics.horizontalAdvance(list->topLevelItem(r)->text(c)));
    // A longest text of 20 pixels gives 30 and is raised to 40. One of 250 gives 260, which the
    // next line cuts to 200 in the middle column when the dialog's own limits are passed.
    const int width = std::max(longest + 10, kNarrowestColumn);
    list->setColumnWidth(c, widest != nullptr ? std::min(width, widest[c]) : width);
  }
}

TfmDefineWaypoints::TfmDefineWaypoints(QWidget* owner) : TForm(owner) {
  setObjectName("fmDefineWaypoints");
  setWindowTitle("Defining Waypoints");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* column = new QVBoxLayout(this);
  gbWayPoints = NewNamed<QGroupBox>(this, "gbWayPoints", "  Define Waypoints  ");
  column->addWidget(gbWayPoints);
  auto* group = new QVBoxLayout(gbWayPoints);
  lblWayPoint = NewNamed<QLabel>(gbWayPoints, "lblWayPoint", "Name Latitude Longitude");
  ebWayPoint = NewNamed<QLineEdit>(gbWayPoints, "ebWayPoint");
  auto* entry = new QHBoxLayout;
  bbAdd = NewButton(gbWayPoints, "bbAdd", "Add/Replace");
  bbEdit = NewButton(gbWayPoints, "bbEdit", "Edit");
  entry->addWidget(ebWayPoint, 1);
  entry->addWidget(bbAdd);
  entry->addWidget(bbEdit);
  group->addWidget(lblWayPoint);
  group->addLayout(entry);

  lvWayPoints = NewWaypointList(gbWayPoints, "lvWayPoints");
  group->addWidget(lvWayPoints, 1);

  auto* commands = new QGridLayout;
  bnDeleteAll = NewButton(gbWayPoints, "bnDeleteAll", "Delete All Waypoints");
  bnDelete = NewButton(gbWayPoints, "bnDelete", "Delete Selected Waypoint");
  bnLoad = NewButton(gbWayPoints, "bnLoad", "Load Waypoints from Text File",
                     "Clear existing WP and load new ones from a file");
  bnAddWPFromText = NewButton(gbWayPoints, "bnAddWPFromText", "Add Waypoints from Text File",
                              "Appends WP from file to the existing WP");
  bnLoadGPX = NewButton(gbWayPoints, "bnLoadGPX", "Load Waypoints from GPX File",
                        "Clear existing WP and load new ones from a GPX file");
  bnSave = NewButton(gbWayPoints, "bnSave", "Save Waypoints to Text File");
  bnExportWPKML = NewButton(gbWayPoints, "bnExportWPKML", "Export Waypoints to a KML File",
                            "Prepares waypoints for Google Map import");
  commands->addWidget(bnDelete, 0, 0);
  commands->addWidget(bnDeleteAll, 0, 1);
  commands->addWidget(bnLoad, 1, 0);
  commands->addWidget(bnAddWPFromText, 1, 1);
  commands->addWidget(bnLoadGPX, 2, 0);
  commands->addWidget(bnSave, 2, 1);
  commands->addWidget(bnExportWPKML, 3, 0);
  group->addLayout(commands);

  auto* flagging = new QHBoxLayout;
  ckbIgnoreWP = NewNamed<QCheckBox>(gbWayPoints, "ckbIgnoreWP", "Flag waypoints whose distance to the drive path exceeds ");
  cbIgnoreWP = NewNamed<QComboBox>(gbWayPoints, "cbIgnoreWP");
  for (const char* distance : kFlagDistances) cbIgnoreWP->addItem(distance);
  flagging->addWidget(ckbIgnoreWP);
  flagging->addWidget(cbIgnoreWP);
  flagging->addWidget(new QLabel("miles.", gbWayPoints));
  flagging->addStretch();
  group->addLayout(flagging);

  auto* closing = new QHBoxLayout;
  bnApply = NewButton(this, "bnApply", "Apply");
  bnClose = NewButton(this, "bnClose", "Cancel");
  closing->addStretch();
  closing->addWidget(bnApply);
  closing->addWidget(bnClose);
  column->addLayout(closing);

  // Each button is paired with its member function, so a new button needs just one more row here
  // to be connected.
  const std::pair<QPushButton*, void (TfmDefineWaypoints::*)()> handlers[] = {
      {bbAdd, &TfmDefineWaypoints::bbAddClick},
      {bbEdit, &TfmDefineWaypoints::bbEditClick},
      {bnDelete, &TfmDefineWaypoints::bnDeleteClick},
      {bnDeleteAll, &TfmDefineWaypoints::bnDeleteAllClick},
      {bnLoad, &TfmDefineWaypoints::bnLoadClick},
      {bnAddWPFromText, &TfmDefineWaypoints::bnAddWPFromTextClick},
      {bnLoadGPX, &TfmDefineWaypoints::bnLoadGPXClick},
      {bnSave, &TfmDefineWaypoints::bnSaveClick},
      {bnExportWPKML, &TfmDefineWaypoints::bnExportWPKMLClick},
      {bnApply, &TfmDefineWaypoints::bnApplyClick},
      {bnClose, &TfmDefineWaypoints::bnCloseClick},
  };
  // The init-capture copies the member pointer into the lambda; a structured binding cannot be
  // captured by plain name in C++17, and the array itself is gone once the constructor returns.
  for (const auto& [button, handler] : handlers)
    connect(button, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
  // This selects an entry of the distance box, so it has to come after the box has been filled.
  FormCreate();
}

void TfmDefineWaypoints::FormCreate() { cbIgnoreWP->setCurrentIndex(0); }

std::string TfmDefineWaypoints::FlagDistanceForApply() const {
  // An unchecked box gives the fixed "off" text instead of an empty one, so each line built for
  // Apply still has its fourth value.
  if (!ckbIgnoreWP->isChecked()) return TWaypointSet::kFlagDistanceOff;
  return FromQString(cbIgnoreWP->currentText()).substr(0, 6);
}

// A new showing makes the next FormActivate read the waypoint file again.
void TfmDefineWaypoints::FormShow() { readThisShowing_ = false; }

void TfmDefineWaypoints::FormActivate() {
  // Cleared at activation so that an Apply from an earlier showing does not count for this one.
  applied_ = false;
  // The file is read once per showing: a later activation (after a box) must not drop the rows typed since.
  if (readThisShowing_) return;
  // Set before the file is read, so an activation that arrives during the reading does not start a
  // second one.
  readThisShowing_ = true;
  const bool read = Waypoints.ReadWaypointFile(WaypointFileName);
  // The rows are shown even when the file could not be read, so the list matches whatever the set
  // then holds.
  ShowRows();
  if (!read) return;
  // findText gives -1 for a distance that is not among the choices, and the box then shows no
  // selection. The check box is left as it stands.
  cbIgnoreWP->setCurrentIndex(cbIgnoreWP->findText(ToQString(Waypoints.FlagDistanceText())));
}

void TfmDefineWaypoints::ShowRows() { ShowWaypointRows(lvWayPoints, Waypoints.Rows(), kWidestColumn); }

void TfmDefineWaypoints::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The key ends here and is not passed to the base class, so Enter adds the typed waypoint and
    // does not close the dialog.
    bbAddClick();
    return;
  }
  TForm::keyPressEvent(event);
}

void TfmDefineWaypoints::hideEvent(QHideEvent* event) {
  TForm::hideEvent(event);
  // A spontaneous hide comes from the window system, for example when the window is minimised, and
  // is not a close. Hides made by the program, after Apply, Cancel or the title bar's close
  // button, lead to the write.
  if (!event->spontaneous()) FormClose();
}

void TfmDefineWaypoints::FormClose() {
  // Without a file name from the caller the waypoints live only in the set. With one, the write
  // also follows Cancel, so Cancel does not undo changes to the rows.
  if (WaypointFileName.empty()) return;
  if (!Waypoints.WriteWaypointFile(WaypointFileName)) ShowMessage(FileNotWrittenMessage(WaypointFileName));
}

void TfmDefineWaypoints::bbAddClick() {
  // Only an added waypoint redraws the list and clears the entry. An invalid text stays in the
  // field, where it can be corrected, and an empty result passes silently.
  switch (Waypoints.AddTyped(FromQString(ebWayPoint->text()))) {
    case TWaypointSet::TAddResult::Nothing: return;
    case TWaypointSet::TAddResult::Invalid: ShowMessage("Invalid Waypoint - reenter"); return;
    case TWaypointSet::TAddResult::Added: break;
  }
  ShowRows();
  ebWayPoint->clear();
}

void TfmDefineWaypoints::bbEditClick() {
  QTreeWidgetItem* item = lvWayPoints->currentItem();
  // The current item can be unselected, for instance after a Ctrl+click on it, so being current is
  // not enough to count as the operator's choice.
  if (item == nullptr || !item->isSelected()) {
    ShowMessage("Please select a waypoint to edit");
    return;
  }
  const int row = lvWayPoints->indexOfTopLevelItem(item);
  // The row's text goes to the entry field, from where Add/Replace puts it back into the set; the
  // list is not redrawn at this point.
  ebWayPoint->setText(ToQString(Waypoints.Edit(row)));
  ebWayPoint->setFocus();
}

void TfmDefineWaypoints::bnDeleteClick() {
  if (Waypoints.Count() == 0) {
    ShowMessage("There are no Waypoints to select");
    return;
  }
  std::vector<int> selected;
  // The indexes are collected before anything is deleted and handed over together. Deleting one by
  // one would shift the rest: with rows 1 and 3 selected, removing 1 turns the old 3 into 2.
  for (QTreeWidgetItem* item : lvWayPoints->selectedItems()) selected.push_back(lvWayPoints->indexOfTopLevelItem(item));
  if (selected.empty()) {
    ShowMessage("Please select a waypoint to delete");
    return;
  }
  Waypoints.DeleteRows(selected);
  ShowRows();
}

void TfmDefineWaypoints::bnDeleteAllClick() {
  Waypoints.DeleteAll();
  ShowRows();
  // The file goes at once, without waiting for the close; FormClose still calls the write for the
  // emptied set afterwards.
  if (!WaypointFileName.empty()) DeleteFileAt(WaypointFileName);
}

// Serves both text-file buttons: replace is true for loading afresh and false for appending to the
// present rows.
void TfmDefineWaypoints::LoadFromTextFile(bool replace) {
  TFileDialogRequest request;
  request.StartFolder = WaypointFilesFolder();
  request.Filter = kTextFileFilter;
  std::string path;
  if (!PromptForFile(this, request, path)) return;
  Waypoints.LoadTextFile(path, replace);
  ShowRows();
  // The count covers the whole set, so when appending, rows that were there before keep this
  // message away.
  if (Waypoints.Count() == 0) ShowMessage("No waypoints were found -- check file format");
}

void TfmDefineWaypoints::bnLoadClick() { LoadFromTextFile(true); }

void TfmDefineWaypoints::bnAddWPFromTextClick() { LoadFromTextFile(false); }

void TfmDefineWaypoints::bnLoadGPXClick() {
  TFileDialogRequest request;
  request.StartFolder = WaypointFilesFolder();
  request.Filter = kGpxFileFilter;
  std::string path;
  if (!PromptForFile(this, request, path)) return;
  // When the file cannot be loaded the list is left as it is, and no message is given here.
  if (Waypoints.LoadGpxFile(path)) ShowRows();
}

void TfmDefineWaypoints::bnSaveClick() {
  if (Waypoints.Count() == 0) {
    ShowMessage("No waypoints defined -- nothing to save");
    return;
  }
  std::string path;
  // The chosen path is used for this copy only; WaypointFileName stays unchanged, so closing still
  // writes the dialog's own file.
  if (!PromptForNewFile(this, "Saving Waypoints", "", path)) return;
  if (!Waypoints.WriteWaypointFile(path)) ShowMessage(FileNotWrittenMessage(path));
}

void TfmDefineWaypoints::bnExportWPKMLClick() {
  if (Waypoints.Count() == 0) {
    ShowMessage("No waypoints defined -- nothing to export");
    return;
  }
  std::string path;
  if (!PromptForNewFile(this, "Saving Waypoints to a KML file", "kml", path)) return;
  if (!Waypoints.ExportKml(path)) ShowMessage(FileNotWrittenMessage(path));
}

void TfmDefineWaypoints::bnApplyClick() {
  // Set before closing, because the close hides the dialog and returns control to code that may
  // ask Applied().
  applied_ = true;
  CloseWithResult(mrOk);
}

void TfmDefineWaypoints::bnCloseClick() { CloseWithResult(mrCancel); }
