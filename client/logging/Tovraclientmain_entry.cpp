// TLoggingWindowSection: builds `CheckGrid` and `EntryLines`, the QSO entry lines and their analysis, with
// the entry options and the previous-QSO list. Enter goes through the side's Enter-key processor; a logged
// QSO goes to the log list, the log view file, the score and the server.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/logging/Checkgrid.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/logging/Entrylines.h"
#include "client/logging/Entryoptions.h"
#include "client/core/Coretext.h"
#include "client/core/Tovraclientmain.h"
#include "client/keyer/Optionalrequest.h"
#include "client/logging/LogListView.h"
#include "client/logging/Loglines.h"
#include "client/logging/LogServices.h"
#include "client/logging/PreviousLogs.h"
#include "client/logging/PreviousQsoList.h"
#include "client/logging/Scoregrids.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/DateTime.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

constexpr int kExchangeLength = 100;
constexpr int kSentTextLength = 119;
constexpr int kCallLength = 30;

TTovraClientApp& Core() { return *TovraClientApp; }

QColor NormalWindowColour() { return TEntryLines::NormalColour(); }

void SetBaseColour(QWidget* control, const QColor& colour) { TEntryLines::SetColour(control, colour); }

std::string Text(const QLineEdit* edit) { return edit != nullptr ? FromQString(edit->text()) : std::string(); }

// A menu item of the window by its name, looked for once: the entry road asks some on every keystroke
// and QSO, and a search of the window's whole tree each time would cost more than the question.
QAction* NamedAction(const QObject* window, const char* name) {
  static std::map<std::pair<const QObject*, std::string>, QPointer<QAction>> found;
  QPointer<QAction>& item = found[{window, name}];
  if (item.isNull()) item = window->findChild<QAction*>(name);
  return item.data();
}

bool Checked(const QObject* window, const char* name, bool fallback) {
  const QAction* item = NamedAction(window, name);
  return item != nullptr ? item->isChecked() : fallback;
}

void ShowMobileLoggingReminder(TfmTovraClientMain* window) {
  if (!Core().HasMobileAdders()) return;
  ShowOptionalAdvisory("Mobile Logging Reminder",
                       std::string("To receive the extra points that this ") + "contest scores for QSOs with mobiles " +
                           "be sure to log mobiles using /M",
                       false, false, [window](QWidget* dialog) { window->CenterForm(dialog); });
}

}  // namespace

// ---- controls

TfmTovraClientMain& TLoggingWindowSection::Window() { return static_cast<TfmTovraClientMain&>(*this); }
const TfmTovraClientMain& TLoggingWindowSection::Window() const {
  return static_cast<const TfmTovraClientMain&>(*this);
}

