#include "devices/brantor/panels/MoreK3Widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace brantor {

namespace {

QColor ColourOf(TPanelColour c) {
    return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF));
}

k3panel::TMouseButton MouseButtonOf(Qt::MouseButton b) {
    if (b == Qt::RightButton) return k3panel::TMouseButton::Right;
    if (b == Qt::MiddleButton) return k3panel::TMouseButton::Middle;
    return k3panel::TMouseButton::Left;
}

struct TButtonPlace {
    const char* Name;
    const char* Label;
    int X, Y;
};

// Where each button sits on our drawing of the front panel: a column left of the display, three rows
// under it and a block at the right beside the VFO knob.
constexpr TButtonPlace Places[] = {
    {"pbPowerOff", "POWER", 24, 22},  {"pbPreAtt", "PRE", 24, 130},    {"pbAGC", "AGC", 78, 130},
    {"pbXFil", "XFIL", 132, 130},     {"pbNB", "NB", 24, 162},         {"pbNR", "NR", 78, 162},
    {"pbNotch", "NTCH", 132, 162},    {"pbSpot", "SPOT", 24, 194},     {"pbCWTune", "CWT", 78, 194},
    {"pbMsg1", "M1", 222, 130},       {"pbMsg2", "M2", 267, 130},      {"pbMsg3", "M3", 312, 130},
    {"pbMsg4", "M4", 357, 130},       {"pbRec", "REC", 402, 130},      {"pbMenu", "MENU", 447, 130},
    {"pbDisp", "DISP", 492, 130},     {"pbXmit", "XMIT", 537, 130},    {"pbBandDown", "BAND-", 222, 162},
    {"pbBandUp", "BAND+", 267, 162},  {"pbModeDown", "MODE-", 312, 162}, {"pbModeUp", "MODE+", 357, 162},
    {"pbAtuTune", "ATU", 402, 162},   {"pbAnt", "ANT", 447, 162},      {"pbRxAnt", "RXANT", 492, 162},
    {"pbFreqEnt", "F.ENT", 537, 162}, {"pbVfoA2B", "A>B", 222, 194},   {"pbVfoRev", "REV", 267, 194},
    {"pbVfoAXB", "A/B", 312, 194},    {"pbFineCoarse", "FINE", 357, 194}, {"pbRate", "RATE", 402, 194},
    {"pbSub", "SUB", 447, 194},       {"pbVfoToMem", "V>M", 492, 194}, {"pbMemToVfo", "M>V", 537, 194},
    {"pbAFX", "AFX", 700, 130},       {"pbRit", "RIT", 700, 162},      {"pbXit", "XIT", 745, 162},
    {"pbClr", "CLR", 745, 130},
};

}  // namespace

// ---- paint box ----

TK3PaintBox::TK3PaintBox(QWidget* parent, const std::string& name, const std::string& text, int pixelSize,
                         QPoint at, bool framed)
    : QWidget(parent), text_(text), pixelSize_(pixelSize), at_(at), framed_(framed) {
    setObjectName(QString::fromStdString(name));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

std::string TK3PaintBox::Shown() const {
    if (PaintWhen && !PaintWhen()) return std::string("\x01") + std::to_string(colour_);
    return text_ + '\x02' + std::to_string(colour_);
}

void TK3PaintBox::Invalidate() {
    ++updateRequests_;
    update();
}

void TK3PaintBox::SetVisible(bool visible) {
    if (isVisibleTo(parentWidget()) != visible) setVisible(visible);
}

bool TK3PaintBox::Visible() const { return isVisibleTo(parentWidget()); }

void TK3PaintBox::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Repaint();
}

void TK3PaintBox::SetColour(TPanelColour colour) {
    if (colour == colour_) return;
    colour_ = colour;
    Repaint();
}

void TK3PaintBox::Repaint() {
    if (Shown() == lastPainted_) return;
    lastPainted_ = Shown();
    Invalidate();
}

void TK3PaintBox::paintEvent(QPaintEvent*) {
    lastPainted_ = Shown();
    QPainter p(this);
    if (colour_ != 0xFFFFFFFF) p.fillRect(rect(), ColourOf(colour_));
    if (Bracket) {
        p.setPen(QPen(Qt::red, 1));
        const int w = width(), h = height();
        p.drawPolyline(QPolygon({QPoint(w - 1, 1), QPoint(1, 1), QPoint(1, h - 1), QPoint(w - 1, h - 1)}));
        return;
    }
    if (PaintWhen && !PaintWhen()) return;
    if (framed_) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QFont f = font();
    f.setPixelSize(std::max(pixelSize_, 6));
    f.setBold(pixelSize_ >= 13);
    p.setFont(f);
    p.setPen(TextColour);
    p.drawText(QRect(at_, size()), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text_));
}

