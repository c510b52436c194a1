// Making a form's controls: a Qt control of any kind with the object name by which the form, its
// handlers and its tests find it, and the caption where the control shows one. The owner is the
// widget (or, for menu items and timers, the object) that the control belongs to.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

// Names a control and answers it: also for one its container made (a menu bar's menu, a menu's item).
// No name leaves the object name empty.
template <class Control>
Control* Named(Control* control, const char* name) {
  if (name != nullptr) control->setObjectName(name);
  return control;
}

// A control without a caption (edit, list box, page, timer).
template <class Control, class Owner>
Control* NewNamed(Owner* parent, const char* name) {
  return Named(new Control(parent), name);
}

// A control with a caption (label, check box, radio button, push button, group box, menu, menu item).
template <class Control, class Owner>
Control* NewNamed(Owner* parent, const char* name, const QString& caption) {
  return Named(new Control(caption, parent), name);
}
