// A panel widget as the radio sees it: shown or hidden, enabled, its text (edits, labels, buttons, or
// the kept text of a paint box), its colour, hint and value.
#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

#include "devices/brantor/PanelControls.h"

namespace brantor {

// A line edit with the focus that the operator has typed into since it was last written.
bool BeingEdited(const QWidget* widget);

class TQtPanelControl : public TPanelControl {
public:
    explicit TQtPanelControl(QWidget* widget = nullptr) : widget_(widget) {}
    void Attach(QWidget* widget) { widget_ = widget; }
    QWidget* Widget() const { return widget_; }

    void SetVisible(bool visible) override;
    bool Visible() const override;
    void SetEnabled(bool enabled) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetColour(TPanelColour colour) override;
    TPanelColour Colour() const override;
    void SetHint(const std::string& hint) override;
    void SetValue(int value) override;
    bool HasFocus() const override;
    bool BeingEdited() const override;
    void SetTabStop(bool stop, int order) override;
    void SetCell(int column, int row, const std::string& text) override;
    void Repaint() override;

    int Value() const { return value_; }

private:
    QPointer<QWidget> widget_;
    std::string text_;  // a paint box's text buffer
    TPanelColour colour_ = PanelSilver;
    int value_ = 0;
};

}  // namespace brantor