void TLoggingWindowSection::CreateEntryControls() {
  TfmTovraClientMain& w = Window();
  CheckGrid = new TCheckGrid(
      &w, {.Grid = w.sgCheck,
           .Panel = w.pnValidate,
           .Entries = {w.ebLeftQSOEntry, w.ebRightQSOEntry},
           .Entry = &Entry,
           .ItemNames =
               [](TStringList& names) {
                 if (Core().IsContestOpen()) Core().GetCheckNames(names);
               },
           .ParseItem = [](int index, const std::string& text, int length, bool multiCounty) {
             return Core().ParseStrToCheckAtIndex(index, text, length, multiCounty);
           }});
  // Entry options and the Edit menu.
  EntryOptions = new TEntryOptionsMenu(
      &w, {.MenuBar = w.MainMenu1,
           .Options = w.MenuOptions,
           .After = w.SetupExtendedLog1,
           .AutoFill = w.AutoFillPreviousExchangeInfo1,
           .SpotEntries = {w.ebLeftSpotQSO, w.ebRightSpotQSO},
           .ChoosePreviousExchangeFiles =
               [this] {
                 if (EntryWork.ChoosePreviousExchangeFiles) EntryWork.ChoosePreviousExchangeFiles();
               },
           .LoadExchangeInfoFromFiles =
               [this] {
                 if (EntryWork.LoadExchangeInfoFromFiles) EntryWork.LoadExchangeInfoFromFiles();
               },
           .EndManualTracking =
               [this](int side) {
                 if (Window().EndManualTracking) Window().EndManualTracking(side);
               },
           .SilentlyLog = [this] { SilentlyLogQso(false); }});
  MenuEdit = EntryOptions->MenuEdit;
  UseSpotWindowforCallSearch1 = EntryOptions->UseSpotWindowforCallSearch1;
  PrevQsoList = new TPreviousQsoList(
      &w, {.List = w.lvPrevQso,
           .RightEntry = w.pnRightQSOEntry,
           .UseRightArea = w.UseRightRadioAreaforPreviousQSOInfo1,
           .Find = [this](const std::string& key, bool byQth) {
             tovra::logging::TLogServices& logs = Window().Logs();
             tovra::logging::TPreviousQsos& earlier = logs.PreviousQsos;
             return byQth ? earlier.FindByQth(logs.MainLog, key) : earlier.Find(logs.MainLog, key);
           },
           .Wanted =
               [this](bool wanted) {
                 if (wanted) Core().Window.UseRightRadioAreaForPrevInfo = true;
                 PrevQsoWanted = wanted;
               },
           .SetRadioFrequency =
               [this](int side, const std::string& frequency) {
                 if (EntryWork.SetRadioFrequency) EntryWork.SetRadioFrequency(side, frequency);
               },
           .SetRadioMode =
               [this](int side, const std::string& mode) {
                 if (EntryWork.SetRadioMode) EntryWork.SetRadioMode(side, mode);
               },
           .FocusEntry = [this] { Window().FocusLoggingEntry(); }});
  EntryLines = new TEntryLines(&w, {.EntryPanels = {w.pnLeftQSOEntry, w.pnRightQSOEntry},
                                    .Entries = {w.ebLeftQSOEntry, w.ebRightQSOEntry},
                                    .Frequencies = {w.ebLeftFreq, w.ebRightFreq},
                                    .UserMessages = {w.pnLeftUserMsg, w.pnRightUserMsg},
                                    .SimilarCalls = w.lvDistanceSim,
                                    .PrevQsos = w.lvPrevQso,
                                    .ShowSimilarCalls = EntryOptions->ShowSimilarCallsDuringEntry1,
                                    .AutoFill = w.AutoFillPreviousExchangeInfo1,
                                    .Grid = CheckGrid,
                                    .PrevQsoList = PrevQsoList,
                                    .Entry = &Entry,
                                    .Work = &EntryWork,
                                    .LastPrevQsoCall = &LastPrevQsoCall,
                                    .SimCallsTrigger = &SimCallsTrigger,
                                    .Checked = [this](const char* name, bool fallback) {
                                      return Checked(&Window(), name, fallback);
                                    }});
  LogLines = new TLogLines(&w, {.LogList = w.lvMainLog,
                                .ViewLocalLog = w.ViewLocalLog1,
                                .Work = &EntryWork,
                                .CurrentCounty = &w.CurrentCounty,
                                .ExtendedLogFile = &ExtendedLogFile,
                                .Logs = [this]() -> tovra::logging::TLogServices& { return Window().Logs(); },
                                .LoadLogList =
                                    [this] {
                                      Window().LoadLogViewFile();
                                      Window().ApplyLogColumnWidths();
                                    },
                                .RefillLogList = [this] { Window().RefillLogList(); },
                                .RefreshScoreGrid =
                                    [this] {
                                      TContestWindowWork& work = Window().ContestWork;
                                      if (work.RefreshScoreGrid) work.RefreshScoreGrid();
                                    },
                                .ShowStatus =
                                    [this](int panel, const std::string& text) { Window().ShowStatus(panel, text); }});
  pnLeftMode = EntryLines->pnLeftMode, pnRightMode = EntryLines->pnRightMode;
  pnLeftMultNeeds = EntryLines->pnLeftMultNeeds, pnRightMultNeeds = EntryLines->pnRightMultNeeds;
  pnLeftDupeAltMode = EntryLines->pnLeftDupeAltMode, pnRightDupeAltMode = EntryLines->pnRightDupeAltMode;

  // The network client sends while connected and keeps the record for reconciliation otherwise; without
  // a network client the record goes straight to the reconciliation queue.
  EntryWork.SendToServer = [this](const std::string& record) {
    if (TovraClientApp != nullptr && TovraClientApp->ServerSender)
      TovraClientApp->SendToServer(record);
    else
      Window().Logs().Archive.AppendServerReconQueue(tovra::logging::FormatReconQueueLine(record, NowLocal()));
  };
  w.ContestWork.SetupCheckGrid = [this] { SetupCheckGrid(); };
  // A new contest's log list finds its received-exchange column again when it is next loaded.
  w.ContestWork.ForgetReceivedExchangeColumn = [this] { Window().Logs().MainLog.Roles.RcvdExchange = -1; };
  w.CaptionChanged = [this, previous = w.CaptionChanged] {
    if (previous) previous();
    EntryLines->InitExchangeReadyIndicator();
  };
  if (!w.WizardActions.RemindMobileLogging)
    w.WizardActions.RemindMobileLogging = [this] { ShowMobileLoggingReminder(&Window()); };
  w.ContestWork.ShowLastLogEntry = [this] { ShowLastLogEntry(); };
}

