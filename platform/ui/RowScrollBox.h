// A scroll box of rows made while a dialog runs (one row per county, per mobile, per crossing): each
// row a panel as high as the form's template row and as wide as the box's visible width, the rows one
// directly below the other from the top. The box owns the panels; the dialog fills each one.
#pragma once

#include <vector>

class QHBoxLayout;
class QScrollArea;
class QWidget;

class TRowScrollBox {
 public:
    // Makes the scroll box (named `name`, no horizontal scroll bar) in `parent`; rows are `rowHeight`
    // pixels high.
    TRowScrollBox(QWidget* parent, const char* name, int rowHeight);

    QScrollArea* Box() const { return box_; }
    // Appends an empty row panel with a left-to-right layout (`Layout`) and answers it.
    QWidget* AddRow();
    static QHBoxLayout* Layout(QWidget* row);
    const std::vector<QWidget*>& Rows() const { return rows_; }
    void Clear();

 private:
    QScrollArea* box_ = nullptr;
    QWidget* content_ = nullptr;
    int rowHeight_ = 0;
    std::vector<QWidget*> rows_;
};
