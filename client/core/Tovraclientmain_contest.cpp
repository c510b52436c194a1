// TfmTovraClientMain: bringing a contest into the window. The new-contest command and dialog, the resume
// of the previous contest, the contest user-interface set-up, the rows of the QSY request dialog and the
// order of the centre panels; the contest's own menu and the journal of the steps are `ContestMenus`.
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <malloc.h>

#include <algorithm>
#include <future>
#include <iterator>
#include <limits>
#include <system_error>

#include "client/contesthost/Newcontest.h"
#include "client/contesthost/Startcontest.h"
#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/core/Contestmenu.h"
#include "client/core/Coretext.h"
#include "client/core/Qsyrequest.h"
#include "client/core/Shellmenus.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/LogListView.h"
#include "client/gps/Stateselect.h"
#include "client/logging/LogServices.h"
#include "client/logging/PreviousLogs.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

constexpr int kCountyTimerNameLength = 7;

TTovraClientApp& Core() { return *TovraClientApp; }

// A control of the window that another part of it builds; nullptr while it does not exist.
template <typename T>
T* Part(const QObject* window, const char* name) {
  return window->findChild<T*>(name);
}

void SetActionState(const QObject* window, const char* name, bool enabled, const bool* checked = nullptr) {
  if (auto* action = Part<QAction>(window, name)) {
    action->setEnabled(enabled);
    if (checked != nullptr) action->setChecked(*checked);
  }
}

// "Use Full County Name" serves the county hunters' and the cross-country contests: enabled there and
// checked as the core's switch, else disabled and unchecked, whichever road opened the contest.
void ShowFullCountyNameItem(const QObject* window, TTovraClientApp& core) {
  const TSpecialContest kind = SpecialContestKind(core.GetContestName());
  const bool special = kind == TSpecialContest::CountyHunter || kind == TSpecialContest::CrossCountry;
  const bool checked = special && core.UseFullCountyName;
  SetActionState(window, "UseFullCountyName1", special, &checked);
}

void ShowTab(QTabWidget* pages, QWidget* page, bool shown) {
  if (pages == nullptr || page == nullptr) return;
  const int index = pages->indexOf(page);
  if (index >= 0) pages->setTabVisible(index, shown);
}

// The centre panels by the names of the stored panel order, tested in this order.
constexpr const char* kPanelNames[] = {"Scoring", "Logging", "Check", "QSO Entry", "Rates", "Notes", "Radios"};

}  // namespace

// ---- journal and logging services

tovra::logging::TLogServices& TfmTovraClientMain::Logs() {
  if (LogServices == nullptr) {
    TTovraClientApp& core = Core();
    ownLogServices_ = std::make_shared<tovra::logging::TLogServices>(core);
    tovra::logging::TCoreLogHost& host = ownLogServices_->Host;
    // The services of the call database and the scoring sequence as they are installed at call time.
    host.ReplayLine = [&core](const std::string& line) {
      if (core.ContestStartServices.ScoreLogLine) core.ContestStartServices.ScoreLogLine(line);
    };
    host.UpdateExchangeInfo = [&core](const std::string& record) {
      if (core.ContestStartServices.UpdateExchangeInfo) core.ContestStartServices.UpdateExchangeInfo(record);
    };
    host.FillWorkedCalls = [&core] { core.FillWorkedCallsList(); };
    // The log files changed on the disk (a merge, a clear, a team change, an import): the list takes
    // the file's lines before the score is recomputed, so the recomputation never writes an older list
    // over them.
    host.Recalculate = [this] {
      LoadLogViewFile();
      RefreshScoreDisplays();
      // This position's rates are its QSOs in the file, whatever the change did to the meter.
      if (Logs().RebuildRatesFromLog(LogTimestampOffset)) RefreshPositionRates();
    };
    host.ReopenDupeData = [&core] {
      if (core.ContestStartServices.OpenDupeData) core.ContestStartServices.OpenDupeData();
    };
    host.StartupStatus = [](int status) {
      if (fmStart != nullptr) fmStart->SetLoadStatus(status);
    };
    LogServices = ownLogServices_.get();
  }
  return *LogServices;
}

