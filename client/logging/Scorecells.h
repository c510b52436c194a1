// The small cells of the standing displays (score, primary multipliers, needs): a framed label of a
// band or multiplier, its background colour, and clicks on it.
#pragma once

#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QPalette>
#include <QWidget>

#include <functional>
#include <string>

// A control's background colour (its Window and Base roles, every colour group). A control that shows
// the colour already is left alone: the displays refreshed on every keystroke and QSO cost no palette
// change and no repaint while nothing changes.
inline void SetBase(QWidget* control, const QColor& colour) {
  if (control->autoFillBackground() && control->testAttribute(Qt::WA_SetPalette)) {
    const QPalette& now = control->palette();
    bool same = true;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      same = same && now.color(group, QPalette::Window) == colour && now.color(group, QPalette::Base) == colour;
    if (same) return;
  }
  QPalette palette = control->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Base, colour);
  control->setAutoFillBackground(true);
  control->setPalette(palette);
}

inline QLabel* NewCell(QWidget* owner, const QString& caption, int width) {
  auto* cell = new QLabel(caption, owner);
  cell->setFrameShape(QFrame::Box);
  cell->setAlignment(Qt::AlignCenter);
  cell->setFixedWidth(width);
  SetBase(cell, Qt::white);
  return cell;
}

inline int BandCellWidth(const std::string& band, bool oneCharacterNarrow) {
  if (band.size() == 1 && oneCharacterNarrow) return 16;
  return band.size() <= 2 ? 20 : 24;
}

// Clicks on a panel or label run a handler for it.
class TClickFilter : public QObject {
 public:
  TClickFilter(QObject* owner, std::function<void(QObject*)> click) : QObject(owner), click_(std::move(click)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QWidget*>(watched)->isEnabled()) click_(watched);
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(QObject*)> click_;
};

// One kind of event on a control runs a handler (the event goes on to the control).
class TEventFilter : public QObject {
 public:
  TEventFilter(QObject* owner, QEvent::Type type, std::function<void()> handler)
      : QObject(owner), type_(type), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == type_) handler_();
    return QObject::eventFilter(watched, event);
  }

 private:
  QEvent::Type type_;
  std::function<void()> handler_;
};
