// TfmTovraClientMain: county change advisories on the GPS county, the county symbols of the message
// rows and the location cues, direct county entry, the county-symbol warning and the bonus window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTableWidgetItem>

#include "client/contesthost/Contestlib.h"
#include "client/core/Appunit.h"
#include "client/keyer/Keyerlib.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Nextcountypanels.h"
#include "client/gps/Countyadvisory.h"
#include "client/gps/Gpsdatapage.h"
#include "client/gps/Countyforms.h"
#include "client/keyer/Messageengine.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {
constexpr int kCountyLength = 6;

void ShowAdvisoryPanel(QLabel* panel, int mode) {
  if (panel == nullptr) return;
  static const char* const texts[] = {"GPS Advisory: OFF", "GPS Advisory: MAN", "GPS Advisory: AUTO"};
  static const char* const colours[] = {"red", "gray", "lime"};
  const int m = mode < 0 || mode > 2 ? 0 : mode;
  panel->setText(texts[m]);
  panel->setStyleSheet(QString("background-color: %1;").arg(colours[m]));
}

// The mode in the core (the GPS restart file keeps it) and on the advisory panel.
void SetAdvisoryMode(TfmTovraClientMain& window, int mode) {
  if (TovraClientApp != nullptr) TovraClientApp->GpsAdvisoryMode = mode;
  ShowAdvisoryPanel(window.findChild<QLabel*>("pnGPSAction"), mode);
}

// Opens the advisory panel's popup menu on a press, while a GPS is in use.
class TPressOpensMenu : public QObject {
 public:
  TPressOpensMenu(QLabel* panel, QMenu* menu) : QObject(panel), panel_(panel), menu_(menu) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == panel_ && event->type() == QEvent::MouseButtonPress) {
      if (TovraClientApp != nullptr && TovraClientApp->GetGPSType() != 0)
        menu_->popup(panel_->mapToGlobal(QPoint(0, panel_->height())));
      return true;
    }
    return false;
  }

 private:
  QLabel* panel_;
  QMenu* menu_;
};

// "SSB-Show Location Cues": hides a shown cues window, or shows it where it stood last (centred the
// first time) while a current county is known; the logging radio's entry line keeps the focus.
void SSBShowLocationCues(TfmTovraClientMain& window, QAction* item) {
  TfmPhoneticCues* cues = fmPhoneticCues;
  TTovraClientApp* core = TovraClientApp;
  if (cues == nullptr || core == nullptr) return;
  if (!cues->Closed) {
    cues->Closed = [item, cues, core] {
      item->setChecked(false);
      core->SetCuesWinLeft(cues->x());
      core->SetCuesWinTop(cues->y());
    };
  }
  if (cues->isVisible()) {
    cues->hide();
    item->setChecked(false);
  } else if (window.CurrentCounty.empty() || window.CurrentCounty == "#") {  // "#": the symbol stands unresolved
    item->setChecked(false);
    MessageDlg("No current county is identified or detected", "Warning", mbOK, mrOk, mtWarning);
  } else {
    if (core->Window.CuesWinLeft < 0) {
      window.CenterForm(cues);
      core->SetCuesWinLeft(cues->x());
      core->SetCuesWinTop(cues->y());
    } else {
      cues->move(core->Window.CuesWinLeft, core->Window.CuesWinTop);
    }
    cues->show();
    item->setChecked(true);
  }
  QLineEdit* entry = core->GetLoggingRadio() == 1 ? window.ebLeftQSOEntry : window.ebRightQSOEntry;
  entry->setFocus();
}
}  // namespace

void TfmTovraClientMain::ApplyGPSAdvisorySettings() {
  TCountyAdvisory& a = *Advisory;
  TfmGPSAdvisory* d = fmGPSAdvisory;
  // A mode restored from the restart file stays: the buttons show it before they are read.
  if (d != nullptr && d->ActivationCount() == 0 && TovraClientApp != nullptr) d->ShowMode(TovraClientApp->GpsAdvisoryMode);
  if (d != nullptr && d->rbAdvisoryOff->isChecked()) {
    SetAdvisoryMode(*this, 0);
  } else if (d != nullptr && d->rbAdvisoryOptionalChange->isChecked()) {
    SetAdvisoryMode(*this, 1);
    if (d->ckbOnDecline->isChecked()) a.Processor.SetInterval(FromQString(d->cbOnDecline->currentText()));
  } else {
    SetAutoAdvisory();
    return;
  }
  TakeAnnounceSetting();
}