void TfmTovraClientMain::ConnectContestWork() {
  ContestMenus = new TContestMenu(
      this, {.MenuBar = MainMenu1,
             .Before = Help1,
             .Window = this,
             .MenuEntries = [](TStringList& entries) { Core().GetContestMenuItems(entries); },
             .RunCommand = [this](const std::string& caption) { ContestMenuItemClick(caption); },
             .ModeNames =
                 [this](int side, TStringList& modes) {
                   if (ContestWork.RadioModeNames) ContestWork.RadioModeNames(side, modes);
                 },
             // The radio takes the mode, and the side's entry is read into the check grid again.
             .SelectMode = [this](int side, const std::string& mode) {
               side == 1 ? SelectLeftRadioMode(mode) : SelectRightRadioMode(mode);
             }});
  ContestWork.LoadLogViewFile = [this] { LoadLogViewFile(); };
  ContestWork.ShowScorePage = [this] { ShellMenus->MoveScoreToPage(true); };
  ContestWork.ShowNotesPage = [this] { ShellMenus->MoveNotesToPage(true); };
  ContestWork.SaveLogColumnWidths = [this] { StoreLogColumnWidths(); };
  ContestWork.BandFrequencyLimits = [](const std::string& band, double& low, double& high) {
    if (TovraClientApp == nullptr || !TovraClientApp->Contest) return false;
    TContestBinding& module = TovraClientApp->Contest->Module();
    if (!module.Has(TContestBinding::kFREQLIMITSOFBAND)) return false;
    // A band the module does not know leaves both numbers as they were: no limits to show.
    constexpr int32_t kUntouched = std::numeric_limits<int32_t>::min();
    int32_t lowest = kUntouched, highest = kUntouched;
    module.FREQLIMITSOFBAND(band.c_str(), &lowest, &highest);
    if (lowest == kUntouched && highest == kUntouched) return false;
    low = lowest;
    high = highest;
    return true;
  };
  if (TovraClientApp != nullptr && !TovraClientApp->ContestStartServices.ReloadRateMeter) {
    TovraClientApp->ContestStartServices.ReloadRateMeter = [this] {
      Logs().ReloadRateMeter(LogTimestampOffset);
      RefreshPositionRates();
    };
    ownsRateMeterReload_ = true;
  }
  // Each logged QSO counts in the rate meter, whose times the closing writes to its restart file.
  if (TovraClientApp != nullptr && !TovraClientApp->CountQsoInRateMeter) {
    TovraClientApp->CountQsoInRateMeter = [this] {
      Logs().Rates.AddQsoTime(NowLocal());
      Logs().UpdateRates();
    };
    ownsRateMeterCount_ = true;
  }
}

void TfmTovraClientMain::LoadLogViewFile() {
  tovra::logging::TLogServices& logs = Logs();
  // Before the first contest of an installation there is no log yet: the list stays empty.
  if (!FileExists(logs.MainLogFile.Path())) {
    lvMainLog->Model()->Show(nullptr, "");
    return;
  }
  logs.MainLogFile.LoadLogViewFile(&logs.Host);
  logs.PreviousQsos.Invalidate();
  RefillLogList();
  logListLoaded_ = true;
}

// ---- new contest

