// The county change advisories and the county symbols of the message rows, over the core's GPS
// county and the window's advisory state.
#include "client/gps/Gpsadvisories.h"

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

#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/gps/Countyadvisory.h"
#include "client/gps/Countyforms.h"
#include "client/gps/Gpsdatapage.h"
#include "client/gps/Nextcountypanels.h"
#include "client/keyer/Keyerlib.h"
#include "client/keyer/Messageengine.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {
// Decides what happens when the GPS reports a county, and carries a county's names into the
// message texts. The mode (0 off, 1 ask first, 2 automatic) is kept in the core; SetMode stores it
// there and repaints the panel. CheckGPSAdvisory takes the county marked "IN" from the grid and,
// depending on the mode, asks the operator or hands it straight to the ChangeCounty callback.
// UpdateCountyMessages then has the work of passing a county to the cues window, the log and the
// message templates. The advisory dialog, the panel's menu and the restart settings all act on the
// same mode and the same announcement switch.
constexpr int kCountyLength = 6;

void ShowAdvisoryPanel(QLabel* panel, int mode) {
  if (panel == nullptr) return;
  static const char* const texts[] = {"GPS Advisory: OFF", "GPS Advisory: MAN", "GPS Advisory: AUTO"};
  static const char* const colours[] = {"red", "gray", "lime"};
  // A mode outside 0 to 2 shows as off, which also keeps the index within both tables.
  const int m = mode < 0 || mode > 2 ? 0 : mode;
  panel->setText(texts[m]);
  SetLook(panel, QString("background-color: %1;").arg(colours[m]));
}

// Opens the advisory panel's popup menu on a press, while a GPS is in use.
class TPressOpensMenu : public QObject {
 public:
  // Made a child of the panel, so the filter is deleted together with it.
  TPressOpensMenu(QLabel* panel, QMenu* menu) : QObject(panel), panel_(panel), menu_(menu) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == panel_ && event->type() == QEvent::MouseButtonPress) {
      if (TovraClientApp != nullptr && TovraClientApp->GetGPSType() != 0)
        menu_->popup(panel_->mapToGlobal(QPoint(0, panel_->height())));
      // The press is swallowed even when no GPS is in use; then simply no menu opens.
      return true;
    }
    return false;
  }

 private:
  QLabel* panel_;
  QMenu* menu_;
};
}  // namespace

TGpsAdvisories::TGpsAdvisories(QObject* owner, const TGpsAdvisoryControls& controls)
    : QObject(owner), controls_(controls) {
  QWidget* window = controls_.Window;
  // The advisory panel is the GPS box's (made with the GPS data page); one panel, one name.
  panel_ = controls_.GpsData != nullptr ? controls_.GpsData->pnGPSAction : window->findChild<QLabel*>("pnGPSAction");
  // With no panel from the GPS page or the window, one is made in the status bar, so panel_ is set
  // from here on.
  if (panel_ == nullptr) {
    panel_ = new QLabel(window);
    panel_->setObjectName("pnGPSAction");
    controls_.StatusBar->addPermanentWidget(panel_);
  }
  ShowAdvisoryPanel(panel_, 0);
  // The panel's popup menu: off, or automatic with the current county forgotten.
  auto* popup = new QMenu(window);
  popup->setObjectName("puGpsAdvisoryMode");
  // Automatic goes through SetAutoAdvisory, which also resets the processor, forgets the county
  // and reads the announcement switch itself. The other mode needs that last step done here.
  auto fromMenu = [this](int m) {
    if (m == 2) {
      SetAutoAdvisory();
    } else {
      SetMode(m);
      TakeAnnounceSetting();
    }
  };
  connect(Named(popup->addAction("GPS Advisory Off"), "GPSAdvisoryOff1"), &QAction::triggered, this,
          [fromMenu] { fromMenu(0); });
  connect(Named(popup->addAction("GPS Advisory Automatic"), "GPSAdvisoryAutomatic1"), &QAction::triggered, this,
          [fromMenu] { fromMenu(2); });
  panel_->installEventFilter(new TPressOpensMenu(panel_, popup));
  if (QMenu* gps = controls_.GpsMenu) {
    QAction* item = Named(gps->addAction("GPS Advises County Change"), "GPSAdvisesCountyChange2");
    connect(item, &QAction::triggered, this, [this] {
      // Looked up at the click and not when the menu is built, because the contest can be another
      // by then. The text may stand anywhere in the contest name.
      const bool gridChase = TovraClientApp != nullptr && TovraClientApp->GetContestName().find("GRID-CHASE") != std::string::npos;
      controls_.ShowAdvisoryDialog(gridChase);
    });
  }
  if (QMenu* display = controls_.DisplayMenu) {
    QAction* cues = Named(display->addAction("SSB-Show Location Cues"), "SSBShowLocationCues1");
    cues->setCheckable(true);
    connect(cues, &QAction::triggered, this, [this, cues] { ShowLocationCues(cues); });
  }
}