void TfmTovraClientMain::ApplyGpsRestartToAdvisory() {
  // The restart file's mode on the panel; the advisory's timers start afresh, and the announcement
  // follows the file's switch.
  const int mode = TovraClientApp != nullptr ? TovraClientApp->GpsAdvisoryMode : 0;
  ShowAdvisoryPanel(GpsData != nullptr ? GpsData->pnGPSAction : nullptr, mode);
  if (Advisory != nullptr) Advisory->Processor.Reset();
  NextCountyPanels->AnnounceNewCounty = TovraClientApp != nullptr && TovraClientApp->GpsAutoAnnounce;
  if (fmGPSAdvisory != nullptr) {
    fmGPSAdvisory->ShowMode(mode);
    fmGPSAdvisory->ckbAutoAnnounceNew->setChecked(NextCountyPanels->AnnounceNewCounty);
  }
}

void TfmTovraClientMain::SetAutoAdvisory() {
  SetAdvisoryMode(*this, 2);
  if (Advisory != nullptr) Advisory->Processor.Reset();
  CurrentCounty.clear();
  TakeAnnounceSetting();
}

// The county change announces with these (client/gps/Nextcountypanels.cpp).
void TfmTovraClientMain::TakeAnnounceSetting() {
  NextCountyPanels->AnnounceNewCounty = fmGPSAdvisory != nullptr && fmGPSAdvisory->ckbAutoAnnounceNew->isChecked();
  NextCountyPanels->LastAnnouncement.clear();
}