void TfmTovraClientMain::NewContest1Click() {
  ContestMenus->Step("SaveLogColumnWidths", ContestWork.SaveLogColumnWidths);
  ContestMenus->Step("WriteGPSRestartFile", ContestWork.WriteGPSRestartFile);
  HideCentralDisplayPanels();
  ShowNewContestDialog(true);

  UpdateCaption();
  ContestMenus->Step("RefreshScoreGrid", ContestWork.RefreshScoreGrid);
  ContestMenus->Step("LoadLogViewFile", ContestWork.LoadLogViewFile);
  ApplyLogColumnWidths();
  ContestMenus->Step("FitLogPanel", ContestWork.FitLogPanel);
  StackRightPanels();
  ShowCentralDisplayPanels();
  ContestMenus->Step("CloseGPSLogs", ContestWork.CloseGPSLogs);
  ContestMenus->Step("ReadGPSRestartFile", ContestWork.ReadGPSRestartFile);
  ContestMenus->Step("ShowGPSAdvisoryMode", ContestWork.ShowGPSAdvisoryMode);
  FinishContestStart(true);
  // The panels are back: the operator types into the entry line next.
  FocusLoggingEntry();
}

bool TfmTovraClientMain::FinishContestStart(bool offerWizard) {
  // A New Contest dialog never made has opened nothing; a resume does not make it.
  const TfmNewContest* newContest = fmNewContest.Made();
  if (newContest == nullptr || !newContest->ContestOpened) return false;

  TTovraClientApp& core = Core();
  core.LoadUserHelpList();
  core.LoadExchangeInfoFiles();
  ShellMenus->BuildUserHelpMenu();
  const QTableWidgetItem* here = sgYouAreIn->item(1, 0);
  core.StartCountyTimers(CutText(here != nullptr ? FromQString(here->text()) : std::string(), kCountyTimerNameLength));
  if (auto* minutes = Part<QLabel>(this, "lblMinsToCty")) minutes->setText("NA/NA");
  // The contest's own messages, with the call used, before anything is sent or edited.
  LoadContestDefaultMessages();
  // On the wizard's road the wizard is open already.
  if (offerWizard && AskYesNo("Use Wizard to review/edit configuration?", "", mtWarning)) {
    ContestMenus->Step("ShowWizard");
    ShowWizard(true);  // on its Devices page; reconnects the devices when asked to
    FocusLoggingEntry();
  }
  StoreWindowFieldsInCore();
  core.WriteRestartFile();
  return true;
}

