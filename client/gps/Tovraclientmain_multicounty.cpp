// TGpsWindowSection: county-line operation is `CountyLine` (client/gps/Countylineoperation.h); the
// window hands it its frequency boxes, counties, messages and log, and the county-line dialog's hooks.
#include "client/core/Tovraclientmain.h"
#include "client/gps/Countylineoperation.h"
#include "client/gps/Gpsadvisories.h"
#include "client/keyer/Messageengine.h"

// Creates the county-line object and lends it the window's controls, state and services.
// CurrentCounty, NextCounty and MultiCountyStarted go in by address, so both sides work on the
// same values and those members must outlive the object. The callbacks reach back through the
// window when called, and menu results come in through MultiCountyMenuResult, which needs this
// method to have run.
void TGpsWindowSection::CreateCountyLineParts() {
  TfmTovraClientMain& w = Window();
  CountyLine = new TCountyLineOperation(
      &w, {.Window = &w,
           .LeftFrequency = w.ebLeftFreq,
           .RightFrequency = w.ebRightFreq,
           .MainLog = w.lvMainLog,
           .CurrentCounty = &CurrentCounty,
           .NextCounty = &NextCounty,
           .Started = &w.MultiCountyStarted,
           .CenterForm = [this](QWidget* form) { Window().CenterForm(form); },
           .Messages = [this] { return Window().Messages.get(); },
           .CommandRowTexts = [this] { return Window().CommandRowTexts(); },
           .UpdateCountyMessages =
               [this](const std::string& county, std::string& next) {
                 // The next county is a non-const reference here, unlike in the other county
                 // message hooks, so a change to it can reach the caller.
                 GpsAdvisories->UpdateCountyMessages(county, next);
               },
           .Logs = [this]() -> tovra::logging::TLogServices& { return Window().Logs(); },
           .RecordLogChange =
               [this](const std::string& text, bool revision) { Window().RecordLogChange(text, revision); },
           .EndOperation =
               [this] {
                 // The start, end and dialog hooks may be unset; each is tested at call time and
                 // skipped when empty.
                 if (EndMultiCountyOperation) EndMultiCountyOperation();
               },
           .StartOperation =
               [this] {
                 if (Window().StartMultiCountyOperation) Window().StartMultiCountyOperation();
               },
           .OpenDialog =
               [this] {
                 if (OpenMultiCountyDialog) OpenMultiCountyDialog();
               }});
}

void TGpsWindowSection::MultiCountyMenuResult(int code) { CountyLine->MultiCountyMenuResult(code); }
