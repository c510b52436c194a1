// Brantor's configuration dialogs for the knob accessory and the antenna controller, on the side
// the host's menu names.
#include "devices/brantor/Brantor.h"
#include "devices/brantor/Dialogs.h"
#include "interfaces/RadioExports.h"

using brantor::TElecraftRadio;
using brantor::WithElecraft;

namespace brantor {

TBrantorDialogs& BrantorDialogs() {
    static TBrantorDialogs dialogs;
    return dialogs;
}

}  // namespace brantor

void SHOWPIGKNOBCONFIG(int32_t side) {
    WithElecraft(side, [&](TElecraftRadio& r) {
        const auto& show = brantor::BrantorDialogs().KnobConfig;
        if (!show) return;
        brantor::TKnobConfigRequest request;
        request.Caption = "Configuring the Pig Knob";
        r.SetKnobFile(brantor::BrantorModule().Directory());
        r.ReadKnobFile();
        request.Texts = r.KnobTexts;
        r.EnterKnobProgramming();
        r.EnterKnobProgramming();
        radiodriver::CommandPause(1000);
        r.RequestKnobSettings();
        request.Status = r.PortOpen() ? "Connected" : "Not Connected";
        request.SideIndex = side - 1;
        request.Radio = &r;
        show(request);
        // However the dialog was closed, its texts are kept.
        for (size_t i = 0; i < r.KnobTexts.size(); ++i) r.KnobTexts[i] = request.Texts[i].substr(0, 100);
        r.WriteKnobFile();
        r.LeaveKnobProgramming();
    });
}

void SHOWANTCONTROLLERCONFIG(int32_t side) {
    WithElecraft(side, [&](TElecraftRadio& r) {
        const auto& show = brantor::BrantorDialogs().AntennaConfig;
        if (!show) return;
        brantor::TAntennaConfigRequest request;
        request.Caption = "Configuring the Antenna Controller Interface";
        r.SetAntennaFile(brantor::BrantorModule().Directory());
        r.ReadAntennaFile();
        for (size_t i = 0; i < r.AntennaButtonTexts.size(); ++i) request.Texts[i] = r.AntennaButtonTexts[i].substr(0, 6);
        show(request);
        if (!request.Accepted) return;
        for (size_t i = 0; i < r.AntennaButtonTexts.size(); ++i) r.AntennaButtonTexts[i] = request.Texts[i].substr(0, 6);
        r.WriteAntennaFile();
    });
}