bool TfmTovraClientMain::ShowNewContestDialog(bool contestMayChange) {
  TTovraClientApp& core = Core();
  TfmNewContest& dialog = *fmNewContest;
  CenterForm(&dialog);
  dialog.ModifyOnly = !contestMayChange;
  dialog.gbContest->setEnabled(contestMayChange);
  dialog.TakeChoicesFromCore();

  TStringList names;
  core.GetContestNames(names);
  dialog.cbContests->clear();
  for (const std::string& name : names) dialog.cbContests->addItem(ToQString(name));
  dialog.cbContests->setCurrentIndex(names.IndexOf(core.GetContestName()));
  for (QWidget* control : std::initializer_list<QWidget*>{dialog.cbContests, dialog.rbInside, dialog.rbInsideFixed,
                                                           dialog.rbOutside})
    control->setEnabled(contestMayChange);

  core.SetContestFilePaths();
  std::string module, definition;
  if (core.ContestStartup) {
    core.ContestStartup->GetModuleFileName(core.GetContestName(), module);
    core.ContestStartup->GetDefinitionFileName(core.GetContestName(), definition);
  }
  dialog.ebDLL->setText(ToQString(module));
  dialog.ebDefn->setText(ToQString(definition));
  // Before any contest was chosen there is no definition to read.
  if (!definition.empty()) dialog.FillCategoryLists(definition);
  dialog.ShowStoredUserInformation();

  tsGPS->setEnabled(core.GpsHasRole());
  ShowTab(pcStatusMap, tsGPS, core.GpsHasRole());
  SetActionState(this, "GPS1", core.GpsHasRole());
  ShowTab(pcStatusMap, Part<QWidget>(this, "tsMults"), core.MultArrayHasRole());
  if (fmStart != nullptr && fmStart->isVisible()) fmStart->close();
  dialog.setWindowTitle(contestMayChange ? "Starting New Contest" : "Modifying User Information");
  core.SetCrossCountryMode(false);
  dialog.StatesChosen = false;
  // What the dialog's Ok asks of the window, unless another part installed it.
  if (!dialog.Hooks.ForgetReceivedExchangeColumn)
    dialog.Hooks.ForgetReceivedExchangeColumn = [this] {
      ContestMenus->Step("ForgetReceivedExchangeColumn", ContestWork.ForgetReceivedExchangeColumn);
    };
  if (!dialog.Hooks.CountyTimersRestarted)
    dialog.Hooks.CountyTimersRestarted = [this] {
      ContestMenus->Step("ShowCountyTimes", ContestWork.ShowCountyTimes);
      if (auto* minutes = Part<QLabel>(this, "lblMinsToCty")) minutes->setText("NA/NA");
    };
  if (!dialog.Hooks.ConfirmOverwrite)
    dialog.Hooks.ConfirmOverwrite = [this](const std::string& log, const std::string& folder, const std::string& text) {
      return WarnLogOverwrite(log, folder, text);
    };
  if (!dialog.Hooks.SelectStates)
    dialog.Hooks.SelectStates = [&dialog](TStateSelectionRequest& request) {
      return SelectStatesWithDialog(request, &dialog);
    };
  if (!dialog.Hooks.OpeningAttemptDone)
    dialog.Hooks.OpeningAttemptDone = [this](bool multiContest) {
      SetActionState(this, "SplitMultiContestLog1", multiContest);
      ContestMenus->Step("StartDefaultGpsLog", ContestWork.StartDefaultGpsLog);
    };
  dialog.ShowModal();

  if (!core.IsInsideMobile()) ContestMenus->Step("SwitchOffGPSPassThrough", ContestWork.SwitchOffGPSPassThrough);
  const bool opened = dialog.ContestOpened;
  const bool accepted = dialog.UserInfoAccepted;
  if (!opened && !core.WasContestOpened()) return false;

  if (opened || accepted) {
    core.SetContestName(FromQString(dialog.cbContests->currentText()));
    CopyUserInformationToCore(dialog.UserInformation(), core);
    if (dialog.rbInside->isChecked()) core.SetInsideOutside("Inside");
    if (dialog.rbOutside->isChecked()) core.SetInsideOutside("Outside");
    ShowFullCountyNameItem(this, core);
    core.EditOperatorIdFromCore();
    // The operating position stays as it is: in a networked team each client keeps its own letter.
    if (!dialog.ModifyOnly) {
      // The spelling status starts anew; the set-up below reads the definition and may switch it on.
      core.ClearSpellingStatus();
      core.SaveSpellingWindowPosition();
      if (!core.SecondSpellingFile.empty() && FileExists(core.SecondSpellingFile)) DeleteFileAt(core.SecondSpellingFile);
      core.HostDefinition.SpellingOn = false;
      if (core.SpellingStateChanged) core.SpellingStateChanged(false);
      SetupUserInterface(true);
      Logs().LogView.ReloadLogIntoContest();
      ContestMenus->Step("OpenDupeData", core.ContestStartServices.OpenDupeData);
      core.QsoNumber = 0;
      core.SetCrossCountryMode(false);
    }
  } else {
    SetupUserInterface(false);
  }
  return true;
}

// ---- resume

