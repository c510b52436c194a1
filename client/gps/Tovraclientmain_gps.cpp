// TfmTovraClientMain, the GPS side's members: the waypoint definition dialog from the GPS menu and the
// contest menu's GPX to KML conversion.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "client/core/Appunit.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Convertgpx.h"
#include "client/gps/Definewaypoints.h"
#include "client/gps/Drivepath.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

void TfmTovraClientMain::ConnectWaypointCommands() {
  auto* gps = findChild<QMenu*>("GPS1");
  if (gps == nullptr) {
    gps = NewNamed<QMenu>(MainMenu1, "GPS1", "GPS");
    // The menu's own item answers to the same name, so that whoever enables "GPS1" finds one or the other.
    gps->menuAction()->setObjectName("GPS1");
    MainMenu1->insertMenu(MenuOptions != nullptr ? MenuOptions->menuAction() : nullptr, gps);
  }
  DefineStops1 = Named(gps->addAction("Define Waypoints"), "DefineStops1");
  connect(DefineStops1, &QAction::triggered, this, [this] { DefineStops1Click(); });
  if (TovraClientApp != nullptr) TovraClientApp->ConvertGpxToKml = [this] { ConvertGPXToKML(); };
}

void TfmTovraClientMain::DefineStops1Click() { DefineWaypoints(); }

void TfmTovraClientMain::DefineWaypoints() {
  TfmDefineWaypoints dialog(this);
  if (TovraClientApp != nullptr) dialog.WaypointFileName = TovraClientApp->GetTempWaypointFileName();
  CenterForm(&dialog);
  dialog.ShowModal();
  // Without Apply nothing else changes: the dialog's close has already written the waypoint file.
  if (dialog.Applied() && ApplyWaypoints) ApplyWaypoints(dialog.ApplyLines());
}

void TfmTovraClientMain::ConvertGPXToKML() {
  TfmConvertGPX dialog(this);
  CenterForm(&dialog);
  dialog.ShowModal();
  if (!dialog.ConvertFlag()) return;
  if (dialog.Points().empty()) {
    ShowMessage("No points defined in GPX -- nothing to export");
    return;
  }
  const std::string kmlFile = FromQString(dialog.ebKML->text());
  if (!WriteDrivePathKml(kmlFile, dialog.Points())) {
    ShowMessage(FileNotWrittenMessage(kmlFile));
    return;
  }
  ShowStatus(2, "KML file saved as " + kmlFile);
}
