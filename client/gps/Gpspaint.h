// Colours of the GPS side's panels on the main window: painted through the style sheet and kept by
// name, so that a blink step and a test read back what was painted.
#pragma once

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QTableWidget>
#include <QString>
#include <QVariant>

#include <functional>
#include <string>

#include "client/gps/Gpsdisplay.h"
#include "platform/ui/Look.h"

inline void PaintPanel(QWidget* panel, const TPanelPaint& paint) {
  if (panel == nullptr) return;
  panel->setProperty("panelColour", QString::fromStdString(paint.Background));
  const QString text = paint.Text.empty() ? QString() : QString(" color: %1;").arg(QString::fromStdString(paint.Text));
  SetLook(panel, paint.Background.empty() ? QString()
                                          : QString("background-color: %1;%2")
                                                .arg(QString::fromStdString(paint.Background), text));
}

inline std::string PanelColour(const QWidget* panel) {
  return panel != nullptr ? panel->property("panelColour").toString().toStdString() : std::string();
}

// Enables a menu item of the window by its name; an item not built yet is passed over.
inline void EnableItem(const QObject* window, const char* name, bool enabled) {
  if (auto* item = window->findChild<QAction*>(name)) item->setEnabled(enabled);
}

// Empties every cell of a grid below its caption row.
inline void ClearGridRows(QTableWidget* grid) {
  for (int r = 1; r < grid->rowCount(); ++r)
    for (int c = 0; c < grid->columnCount(); ++c)
      if (QTableWidgetItem* cell = grid->item(r, c)) cell->setText(QString());
}

// Mouse presses on a panel reach the window's handler.
class TPressFilter : public QObject {
 public:
  TPressFilter(QObject* owner, std::function<void()> pressed) : QObject(owner), pressed_(std::move(pressed)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) pressed_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> pressed_;
};
