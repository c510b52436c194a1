// The windows of a radio driver module (see Driverforms.h).
#include "serialframe/driver/Driverforms.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>

#include <map>
#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "platform/sys/ModuleLoader.h"
#include "serialframe/driver/Driverdialogs.h"
#include "serialframe/driver/Moreunit.h"
#include "serialframe/driver/Utilfcn.h"

namespace radiodriver {

namespace {

class TDriverForms {
public:
    TDriverForms(TRadioDriverModule& module, const TDriverFormsDescription& description)
        : module_(module), description_(description) {}
    ~TDriverForms() {
        // A module unloaded after the application is gone leaves its windows to the process's end.
        if (!QCoreApplication::instance()) return;
        for (auto& panel : panels_) delete panel.data();
    }

    TfmMoreControls* Panel(int side) const { return panels_[side - 1].data(); }

    void ShowAbout(TDriverRadio& radio);
    void ShowMore(int side, TDriverRadio& radio);
    void Release(int side) {
        TfmMoreControls* panel = panels_[side - 1].data();
        panels_[side - 1] = nullptr;
        if (!panel) return;
        panel->Detach();
        delete panel;
    }
    void Connected() {
        if (description_.ForgetHideChoiceAtConnect) hideOptions_ = false;
    }

private:
    TRadioDriverModule& module_;
    TDriverFormsDescription description_;
    QPointer<TfmMoreControls> panels_[2];
    bool hideOptions_ = false;
};

const char* ParityWord(uint8_t parity) {
    static const char* const words[] = {"NONE", "ODD", "EVEN", "MARK", "SPACE"};
    return parity < 5 ? words[parity] : "EVEN";
}

void TDriverForms::ShowAbout(TDriverRadio& radio) {
    if (!FormsAvailable()) return;
    auto* vfos = dynamic_cast<TPanelVfos*>(&radio);
    const std::string directory = module_.Directory();
    int16_t major = 0, minor = 0;
    module_.VersionNo(&major, &minor);
    TAboutContent c;
    c.Model = vfos ? vfos->GetModelDisplayName() : "";
    c.Modes = radio.ModeNames();
    if (description_.AboutModeEntries > 0) c.Modes.resize(static_cast<size_t>(description_.AboutModeEntries));
    c.DllFile = description_.DllFile;
    c.DllVersion = std::to_string(major) + "." + std::to_string(minor);
    // The stored ".dll" name stands for the module file beside it, as the loader finds it.
    c.DllDate = FormatDateTime("dd-mmm-yyyy hh:nn:ss",
                               FileDateTime(ResolveModulePath(PathJoin(directory, description_.DllFile))));
    c.Baud = std::to_string(radio.Baud);
    c.Data = std::to_string(radio.DataBits);
    c.Stop = radio.StopBits == 1 ? "1.5" : radio.StopBits == 2 ? "2" : "1";
    c.Parity = ParityWord(radio.Parity);
    c.WebSite = module_.Description().WebSiteUrl;
    c.Manual = radio.ManualFile();
    c.HasRigAddress = description_.AboutHasRigAddress;
    c.RigAddress = radio.RigAddressText();
    c.Directory = directory;
    c.PicturePath = PathJoin(directory, radio.PictureFile());
    if (description_.AboutDetails) description_.AboutDetails(radio, c);
    TfmAbout about(c, &radio);
    about.ShowModal();
}

void TDriverForms::ShowMore(int side, TDriverRadio& radio) {
    auto* vfos = dynamic_cast<TPanelVfos*>(&radio);
    if (!vfos || vfos->panelShown || !FormsAvailable()) return;
    QPointer<TfmMoreControls>& slot = panels_[side - 1];
    if (!slot) slot = new TfmMoreControls;
    TfmMoreControls* panel = slot.data();
    if (!hideOptions_) {
        TfmOptMsg options(description_.OptionDialogConfirms);
        options.rgOption->SetItemIndex(panel->displayOption);
        options.SetPresets(panel->presets);
        options.directory = module_.Directory();
        options.ShowModal();
        hideOptions_ = options.ckbHide->isChecked();
        const int option = options.rgOption->ItemIndex();
        panel->displayOption = option >= 1 && option <= 3 ? option : 0;
        panel->presets = options.presets;
        if (description_.OptionDialogConfirms && !options.confirmed) return;
    }
    // The radio's threads run again however the binding ends.
    struct TResume {
        TPanelVfos* vfos;
        ~TResume() { vfos->AfterPanelShown(); }
    };
    vfos->BeforePanelBinding();
    TResume resume{vfos};
    panel->Bind(vfos, &radio);
    panel->show();
    vfos->panelShown = true;
}

std::map<const TRadioDriverModule*, std::shared_ptr<TDriverForms>>& Installed() {
    static std::map<const TRadioDriverModule*, std::shared_ptr<TDriverForms>> installed;
    return installed;
}

}  // namespace

void InstallDriverForms(TRadioDriverModule& module, const TDriverFormsDescription& description) {
    auto forms = std::make_shared<TDriverForms>(module, description);
    Installed()[&module] = forms;
    TDriverForms* f = forms.get();
    module.ShowAboutBox = [f](TDriverRadio& radio) { f->ShowAbout(radio); };
    module.ShowMorePanel = [f](int side, TDriverRadio& radio) { f->ShowMore(side, radio); };
    module.ReleaseMorePanel = [f](int side) { f->Release(side); };
    module.SideConnected = [f](int) { f->Connected(); };
}

TfmMoreControls* MorePanelOf(const TRadioDriverModule& module, int side) {
    auto it = Installed().find(&module);
    if (it == Installed().end() || (side != 1 && side != 2)) return nullptr;
    return it->second->Panel(side);
}

}  // namespace radiodriver