void TfmTovraClientMain::ResumePreviousContest() {
  TTovraClientApp& core = Core();
  core.WriteActivityLog("START OF RESUMEPREVIOUSCONTEST");
  // Lines that are not clean go to the log errors file; the log keeps a backup before any rewrite.
  Logs().LogView.RunResumeCleanup();
  if (fmStart != nullptr && fmStart->isVisible()) fmStart->close();
  core.SetContestFilePaths();
  // What is read of the cleaned log only to be used after the replay is read beside it, on a thread
  // of its own that calls nothing of the core: the rate meter's times and the records the exchange
  // store takes from the log. Each is used only if the file is then still as it was read.
  struct TReadAhead {
    TRateTimesReading Rates;
    tovra::logging::TPreviousLogReading Records;
  };
  std::future<TReadAhead> readAhead;
  {
    const std::string logView = core.GetLogViewFileName();
    const std::string rateLog = Logs().Paths.LogViewFile;
    const std::string position = Logs().Host.OperatorPosition();
    const double logMinusLocal = tovra::logging::TLogServices::LogMinusLocalDays(NowLocal(), LogTimestampOffset);
    try {
      readAhead = std::async(std::launch::async, [logView, rateLog, position, logMinusLocal] {
        return TReadAhead{ReadRateTimes(rateLog, position, logMinusLocal), tovra::logging::ReadPreviousLog(logView, true)};
      });
    } catch (const std::system_error&) {
      // No thread to be had: everything is read where it is used.
    }
  }
  TReadAhead ahead;
  const auto takeReadAhead = [&readAhead, &ahead] {
    if (!readAhead.valid()) return;
    try {
      ahead = readAhead.get();
    } catch (const std::exception&) {
      ahead = TReadAhead();
    }
  };
  ContestMenus->Step("OpenDupeData", core.ContestStartServices.OpenDupeData);
  SetupUserInterface(true);
  if (ContestWork.SentExchangeText) core.UpdateSentExchange(ContestWork.SentExchangeText());
  ContestMenus->Step("RestoreDupeDataFromLogView");
  // The module's category counts start again from the replayed log, as after a recalculation.
  if (Logs().LogView.RestoreDupeDataFromLogViewLogs()) {
    ContestMenus->Step("InitCategoryPoints");
    Logs().LogView.InitCategoryPoints();
  }
  ContestMenus->Step("RefreshScoreGrid", ContestWork.RefreshScoreGrid);
  takeReadAhead();
  Logs().RateTimesAhead = std::move(ahead.Rates);
  ContestMenus->Step("ReloadRateMeter", core.ContestStartServices.ReloadRateMeter);
  Logs().RateTimesAhead.reset();
  ShowCentralDisplayPanels();
  if (core.IsInside()) ContestMenus->Step("InitCounty", ContestWork.InitCounty);
  // The next serial follows the log's last: a restart file written before the last QSOs (a run that
  // ended without closing) holds an older number.
  core.QsoNumber = std::max(core.QsoNumber, FindLastSerialNumber());
  core.UpdateQsoNumber();
  core.WriteActivityLog("GETTING THE EXCHANGEINFOLIST");
  for (const std::string& file : core.GetExchangeInfoFiles()) {
    ContestMenus->Step("ImportPreviousLog " + CutText(file, TTovraClientApp::MaxPath));
    tovra::logging::ImportPreviousLog(CutText(file, TTovraClientApp::MaxPath), true, Logs().Host);
  }
  core.WriteActivityLog("AFTER PROCESSING THE EXCHANGEINFOLIST");
  ContestMenus->Step("ImportPreviousLog " + core.GetLogViewFileName());
  tovra::logging::ImportPreviousLog(core.GetLogViewFileName(), true, Logs().Host, {.ReadAhead = &ahead.Records});
  SetActionState(this, "SplitMultiContestLog1", core.HostDefinition.IsMultiContest);
  core.OfferRouteReestablish();
  // What the resume read and replayed in passing (the log's lines, its words, the reading ahead)
  // lies freed between what the log keeps: its pages go back to the system, so that a long log
  // leaves only what is kept of it resident.
  malloc_trim(0);
  core.WriteActivityLog("END OF RESUMEPREVIOUSCONTEST");
}

// ---- contest user interface

