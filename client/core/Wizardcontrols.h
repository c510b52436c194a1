// Small controls that the wizard and its set-up dialogs share: a radio group (a titled box of radio
// buttons with one item index) and the yellow read-only note that explains a page.
#pragma once

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/ui/Controls.h"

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

// The yellow explanatory note of a page or dialog.
inline QPlainTextEdit* NewYellowNote(QWidget* parent, const char* name, const QString& text) {
  auto* note = NewNamed<QPlainTextEdit>(parent, name, text);
  note->setReadOnly(true);
  note->setStyleSheet("background-color: yellow;");
  note->setMaximumHeight(90);
  return note;
}
