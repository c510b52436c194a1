// The steps of the contest start, resume and set-up that other parts of the main window carry out; the
// window holds one as `ContestWork`, and each part installs its own steps at creation.
#pragma once

#include <functional>
#include <string>

#include "platform/core/TStringList.h"

// An empty entry skips the work, and every step is noted in the contest journal either way.
struct TContestWindowWork {
  std::function<void()> SendContestName, SetupCheckGrid, LoadLogViewFile, SetupScoreGrids, ResetScoreColumnWidths,
      RefreshBandMap, LoadMessagesAndCommands, SetupNeedsPanels, RegisterCommandButtons, ApplyMessagePanel,
      ShowScorePage, ShowNotesPage, ApplyKeyEmulation, ShowLastLogEntry, CheckBandMapBandwidth,
      RefreshScoreGrid, FitLogPanel, SaveLogColumnWidths, WriteGPSRestartFile, CloseGPSLogs, ReadGPSRestartFile,
      ShowGPSAdvisoryMode, InitCounty, SwitchOffGPSPassThrough,
      FillListedMultNames, ShowCountyTimes, StartDefaultGpsLog, ForgetReceivedExchangeColumn;
  std::function<void(const TStringList& groups)> RebuildMultGroupPanels;
  // The band's frequency limits as the contest module gives them; false when it gives none.
  std::function<bool(const std::string& band, double& low, double& high)> BandFrequencyLimits;
  std::function<std::string()> SentExchangeText;  // the message panel's exchange sent while running CQ
  // The exchange of the QSO being logged, its serial number the one the log takes now (empty: none).
  std::function<std::string()> ExchangeForLog;
  // A contest menu command that the window runs itself; false hands it to the contest module.
  std::function<bool(const std::string& caption)> RunContestCommand;
  // The modes a radio's driver offers, and the choice of one from the mode menus (side 1 or 2).
  std::function<void(int side, TStringList& modes)> RadioModeNames;
  std::function<void(int side, const std::string& mode)> RadioModeClick;
};