void TfmTovraClientMain::CreateAdvisoryParts() {
  Advisory = std::make_shared<TCountyAdvisory>();
  // The GPS display refresh and the county change run the advisory and the county messages.
  Advisory->ApplyCountyChange = [this](const std::string& county) { NextCountyPanels->ApplyCountyChange(county); };
  GpsSteps.CheckGPSAdvisory = [this] { CheckGPSAdvisory(); };
  GpsSteps.ApplyGPSAdvisorySettings = [this] { ApplyGPSAdvisorySettings(); };
  // The periodic identification is due-checked at every GPS display refresh too.
  GpsSteps.CheckPeriodicID = [this] {
    if (Messages) Messages->CheckPeriodicID();
  };
  GpsSteps.UpdateCountyMessages = [this](const std::string& county, const std::string& next) {
    std::string shown = next;
    UpdateCountyMessages(county, shown);
    ShowMessagePanels();
  };
  // The advisory panel is the GPS box's (made with the GPS data page); one panel, one name.
  QLabel* panel = GpsData != nullptr ? GpsData->pnGPSAction : findChild<QLabel*>("pnGPSAction");
  if (panel == nullptr) {
    panel = new QLabel(this);
    panel->setObjectName("pnGPSAction");
    sbStatus->addPermanentWidget(panel);
  }
  ShowAdvisoryPanel(panel, 0);
  auto mode = [this]() -> int& {
    static int none = 0;
    return TovraClientApp != nullptr ? TovraClientApp->GpsAdvisoryMode : none;
  };
  auto setMode = [this](int m) { SetAdvisoryMode(*this, m); };
  // The panel's popup menu: off, or automatic with the current county forgotten.
  auto* popup = new QMenu(this);
  popup->setObjectName("puGpsAdvisoryMode");
  auto fromMenu = [this](int m) {
    if (m == 2) {
      SetAutoAdvisory();
    } else {
      SetAdvisoryMode(*this, m);
      TakeAnnounceSetting();
    }
  };
  connect(Named(popup->addAction("GPS Advisory Off"), "GPSAdvisoryOff1"), &QAction::triggered, this,
          [fromMenu] { fromMenu(0); });
  connect(Named(popup->addAction("GPS Advisory Automatic"), "GPSAdvisoryAutomatic1"), &QAction::triggered, this,
          [fromMenu] { fromMenu(2); });
  panel->installEventFilter(new TPressOpensMenu(panel, popup));
  if (auto* gps = findChild<QMenu*>("GPS1")) {
    QAction* item = Named(gps->addAction("GPS Advises County Change"), "GPSAdvisesCountyChange2");
    connect(item, &QAction::triggered, this, [this] {
      const bool gridChase = TovraClientApp != nullptr && TovraClientApp->GetContestName().find("GRID-CHASE") != std::string::npos;
      WizardActions.ShowGPSAdvisoryDialog(gridChase);
    });
  }
  if (Display2 != nullptr) {
    QAction* cues = Named(Display2->addAction("SSB-Show Location Cues"), "SSBShowLocationCues1");
    cues->setCheckable(true);
    connect(cues, &QAction::triggered, this, [this, cues] { SSBShowLocationCues(*this, cues); });
  }
  // Direct county entry's lists: the contest's county source, and the module's planned route.
  Advisory->ListInState = [](TStringList& list) {
    TTovraClientApp* core = TovraClientApp;
    std::string definition;
    if (core != nullptr && core->ContestStartup &&
        core->ContestStartup->GetDefinitionFileName(core->GetContestName(), definition))
      core->GetCountyList(list, definition);
  };
  Advisory->ListOnRoute = [](TStringList& list) {
    TTovraClientApp* core = TovraClientApp;
    if (core == nullptr || !core->Contest || !core->Contest->HasBinding()) return;
    TContestBinding& module = core->Contest->Module();
    int32_t count = 0;
    module.GETNUMCOUNTIESONROUTE(&count);
    for (int32_t i = 0; i < count; ++i) {
      char county[51] = {};
      module.GETCOUNTYONROUTEATINDEX(i, county, 50);
      if (county[0] != '\0') list.Add(county);
    }
  };
  auto activateAuto = [this, setMode] {
    TTovraClientApp* core = TovraClientApp;
    if (core == nullptr || !(core->IsLocalGPSReady() || core->HasRemoteGPS())) {
      ShowMessage("Please first connect a GPS or turn on Remote GPS");
      return;
    }
    if (CountyDetectionDisabled) {
      setMode(0);
      return;
    }
    setMode(2);
    Advisory->Processor.Reset();
  };
  // The wizard's GPS page and the contest start show the mode; the template editor's end restores it.
  ContestWork.ShowGPSAdvisoryMode = [panel, mode] { ShowAdvisoryPanel(panel, mode()); };
  WizardActions.ShowGPSAdvisoryDialog = [this, mode](bool gridChase) {
    TfmGPSAdvisory* d = fmGPSAdvisory;
    if (d == nullptr) return;
    d->ShowMode(mode());
    d->setWindowTitle(QString("Setting up GPS Advisory ") +
                      (gridChase ? "for County/Grid Change" : "for County Change"));
    d->ShowModal();
    if (d->Result == 1) ApplyGPSAdvisorySettings();
  };
  WizardActions.RestoreGpsAdvisoryMode = [this, setMode] {
    Advisory->MessageEditing = false;
    setMode(Advisory->SavedMode);
  };
  WizardActions.IsGpsAdvisoryAuto = [mode] { return mode() == 2; };
  WizardActions.ChangeCounty = [this](const std::string& county) {
    CurrentCounty = county.substr(0, kCountyLength);
    Advisory->WaitingForGpsCounty = false;
    if (Advisory->ApplyCountyChange) {
      Advisory->ApplyCountyChange(CurrentCounty);
    } else {
      std::string next = NextCounty;
      UpdateCountyMessages(CurrentCounty, next);
    }
  };
  WizardActions.WarnCountySymbol = [](const std::string& label) {
    TfmWarnMsg* d = fmWarnMsg;
    if (d == nullptr) return 0;
    d->Label1->setText(ToQString(label));
    d->ShowModal();
    return d->Result;
  };
  WizardActions.ActivateAutoGPSAdvisory = activateAuto;
  // The Enter key's warning; once the GPS was asked to settle the county it waits for a county change.
  EntryWork.WarnCountySymbols = [this] {
    if (Advisory->WaitingForGpsCounty) return;
    Advisory->WaitingForGpsCounty = AskCountySymbolWarning() == 3;
  };
  EntryWork.PrepareCountyChange = [this, setMode, mode] {
    TfmCountyChange* d = fmCountyChange;
    TTovraClientApp* core = TovraClientApp;
    if (d == nullptr || core == nullptr) return;
    d->InState.Clear();
    if (Advisory->ListInState) Advisory->ListInState(d->InState);
    d->Route.Clear();
    if (Advisory->ListOnRoute) Advisory->ListOnRoute(d->Route);
    if (core->HasGPS()) {
      TStringList near;
      core->ListCountiesInVicinity(near);
      if (!near.Empty()) {
        d->Vicinity.Clear();
        for (const std::string& line : near) {
          char full[51] = {};
          core->GetCountyFullName(line.substr(0, line.find(',')), full, 50);
          d->Vicinity.Add(full);
        }
      }
    } else {
      d->Vicinity.Clear();
      d->Vicinity.AddStrings(d->InState);
    }
    d->ebGPSNote->setVisible(mode() != 0);
    d->ShowModal();
    if (d->Result != 1) return;
    char abbreviation[kCountyLength + 1] = {};
    core->GetCountyAbbrev(FromQString(d->cbCounty->currentText()), abbreviation, kCountyLength);
    WizardActions.ChangeCounty(abbreviation);
    setMode(0);
  };
  if (TovraClientApp != nullptr) {
    TovraClientApp->ConfirmGpsAdvisory = [this, setMode, mode] {
      if (mode() != 2) return true;
      if (MessageDlg(CutText(std::string("Operation requires disabling GPS Advisory AUTO mode.") + " Continue?", 99),
                     "Warning", mbYesNo, mrNo, mtWarning) != mrYes)
        return false;
      setMode(0);
      ShowMessage("You will need to manually re-enable GPS Advisory AUTO mode");
      return true;
    };
    TovraClientApp->OpenCountyChangeDialog = [this] { EntryWork.PrepareCountyChange(); };
  }
  ShowMoreScore = [this](const TStringList& adjustments) {
    TfmMoreScore form(this);
    form.Adjustments.AddStrings(adjustments);
    CenterForm(&form);
    form.ShowModal();
  };
}

