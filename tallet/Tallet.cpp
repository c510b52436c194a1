// Tallet: the summary sheet module. One call of OPENTALLET computes the party's summary items, asks where
// to save the sheet, fills the party's template and may show the sheet; CLOSETALLET clears what is left.
#include "interfaces/SummaryExports.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "tallet/Fmsumunit.h"
#include "tallet/SummaryRun.h"
#include "tallet/Viewsum.h"

namespace {

tallet::TSummaryModule& Module()
{
    static tallet::TSummaryModule module;
    return module;
}

bool AskForSheet(tallet::TSheetRequest& request)
{
    if (!FormsAvailable()) return false;
    tallet::TfmSum form;
    form.setWindowTitle(QString::fromStdString(request.Caption));
    form.Directory = request.Directory;
    form.SummaryDataPath = request.SummaryDataPath;
    form.InUse = request.InUse;
    form.rgPreferResult->setVisible(request.AskPreferredResults);
    form.CenterOnMainWindow();
    form.ShowModal();
    if (!form.Accepted) return false;
    request.SheetPath = form.ebSaveTo->text().toStdString();
    request.ShowWhenDone = form.ShowWhenDone;
    return true;
}

}  // namespace

extern "C" {

void VERSIONNO(int16_t* major, int16_t* minor)
{
    if (major) *major = 1;
    if (minor) *minor = 0;
}

void OPENTALLET(char* summaryDataName, char* templateFile, char* contestName, char* directory, char* logFile,
                uint8_t* ok)
{
    const uint8_t result = Module().Open(summaryDataName, templateFile, contestName, directory, logFile,
                                         {AskForSheet, tallet::ShowSummarySheet});
    if (ok) *ok = result;
}

void CLOSETALLET(void) { Module().Close(); }

}  // extern "C"