int TGpsAdvisories::Mode() const { return TovraClientApp != nullptr ? TovraClientApp->GpsAdvisoryMode : 0; }

void TGpsAdvisories::SetMode(int mode) {
  // Without a core the panel still shows the mode asked for, though Mode() goes on answering 0.
  if (TovraClientApp != nullptr) TovraClientApp->GpsAdvisoryMode = mode;
  ShowAdvisoryPanel(panel_, mode);
}

void TGpsAdvisories::ShowMode() { ShowAdvisoryPanel(panel_, Mode()); }

// "SSB-Show Location Cues": hides a shown cues window, or shows it where it stood last (centred the
// first time) while a current county is known; the logging radio's entry line keeps the focus.
void TGpsAdvisories::ShowLocationCues(QAction* item) {
  TfmPhoneticCues* cues = fmPhoneticCues;
  TTovraClientApp* core = TovraClientApp;
  if (cues == nullptr || core == nullptr) return;
  // Installed once, at the first use. The hook keeps bare pointers to the item, the window and the
  // core, so all three must live as long as it can be called.
  if (!cues->Closed) {
    cues->Closed = [item, cues, core] {
      item->setChecked(false);
      core->SetCuesWinLeft(cues->x());
      core->SetCuesWinTop(cues->y());
    };
  }
  const std::string& current = *controls_.CurrentCounty;
  if (cues->isVisible()) {
    cues->hide();
    // Qt toggled the item at the click, so each branch sets the check to match what the window
    // really does.
    item->setChecked(false);
  } else if (current.empty() || current == "#") {  // "#": the symbol stands unresolved
    item->setChecked(false);
    MessageDlg("No current county is identified or detected", "Warning", mbOK, mrOk, mtWarning);
  } else {
    // A negative left edge means no place is stored yet. The centred place is stored at once, so
    // the next showing takes the other branch.
    if (core->Window.CuesWinLeft < 0) {
      controls_.CenterForm(cues);
      core->SetCuesWinLeft(cues->x());
      core->SetCuesWinTop(cues->y());
    } else {
      cues->move(core->Window.CuesWinLeft, core->Window.CuesWinTop);
    }
    cues->show();
    item->setChecked(true);
  }
  // Reached after hiding, showing and the warning alike, so the focus goes back to an entry line
  // in each case. Any radio but 1 uses the right one.
  QLineEdit* entry = core->GetLoggingRadio() == 1 ? controls_.LeftEntry : controls_.RightEntry;
  entry->setFocus();
}

