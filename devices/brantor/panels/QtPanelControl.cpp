#include "devices/brantor/panels/QtPanelControl.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTableWidget>
#include <QWindow>

namespace brantor {

void TSurfaceDrag::StartSystemMove(QWindow* window) { window->startSystemMove(); }

bool TSurfaceDrag::Press(QWidget* surface, const QMouseEvent* event) const {
    if (event->button() != Qt::LeftButton || !Begin) return false;
    QWindow* window = surface->window()->windowHandle();
    if (!window || surface->childAt(event->position().toPoint())) return false;
    Begin(window);
    return true;
}

void TQtPanelControl::SetVisible(bool visible) {
    if (widget_ && widget_->isVisibleTo(widget_->parentWidget()) != visible) widget_->setVisible(visible);
}

bool TQtPanelControl::Visible() const {
    return widget_ && (widget_->parentWidget() ? widget_->isVisibleTo(widget_->parentWidget()) : widget_->isVisible());
}

void TQtPanelControl::SetEnabled(bool enabled) {
    if (widget_ && widget_->isEnabled() != enabled) widget_->setEnabled(enabled);
}

void TQtPanelControl::SetText(const std::string& text) {
    // Compared with what the widget shows: the operator may have typed over the last text written.
    if (Text() == text) return;
    text_ = text;
    if (!widget_) return;
    const QString q = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) edit->setText(q);
    else if (auto* label = qobject_cast<QLabel*>(widget_)) label->setText(q);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget_)) button->setText(q);
    else widget_->update();
}

std::string TQtPanelControl::Text() const {
    if (widget_) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget_)) return edit->text().toStdString();
        if (auto* label = qobject_cast<QLabel*>(widget_)) return label->text().toStdString();
        if (auto* button = qobject_cast<QAbstractButton*>(widget_)) return button->text().toStdString();
    }
    return text_;
}

void TQtPanelControl::SetColour(TPanelColour colour) {
    if (colour_ == colour) return;
    colour_ = colour;
    if (!widget_) return;
    QPalette palette = widget_->palette();
    const QColor c(static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                   static_cast<int>(colour & 0xFF));
    palette.setColor(QPalette::Window, c);
    palette.setColor(QPalette::Base, c);
    palette.setColor(QPalette::Button, c);
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
    widget_->update();
}

TPanelColour TQtPanelControl::Colour() const { return colour_; }

void TQtPanelControl::SetHint(const std::string& hint) {
    if (widget_) widget_->setToolTip(QString::fromStdString(hint));
}

void TQtPanelControl::SetValue(int value) {
    if (value_ == value) return;
    value_ = value;
    if (!widget_) return;
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget_)) slider->setValue(value);
    else if (auto* bar = qobject_cast<QProgressBar*>(widget_)) bar->setValue(value);
    else widget_->update();
}

bool TQtPanelControl::HasFocus() const { return widget_ && widget_->hasFocus(); }

bool BeingEdited(const QWidget* widget) {
    const auto* edit = qobject_cast<const QLineEdit*>(widget);
    return edit && edit->hasFocus() && edit->isModified();
}

bool TQtPanelControl::BeingEdited() const { return brantor::BeingEdited(widget_); }

// The panel chains its stops by the order it keeps in the widget's "tabOrder" property.
void TQtPanelControl::SetTabStop(bool stop, int order) {
    if (!widget_) return;
    widget_->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    widget_->setProperty("tabOrder", stop ? order : -1);
}

void TQtPanelControl::SetCell(int column, int row, const std::string& text) {
    auto* grid = qobject_cast<QTableWidget*>(widget_);
    if (!grid || column < 0 || row < 0 || column >= grid->columnCount() || row >= grid->rowCount()) return;
    const QString q = QString::fromStdString(text);
    if (QTableWidgetItem* item = grid->item(row, column)) {
        if (item->text() != q) item->setText(q);
    } else {
        grid->setItem(row, column, new QTableWidgetItem(q));
    }
}

void TQtPanelControl::Repaint() {
    if (widget_) widget_->update();
}

}  // namespace brantor
