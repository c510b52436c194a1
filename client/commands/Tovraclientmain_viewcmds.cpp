// TfmTovraClientMain: the view and page commands of the command layer: the pages of the two page
// controls, the main log and the previous-QSO view, the logging side's "More" menu, the soap box and
// "Where Am I?" dialogs, the fit to the centre panels, and the previous-QSO fills.
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <string>

#include "client/commands/Commandactions.h"
#include "client/commands/Commandsupport.h"
#include "client/core/Coretext.h"
#include "client/core/Standingforms.h"
#include "client/logging/LogListView.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Look.h"

using namespace commands;

namespace {

// The page of either page control with that name; its page control in tabs. Nothing while the page
// is not built.
QWidget* FindPage(TfmTovraClientMain& w, const char* name, QTabWidget*& tabs) {
  for (QTabWidget* control : {w.pcStatusMap, w.pcRight}) {
    if (control == nullptr) continue;
    for (int i = 0; i < control->count(); ++i)
      if (control->widget(i)->objectName() == name) {
        tabs = control;
        return control->widget(i);
      }
  }
  return nullptr;
}

bool TabShown(QTabWidget* tabs, QWidget* page) { return tabs->isTabVisible(tabs->indexOf(page)); }

// A page chosen by a command: the page control's own change handling (the page the restart file
// keeps, the refresh on a click) does not run, and a page whose tab is hidden still comes forward,
// with no tab marked.
bool SelectPage(const char* name) {
  TfmTovraClientMain* w = fmTovraClientMain;
  QTabWidget* tabs = nullptr;
  QWidget* page = w != nullptr ? FindPage(*w, name, tabs) : nullptr;
  if (page == nullptr) return false;
  const QSignalBlocker quiet(tabs);
  if (TabShown(tabs, page))
    tabs->setCurrentWidget(page);
  else if (auto* stack = tabs->findChild<QStackedWidget*>())
    stack->setCurrentWidget(page);
  return true;
}

void SelectLastRow(QTreeWidget* list) {
  QTreeWidgetItem* last = list->topLevelItem(list->topLevelItemCount() - 1);
  list->setCurrentItem(last);
  list->scrollToItem(last);
  list->setFocus();
  last->setSelected(true);
}

QString CheckCell(const TfmTovraClientMain& w, int row, int column) {
  const QTableWidgetItem* item = w.sgCheck != nullptr ? w.sgCheck->item(row, column) : nullptr;
  return item != nullptr ? item->text() : QString();
}

}  // namespace

void TCommandsWindowSection::BuildSimilarCallsPage() {
  TfmTovraClientMain& w = Window();
  if (w.pcRight == nullptr || w.lvDistanceSim == nullptr || w.findChild<QWidget*>("tsSimilarCalls") != nullptr) return;
  // The similar-calls list on a page of its own: a second view of the entry's list, so nothing is
  // filled twice.
  auto* page = new QWidget(w.pcRight);
  page->setObjectName("tsSimilarCalls");
  auto* column = new QVBoxLayout(page);
  auto* view = new QTreeView(page);
  view->setObjectName("lvSimilarCalls");
  view->setRootIsDecorated(false);
  view->setModel(w.lvDistanceSim->model());
  SetLook(view, Look(w.lvDistanceSim));
  column->addWidget(view);
  w.pcRight->addTab(page, "Similar Calls");
}

void CmdAccessGPSPage() { SelectPage("tsGPS"); }
void CmdAccessStatusPage() { SelectPage("tsGenStatus"); }
void CmdAccessCommandsPage() { SelectPage("tsKeyAssigns"); }
void CmdAccessMessagesPage() { SelectPage("tsMessages"); }
void CmdAccessMultsPage() { SelectPage("tsMults"); }
void CmdAccessSimilarCalls() { SelectPage("tsSimilarCalls"); }
void CmdAccessScore() { SelectPage("tsScore"); }

void CmdAccessBandmapPage() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  SelectPage("tsBandMap");
  const int radio = SingleLoggingRadio(*core);
  if (radio == 0) {
    w->ShowUserMessage("No radio is active to receive spot", 3);
    // Emptied but not focused: a hidden field takes no focus.
    if (w->ebLeftSpotQSO != nullptr) w->ebLeftSpotQSO->clear();
    return;
  }
  if (QLineEdit* spot = SpotField(*w, radio)) {
    spot->show();
    spot->clear();
    spot->setFocus();
  }
}