void TGpsAdvisories::ApplyGPSAdvisorySettings() {
  TCountyAdvisory& a = *controls_.Advisory;
  TfmGPSAdvisory* d = fmGPSAdvisory;
  // A mode restored from the restart file stays: the buttons show it before they are read.
  if (d != nullptr && d->ActivationCount() == 0 && TovraClientApp != nullptr) d->ShowMode(TovraClientApp->GpsAdvisoryMode);
  if (d != nullptr && d->rbAdvisoryOff->isChecked()) {
    SetMode(0);
  } else if (d != nullptr && d->rbAdvisoryOptionalChange->isChecked()) {
    SetMode(1);
    // With the box unchecked the processor keeps the interval it had.
    if (d->ckbOnDecline->isChecked()) a.Processor.SetInterval(FromQString(d->cbOnDecline->currentText()));
  } else {
    // Also the branch taken when there is no dialog, so automatic is the default. It returns early
    // because SetAutoAdvisory has already read the announcement switch.
    SetAutoAdvisory();
    return;
  }
  TakeAnnounceSetting();
}

void TGpsAdvisories::ApplyGpsRestartToAdvisory() {
  // The restart file's mode on the panel; the advisory's timers start afresh, and the announcement
  // follows the file's switch.
  ShowMode();
  if (controls_.Advisory != nullptr) controls_.Advisory->Processor.Reset();
  TNextCountyPanels& next = *controls_.NextCounty();
  // Here the switch comes from the core and not from the dialog. The check box is set to the same
  // value below, so that a later TakeAnnounceSetting reads it back unchanged.
  next.AnnounceNewCounty = TovraClientApp != nullptr && TovraClientApp->GpsAutoAnnounce;
  if (fmGPSAdvisory != nullptr) {
    fmGPSAdvisory->ShowMode(Mode());
    fmGPSAdvisory->ckbAutoAnnounceNew->setChecked(next.AnnounceNewCounty);
  }
}

void TGpsAdvisories::SetAutoAdvisory() {
  SetMode(2);
  if (controls_.Advisory != nullptr) controls_.Advisory->Processor.Reset();
  // With no current county, the next automatic check does not count the county it finds as a
  // change, and so leaves a running CQ alone.
  controls_.CurrentCounty->clear();
  TakeAnnounceSetting();
}

// The county change announces with these (client/gps/Nextcountypanels.cpp).
void TGpsAdvisories::TakeAnnounceSetting() {
  TNextCountyPanels& next = *controls_.NextCounty();
  // Without the dialog nothing is announced.
  next.AnnounceNewCounty = fmGPSAdvisory != nullptr && fmGPSAdvisory->ckbAutoAnnounceNew->isChecked();
  next.LastAnnouncement.clear();
}

