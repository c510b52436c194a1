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

TfmConvertGPX::TfmConvertGPX(QWidget* owner) : TForm(owner) {
  setObjectName("fmConvertGPX");
  setWindowTitle("Converting GPX File to a KML File");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setMinimumWidth(480);
  auto* column = new QVBoxLayout(this);
  auto* files = new QGridLayout;
  ebGPX = NewNamed<QLineEdit>(this, "ebGPX");
  ebGPX->setReadOnly(true);
  bnBrowseGPX = NewNamed<QPushButton>(this, "bnBrowseGPX", "Browse");
  files->addWidget(new QLabel("GPX Source File", this), 0, 0, 1, 2);
  files->addWidget(ebGPX, 1, 0);
  files->addWidget(bnBrowseGPX, 1, 1);
  column->addLayout(files);

  lvPoints = NewWaypointList(this, "lvPoints");
  column->addWidget(lvPoints, 1);

  auto* target = new QGridLayout;
  ebKML = NewNamed<QLineEdit>(this, "ebKML");
  ebKML->setReadOnly(true);
  bnBrowseKML = NewNamed<QPushButton>(this, "bnBrowseKML", "Browse");
  target->addWidget(new QLabel("Save Conversion to KML File", this), 0, 0, 1, 2);
  target->addWidget(ebKML, 1, 0);
  target->addWidget(bnBrowseKML, 1, 1);
  column->addLayout(target);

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
  request.Filter = kGpxFileFilter;
  std::string path;
  if (!PromptForFile(this, request, path)) return;
  ebGPX->setText(ToQString(path));
  std::vector<TWaypointLine> points;
  if (!ReadGpxWaypointRows(path, points)) return;
  points_ = std::move(points);
  ShowWaypointRows(lvPoints, points_);
}

void TfmConvertGPX::bnBrowseKMLClick() {
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::Save;
  request.Title = "Selecting KML Destination file";
  request.AskBeforeOverwrite = true;
  request.DefaultExtension = "kml";
  std::string path;
  if (PromptForFile(this, request, path)) ebKML->setText(ToQString(path));
}

void TfmConvertGPX::bnConvertClick() {
  convert_ = true;
  CloseWithResult(mrOk);
}

void TfmConvertGPX::bnCancelClick() { CloseWithResult(mrCancel); }
