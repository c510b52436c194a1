// The base of every dialog form: Escape closes, centring on the main window, an activation handler on
// every showing, the modal result, and a modal showing that tests can script.
#pragma once

#include <QDialog>
#include <QEvent>

#include <functional>

class QShowEvent;
class QHideEvent;

class TForm : public QDialog {
  Q_OBJECT

 public:
  explicit TForm(QWidget* parent = nullptr);
  ~TForm() override;

  // Shows the form modally and answers its modal result (mrOk, mrCancel, ... of Messages.h). Closing it
  // without a choice (Escape, the window's close button) answers mrCancel. When it ends, the window
  // below it (the form that opened it, else the main window) runs its activation handler.
  int ShowModal();

  // Setting a result other than mrNone ends a modal showing with that result, as a button with a modal
  // result does.
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result);
  // A closing button's work: sets the modal result (ending a modal showing) and hides the form where it
  // is still shown non-modally.
  void CloseWithResult(int result);

  // Centres the form on the main window: left = main left + (main width - form width) / 2, top likewise,
  // both halves truncated toward zero. Without a main window it stays where it is. A form placed before
  // its layout has sized it is centred again at its real size when it is shown, and every form is
  // shown within the screen's available area (one taller than the screen at its top).
  void CenterOnMainWindow();

  // Takes the size its layout gives it now (before the first showing a form has the size of a window never
  // laid out); a form placed at the earlier size keeps the centre of that placement.
  void TakeLayoutSize();

  // Counts the activations since construction (tests use it to see that the handler ran).
  int ActivationCount() const { return activationCount_; }

  void setVisible(bool visible) override;
  void done(int result) override;
  void reject() override;
  void accept() override;

 protected:
  // Runs at every showing, before FormActivate.
  virtual void FormShow() {}
  // Runs at every activation: every showing and when a modal form opened from this one has closed.
  // Forms clear their outcome flags here.
  virtual void FormActivate() {}

  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void RunActivation();
  // A dialog at least as wide as its caption, so the window manager need not cut the title.
  void KeepTitleReadable();
  // Puts the content of a form too tall for the screen into a scroll area of the given height.
  void ScrollToFit(int roomHeight);
  // At each showing: the whole frame within the available area of the screen it is shown on.
  void KeepOnScreen();

  int modalResult_ = 0;
  int activationCount_ = 0;
  bool executing_ = false;
};

// The event that tells a window to run its activation handler; windows that are not forms (the main
// window) handle it in their event() override.
QEvent::Type FormActivationEvent();
// Sends the activation event to a window at once (nothing for nullptr).
void ActivateForm(QWidget* window);

// The program's main window: forms centre on it and it is activated when the last modal form closes.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

// Places a window in the centre of another (the splash on the main window, a form on its opener).
void CenterWindowOver(QWidget* window, const QWidget* over);

// True when the process has a Qt Widgets application, so forms can be created at all. A module loaded by
// a plain host shows no forms; its modal questions answer mrCancel instead.
bool FormsAvailable();

// Tests: ShowModal shows the form (without a modal loop), calls the hook, hides the form and answers the
// hook's result; a hook result of mrNone answers the form's ModalResult, else mrCancel. An empty function
// removes the hook.
void SetShowModalHookForTests(std::function<int(TForm*)> hook);
