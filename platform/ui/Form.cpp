// The form base: modal showing with its test hook, activation, Escape, centring.
#include "platform/ui/Form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QAbstractButton>
#include <QBoxLayout>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <vector>

#include "platform/ui/Messages.h"

namespace {

QPointer<QWidget> g_mainWindow;
std::function<int(TForm*)> g_showModalHook;
// The modal showings in progress, innermost last; the one below a closing form is activated next.
std::vector<QPointer<TForm>> g_modalStack;

const QEvent::Type kActivationEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

QEvent::Type FormActivationEvent() { return kActivationEvent; }

void ActivateForm(QWidget* window) {
  if (window == nullptr) return;
  QEvent activation(kActivationEvent);
  QCoreApplication::sendEvent(window, &activation);
}

void SetMainWindow(QWidget* window) { g_mainWindow = window; }

QWidget* MainWindow() { return g_mainWindow.data(); }

void CenterWindowOver(QWidget* window, const QWidget* over) {
  if (window == nullptr || over == nullptr) return;
  // A form is centred at the size its layout gives it, not at the size of a window never laid out.
  if (auto* form = qobject_cast<TForm*>(window)) form->TakeLayoutSize();
  const QRect outer = over->frameGeometry();
  const QSize size = window->frameGeometry().size();
  // C++ integer division truncates toward zero, as the placement rule asks.
  window->move(outer.left() + (outer.width() - size.width()) / 2,
               outer.top() + (outer.height() - size.height()) / 2);
}

bool FormsAvailable() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

void SetShowModalHookForTests(std::function<int(TForm*)> hook) { g_showModalHook = std::move(hook); }

TForm::TForm(QWidget* parent) : QDialog(parent) {}

TForm::~TForm() = default;

int TForm::ShowModal() {
  modalResult_ = mrNone;
  g_modalStack.emplace_back(this);
  int result = mrNone;
  executing_ = true;
  if (g_showModalHook) {
    setVisible(true);
    const std::function<int(TForm*)> hook = g_showModalHook;
    result = hook(this);
    if (result == mrNone) result = modalResult_;
    if (isVisible()) setVisible(false);
  } else {
    result = exec();
  }
  executing_ = false;
  if (result == mrNone) result = mrCancel;
  modalResult_ = result;
  g_modalStack.pop_back();
  // The window below takes the activation back, as it would when the modal form releases it.
  while (!g_modalStack.empty() && g_modalStack.back().isNull()) g_modalStack.pop_back();
  ActivateForm(g_modalStack.empty() ? MainWindow() : g_modalStack.back().data());
  return result;
}

void TForm::SetModalResult(int result) {
  modalResult_ = result;
  if (result != mrNone && executing_) done(result);
}

void TForm::CloseWithResult(int result) {
  SetModalResult(result);
  if (isVisible()) hide();
}

void TForm::done(int result) {
  // QDialog's own "rejected" (0) is the system's Cancel.
  modalResult_ = result == QDialog::Rejected ? mrCancel : result;
  QDialog::done(modalResult_);
}

void TForm::reject() { done(mrCancel); }

void TForm::accept() { done(mrOk); }

void TForm::CenterOnMainWindow() {
  QWidget* main = MainWindow();
  if (main != nullptr && main != this) CenterWindowOver(this, main);
}

void TForm::setVisible(bool visible) {
  if (!visible || isVisible()) {
    QDialog::setVisible(visible);
    return;
  }
  // Qt makes the first button of a dialog its default when none was chosen, so Enter in any field would
  // press it. The system's forms press a button on Enter only when it is their chosen default or has the
  // focus, so the automatic choice is kept from happening.
  std::vector<QPushButton*> autoDefaults;
  bool hasDefault = false;
  for (QPushButton* button : findChildren<QPushButton*>()) {
    if (button->isDefault()) hasDefault = true;
    if (button->autoDefault()) autoDefaults.push_back(button);
  }
  if (!hasDefault)
    for (QPushButton* button : autoDefaults) button->setAutoDefault(false);
  TakeLayoutSize();
  QDialog::setVisible(true);
  if (!hasDefault)
    for (QPushButton* button : autoDefaults) button->setAutoDefault(true);
}

void TForm::KeepTitleReadable() {
  if (windowTitle().trimmed().isEmpty()) return;
  // The caption bar also holds the window's icon and its buttons.
  constexpr int kCaptionButtons = 150;
  int needed = QFontMetrics(font()).horizontalAdvance(windowTitle()) + kCaptionButtons;
  if (const QScreen* shown = screen()) needed = std::min(needed, shown->availableGeometry().width());
  needed = std::min(needed, maximumWidth());
  // A resize, not a minimum: a minimum of its own would stop the layout from keeping the dialog at
  // least as large as its controls.
  if (width() < needed) resize(needed, height());
}

namespace {

// A layout item that holds only buttons and spacing: the row of a form's closing buttons.
bool IsButtonRow(QLayoutItem* item) {
  QLayout* row = item == nullptr ? nullptr : item->layout();
  if (row == nullptr) return false;
  bool buttons = false;
  for (int i = 0; i < row->count(); ++i) {
    QLayoutItem* part = row->itemAt(i);
    if (part->spacerItem() != nullptr) continue;
    if (qobject_cast<QAbstractButton*>(part->widget()) == nullptr) return false;
    buttons = true;
  }
  return buttons;
}

// Room the window manager's caption and borders take from a window not yet shown.
constexpr int kFrameAllowance = 40;

}  // namespace

void TForm::ScrollToFit(int roomHeight) {
  auto* column = qobject_cast<QVBoxLayout*>(layout());
  if (column == nullptr || property("scrolledToFit").toBool()) return;
  setProperty("scrolledToFit", true);
  // Everything but the closing row of buttons goes into a scroll area; the buttons stay in view.
  const bool keepLast = column->count() > 1 && IsButtonRow(column->itemAt(column->count() - 1));
  auto* content = new QWidget;
  content->setObjectName("scrolledContent");
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  while (column->count() > (keepLast ? 1 : 0)) {
    QLayoutItem* item = column->takeAt(0);
    if (QWidget* widget = item->widget()) {
      inner->addWidget(widget);
      delete item;
    } else if (QLayout* part = item->layout()) {
      part->setParent(nullptr);
      inner->addLayout(part);
    } else {
      inner->addItem(item);
    }
  }
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("sbScrolledToFit");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(content);
  scroll->setMinimumWidth(content->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
  column->insertWidget(0, scroll, 1);
  column->activate();
  resize(std::max(width(), minimumSizeHint().width()), roomHeight);
}

void TForm::TakeLayoutSize() {
  // A form is often placed (centred on the main window or the module's rectangle) before its first
  // showing, while it still has the size of a widget that was never laid out. Its layout sizes it now,
  // and a form placed at the guessed size keeps the centre of that placement at its real size.
  ensurePolished();
  if (QLayout* own = layout()) own->activate();
  const QRect placed(pos(), size());
  if (!testAttribute(Qt::WA_Resized)) {
    adjustSize();
    setAttribute(Qt::WA_Resized, false);
  } else {
    const QSize least = minimumSizeHint().expandedTo(minimumSize());
    if (least.isValid() && (width() < least.width() || height() < least.height())) resize(size().expandedTo(least));
  }
  KeepTitleReadable();
  // A form taller than the screen it opens on scrolls its content, its closing buttons below in view.
  const QScreen* shown = MainWindow() != nullptr && MainWindow() != this ? MainWindow()->screen() : screen();
  if (shown != nullptr) {
    const int room = shown->availableGeometry().height() - kFrameAllowance;
    if (height() > room) ScrollToFit(room);
  }
  if (testAttribute(Qt::WA_Moved) && size() != placed.size())
    move(placed.x() + (placed.width() - width()) / 2, placed.y() + (placed.height() - height()) / 2);
}

void TForm::KeepOnScreen() {
  const QScreen* shown = nullptr;
  if (QWidget* main = MainWindow(); main != nullptr && main != this) shown = main->screen();
  if (shown == nullptr) shown = QGuiApplication::screenAt(geometry().center());
  if (shown == nullptr) shown = screen();
  if (shown == nullptr) return;
  const QRect area = shown->availableGeometry();
  const QRect frame = frameGeometry();
  const QSize frameExtra = frame.size() - size();
  // Taller or wider than the screen: shrunk as far as its layout allows, then kept at the top left.
  const QSize room = area.size() - frameExtra;
  const QSize least = minimumSizeHint().expandedTo(minimumSize());
  if (width() > room.width() || height() > room.height())
    resize(std::max(std::min(width(), room.width()), least.width()),
           std::max(std::min(height(), room.height()), least.height()));
  const QSize outer = size() + frameExtra;
  int left = frame.left(), top = frame.top();
  left = std::max(area.left(), std::min(left, area.right() + 1 - outer.width()));
  top = std::max(area.top(), std::min(top, area.bottom() + 1 - outer.height()));
  if (left != frame.left() || top != frame.top()) move(pos() + QPoint(left - frame.left(), top - frame.top()));
}

void TForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window restored from the task bar is not a new showing.
  if (event->spontaneous()) return;
  const QRect placed(pos(), size());
  FormShow();
  RunActivation();
  // What the showing put into the form may have grown it: it keeps its centre, whole within the screen.
  if (QLayout* own = layout()) own->activate();
  if (size() != placed.size())
    move(placed.x() + (placed.width() - width()) / 2, placed.y() + (placed.height() - height()) / 2);
  KeepOnScreen();
}

bool TForm::event(QEvent* event) {
  if (event->type() == kActivationEvent) {
    if (isVisible()) RunActivation();
    return true;
  }
  return QDialog::event(event);
}

void TForm::RunActivation() {
  ++activationCount_;
  FormActivate();
}