void TfmTovraClientMain::SetupUserInterface(bool full) {
  TTovraClientApp& core = Core();
  const TfmNewContest* newContest = fmNewContest.Made();
  const bool opened = newContest != nullptr && newContest->ContestOpened;
  const bool accepted = newContest != nullptr && newContest->UserInfoAccepted;
  core.WriteActivityLog("START OF SETUPUSERINTERFACE");
  std::string definition;
  if (core.ContestStartup) core.ContestStartup->GetDefinitionFileName(core.GetContestName(), definition);
  core.ReadHostContestDefinition(definition);

  tsGPS->setVisible(core.GpsHasRole());
  tsGPS->setEnabled(core.GpsHasRole());
  ShowTab(pcStatusMap, tsGPS, core.GpsHasRole());
  QWidget* tsMults = Part<QWidget>(this, "tsMults");
  ShowTab(pcStatusMap, tsMults, core.MultArrayHasRole());
  SetActionState(this, "GPS1", core.GpsHasRole());

  // The title names the contest, the build and the position and operator, on every road to the entry
  // line (a resume, a new contest, a team position signed in before the set-up).
  UpdateCaption();
  ShowFullCountyNameItem(this, core);
  if (fmStart != nullptr) {
    fmStart->SetPanelText(0, "User I/F");
    if (fmStart->lbStatus != nullptr) fmStart->lbStatus->setText("Load complete");
  }
  ContestMenus->Step("SendContestName", ContestWork.SendContestName);

  core.ApplyOperatorClass();
  core.ApplyDupeType();
  core.ApplyQsoPointsDivisor();
  core.ApplyQsoPointAdders();
  core.ApplyOperatorLocation();
  core.ApplyRecordVertexLoadActivity();
  core.ApplyAllowsSeparateSerialNumbers();
  core.ApplyPrefersSeparateSerialNumbers();
  core.ApplySentCall();
  core.SetPlanarPolygonTypeIsVariable();
  core.SetPlanarModelThreshold();

  if (core.Window.TopLeftActivePage >= 0 && core.Window.TopLeftActivePage < pcStatusMap->count())
    pcStatusMap->setCurrentIndex(core.Window.TopLeftActivePage);
  QTabWidget* rightTop = Part<QTabWidget>(this, "pcRightTop");
  if (rightTop == nullptr) rightTop = pcRight;
  if (core.Window.TopRightActivePage >= 0 && core.Window.TopRightActivePage < rightTop->count())
    rightTop->setCurrentIndex(core.Window.TopRightActivePage);
  pcStatusMap->update();
  ContestMenus->Step("SetupCheckGrid", ContestWork.SetupCheckGrid);
  if (opened || full) {
    ContestMenus->Step("LoadLogViewFile", ContestWork.LoadLogViewFile);
    ApplyLogColumnWidths();
  }

  TStringList modes, bands;
  core.GetModeNames(modes);
  auto* cbMode = Part<QComboBox>(this, "cbMode");
  if (cbMode != nullptr) {
    cbMode->clear();
    for (const std::string& mode : modes) cbMode->addItem(ToQString(mode));
    cbMode->setCurrentIndex(modes.Empty() ? -1 : 0);
  }
  core.ReadMultiplierType();
  if (cbMode != nullptr) cbMode->setVisible(core.MultipliersPerMode());
  if (tsMults != nullptr) {
    tsMults->setVisible(core.MultGroupsRequired());
    ShowTab(pcStatusMap, tsMults, core.MultGroupsRequired());
  }
  ContestMenus->Step("SetupScoreGrids", ContestWork.SetupScoreGrids);
  auto* lblMultsWorked = Part<QLabel>(this, "lblMultsWorked");
  auto* moMults = Part<QPlainTextEdit>(this, "moMults");
  for (QWidget* control : std::initializer_list<QWidget*>{lblMultsWorked, moMults})
    if (control != nullptr) control->setVisible(core.MultTypeHasCall());
  if (moMults != nullptr) moMults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ContestMenus->Step("ResetScoreColumnWidths", ContestWork.ResetScoreColumnWidths);
  BuildQsyRequestRows();

  core.GetBandNames(bands);
  for (const char* name : {"bbMultBandsLeft", "bbMultBandsRight"})
    if (auto* button = Part<QWidget>(this, name)) button->setVisible(bands.Count() > 6);
  cbSelBandMap->clear();
  for (const std::string& band : bands) cbSelBandMap->addItem(ToQString(band));
  cbSelBandMap->setCurrentIndex(bands.IndexOf("40"));
  double low = 0, high = 0;
  if (ContestWork.BandFrequencyLimits &&
      ContestWork.BandFrequencyLimits(FromQString(cbSelBandMap->currentText()), low, high)) {
    // The band map's edges read in kilohertz, as the band map itself writes them.
    if (auto* minimum = Part<QLabel>(this, "pnBandMin"))
      minimum->setText(QString::number(static_cast<long long>(low) / 1000));
    if (auto* maximum = Part<QLabel>(this, "pnBandMax"))
      maximum->setText(QString::number(static_cast<long long>(high) / 1000));
  }
  ContestMenus->Step("RefreshBandMap", ContestWork.RefreshBandMap);

  if (opened || full) {
    TStringList groups;
    core.GetMultGroupNames(groups);  // tells the operator when required groups are missing
    ContestMenus->Step("RebuildMultGroupPanels");
    if (ContestWork.RebuildMultGroupPanels) ContestWork.RebuildMultGroupPanels(groups);
    if (auto* region = Part<QLabel>(this, "pnSelectedRegion"); region != nullptr && !groups.Empty())
      region->setText(ToQString(groups[0]));
    ContestMenus->Step("FillListedMultNames", ContestWork.FillListedMultNames);
  }
  if (opened || accepted || full) {
    ContestMenus->Step("LoadMessagesAndCommands", ContestWork.LoadMessagesAndCommands);
    ContestMenus->Step("SetupNeedsPanels", ContestWork.SetupNeedsPanels);
  }
  ContestMenus->Step("RegisterCommandButtons", ContestWork.RegisterCommandButtons);
  ContestMenus->Step("ApplyMessagePanel", ContestWork.ApplyMessagePanel);
  ContestMenus->Build();
  tmHealthCheck->start();
  tmBackUp->start();
  WatchMenusForSettings();
  tmSaveSettings->start();
  ShowBackupStatus();
  ShowExtendedLogStatus();
  ShellMenus->RefreshUserHelpMenu(core.GetContestName());
  lvPrevQso->setVisible(UseRightRadioAreaforPreviousQSOInfo1->isChecked());
  if (core.Window.WantScoreOnLeft) {
    MoveScoretoLeftPanel1->setChecked(true);
    ContestMenus->Step("ShowScorePage", ContestWork.ShowScorePage);
  }
  if (core.Window.WantNotesOnRight) {
    MoveNotestoRightPanel1->setChecked(true);
    ContestMenus->Step("ShowNotesPage", ContestWork.ShowNotesPage);
  }
  ContestMenus->Step("ApplyKeyEmulation", ContestWork.ApplyKeyEmulation);
  ContestMenus->Step("ShowLastLogEntry", ContestWork.ShowLastLogEntry);
  RebuildBandMenu();
  SetActionState(this, "ExportLogAsADIFFile1", core.ContestSupportsAdif());
  const bool follows = core.BandMapFollowsRadio(), similar = core.ShowsSimilarCalls();
  SetActionState(this, "FollowLoggingRadio1", true, &follows);
  ContestMenus->Step("CheckBandMapBandwidth", ContestWork.CheckBandMapBandwidth);
  SetActionState(this, "ShowSimilarCallsDuringEntry1", true, &similar);
  SetActionState(this, "ShowCountyResults1", core.IsInsideMobile());
  core.WriteActivityLog("END OF SETUPUSERINTERFACE");
}

