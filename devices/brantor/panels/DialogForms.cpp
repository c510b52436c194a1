// The driver's dialogs as the exports show them (BrantorDialogs() of Dialogs.h), and the about box's
// Elecraft contents.
#include <QLineEdit>
#include <QWidget>

#include "devices/brantor/Brantor.h"
#include "devices/brantor/Dialogs.h"
#include "devices/brantor/panels/AntControllerConfig.h"
#include "devices/brantor/panels/MacMgr.h"
#include "devices/brantor/panels/MoreK3.h"
#include "devices/brantor/panels/NumPad.h"
#include "devices/brantor/panels/PigConfig.h"
#include "devices/brantor/panels/SetTabs.h"
#include "devices/brantor/panels/SwrReadout.h"
#include "platform/ui/QtText.h"
#include "serialframe/driver/Driverdialogs.h"

namespace brantor {

// Describes the driver to the shared driver forms. The about box's model line is a callback that
// asks the radio it is given, so the name is fetched when it is needed; the cast relies on that
// radio being a TElecraftRadio.
radiodriver::TDriverFormsDescription BrantorForms() {
    radiodriver::TDriverFormsDescription forms{"Brantor.dll"};
    forms.AboutHasRigAddress = false;
    forms.AboutDetails = [](radiodriver::TDriverRadio& radio, radiodriver::TAboutContent& content) {
        content.Model = static_cast<TElecraftRadio&>(radio).ModelName();
    };
    return forms;
}

// Fills the slots the exports call, so it must run before they can show anything. Each callback
// builds its form on the stack for one modal showing, loads it from the request and copies the
// results back before the form is destroyed.
void InstallBrantorDialogs() {
    TBrantorDialogs& dialogs = BrantorDialogs();
    dialogs.Config = [](TConfigRequest& request) {
        if (!FormsAvailable()) return;
        TfmSetTabs form;
        form.Fill(request);
        form.Radio = request.Radio;
        form.ShowModal();
        // A form closed without applying leaves the request's settings and Confirmed as they came
        // in.
        if (!form.Applied) return;
        form.Store(request);
        request.Confirmed = true;
    };
    dialogs.SwrReadout = [](const std::string& label) {
        // Without forms no reading can be shown, and the caller gets false.
        if (!FormsAvailable()) return false;
        TfmSWR form;
        return form.ShowReading(label);
    };
    dialogs.KnobConfig = [](TKnobConfigRequest& request) {
        if (!FormsAvailable()) return;
        TfmPigConfig form;
        form.setWindowTitle(ToQString(request.Caption));
        form.Side = request.SideIndex;
        form.Ops = RadioKnobOperations();
        form.ebRadioStatus->setText(ToQString(request.Status));
        form.SetNewTexts(request.Texts);
        form.ShowModal();
        // The texts are taken back however the form was closed, which is what lets
        // SHOWPIGKNOBCONFIG keep them after any kind of close.
        request.Texts = form.NewTexts();
    };
    dialogs.AntennaConfig = [](TAntennaConfigRequest& request) {
        if (!FormsAvailable()) return;
        TfmAntControllerConfig form;
        form.setWindowTitle(ToQString(request.Caption));
        form.ButtonTexts = request.Texts;
        form.ShowModal();
        // The edited texts are copied only after Apply, and Accepted tells the export to save
        // them.
        if (!form.Applied) return;
        request.Texts = form.ButtonTexts;
        request.Accepted = true;
    };
    // The full K3 panel's memory key: the keypad centred over the panel, level with its top.
    K3NumPadOpener() = [](TElecraftRadio& radio, QWidget* panel) {
        if (!FormsAvailable()) return;
        TfmNumPad pad;
        pad.Radio = &radio;
        // Half the difference in width centres the pad: a panel at x 100 and 600 wide with a pad
        // 200 wide puts it at 300. Without a panel the pad is not moved.
        if (panel) pad.move(panel->x() + (panel->width() - pad.width()) / 2, panel->y());
        pad.ShowModal();
    };
    dialogs.Macros = [](TMacroRequest& request) {
        if (!FormsAvailable()) return;
        TfmMacMgr form;
        form.setWindowTitle(ToQString(request.Caption));
        form.MacroFile = request.MacroFile.substr(0, 260);
        // The request is captured by reference, which holds because the form is gone before this
        // callback returns. An unset Test is skipped, and its result is not passed on to the form.
        form.TestMacro = [&request](const std::string& commands) {
            if (request.Test) request.Test(commands);
        };
        form.ShowModal();
        // A save in the form is what makes ADDMACROS reload the macros afterwards.
        request.Changed = form.Saved;
    };
}

}  // namespace brantor
