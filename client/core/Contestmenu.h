// The open contest's own menu in the main window's menu bar, the radios' mode menus and the journal of
// the steps the contest start, resume and set-up ran. The window owns one, `ContestMenus`, made from the
// few controls and steps below.
#pragma once

#include <QObject>

#include <functional>
#include <string>

#include "platform/core/TStringList.h"

class QMenu;
class QMenuBar;

struct TContestMenuControls {
  QMenuBar* MenuBar = nullptr;  // MainMenu1
  QMenu* Before = nullptr;      // Help1: the contest's menu stands before it, the last menu of the bar
  QObject* Window = nullptr;    // holds the radio side's "Change Mode of Left/Right Radio" menus
  // The module's menu: its title first, then commands, "-" separators and "submenu:command:..." lines.
  std::function<void(TStringList& entries)> MenuEntries;
  std::function<void(const std::string& caption)> RunCommand;  // a command of the contest's menu chosen
  std::function<void(int side, TStringList& modes)> ModeNames;  // the modes the side's driver offers
  std::function<void(int side, const std::string& mode)> SelectMode;
};

class TContestMenu : public QObject {
 public:
  TContestMenu(QObject* owner, const TContestMenuControls& controls);

  QMenu* Menu = nullptr;  // "ContestMenu", while the contest set up last has one

  void Build();
  // Rebuilds "Change Mode of Left Radio" (side 1) or "... Right Radio" (side 2) from the driver's modes.
  void RebuildModeMenu(int side);

  // Notes the step in the journal, then runs it when there is one.
  void Step(const std::string& name, const std::function<void()>& work = {});
  const TStringList& Journal() const { return journal_; }
  void ClearJournal() { journal_.Clear(); }

 private:
  TContestMenuControls controls_;
  TStringList journal_;
};
