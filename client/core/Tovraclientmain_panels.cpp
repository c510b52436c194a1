// TfmTovraClientMain: the central display panels (hiding, showing, log column widths), the band map's
// spot panels, the change of the left page, and the window's start state at the end of its creation.
#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QGroupBox>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/radio/Radiolib.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/LogListView.h"
#include "platform/core/Paths.h"
#include "platform/sys/Event.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"

namespace {

constexpr int kLastPrevQsoCallLength = 30;
constexpr size_t kCaptionTextLength = 99;
constexpr size_t kExtendedLogNameLength = 260;
constexpr size_t kOneByOneMessageLength = 25;

// Does nothing without a core, so the panel code can log its steps without checking first.
void WriteActivity(const std::string& text) {
  if (TovraClientApp != nullptr) TovraClientApp->WriteActivityLog(text);
}

}  // namespace

// The time is the executable's last modification on disk, so copying or touching the program file
// can change it. The C locale keeps the month names English whatever the system language: 5 March
// 2024, 14:07 reads "05-Mar-24 14:07".
std::string TfmTovraClientMain::BuiltText() const {
  const QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
  return FromQString(QLocale::c().toString(built, "dd-MMM-yy hh:mm"));
}

// Without a core the contest, position and operator are left blank, but the fixed parts of the
// caption stay.
void TfmTovraClientMain::UpdateCaption() {
  TTovraClientApp* core = TovraClientApp;
  std::string caption = std::string(kTovraClientTitle) + ": " + (core != nullptr ? core->GetContestName() : "") +
                        " [Built: " + BuiltText() + "]" +
                        " [Position=" + (core != nullptr ? core->Network.OperatorPosition : "") +
                        " Operator=" + (core != nullptr ? core->Network.OperatorId : "") + "]";
  setWindowTitle(ToQString(caption));
  // The window title shows the whole caption, while the two stored copies are cut to their own
  // lengths; a shorter caption is kept whole.
  BaseCaption = caption.substr(0, 162);
  CaptionText = caption.substr(0, kCaptionTextLength);
  if (CaptionChanged) CaptionChanged();
  // Searched in the full caption, because the contest name could reach past the cut in
  // CaptionText. The match is case-sensitive.
  IsGridChase = caption.find("GRID-CHASE") != std::string::npos;
}

// Clearing the menu first deletes the actions it owns, and their connections with them, so
// repeated calls leave no duplicates. With no contest open the menu ends up empty.
void TfmTovraClientMain::RebuildBandMenu() {
  puBands->clear();
  TStringList bands;
  if (TovraClientApp != nullptr && TovraClientApp->Contest) TovraClientApp->GetBandNames(bands);
  for (const std::string& band : bands) {
    QAction* item = puBands->addAction(ToQString(band));
    // The band name is captured by value because the list it comes from ends with this method.
    // BandSelect1Click is looked up at the click, so it may be set after the menu is built.
    connect(item, &QAction::triggered, this, [this, band] {
      if (BandSelect1Click) BandSelect1Click(band);
    });
  }
  puBands->setProperty("tag", -1);
}

// Not an exact mirror of ShowCentralDisplayPanels: pnNotes, pnScore, sbMultGroup, lvPrevQso and
// bnMoreScoreLeft keep the visibility they had.
void TfmTovraClientMain::HideCentralDisplayPanels() {
  for (QWidget* w : std::initializer_list<QWidget*>{sgCheck, lvMainLog, bbLogMaxDown, bbLogMaxUp, sgScore, sgTotals,
                                                    sgPosRate, sgTeamRate, pnLeftQSOEntry, pnRightQSOEntry, moNotes,
                                                    bnNote, bnReplyNote, bnMoreScore})
    w->hide();
}

void TfmTovraClientMain::ShowCentralDisplayPanels() {
  WriteActivity("START OF SHOWCENTRALDISPLAYPANELS");
  // pnRightQSOEntry is left out here because the menu setting below decides whether it or the
  // previous-QSO list appears.
  for (QWidget* w : std::initializer_list<QWidget*>{sgCheck, sgScore, sgTotals, moNotes, bnNote, bnReplyNote,
                                                    lvMainLog, bbLogMaxDown, bbLogMaxUp, sgPosRate, sgTeamRate,
                                                    pnLeftQSOEntry})
    w->show();
  if (UseRightRadioAreaforPreviousQSOInfo1->isChecked()) {
    pnRightQSOEntry->hide();
    lvPrevQso->show();
    // Its columns come from the QSO entry side.
  } else {
    lvPrevQso->hide();
    pnRightQSOEntry->show();
  }
  // Notes and score each disappear from the centre when their menu item has moved them to a side
  // panel.
  pnNotes->setVisible(!MoveNotestoRightPanel1->isChecked());
  pnScore->setVisible(!MoveScoretoLeftPanel1->isChecked());
  sbMultGroup->show();
  const bool bonus = TovraClientApp != nullptr && TovraClientApp->HostDefinition.ContestHasBonusPoints;
  const bool county = TovraClientApp != nullptr && TovraClientApp->HostDefinition.ContestHasCountyDetails;
  const bool more = bonus || county;
  bnMoreScore->setVisible(more);
  bnMoreScoreLeft->setVisible(more);
  // County details win when a contest has both. With neither, the button is hidden and its old
  // text doesn't matter.
  if (county)
    bnMoreScoreLeft->setText("County Details");
  else if (bonus)
    bnMoreScoreLeft->setText("Included Bonus");
  WriteActivity("END OF SHOWCENTRALDISPLAYPANELS");
}