void CmdAccessMapsPage() {
  TfmTovraClientMain* w = fmTovraClientMain;
  QTabWidget* tabs = nullptr;
  QWidget* page = w != nullptr ? FindPage(*w, "tsMaps", tabs) : nullptr;
  if (page == nullptr || !TabShown(tabs, page)) {
    ShowMessage("No maps are available -- use View Maps under Tools to define");
    return;
  }
  SelectPage("tsMaps");
}

void CmdAccessLogs() {
  TfmTovraClientMain* w = fmTovraClientMain;
  if (w == nullptr || w->lvMainLog == nullptr) return;
  if (w->lvMainLog->RowCount() == 0) {
    ShowMessage("The log is empty -- nothing to access");
    return;
  }
  w->ShowLastLogEntry();
  w->lvMainLog->setFocus();
}

void CmdAccessPreviousQsos() {
  TfmTovraClientMain* w = fmTovraClientMain;
  if (w == nullptr || w->lvPrevQso == nullptr) return;
  if (!w->lvPrevQso->isVisible()) {
    ShowMessage("Previous QSO view not visible -- see Use Right Radio... under the Display menu");
    return;
  }
  if (w->lvPrevQso->topLevelItemCount() == 0) {
    ShowMessage("The previous QSO information is empty -- nothing to access");
    return;
  }
  SelectLastRow(w->lvPrevQso);
}

QPoint MorePopupPoint(const TfmTovraClientMain& w, int side) {
  const auto* radio = w.findChild<QWidget*>("pnRadio");
  const auto* more = w.findChild<QWidget*>(side == 2 ? "pnRightMore" : "pnLeftMore");
  const QPoint origin = w.geometry().topLeft();
  const int x = origin.x() + (radio != nullptr ? radio->x() : 0) + (more != nullptr ? more->x() : 0);
  const int y = origin.y() + (radio != nullptr ? radio->y() + radio->height() : 0);
  return {x, y};
}

void CmdAccessMore() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  const int radio = SingleLoggingRadio(*core);
  if (radio == 0) return;
  if (w->RadioStrip != nullptr)
    w->PopUpRadioMore(radio);
  else if (auto* menu = w->findChild<QMenu*>(radio == 2 ? "puRightRadioKeyer" : "puLeftRadioKeyer"))
    menu->popup(MorePopupPoint(*w, radio));
}

void CmdAccessSoapbox() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core) || fmSoapBox == nullptr) return;
  fmSoapBox->SoapBoxFile = CutText(core->GetSoapBoxFile(), 260);
  fmSoapBox->SendKeyMessage = SendKeyMessageCallback;
  w->CenterForm(fmSoapBox);
  fmSoapBox->ShowModal();
}

void CmdAccessWhereAmI() {
  TfmTovraClientMain* w = fmTovraClientMain;
  if (w == nullptr || fmWhereAm == nullptr) return;
  w->CenterForm(fmWhereAm);
  fmWhereAm->ShowModal();
}

void CmdSizeToFitCenterPanels() {
  TfmTovraClientMain* w = fmTovraClientMain;
  if (w == nullptr || w->SizetoFitCenterPanels1 == nullptr || w->pnQSO == nullptr) return;
  QAction* item = w->SizetoFitCenterPanels1;
  QScrollBar* scroll = w->sbMain != nullptr ? w->sbMain->horizontalScrollBar() : nullptr;
  if (!item->isChecked()) {
    item->setChecked(true);
    w->RestoreWidth = w->width();
    w->RestoreHeight = w->height();
    w->resize(w->pnQSO->width() + w->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 10, w->height());
    if (scroll != nullptr) {
      scroll->setTracking(true);
      scroll->setValue(w->pnQSO->x());
    }
  } else {
    item->setChecked(false);
    w->resize(w->RestoreWidth, w->RestoreHeight);
    if (scroll != nullptr) scroll->setValue(0);
  }
}

void CmdShowStationQsos() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  const std::string call = CutText(CheckCell(*w, LoggingSide(*core), 1).toStdString(), 30);
  w->FillPreviousQsoList(call, false);
}

void CmdShowMultQsos() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  const int column = core->GetMultCheckIndex() + 1;
  const std::string mult = CutText(CheckCell(*w, LoggingSide(*core), column).toStdString(), 7);
  w->FillPreviousQsoList(mult, true);
}
