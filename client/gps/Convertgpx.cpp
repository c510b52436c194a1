// TfmConvertGPX: the GPX to KML conversion dialog (see Convertgpx.h).
#include "client/gps/Convertgpx.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/core/Shelldialogs.h"
#include "client/gps/Definewaypoints.h"
#include "client/gps/Drivepath.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

// Lets the user pick a GPX file, lists the points read from it and takes the name of a KML file to
// write. The dialog converts nothing itself: it closes with mrOk and leaves the flag, the points
// and the two names for its caller to read. Reading happens as soon as the GPX file is chosen, so
// the list can be looked over before Convert is pressed.
TfmConvertGPX::TfmConvertGPX(QWidget* owner) : TForm(owner) {
  setObjectName("fmConvertGPX");
  setWindowTitle("Converting GPX File to a KML File");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setMinimumWidth(480);
  auto* column = new QVBoxLayout(this);
  // A file box: its label above, the read-only name and its "Browse" button.
  auto fileBox = [this, column](const char* label, const char* editName, const char* buttonName, QLineEdit*& edit,
                                QPushButton*& browse) {
    auto* box = new QGridLayout;
    edit = NewNamed<QLineEdit>(this, editName);
    edit->setReadOnly(true);
    browse = NewNamed<QPushButton>(this, buttonName, "Browse");
    box->addWidget(new QLabel(label, this), 0, 0, 1, 2);
    box->addWidget(edit, 1, 0);
    box->addWidget(browse, 1, 1);
    column->addLayout(box);
  };
  fileBox("GPX Source File", "ebGPX", "bnBrowseGPX", ebGPX, bnBrowseGPX);
  lvPoints = NewWaypointList(this, "lvPoints");
  column->addWidget(lvPoints, 1);
  fileBox("Save Conversion to KML File", "ebKML", "bnBrowseKML", ebKML, bnBrowseKML);

  auto* closing = new QHBoxLayout;
  bnConvert = NewNamed<QPushButton>(this, "bnConvert", "Convert");
  bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
  closing->addStretch();
  closing->addWidget(bnConvert);
  closing->addWidget(bnCancel);
  column->addLayout(closing);

  connect(bnBrowseGPX, &QPushButton::clicked, this, [this] { bnBrowseGPXClick(); });
  connect(bnBrowseKML, &QPushButton::clicked, this, [this] { bnBrowseKMLClick(); });
  connect(bnConvert, &QPushButton::clicked, this, [this] { bnConvertClick(); });
  connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

void TfmConvertGPX::bnBrowseGPXClick() {
  TFileDialogRequest request;
  request.Title = "Selecting GPX Source File";
  request.StartFolder = GpsRecordingsFolder();
  request.Filter = kGpxFileFilter;
  std::string path;
  if (!PromptForFile(this, request, path)) return;
  ebGPX->setText(ToQString(path));
  // The rows go into a local list first, so a failed read returns with points_ and the shown list
  // as they were. A good read replaces the earlier points instead of adding to them.
  std::vector<TWaypointLine> points;
  if (!ReadGpxWaypointRows(path, points)) return;
  points_ = std::move(points);
  ShowWaypointRows(lvPoints, points_);
}

void TfmConvertGPX::bnBrowseKMLClick() {
  std::string path;
  // A cancelled prompt leaves the earlier name in the box.
  if (PromptForNewFile(this, "Selecting KML Destination file", "kml", path)) ebKML->setText(ToQString(path));
}

void TfmConvertGPX::bnConvertClick() {
  // Set before closing so that ConvertFlag is already true when the caller gets control back;
  // FormActivate clears it on the next showing, so a later Cancel can't carry over an old true.
  convert_ = true;
  CloseWithResult(mrOk);
}

void TfmConvertGPX::bnCancelClick() { CloseWithResult(mrCancel); }