// ---- contest menu

void TfmTovraClientMain::ContestMenuItemClick(const std::string& caption) {
  if (ContestWork.RunContestCommand && ContestWork.RunContestCommand(caption)) return;
  TTovraClientApp::TContestMenuBuffers buffers{};
  int code = 0;
  Core().ProcessContestMenuItem(caption, buffers, code);
  MultiCountyMenuResult(code);
}

// ---- QSY request rows

void TfmTovraClientMain::BuildQsyRequestRows() {
  // A dialog not made yet takes the contest's rows when it is made (the Radio menu's "Request QSY").
  if (fmQSYRequest.Made() != nullptr) fmQSYRequest.Made()->RebuildBandRows();
}

// ---- mode menus of the radios

void TfmTovraClientMain::RebuildModeMenu(int side) { ContestMenus->RebuildModeMenu(side); }

// ---- centre panels

void TfmTovraClientMain::RearrangePanels1Click() {
  if (fmReorder == nullptr) return;
  TTovraClientApp& core = Core();
  fmReorder->SetEntries(std::vector<std::string>(core.PanelOrder.begin(), core.PanelOrder.end()));
  CenterForm(fmReorder);
  fmReorder->ShowModal();
  if (fmReorder->ReorderRequested) {
    core.PanelOrder.Clear();
    for (const std::string& name : fmReorder->Entries()) core.PanelOrder.Add(name);
  }
  if (fmReorder->RestoreRequested) core.ResetPanelOrder();
  if (fmReorder->ReorderRequested || fmReorder->RestoreRequested) {
    BuildCenterPanelList();
    StackRightPanels();
  }
}

