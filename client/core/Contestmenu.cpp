// The contest's own menu, the radios' mode menus and the contest journal of the main window.
#include "client/core/Contestmenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"

TContestMenu::TContestMenu(QObject* owner, const TContestMenuControls& controls)
    : QObject(owner), controls_(controls) {}

void TContestMenu::Step(const std::string& name, const std::function<void()>& work) {
  journal_.Add(name);
  if (work) work();
}

void TContestMenu::Build() {
  TStringList entries;
  if (controls_.MenuEntries) controls_.MenuEntries(entries);
  // The menu of the contest set up before goes in every case: its commands would reach this module.
  if (Menu != nullptr) {
    controls_.MenuBar->removeAction(Menu->menuAction());
    delete Menu;
    Menu = nullptr;
  }
  if (entries.Count() <= 1) return;

  // Captions stay exactly as the module wrote them: "&" is shown, never taken as an access key.
  auto caption = [](const std::string& text) { return ToQString(text).replace("&", "&&"); };
  Menu = NewNamed<QMenu>(controls_.MenuBar, "ContestMenu", caption(entries[0]));
  // A "-" is a separator line, in the menu as in a submenu.
  auto addCommand = [this, &caption](QMenu* menu, const std::string& text) {
    if (text == "-") {
      menu->addSeparator();
      return;
    }
    QAction* item = menu->addAction(caption(text));
    item->setData(ToQString(text));
    connect(item, &QAction::triggered, this, [this, text] {
      if (controls_.RunCommand) controls_.RunCommand(text);
    });
  };
  for (int i = 1; i < entries.Count(); ++i) {
    const std::string& entry = entries[i];
    if (entry.find(':') != std::string::npos) {
      TStringList pieces;
      pieces.SetDelimiter(':');
      pieces.SetStrictDelimiter(true);
      pieces.SetQuoteChar('\0');
      pieces.SetDelimitedText(entry);
      QMenu* submenu = Menu->addMenu(caption(pieces[0]));
      for (int p = 1; p < pieces.Count(); ++p) addCommand(submenu, pieces[p]);
    } else {
      addCommand(Menu, entry);
    }
  }
  controls_.MenuBar->insertMenu(controls_.Before != nullptr ? controls_.Before->menuAction() : nullptr, Menu);
}

void TContestMenu::RebuildModeMenu(int side) {
  if ((side != 1 && side != 2) || controls_.Window == nullptr) return;
  auto* menu = controls_.Window->findChild<QMenu*>(side == 1 ? "ChangeModeofLeftRadio1" : "ChangeModeofRightRadio1");
  if (menu == nullptr) return;
  TStringList modes;
  modes.SetSorted(true);
  if (controls_.ModeNames) controls_.ModeNames(side, modes);
  menu->clear();
  for (const std::string& mode : modes) {
    QAction* item = menu->addAction(ToQString(mode));
    connect(item, &QAction::triggered, this, [this, side, mode] {
      if (controls_.SelectMode) controls_.SelectMode(side, mode);
    });
  }
}