// ---- the check grid and the entry lines

void TLoggingWindowSection::SetupCheckGrid() { CheckGrid->SetupCheckGrid(); }
void TLoggingWindowSection::ParseEntryIntoGrid(int side, bool multiCounty) {
  EntryLines->ParseEntryIntoGrid(side, multiCounty);
}
std::string TLoggingWindowSection::GetEntryCall(int side, int length) const {
  return CheckGrid->GetEntryCall(side, length);
}
int TLoggingWindowSection::EntryFillField(int side) const { return CheckGrid->EntryFillField(side); }
bool TLoggingWindowSection::IsRadioReady(int side) const { return EntryLines->IsRadioReady(side); }
void TLoggingWindowSection::AutoFillFromPreviousExchange(bool isLeft) {
  EntryLines->AutoFillFromPreviousExchange(isLeft);
}
void TLoggingWindowSection::FillPreviousQsoList(const std::string& key, bool byQth) {
  PrevQsoList->FillPreviousQsoList(key, byQth);
}

void TLoggingWindowSection::ShowEntryRefusal(int side) {
  const std::string reason = CheckGrid->EntryRefusalReason(side);
  if (!reason.empty()) Window().ShowStatus(2, reason);
}

void TLoggingWindowSection::SelectLeftRadioMode(const std::string& mode) {
  TfmTovraClientMain& w = Window();
  if (w.ContestWork.RadioModeClick) w.ContestWork.RadioModeClick(1, CutText(mode, 5));
  ScoreGrids->FitScoreGridColumns(CutText(mode, 5));
  CheckGrid->FillRow(1, Text(w.ebLeftQSOEntry), false);
  pnLeftMode->setText(ToQString(Core().GetRadioModeGroup(1)));
}

void TLoggingWindowSection::SelectRightRadioMode(const std::string& mode) {
  TfmTovraClientMain& w = Window();
  if (w.ContestWork.RadioModeClick) w.ContestWork.RadioModeClick(2, CutText(mode, 5));
  ScoreGrids->FitScoreGridColumns(CutText(mode, 5));
  CheckGrid->FillRow(2, Text(w.ebRightQSOEntry), false);
  pnRightMode->setText(ToQString(Core().GetRadioModeGroup(2)));
}

// ---- logging a QSO

