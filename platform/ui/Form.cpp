// The form base: modal showing with its test hook, activation, Escape, centring.
#include "platform/ui/Form.h"

#include <QApplication>
#include <QFontMetrics>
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
  QDialog::setVisible(true);
  KeepTitleReadable();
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

void TForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window restored from the task bar is not a new showing.
  if (event->spontaneous()) return;
  FormShow();
  RunActivation();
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