// Rebuilds the whole list as "caption,width" entries; a column captioned Call that is 80 pixels
// wide becomes "Call,80". FormClose calls this before it writes the restart file.
// ApplyLogColumnWidths finds its entry by caption, not by position, so the order of the columns
// may change between runs.
void TfmTovraClientMain::StoreLogColumnWidths() {
  if (TovraClientApp == nullptr) return;
  TStringList& widths = TovraClientApp->LogDisplayColumns;
  widths.Clear();
  const QHeaderView* header = lvMainLog->horizontalHeader();
  for (int c = 0; c < lvMainLog->ColumnCount(); ++c)
    widths.Add(FromQString(lvMainLog->Caption(c)) + "," + std::to_string(header->sectionSize(c)));
}

void TfmTovraClientMain::ApplyLogColumnWidths() {
  QHeaderView* header = lvMainLog->horizontalHeader();
  // Without this, Qt would widen narrow columns to the style's own minimum section size.
  header->setMinimumSectionSize(1);
  const TStringList* widths = TovraClientApp != nullptr ? &TovraClientApp->LogDisplayColumns : nullptr;
  for (int c = 0; c < lvMainLog->ColumnCount(); ++c) {
    const std::string caption = FromQString(lvMainLog->Caption(c));
    int width = LogColumnWidth(caption);  // a column without a stored width fits its sample text
    if (widths != nullptr) {
      // The search doesn't stop at the first match, so if a caption occurs twice the last readable
      // width counts.
      for (const std::string& entry : *widths) {
        TStringList parts;
        parts.SetDelimiter(',');
        parts.SetStrictDelimiter(true);
        parts.SetDelimitedText(entry);
        if (parts.Count() < 2 || !SameText(parts[0], caption)) continue;
        try {
          width = std::stoi(parts[1]);
        } catch (const std::exception&) {
          // A width that is no number leaves the column as it was.
        }
      }
    }
    // A stored width of 0 or less becomes 1, so the column doesn't vanish.
    lvMainLog->setColumnWidth(c, std::max(1, width));
  }
}

// Stacks hidden labels from the bottom of pnSpots upwards, so index 0 is the lowest. With pnSpots
// 200 high and pnGenSpot 18, the step is 20 and the tops run 180, 160, down to 20: nine labels.
// Labels are appended to SpotPanels without clearing it, so this is meant to run once, as
// FormCreate does.
void TfmTovraClientMain::CreateSpotPanels() {
  const int step = pnGenSpot->height() + 2;
  int index = 0;
  for (int top = pnSpots->height() - pnGenSpot->height() - 2; top > 0; top -= step) {
    auto* panel = NewNamed<QLabel>(pnSpots, ("pnSpot" + std::to_string(index)).c_str());
    panel->setGeometry(pnGenSpot->x(), top, pnGenSpot->width(), pnGenSpot->height());
    panel->setFont(pnGenSpot->font());
    panel->setProperty("tag", index);
    panel->hide();
    SpotPanels.push_back(panel);
    ++index;
  }
}

void TfmTovraClientMain::pcStatusMapChange() {
  QWidget* page = pcStatusMap->currentWidget();
  // The page is remembered for every change; what follows concerns the band map alone.
  if (TovraClientApp != nullptr) TovraClientApp->Window.TopLeftActivePage = pcStatusMap->currentIndex();
  if (page != tsBandMap) return;
  const int logging = TovraClientApp != nullptr && TovraClientApp->RadioPair
                          ? TovraClientApp->RadioPair->GetLoggingRadio()
                          : 0;
  switch (logging) {
    case 1:
      ebLeftSpotQSO->show();
      ebLeftSpotQSO->setFocus();
      break;
    case 2:
      ebRightSpotQSO->show();
      ebRightSpotQSO->clear();
      ebRightSpotQSO->setFocus();
      break;
    default:
      // 3 sets both bits that ShowUserMessage tests, so the left and right panels both show the
      // text.
      ShowUserMessage("No radio is active to receive spot", 3);
      ebLeftSpotQSO->clear();
      if (ebLeftSpotQSO->isVisible()) ebLeftSpotQSO->setFocus();
      break;
  }
}

