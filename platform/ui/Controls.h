// Making a form's controls: a Qt control of any kind with the object name by which the form, its
// handlers and its tests find it, and the caption where the control shows one.
#pragma once

#include <QString>
#include <QWidget>

// A control without a caption (edit, list box, page); no name leaves the object name empty.
template <class Control>
Control* NewNamed(QWidget* parent, const char* name) {
  auto* control = new Control(parent);
  if (name != nullptr) control->setObjectName(name);
  return control;
}

// A control with a caption (label, check box, radio button, push button, group box).
template <class Control>
Control* NewNamed(QWidget* parent, const char* name, const QString& caption) {
  auto* control = new Control(caption, parent);
  if (name != nullptr) control->setObjectName(name);
  return control;
}
