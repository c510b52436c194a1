// A panel widget as the radio sees it: shown or hidden, enabled, its text (edits, labels, buttons, or
// the kept text of a paint box), its colour, hint and value.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

#include "devices/brantor/PanelControls.h"

class QMouseEvent;
class QWindow;

namespace brantor {

// A panel dragged as by a caption: a left-button press on a part of its own surface that no control
// covers moves the window. A press on a control (a strip, a lamp, a box) is the control's alone, also
// when the control passes it on to the surface, so clicking "Config" or "-" never starts a move.
struct TSurfaceDrag {
    // How a move begins: the window system's own move, the pointer leading it.
    std::function<void(QWindow* window)> Begin = [](QWindow* window) { StartSystemMove(window); };
    // Begins a move for this press on `surface`; true when it did.
    bool Press(QWidget* surface, const QMouseEvent* event) const;

private:
    static void StartSystemMove(QWindow* window);
};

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