bool TLoggingWindowSection::LogQso(int side, bool isDupe) {
  TfmTovraClientMain& w = Window();
  TTovraClientApp& core = Core();
  const int row = side;
  QLineEdit* entry = side == 1 ? w.ebLeftQSOEntry : w.ebRightQSOEntry;
  // The contest reads the exchange as the operator typed it (with what auto-fill added); the grid's
  // items are what the contest's checks made of it and a dupe's row may show the earlier exchange.
  // A row with nothing the contest could read is not logged, unless every county of the line is.
  const std::string exchange = CheckGrid->ReceivedExchange(row);
  if (!core.IsMultiCountyLogging() && (CheckGrid->EntryFillField(row) < 0 || exchange.empty())) return false;
  // Only a call that the log keeps unchanged through a restart is logged: live and resumed logs agree.
  // (An entry without a call is the module's to refuse.)
  const std::string call = CheckGrid->GetEntryCall(row, kExchangeLength);
  if (const std::string refusal = tovra::logging::CallRefusalMessage(call); !call.empty() && !refusal.empty()) {
    // Said on the status bar, as every other refusal of an entry is.
    w.ShowStatus(2, refusal);
    return false;
  }

  // The sent text is the station's call and the exchange message last sent, its serial number the one
  // this QSO takes: a number keyed for an earlier QSO never stands for this one (on phone and RTTY the
  // exchange is not keyed at all). A multi-county contact logs each county with the exchange the
  // multi-county operation stored for it.
  const std::string exchangeNow = !core.IsMultiCountyLogging() && w.ContestWork.ExchangeForLog
                                      ? w.ContestWork.ExchangeForLog()
                                      : std::string();
  std::string sentMessage = exchangeNow.empty() ? core.GetLastSentMessage()
                                                : CutText(core.User.CallUsed + " " + core.StoredMessageForm(exchangeNow), 100);
  if (sentMessage.empty())
    sentMessage = core.User.CallUsed + " " + (w.ContestWork.SentExchangeText ? w.ContestWork.SentExchangeText() : "");
  const tovra::logging::TLoggingTimeStamp stamp =
      tovra::logging::FormatLoggingTimeStamp(UseGpsTimeForLogging, LogTimestampOffset, w.Logs().Host);
  if (!stamp.Warning.empty()) w.ShowStatus(1, stamp.Warning);
  const std::string sent = CutText(CutText(sentMessage, 100) + ":" + stamp.Text, kSentTextLength);

  TModuleBuffer<200> logLine, csvLine, networkText;
  bool ok = false;
  int count = 0;
  core.LogQso(sent, exchange, logLine, csvLine, networkText, isDupe, ok, count, 0);
  SetBaseColour(entry, NormalWindowColour());
  if (!ok) {
    // The core or the contest has already told the operator why.
    WriteDiagnostic("DEBUG:LogOk is false - returning without logging");
    return false;
  }
  // A refusal shown for an earlier Enter no longer stands once the QSO is in the log; a QSO on a mode
  // the contest does not count says so instead.
  if (const std::string uncounted = core.UncountedModeReason(logLine.Text()); !uncounted.empty())
    w.ShowStatus(2, uncounted);
  else if (w.StatusPanelText(2).startsWith("Not logged: ") || w.StatusPanelText(2).startsWith("Logged for no points"))
    w.ShowStatus(2, "");
  if (w.SetupExtendedLog1->isChecked())
    LogLines->AppendExtendedLogLine(tovra::logging::FormatExtendedLogLine(
        stamp.Text, core.GetLoggingRadioBand(), core.GetLoggingRadioModeGroup(),
        core.ParseStrToCheckAtIndex(2, sent, kCallLength, false), core.GetLastSentRst(), Text(entry)));
  std::vector<std::string> logLines{logLine.Text()}, networkTexts{networkText.Text()};
  for (int index = 1; index < count; ++index) {
    bool more = false;
    int ignored = 0;
    core.LogQso(sent, exchange, logLine, csvLine, networkText, isDupe, more, ignored, index);
    logLines.push_back(logLine.Text());
    networkTexts.push_back(networkText.Text());
  }

  bool written = true;
  const bool phone = !(side == 1 ? pnLeftMode : pnRightMode)->text().contains("CW");
  for (size_t k = 0; k < logLines.size(); ++k) {
    w.Logs().Backup.QueueLineForBackup(logLines[k]);
    core.WriteLocalActivityLog(networkTexts[k]);
    core.AddWorkedCall(call, phone ? 1 : 0);
    Entry.LastLoggedCall = CutText(UpperCase(call), 15);
    if (EntryWork.RefreshSpellingStatus) EntryWork.RefreshSpellingStatus();
    // The line is in the log file before anything leaves for the server.
    if (!AddQsoToLog(logLines[k])) {
      written = false;
      ShowMessage("The QSO could not be written to the log file " + w.Logs().MainLogFile.Path() +
                  " -- it was not sent to the server");
      continue;
    }
    if (EntryWork.SendToServer) EntryWork.SendToServer(networkTexts[k]);
    if (Entry.EntryHasNewMult && w.EnableAudioAlerts1->isChecked()) w.PlayNewMultSound();
    // The next serial number follows the newest number the log holds.
    core.QsoNumber = std::max(core.QsoNumber, LogLines->LastSerialNumberAfterAppend());
    core.UpdateQsoNumber();
  }
  if (!written) return false;

  // The spot window the QSO came through is cleaned up, the left one first.
  if (Entry.LeftSpotWindowInUse || Entry.RightSpotWindowInUse) {
    const bool left = Entry.LeftSpotWindowInUse;
    QLineEdit* spot = left ? w.ebLeftSpotQSO : w.ebRightSpotQSO;
    QLineEdit* qso = left ? w.ebLeftQSOEntry : w.ebRightQSOEntry;
    spot->clear();
    if (UseSpotWindowforCallSearch1->isChecked()) {
      spot->setFocus();
    } else {
      qso->clear();
      qso->setFocus();
    }
  }
  Entry.CallAlreadySent = false;
  if (QAction* item = NamedAction(&w, "SendCallWhileEntering1"))
    item->setChecked(Entry.SendCallWhileEnteringSetting);
  if (EntryWork.HideExchangeWarning) EntryWork.HideExchangeWarning();
  core.SetCallSent(side, false);
  if (EntryWork.ClearLoggingRadioRit) EntryWork.ClearLoggingRadioRit();
  if (EntryWork.WriteGpsTrackLogEntry) EntryWork.WriteGpsTrackLogEntry();
  if (EntryWork.WriteGpsPositionLogEntry) EntryWork.WriteGpsPositionLogEntry();
  SetBaseColour(side == 1 ? pnLeftMultNeeds : pnRightMultNeeds, w.palette().color(QPalette::Button));
  if (EntryWork.RememberModeQsyFrequency) EntryWork.RememberModeQsyFrequency();
  return true;
}

