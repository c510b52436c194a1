// The quick-memory keypad (see NumPad.h).
#include "devices/brantor/panels/NumPad.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "devices/brantor/Elecraftradio.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace brantor {

namespace {

// Three keys and two gaps take 3 * 55 + 2 * 8 = 181 pixels, so a left margin of 10 leaves 10 on
// the right of the 201. Four rows take 244, which leaves 16 under the last one. Change these sizes
// together.
constexpr int kClientWidth = 201, kClientHeight = 274;
constexpr int kKeySize = 55, kLeft = 10, kTop = 14, kGap = 8;

// A key's area: its outline in lime, its digit in the middle.
class TKeyBox : public QWidget {
public:
    TKeyBox(QWidget* parent, int digit, std::function<void(int)> pressed)
        : QWidget(parent), digit_(digit), pressed_(std::move(pressed)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QColor(0, 255, 0));
        // A one-pixel outline reaches one pixel past the size given to drawRect, so the full width
        // and height would put the right and bottom edges outside the widget.
        p.drawRect(0, 0, width() - 1, height() - 1);
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(24);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QString::number(digit_));
    }
    void mousePressEvent(QMouseEvent*) override { pressed_(digit_); }

private:
    int digit_;
    std::function<void(int)> pressed_;
};

// The keypad's face: a dark plate with a round key under each position.
QPixmap KeypadPicture() {
    QPixmap picture(kClientWidth, kClientHeight);
    picture.fill(QColor(40, 40, 48));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 110), 2));
    p.setBrush(QColor(60, 60, 75));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 3 && col != 1) continue;
            // The circle sits 4 pixels inside its 55-pixel cell. The cell formula is the one the
            // constructor uses for the key widgets, so both must change together or the digits
            // drift off the plate.
            p.drawEllipse(kLeft + col * (kKeySize + kGap) + 4, kTop + row * (kKeySize + kGap) + 4, kKeySize - 8,
                          kKeySize - 8);
        }
    return picture;
}

}  // namespace

TfmNumPad::TfmNumPad(QWidget* parent) : TForm(parent) {
    setObjectName("fmNumPad");
    setWindowTitle("Quick Memory Access");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(kClientWidth, kClientHeight);
    imBackground = new QLabel(this);
    imBackground->setObjectName("imBackground");
    imBackground->setPixmap(KeypadPicture());
    // The picture is created before the keys because later siblings stack above earlier ones;
    // created last, it would cover them.
    imBackground->setGeometry(0, 0, kClientWidth, kClientHeight);
    QWidget** boxes[10] = {&pbNum00, &pbNum01, &pbNum02, &pbNum03, &pbNum04,
                           &pbNum05, &pbNum06, &pbNum07, &pbNum08, &pbNum09};
    for (int d = 0; d < 10; ++d) {
        auto* key = new TKeyBox(this, d, [this](int digit) { KeyPressed(digit); });
        key->setObjectName(ToQString("pbNum0" + std::to_string(d)));
        // 1 2 3 / 4 5 6 / 7 8 9 / 0
        const int row = d == 0 ? 3 : (d - 1) / 3, col = d == 0 ? 1 : (d - 1) % 3;
        // Digit 5 gives row 1 and column 1, so its key is placed at x = 10 + 63 = 73 and y = 14 +
        // 63 = 77.
        key->setGeometry(kLeft + col * (kKeySize + kGap), kTop + row * (kKeySize + kGap), kKeySize, kKeySize);
        *boxes[d] = key;
        // The loop runs in digit order, which makes the index in Keys the digit itself;
        // FormActivate relies on this to pair keys with memories.
        Keys.push_back(key);
    }
}

// Visibility and hints are worked out afresh on each activation, so edited memories show up.
// Without a radio, or past the end of a shorter list, the memory pointer stays null and the key is
// hidden.
void TfmNumPad::FormActivate() {
    const TQuickMemoryList* memories = Radio ? &Radio->QuickMemories : nullptr;
    for (size_t d = 0; d < Keys.size(); ++d) {
        const TQuickMemory* memory = memories && d < memories->size() ? &(*memories)[d] : nullptr;
        const bool shown = memory && memory->VfoAKhz > 0 && memory->VfoBKhz > 0;
        Keys[d]->setVisible(shown);
        Keys[d]->setToolTip(shown ? ToQString(memory->DisplayText()) : QString());
    }
}

// The form closes with mrOk even when no radio is set, so that result does not prove a recall took
// place.
void TfmNumPad::KeyPressed(int digit) {
    if (Radio) Radio->RecallQuickMemory(std::to_string(digit));
    CloseWithResult(mrOk);
}

}  // namespace brantor