void TGpsAdvisories::CheckGPSAdvisory() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || controls_.Advisory == nullptr || core->GpsAdvisoryMode == 0) return;
  // Text in either entry line puts the advisory off, so a county never changes under a contact
  // being typed. Blanks alone do not count.
  if (!Trim(FromQString(controls_.LeftEntry->text())).empty() || !Trim(FromQString(controls_.RightEntry->text())).empty())
    return;
  // The county the GPS marks "IN".
  std::string county;
  QTableWidget* youAreIn = controls_.YouAreIn;
  // Row 0 holds the captions. The search ends at the first "IN" row that has a name, so with
  // several such rows the topmost wins.
  for (int r = 1; r < youAreIn->rowCount() && county.empty(); ++r) {
    const QTableWidgetItem* inOut = youAreIn->item(r, 1);
    const QTableWidgetItem* name = youAreIn->item(r, 0);
    if (inOut != nullptr && name != nullptr && SameText(FromQString(inOut->text()), "IN"))
      county = CutText(FromQString(name->text()), 7);
  }
  if (county.empty()) return;
  TCountyAdvisory& a = *controls_.Advisory;
  if (core->GpsAdvisoryMode == 1) {
    // The processor decides whether this county is worth a question now; otherwise each refresh
    // would ask again.
    if (!a.Processor.ShouldAlert(county)) return;
    controls_.StatusPanel->setText(ToQString("New county advisory " + county));
    const bool yes = MessageDlg(CutText("Advisory: New county (" + county + ") detected. Accept new county?", 49),
                                "New county detected", mbYesNo, mrNo, mtWarning) == mrYes;
    // Told of a refusal as well as of a yes, and before the county is changed.
    a.Processor.Decide(yes);
    if (yes) controls_.ChangeCounty(county);
    return;
  }
  // Only the automatic mode waits for message editing to end; mode 1 has already returned above.
  if (a.MessageEditing) return;
  controls_.StatusPanel->setText(ToQString("Changing to new county " + county));
  // Automatic mode passes on six characters at most, where the question above can pass seven:
  // "ABCDEFG" becomes "ABCDEF".
  const std::string next = county.substr(0, kCountyLength);
  const std::string& current = *controls_.CurrentCounty;
  // The first county found and the same county in other letter case are no change, so the CQ goes
  // on running.
  const bool changes = !current.empty() && !SameText(current, next);
  const int keyer = core->GetActiveKeyer();
  if (keyer != 0 && changes) {
    // Keyer 3 is looked up as 1 or 2, so a CQ running on either side is enough to stop it.
    const bool autoCq = keyer == 3 ? core->IsKeyerAutoCQOn(1) || core->IsKeyerAutoCQOn(2) : core->IsKeyerAutoCQOn(keyer);
    if (autoCq) core->StopAutoCQ();
    // A radio's own keyer repeats its CQ on one side only.
    if (keyer != 3 && core->KeyerHooks.IsRadioAutoCQOn && core->KeyerHooks.IsRadioAutoCQOn(keyer)) core->StopRadioAutoCQ();
  }
  // Called on each pass that gets this far, also for an unchanged county, so the callback must
  // bear being given the same one again.
  controls_.ChangeCounty(next);
}

void TGpsAdvisories::UpdateCountyMessages(const std::string& county, std::string& nextCounty) {
  TTovraClientApp* core = TovraClientApp;
  TCountyMessageValues v;
  // Drops white space inside the name too, so "AB CD" becomes "ABCD".
  for (char c : county)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') v.Abbreviation += c;
  if (core != nullptr) {
    // One byte more than the length passed, and zeroed, so a name of full length still ends in a
    // zero; the separator below is handled the same way.
    char full[51] = {};
    core->GetCountyFullName(v.Abbreviation, full, 50);
    v.FullName = full;
    char separator[4] = {};
    core->GetCountyStateSeparator(separator, 3);
    v.Separator = separator;
    v.UseFullName = core->UseFullCountyName;
  }
  if (fmPhoneticCues != nullptr) {
    // Loaded at the first need, and tried again on later calls for as long as the list stays
    // empty.
    if (fmPhoneticCues->Phonetics.Empty() && core != nullptr) fmPhoneticCues->LoadPhonetics(core->Files().PhoneticsFile);
    fmPhoneticCues->ShowCues(v.Abbreviation, v.FullName);
  }
  if (core != nullptr) core->SetGPSLogCounty(v.Abbreviation);
  // Arriving in the county that was expected next clears it in the caller's variable as well. This
  // must precede the copy below, or the messages would name the present county as the next one.
  if (SameText(v.Abbreviation, nextCounty)) nextCounty.clear();
  v.NextCounty = nextCounty;
  TCountyAdvisory* advisory = controls_.Advisory.get();
  // Without the GPS page the advisory keeps the grid square it had, and the messages use that.
  if (advisory != nullptr && controls_.GpsData != nullptr) advisory->GridSquare = controls_.GpsData->GridSquare();
  v.GridSquare = advisory != nullptr ? advisory->GridSquare : std::string();
  if (advisory != nullptr)
    advisory->CountyText = v.UseFullName ? FormFullCountyText(v.FullName, v.Separator, 30) : v.Abbreviation.substr(0, 30);
  // Asked for on each call, as there may be no engine yet. The cues, the log county and the
  // advisory text are already up to date by then.
  TMessageEngine* messages = controls_.Messages();
  if (messages == nullptr) return;
  ResolveCountyMessages(messages->Panel, messages->Templates, v);
}