bool TLoggingWindowSection::AddQsoToLog(const std::string& logLine) { return LogLines->AddQsoToLog(logLine); }
void TLoggingWindowSection::ShowLastLogEntry() { LogLines->ShowLastLogEntry(); }
int TLoggingWindowSection::LogColumnWidth(const std::string& caption) const {
  return LogLines->LogColumnWidth(caption);
}
int TLoggingWindowSection::FindLastSerialNumber() { return LogLines->FindLastSerialNumber(); }

// ---- the Enter key

void TLoggingWindowSection::EntryEnterKey(int side) {
  TfmTovraClientMain& w = Window();
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = Core();
  TEnterKeyProcessor* processor = core.EnterKeyProcessor(side);
  QLineEdit* entry = side == 1 ? w.ebLeftQSOEntry : w.ebRightQSOEntry;
  auto send = [this, side](const std::string& name) {
    if (EntryWork.SendMessage) EntryWork.SendMessage(side, name);
  };
  auto sendText = [this, side](const std::string& text) {
    if (EntryWork.SendCwText) EntryWork.SendCwText(side, text);
  };
  auto stopAutoCq = [this] {
    if (EntryWork.StopAutoCQ) EntryWork.StopAutoCQ();
  };
  auto putBack = [entry, processor] {
    entry->setText(ToQString(processor->EntryText()));
    entry->setCursorPosition(entry->text().size());
  };
  if (processor == nullptr) return;
  // What Enter keys and logs follows the radio's last report, though its listener may lag behind:
  // a mode changed at the radio a moment ago reads the entry again in the new mode.
  const bool radioChanged = EntryWork.TakeRadioReports && EntryWork.TakeRadioReports();
  if (entry->text().trimmed().isEmpty()) {
    if (Checked(&w, "SendCQWithEnterKey1", core.SendCqWithEnter))
      send("CQ");
    else
      sendText("?");
    return;
  }
  // A text typed before the radio gave a frequency and mode is taken as the operator typed it.
  if (radioChanged)
    EntryLines->AnalyseEntry(side == 1);
  else
    EntryLines->AnalyseEntryTypedWithoutRadio(side);
  const int fill = EntryFillField(side);
  processor->SetFillField(fill);
  uint8_t action = 0;
  if (w.KeyWork.EnterStep) {
    const int scripted = w.KeyWork.EnterStep(side, Text(entry));
    if (scripted < 0) return;
    action = static_cast<uint8_t>(scripted);
  } else {
    if (!core.ProcessEntryEnter(side, Text(entry))) return;
    action = processor->GetAction();
  }
  if (w.SpotPickupMark[side - 1]) action = ekpNOACT;
  if (action == ekpCQTNOCALL && core.IsAutoQrzDue()) action = ekpQRZNOCALL;
  auto requestFills = [&] {
    ShowEntryRefusal(side);
    // An item the station sent but the contest does not allow is not asked for again.
    if (!CheckGrid->EntryRefusesTypedWord(side)) send("Q" + std::to_string(fill));
  };
  auto logged = [&] { return LogQso(side, Entry.EntryIsDupe); };
  if (w.Messages) {  // the message engine ends QSOs with CQT or QRZ
    switch (action) {
      case ekpCQTNOCALL: w.EndWithCQT(side); return;
      case ekpCQTCALL: w.EndWithCQTAndCall(side); return;
      case ekpQRZNOCALL: w.EndWithQRZ(side); return;
      case ekpQRZCALL: w.EndWithQRZAndCall(side); return;
      default: break;
    }
  }
  switch (action) {
    case ekpNOACT: stopAutoCq(); break;
    case ekpNEWSPEED:
      if (EntryWork.SetKeyerSpeed) EntryWork.SetKeyerSpeed(side, processor->SpeedText());
      putBack();
      stopAutoCq();
      break;
    case ekpNEWFREQ:
      if (EntryWork.SetRadioFrequency) EntryWork.SetRadioFrequency(side, processor->FrequencyText());
      entry->clear();
      break;
    case ekpNEWMODE:
      if (EntryWork.SetRadioMode) EntryWork.SetRadioMode(side, processor->ModeText());
      putBack();
      break;
    case ekpTUNE:
      if (EntryWork.Tune)
        EntryWork.Tune(side, processor->TuneText());
      else
        ShowMessage("The keyer in use does not support tune");
      putBack();
      break;
    case ekpCQ: send("CQ"); break;
    case ekpTOVRA:
      stopAutoCq();
      if (EntryWork.SendTovra) {
        EntryWork.SendTovra(side);
      } else {
        send("Tovra");
        core.SetEntryState(side, 2);
        core.SetEntryCall(side, GetEntryCall(side, kCallLength));
      }
      break;
    case ekpCQNX: stopAutoCq(); send("CQN"); break;
    case ekpSAVECQN:
      if (fill != 0) {
        requestFills();
      } else if (logged()) {
        entry->setText(ToQString(processor->PendingCall() + " "));
        send("CQN");
      }
      break;
    case ekpSP: stopAutoCq(); send("SP"); break;
    case ekpSPX:
      stopAutoCq();
      send("SPX");
      if (logged()) {
        entry->clear();
        processor->SetFillField(EntryFillField(side));
        processor->SetStateFromMessage("CQ");
      }
      break;
    case ekpAGN: ShowEntryRefusal(side); [[fallthrough]];
    case ekpCALLAGN:
    case ekpNEWMSG: stopAutoCq(); sendText(processor->CurrentCall()); break;
    case ekpNIL: sendText(processor->CurrentCall()); break;
    case ekpFILLREQ: requestFills(); break;
    case ekpCQTNOCALL:
      if (fill != 0) {
        requestFills();
      } else if (logged()) {
        entry->clear();
        send("CQT");
      }
      break;
    case ekpCQTCALL:
      if (logged()) {
        entry->clear();
        (side == 1 ? w.ebLeftSpotQSO : w.ebRightSpotQSO)->clear();
        sendText(processor->CurrentCall());
        send("CQT");
      }
      break;
    case ekpQRZNOCALL:
      if (fill != 0) {
        requestFills();
      } else {
        send("QRZ");
        if (logged()) entry->clear();
      }
      break;
    case ekpQRZCALL:
      sendText(processor->CurrentCall());
      send("QRZ");
      if (logged()) {
        entry->clear();
        (side == 1 ? w.ebLeftSpotQSO : w.ebRightSpotQSO)->clear();
      }
      break;
    default: break;
  }
}

bool TLoggingWindowSection::SilentlyLogQso(bool keepCall) {
  const int side = Core().GetLoggingRadio() == 2 ? 2 : 1;
  EntryLines->AnalyseEntryTypedWithoutRadio(side);
  if (EntryFillField(side) != 0) {
    ShowEntryRefusal(side);
    ShowMessage("Fills are needed -- see Check Grid");
    return false;
  }
  QLineEdit* entry = side == 1 ? Window().ebLeftQSOEntry : Window().ebRightQSOEntry;
  const std::string call = GetEntryCall(side, kCallLength);
  if (!LogQso(side, Entry.EntryIsDupe)) return false;
  entry->setText(keepCall ? ToQString(call + " ") : QString());
  return true;
}

bool TLoggingWindowSection::SilentlyLogMultiQso() {
  TTovraClientApp& core = Core();
  const int side = core.GetLoggingRadio() == 2 ? 2 : 1;
  core.MultiCountyLogging = true;
  ParseEntryIntoGrid(side, true);
  const bool logged = LogQso(side, Entry.EntryIsDupe);
  core.MultiCountyLogging = false;
  if (logged) (side == 1 ? Window().ebLeftQSOEntry : Window().ebRightQSOEntry)->clear();
  return logged;
}