void TfmTovraClientMain::CheckGPSAdvisory() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || Advisory == nullptr || core->GpsAdvisoryMode == 0) return;
  if (!Trim(FromQString(ebLeftQSOEntry->text())).empty() || !Trim(FromQString(ebRightQSOEntry->text())).empty())
    return;
  // The county the GPS marks "IN".
  std::string county;
  for (int r = 1; r < sgYouAreIn->rowCount() && county.empty(); ++r) {
    const QTableWidgetItem* inOut = sgYouAreIn->item(r, 1);
    const QTableWidgetItem* name = sgYouAreIn->item(r, 0);
    if (inOut != nullptr && name != nullptr && SameText(FromQString(inOut->text()), "IN"))
      county = CutText(FromQString(name->text()), 7);
  }
  if (county.empty()) return;
  TCountyAdvisory& a = *Advisory;
  if (core->GpsAdvisoryMode == 1) {
    if (!a.Processor.ShouldAlert(county)) return;
    StatusPanels[2]->setText(ToQString("New county advisory " + county));
    const bool yes = MessageDlg(CutText("Advisory: New county (" + county + ") detected. Accept new county?", 49),
                                "New county detected", mbYesNo, mrNo, mtWarning) == mrYes;
    a.Processor.Decide(yes);
    if (yes) WizardActions.ChangeCounty(county);
    return;
  }
  if (a.MessageEditing) return;
  StatusPanels[2]->setText(ToQString("Changing to new county " + county));
  const std::string next = county.substr(0, kCountyLength);
  const bool changes = !CurrentCounty.empty() && !SameText(CurrentCounty, next);
  const int keyer = core->GetActiveKeyer();
  if (keyer != 0 && changes) {
    const bool autoCq = keyer == 3 ? core->IsKeyerAutoCQOn(1) || core->IsKeyerAutoCQOn(2) : core->IsKeyerAutoCQOn(keyer);
    if (autoCq) core->StopAutoCQ();
    // A radio's own keyer repeats its CQ on one side only.
    if (keyer != 3 && core->KeyerHooks.IsRadioAutoCQOn && core->KeyerHooks.IsRadioAutoCQOn(keyer)) core->StopRadioAutoCQ();
  }
  WizardActions.ChangeCounty(next);
}

void TfmTovraClientMain::UpdateCountyMessages(const std::string& county, std::string& nextCounty) {
  TTovraClientApp* core = TovraClientApp;
  TCountyMessageValues v;
  for (char c : county)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') v.Abbreviation += c;
  if (core != nullptr) {
    char full[51] = {};
    core->GetCountyFullName(v.Abbreviation, full, 50);
    v.FullName = full;
    char separator[4] = {};
    core->GetCountyStateSeparator(separator, 3);
    v.Separator = separator;
    v.UseFullName = core->UseFullCountyName;
  }
  if (fmPhoneticCues != nullptr) {
    if (fmPhoneticCues->Phonetics.Empty() && core != nullptr) fmPhoneticCues->LoadPhonetics(core->Files().PhoneticsFile);
    fmPhoneticCues->ShowCues(v.Abbreviation, v.FullName);
  }
  if (core != nullptr) core->SetGPSLogCounty(v.Abbreviation);
  if (SameText(v.Abbreviation, nextCounty)) nextCounty.clear();
  v.NextCounty = nextCounty;
  if (Advisory != nullptr && GpsData != nullptr) Advisory->GridSquare = GpsData->GridSquare();
  v.GridSquare = Advisory != nullptr ? Advisory->GridSquare : std::string();
  if (Advisory != nullptr)
    Advisory->CountyText = v.UseFullName ? FormFullCountyText(v.FullName, v.Separator, 30) : v.Abbreviation.substr(0, 30);
  if (Messages == nullptr) return;
  ResolveCountyMessages(Messages->Panel, Messages->Templates, v);
}
