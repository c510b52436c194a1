// The painted parts of the full K3 panel: a paint box that the radio writes its text and colour into
// (repainted only when what it shows changed), and the front panel itself with its button boxes,
// their hover frames and the mouse presses the panel turns into taps and holds.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "devices/brantor/PanelControls.h"
#include "devices/brantor/panels/MoreK3Logic.h"
#include "devices/brantor/panels/QtPanelControl.h"

namespace brantor {

class TK3PaintBox : public QWidget, public TPanelControl {
public:
    TK3PaintBox(QWidget* parent, const std::string& name, const std::string& text, int pixelSize, QPoint at,
                bool framed = false);

    // Painted only while this answers true (the RIT and XIT boxes paint only while their state is on).
    std::function<bool()> PaintWhen;
    // A bracket instead of text (`pbLinkVfos`).
    bool Bracket = false;
    QColor TextColour = Qt::black;

    void SetVisible(bool visible) override;
    bool Visible() const override;
    void SetEnabled(bool enabled) override { setEnabled(enabled); }
    void SetText(const std::string& text) override;
    std::string Text() const override { return text_; }
    void SetColour(TPanelColour colour) override;
    TPanelColour Colour() const override { return colour_; }
    void SetHint(const std::string& hint) override { setToolTip(QString::fromStdString(hint)); }
    // Repaints only when what the box would show differs from what it last painted.
    void Repaint() override;
    void SetValue(int value) override {
        if (OnValue) OnValue(value);
    }
    std::function<void(int)> OnValue;

    // Repaints asked for since creation (the refresh of several replies a second must not ask for more).
    int UpdateRequests() const { return updateRequests_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string Shown() const;
    void Invalidate();

    std::string text_;
    TPanelColour colour_ = 0xFFFFFFFF;  // transparent: the parent's colour shows through
    int pixelSize_;
    QPoint at_;
    bool framed_;
    std::string lastPainted_;
    int updateRequests_ = 0;
};

// The front panel (`Panel1` with its picture `imK3Panel`): our own drawing of the radio's face, the 37
// button boxes over it in the hover list's order, each with its hover frame.
class TK3FrontPanel : public QWidget {
public:
    explicit TK3FrontPanel(QWidget* parent);

    QRect ButtonRect(int index) const { return rects_[index]; }
    int ButtonAt(QPoint point) const;
    bool HoverMark(int index) const { return hover_[index]; }
    void ClearHoverMarks();
    // The button holding the mouse (pressed on it and not yet released), -1 for none.
    int Captured() const { return captured_; }

    // A press on a button and the release of that button (wherever the mouse is let go).
    std::function<void(int index, k3panel::TMouseButton button)> ButtonPressed, ButtonReleased;
    // The window's drag by the bare parts of the face.
    TSurfaceDrag Drag;
    // Repaints asked for by hover frames, and their areas, for tests.
    int HoverUpdates = 0;
    QRect LastHoverUpdate;

    // A mouse move at this point, as the window system would report it.
    void MoveTo(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void UpdateBox(int index);

    std::array<QRect, k3panel::K3ButtonCount> rects_;
    std::array<const char*, k3panel::K3ButtonCount> labels_;
    std::array<bool, k3panel::K3ButtonCount> hover_{};
    int captured_ = -1;
};

}  // namespace brantor
