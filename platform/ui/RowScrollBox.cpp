/*
 * Builds a scrolling column of fixed-height panels. The constructor ends the column with a stretch
 * and each new row goes in before it, which keeps the rows packed at the top.
 */
#include "platform/ui/RowScrollBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/Controls.h"

TRowScrollBox::TRowScrollBox(QWidget* parent, const char* name, int rowHeight) : rowHeight_(rowHeight) {
    box_ = NewNamed<QScrollArea>(parent, name);
    box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box_->setWidgetResizable(true);
    content_ = new QWidget(box_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(0);
    column->addStretch(1);
    box_->setWidget(content_);
}

QWidget* TRowScrollBox::AddRow() {
    auto* row = new QFrame(content_);
    row->setFixedHeight(rowHeight_);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(4);
    auto* column = static_cast<QVBoxLayout*>(content_->layout());
    // The stretch is the last item: with two rows the count is 3, so the new row goes in at 2.
    column->insertWidget(column->count() - 1, row);  // above the closing stretch
    rows_.push_back(row);
    return row;
}

QHBoxLayout* TRowScrollBox::Layout(QWidget* row) { return static_cast<QHBoxLayout*>(row->layout()); }

void TRowScrollBox::Clear() {
    // Deleting a widget also takes it out of its parent and layout, so the stretch stays for the
    // next filling. Row pointers handed out earlier are invalid from here on.
    for (QWidget* row : rows_) delete row;
    rows_.clear();
}
