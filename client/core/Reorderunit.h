// TfmReorder: the standing dialog in which the operator reorders the centre panels by dragging their
// names, or asks for the default order back. Its opener fills the list and reads the marks after it.
#pragma once

#include <QPoint>

#include <string>
#include <vector>

#include "platform/ui/Form.h"

class QListWidget;
class QPushButton;

// Moves the entry at from to index to of the list without it (the entry ends at the index of the
// entry it was dropped on). Indexes outside the list change nothing.
void MovePanelEntry(std::vector<std::string>& entries, int from, int to);

class TfmReorder : public TForm {
  Q_OBJECT

 public:
  explicit TfmReorder(QWidget* owner = nullptr);

  bool ReorderRequested = false;
  bool RestoreRequested = false;
  int DragIndex = -1;

  QListWidget* lbReorder = nullptr;
  QPushButton *bnReorder = nullptr, *bnClose = nullptr, *bnRestore = nullptr;

  // The list's entries in their present order.
  std::vector<std::string> Entries() const;
  void SetEntries(const std::vector<std::string>& entries);

  void bnReorderClick();
  void bnRestoreClick();
  void bnCloseClick();
  // Points are in the list's viewport coordinates.
  void lbReorderMouseDown(Qt::MouseButton button, const QPoint& at);
  bool lbReorderDragOver(const QObject* source) const;
  void lbReorderDragDrop(const QPoint& at);
  bool Dragging() const { return dragging_; }

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPoint pressPoint_;
  bool dragging_ = false;
};
