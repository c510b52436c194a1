// Small controls that the wizard and its set-up dialogs share: a radio group (a titled box of radio
// buttons with one item index) and the yellow read-only note that explains a page.
#pragma once

#include <QEvent>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Look.h"

class TRadioGroup : public QGroupBox {
 public:
  TRadioGroup(const QString& caption, std::initializer_list<const char*> items, int columns, QWidget* parent)
      : QGroupBox(caption, parent), buttons_(this) {
    auto* grid = new QGridLayout(this);
    int i = 0;
    for (const char* item : items) {
      auto* button = new QRadioButton(QString::fromLatin1(item), this);
      buttons_.addButton(button, i);
      grid->addWidget(button, i / columns, i % columns);
      items_.push_back(button);
      ++i;
    }
    connect(&buttons_, &QButtonGroup::idClicked, this, [this](int) {
      if (OnClick) OnClick();
    });
  }
  // -1 when no item is selected.
  int ItemIndex() const { return buttons_.checkedId(); }
  void SetItemIndex(int index) {
    if (index >= 0 && index < static_cast<int>(items_.size())) {
      items_[index]->setChecked(true);
      return;
    }
    // No selection: an exclusive group can only be cleared with exclusivity off.
    buttons_.setExclusive(false);
    for (QRadioButton* b : items_) b->setChecked(false);
    buttons_.setExclusive(true);
  }
  int Count() const { return static_cast<int>(items_.size()); }
  QRadioButton* Item(int index) const { return items_.at(index); }
  std::function<void()> OnClick;

 private:
  QButtonGroup buttons_;
  std::vector<QRadioButton*> items_;
};

// A note's text as the operator reads it: a line that ends in a blank goes on in the next one (the
// lines of one sentence), so the note wraps whole sentences at its own width instead of breaking them
// where a narrower window once did.
inline QString JoinContinuedLines(const QString& text) {
  QString joined = text;
  joined.replace(QStringLiteral(" \n"), QStringLiteral(" "));
  return joined;
}

// The note grows to the height of its wrapped text, whatever the width the dialog gives it, and never
// below least pixels.
class TNoteFitter : public QObject {
 public:
  TNoteFitter(QPlainTextEdit* note, int least) : QObject(note), note_(note), least_(least) {}
  void Fit() {
    const int margin = static_cast<int>(note_->document()->documentMargin());
    // Before the dialog is laid out the note has no width of its own yet: a dialog's usual width stands
    // in, so the first layout is not made for a note one word wide.
    constexpr int kUsualWidth = 480;
    const int viewport = note_->isVisible() ? note_->viewport()->width()
                                            : std::max(note_->minimumWidth(), kUsualWidth) - 2 * note_->frameWidth();
    const int width = std::max(1, viewport - 2 * margin);
    const int text = note_->fontMetrics()
                         .boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, note_->toPlainText())
                         .height();
    // Half a line to spare: the editor's own line layout runs a little taller than the font's measure.
    const int height = std::max(least_, text + note_->fontMetrics().lineSpacing() / 2 + 2 * margin +
                                            2 * note_->frameWidth() + 4);
    if (note_->height() != height) note_->setFixedHeight(height);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) Fit();
    return false;
  }

 private:
  QPlainTextEdit* note_;
  int least_;
};

inline void FitNoteToText(QPlainTextEdit* note, int least = 0) {
  note->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A scroll bar would narrow the text and wrap it into one more line than the note was fitted to.
  note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* fitter = new TNoteFitter(note, least);
  note->installEventFilter(fitter);
  fitter->Fit();
}

// The yellow explanatory note of a page or dialog.
inline QPlainTextEdit* NewYellowNote(QWidget* parent, const char* name, const QString& text) {
  auto* note = NewNamed<QPlainTextEdit>(parent, name, JoinContinuedLines(text));
  note->setReadOnly(true);
  SetLook(note, "background-color: yellow;");
  FitNoteToText(note);
  return note;
}