void TfmTovraClientMain::BuildCenterPanelList() {
  CenterPanels.clear();
  QWidget* const panels[] = {pnScore, pnLogs, pnValidate, pnQSO, Part<QWidget>(this, "pnRates"), pnNotes,
                             Part<QWidget>(this, "pnRadio")};
  TStringList defaultOrder;
  for (const char* name : kPanelNames) defaultOrder.Add(name);
  // Until a restart file gave an order (a new installation) the panels stand in the default order.
  const TStringList& order =
      TovraClientApp != nullptr && !Core().PanelOrder.Empty() ? Core().PanelOrder : defaultOrder;
  for (const std::string& name : order)
    for (size_t i = 0; i < std::size(kPanelNames); ++i) {
      if (name.find(kPanelNames[i]) == std::string::npos) continue;
      if (panels[i] != nullptr) CenterPanels.push_back(panels[i]);
      break;
    }
}

void TfmTovraClientMain::StackRightPanels() {
  if (CenterPanels.empty()) return;
  // The centre column's layout places the panels one under the other, 1 pixel apart; the stacking
  // puts them in the stored order.
  QWidget* column = CenterPanels.front()->parentWidget();
  auto* layout = column != nullptr ? qobject_cast<QBoxLayout*>(column->layout()) : nullptr;
  if (layout == nullptr) return;
  int position = 0;
  for (QWidget* panel : CenterPanels) {
    const int index = layout->indexOf(panel);
    if (index < 0) continue;
    QLayoutItem* item = layout->takeAt(index);
    const int stretch = panel == pnLogs ? 1 : 0;
    delete item;
    layout->insertWidget(position++, panel, stretch);
  }
  layout->setSpacing(1);
}

// ---- the window once a contest is open

void TfmTovraClientMain::PrepareWindowForOpenContest() {
  BandMapRefreshOn = true;
  SpotPanelIndex = 0;
  pnSpotStatus->setText("Spots enabled");
  pcStatusMap->setCurrentWidget(tsBandMap);
  // The spot entry of the side that logs; none while no radio or both radios log.
  const int logging = TovraClientApp != nullptr && TovraClientApp->RadioPair
                          ? TovraClientApp->RadioPair->GetLoggingRadio()
                          : 0;
  if (logging == 1) ebLeftSpotQSO->show();
  if (logging == 2) ebRightSpotQSO->show();
}

// ---- spelling status

void TfmTovraClientMain::SpellingStateChanged(bool on) {
  ShowSpellingStatus1->setVisible(on);
  ShowSpellingStatus1->setEnabled(on);
  if (!on || TovraClientApp == nullptr) return;
  RecalcScoreOnEachLogRevision1->setChecked(true);
  TTovraClientApp& core = Core();
  core.BuildSpellingStatus();
  core.RebuildSpellingStatusFromLog();
}
