// TfmTovraClientMain: county-line operation is `CountyLine` (client/gps/Countylineoperation.h); the
// window hands it its frequency boxes, counties, messages and log, and the county-line dialog's hooks.
#include "client/core/Tovraclientmain.h"
#include "client/gps/Countylineoperation.h"
#include "client/gps/Gpsadvisories.h"
#include "client/keyer/Messageengine.h"

void TfmTovraClientMain::CreateCountyLineParts() {
  CountyLine = new TCountyLineOperation(
      this, {.Window = this,
             .LeftFrequency = ebLeftFreq,
             .RightFrequency = ebRightFreq,
             .MainLog = lvMainLog,
             .CurrentCounty = &CurrentCounty,
             .NextCounty = &NextCounty,
             .Started = &MultiCountyStarted,
             .CenterForm = [this](QWidget* form) { CenterForm(form); },
             .Messages = [this] { return Messages.get(); },
             .CommandRowTexts = [this] { return CommandRowTexts(); },
             .UpdateCountyMessages =
                 [this](const std::string& county, std::string& next) {
                   GpsAdvisories->UpdateCountyMessages(county, next);
                 },
             .Logs = [this]() -> tovra::logging::TLogServices& { return Logs(); },
             .RecordLogChange = [this](const std::string& text, bool revision) { RecordLogChange(text, revision); },
             .EndOperation =
                 [this] {
                   if (EndMultiCountyOperation) EndMultiCountyOperation();
                 },
             .StartOperation =
                 [this] {
                   if (StartMultiCountyOperation) StartMultiCountyOperation();
                 },
             .OpenDialog =
                 [this] {
                   if (OpenMultiCountyDialog) OpenMultiCountyDialog();
                 }});
}

void TfmTovraClientMain::MultiCountyMenuResult(int code) { CountyLine->MultiCountyMenuResult(code); }