// Runs near the end of FormCreate, after Threads->Start, because it reads the event descriptors
// from Threads.
void TfmTovraClientMain::InitWindowState() {
  // The timer can only fire once the event loop runs, so the wizard can't open while creation is
  // still under way.
  tmStart->start();
  LastPrevQsoCall.clear();
  CountyDetectionDisabled = false;
  if (TovraClientApp != nullptr) {
    // The contest module signals the window's Field Day events through the core.
    TovraClientApp->BonusEventFd = Threads->FDBonusEvent != nullptr ? Threads->FDBonusEvent->Fd() : -1;
    // -1 stands for an event that doesn't exist; FormDestroy puts it back once the threads have
    // stopped. Both descriptors are stored before SetContestEventHandles is called.
    TovraClientApp->GotaEventFd = Threads->FDGotaEvent != nullptr ? Threads->FDGotaEvent->Fd() : -1;
    TovraClientApp->SetContestEventHandles();
  }
  TakeStartGeometry();
  // Taken after TakeStartGeometry, so the restore size reflects the start geometry rather than the
  // size FormCreate set.
  RestoreWidth = width();
  RestoreHeight = height();

  // Until a contest is set up the entry panels, the previous-QSO list and the multiplier group stay hidden.
  pnLeftQSOEntry->hide();
  pnRightQSOEntry->hide();
  // The spot entries come with an open contest (the logging radio's side) or with the band map page.
  ebLeftSpotQSO->hide();
  ebRightSpotQSO->hide();
  lvPrevQso->hide();
  sbMultGroup->hide();

  TTovraClientApp* core = TovraClientApp;
  moNotes->clear();
  moNotesRight->clear();
  if (core != nullptr) {
    const std::string notes = core->GetOperatorNotes().Text();
    QString text = ToQString(notes);
    // Drops one closing line break, which would otherwise show as an empty last line in both note
    // boxes.
    if (text.endsWith('\n')) text.chop(1);
    moNotes->setPlainText(text);
    moNotesRight->setPlainText(text);

    SetupExtendedLog1->setChecked(core->Window.WantExtendedLog);
    ExtendedLogFile = core->Window.ExtendedLogFile.substr(0, kExtendedLogNameLength);
  }
  for (int i = 0; i < 3; ++i) StatusPanels[i]->clear();
  RebuildBandMenu();

  for (QComboBox* speeds : {cbLeftSpeed, cbRightSpeed}) {
    speeds->clear();
    speeds->addItem("POT");
    // Entry 0 is POT and entry n is n + 9 words per minute: entry 1 is 10, entry 41 is 50.
    for (int wpm = 10; wpm <= 50; ++wpm) speeds->addItem(QString::number(wpm));
  }

  const bool showNet = core != nullptr && core->ShowNetworkMsgs;
  ShowNetworkMessages1->setChecked(showNet);
  const int netIndex = pcRight->indexOf(tsNetMsg);
  // Moves off the network page before its tab is hidden, so that the messages page is chosen here
  // and not by Qt, and the remembered page index agrees with it.
  if (!showNet && pcRight->currentWidget() == tsNetMsg) {
    pcRight->setCurrentWidget(tsMessages);
    if (core != nullptr) core->Window.TopRightActivePage = pcRight->indexOf(tsMessages);
  }
  pcRight->setTabVisible(netIndex, showNet);

  if (core != nullptr) {
    core->LoadCountyTimers();
    core->LastSentCall.clear();
    core->LastSentCallSuffix.clear();
    for (TEnterKeyProcessor* p : {core->LeftEnterKeyProcessor.get(), core->RightEnterKeyProcessor.get()}) {
      if (p == nullptr) continue;
      p->SetState(8);
      p->SetCallSent(false);
    }
    UseGpsTimeForLogging = core->UseGpsTimeForLogging;
    LogTimestampOffset = core->LogTimestampOffset;

    const std::string waypoints = core->GetTempWaypointFileName();
    if (!waypoints.empty() && FileExists(waypoints)) core->TempWaypoints.LoadFromFile(waypoints);
    cbWayPoint->setToolTip(QString());

    OneByOneEnabled = core->OneByOneEnabled;
    OneByOneAuto = core->OneByOneAuto;
    // The interval is a fraction of a day, with 1440 minutes to the day: 10 minutes gives about
    // 0.0069. Zero or negative minutes count as 60.
    OneByOneInterval = (core->OneByOneMinutes > 0 ? core->OneByOneMinutes : 60) / 1440.0;
    OneByOneMessage = core->OneByOneMessage.substr(0, kOneByOneMessageLength);
    // Counts from the last identification the core knows of, not from this start, so the time may
    // already have passed.
    NextIdTime = double(core->TimeOfLastIdMessage) + OneByOneInterval;
  }
  if (OneByOneEnabled)
    tmOneSecond->start();
  else
    tmOneSecond->stop();
  LastPrevQsoCall.resize(std::min(LastPrevQsoCall.size(), size_t(kLastPrevQsoCallLength)));
  // Clears the minimised flag alone; a maximised window stays maximised.
  setWindowState(windowState() & ~Qt::WindowMinimized);
}