// ---- front panel ----

TK3FrontPanel::TK3FrontPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("Panel1");
    setMouseTracking(true);
    for (const TButtonPlace& place : Places) {
        const int i = k3panel::K3ButtonIndex(place.Name);
        rects_[i] = QRect(place.X, place.Y, 40, 20);
        labels_[i] = place.Label;
    }
}

int TK3FrontPanel::ButtonAt(QPoint point) const {
    for (int i = 0; i < k3panel::K3ButtonCount; ++i)
        if (rects_[i].contains(point)) return i;
    return -1;
}

void TK3FrontPanel::ClearHoverMarks() {
    for (int i = 0; i < k3panel::K3ButtonCount; ++i)
        if (hover_[i]) {
            hover_[i] = false;
            UpdateBox(i);
        }
}

void TK3FrontPanel::UpdateBox(int index) {
    ++HoverUpdates;
    LastHoverUpdate = rects_[index];
    update(rects_[index]);
}

void TK3FrontPanel::MoveTo(QPoint point) {
    const int over = ButtonAt(point);
    if (over >= 0) {
        if (!hover_[over]) {
            hover_[over] = true;
            UpdateBox(over);
        }
        return;
    }
    // Over the picture: the first framed box (not the one holding the mouse) loses its frame.
    for (int i = 0; i < k3panel::K3ButtonCount; ++i) {
        if (!hover_[i] || i == captured_) continue;
        hover_[i] = false;
        UpdateBox(i);
        return;
    }
}

void TK3FrontPanel::mouseMoveEvent(QMouseEvent* event) { MoveTo(event->position().toPoint()); }

void TK3FrontPanel::mousePressEvent(QMouseEvent* event) {
    const int index = ButtonAt(event->position().toPoint());
    if (index < 0) {
        // The panel is dragged by any bare part of its face, as by a caption.
        Drag.Press(this, event);
        return QWidget::mousePressEvent(event);
    }
    captured_ = index;
    if (ButtonPressed) ButtonPressed(index, MouseButtonOf(event->button()));
}

void TK3FrontPanel::mouseReleaseEvent(QMouseEvent* event) {
    const int index = captured_;
    captured_ = -1;
    if (index >= 0 && ButtonReleased) ButtonReleased(index, MouseButtonOf(event->button()));
}

void TK3FrontPanel::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setClipRegion(event->region());
    p.fillRect(rect(), QColor(48, 48, 52));
    p.setPen(QColor(90, 90, 96));
    p.drawRoundedRect(rect().adjusted(2, 2, -3, -3), 8, 8);
    // The two knobs our drawing shows beside the buttons.
    p.setBrush(QColor(25, 25, 28));
    p.drawEllipse(QPoint(650, 70), 38, 38);
    p.drawEllipse(QPoint(650, 225), 26, 26);
    p.setBrush(Qt::NoBrush);
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    // The knobs' names over their value boxes.
    struct TKnobLabel {
        const char* Text;
        int X, Y;
    };
    static constexpr TKnobLabel knobLabels[] = {{"AF / SUB", 24, 222}, {"RF / SUB", 100, 275}, {"SPEED", 132, 222},
                                                {"PWR", 132, 252},     {"MIC", 176, 252},     {"MON", 222, 252},
                                                {"CMP", 262, 252},     {"VFO A", 600, 34},    {"VFO B", 600, 230}};
    p.setPen(QColor(200, 200, 200));
    for (const TKnobLabel& label : knobLabels)
        if (event->region().intersects(QRect(label.X, label.Y - 10, 60, 12))) p.drawText(label.X, label.Y, label.Text);
    for (int i = 0; i < k3panel::K3ButtonCount; ++i) {
        const QRect r = rects_[i];
        if (!event->region().intersects(r)) continue;
        p.fillRect(r, QColor(30, 30, 34));
        p.setPen(QColor(220, 220, 220));
        p.drawText(r, Qt::AlignCenter, labels_[i]);
        if (hover_[i]) {
            p.setPen(i == k3panel::K3ButtonIndex("pbPowerOff") ? QColor(255, 0, 0) : QColor(0, 255, 0));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
}

}  // namespace brantor
