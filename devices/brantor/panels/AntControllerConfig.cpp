// The antenna controller's dialog (see AntControllerConfig.h).
#include "devices/brantor/panels/AntControllerConfig.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace brantor {

namespace {

// These sizes and SquarePlace serve both the drawn picture and the clickable squares, which is
// what keeps the two aligned. The last square ends at 40 + 4 * 100 + 64 = 504 across and 30 + 110
// + 64 = 204 down, inside the 560 by 230 picture, so a change to one number has to be checked
// against the others.
constexpr int kPanelWidth = 560, kPanelHeight = 230, kSquare = 64;
// The squares' places over the drawing: five buttons above, five below.
QPoint SquarePlace(int index) {
    // The index runs from 0 to 9, row by row. Index 7 gives column 2 and row 1, which is the point
    // (240, 140).
    const int col = index % 5, row = index / 5;
    return {40 + col * 100, 30 + row * 110};
}

// A white square over one of the controller's buttons, showing its band above its mode.
class TAntennaSquare : public QWidget {
public:
    // The text is held by pointer, not copied, so the next repaint shows whatever the form's
    // ButtonTexts entry holds by then. The string must outlive the square.
    TAntennaSquare(QWidget* parent, const std::string* text, std::function<void()> clicked)
        : QWidget(parent), text_(text), clicked_(std::move(clicked)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const std::string& text = *text_;
        const size_t dash = text.find('-');
        // Both parts around the dash must be present: "80m-PH" is split into "80m" and "PH", while
        // an empty text, "-PH" or "80m-" leaves the square plain white.
        if (dash == std::string::npos || dash == 0 || dash + 1 >= text.size()) return;
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(19);
        p.setFont(f);
        p.setPen(Qt::black);
        const QFontMetrics metrics(f);
        // drawText takes the baseline as its y position, so adding the ascent puts the tops of the
        // two lines at 10 and 30.
        p.drawText(10, 10 + metrics.ascent(), ToQString(text.substr(0, dash)));
        p.drawText(10, 30 + metrics.ascent(), ToQString(text.substr(dash + 1)));
    }
    // Any mouse button selects the square, on the press and not on the release.
    void mousePressEvent(QMouseEvent*) override { clicked_(); }

private:
    const std::string* text_;
    std::function<void()> clicked_;
};

// The controller's front panel: a grey case with ten round-cornered buttons and its name.
QPixmap ControllerPicture() {
    QPixmap picture(kPanelWidth, kPanelHeight);
    picture.fill(QColor(70, 70, 78));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 34), 3));
    p.setBrush(QColor(120, 120, 130));
    for (int i = 0; i < 10; ++i) {
        const QPoint at = SquarePlace(i);
        // The outline starts 6 pixels outside the square on each side, 76 by 76 in all, so it
        // stays visible as a frame around the white square.
        p.drawRoundedRect(at.x() - 6, at.y() - 6, kSquare + 12, kSquare + 12, 8, 8);
    }
    p.setPen(Qt::white);
    p.drawText(QRect(0, kPanelHeight - 22, kPanelWidth, 20), Qt::AlignCenter, "MFJ-1924 Antenna Controller");
    return picture;
}

}  // namespace

TfmAntControllerConfig::TfmAntControllerConfig(QWidget* parent) : TForm(parent) {
    setObjectName("fmAntControllerConfig");
    moInstruct = new QPlainTextEdit(this);
    moInstruct->setObjectName("moInstruct");
    moInstruct->setReadOnly(true);
    moInstruct->setPlainText(
        "Use this dialog to configure the band-mode of each button on an MFJ-1924 screwdriver antenna controller to "
        "allow Tovra to \ncontrol the MFJ-1924 via an Arduino interface.. See the notes for details regarding the "
        "Arduino interface.");
    SetLook(moInstruct, "background-color: yellow; font-weight: bold;");
    moInstruct->setFixedHeight(84);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(ControllerPicture());
    Image1->setFixedSize(kPanelWidth, kPanelHeight);
    for (int i = 0; i < 10; ++i) {
        // The squares are children of the picture label, so their places are relative to the
        // drawing. Array indexes start at 0 but SquareClick counts from 1, hence i + 1; i is
        // captured by value because the loop variable is gone by the time of a click.
        auto* square = new TAntennaSquare(Image1, &ButtonTexts[static_cast<size_t>(i)], [this, i] { SquareClick(i + 1); });
        square->setObjectName(ToQString("pbAntBtn" + std::to_string(i + 1)));
        square->setGeometry(QRect(SquarePlace(i), QSize(kSquare, kSquare)));
        pbAntBtn[static_cast<size_t>(i)] = square;
    }

    lblConfig = new QLabel("Configuring Button 1", this);
    lblConfig->setObjectName("lblConfig");
    cbAntBtn1 = new QComboBox(this);
    cbAntBtn1->setObjectName("cbAntBtn1");
    for (const char* item : {"80m-PH", "40m-PH", "20m-PH", "15m-PH", "10m-PH", "80m-CW", "40m-CW", "20m-CW", "15m-CW",
                             "10m-CW"})
        cbAntBtn1->addItem(item);
    // Adding items to an empty combo box selects the first one, so the selection is cleared again
    // until FormShow looks up button 1.
    cbAntBtn1->setCurrentIndex(-1);
    bnApply = new QPushButton("Apply", this);
    bnApply->setObjectName("bnApply");
    bnCancel = new QPushButton("Cancel", this);
    bnCancel->setObjectName("bnCancel");
    // An auto-default button in a dialog can be pressed by the Enter key, so this is turned off
    // for both.
    for (QPushButton* b : {bnApply, bnCancel}) b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstruct);
    layout->addWidget(Image1);
    auto* row = new QHBoxLayout;
    row->addWidget(lblConfig);
    row->addWidget(cbAntBtn1);
    row->addStretch();
    row->addWidget(bnApply);
    row->addWidget(bnCancel);
    layout->addLayout(row);

    // The activated signal comes from the operator's choice and not from setCurrentIndex, so the
    // lookup in FormShow does not write into ButtonTexts.
    connect(cbAntBtn1, &QComboBox::activated, this, [this] { cbAntBtn1Change(); });
    connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
    // Applied stays false on this path, and that flag is what the caller tests after the dialog
    // closes.
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
}

void TfmAntControllerConfig::FormShow() {
    // The set-up runs on the first show only, so a later show does not reset the button being
    // edited. ButtonTexts must be filled before then.
    if (shownBefore_) return;
    shownBefore_ = true;
    Applied = false;
    CurrentButton = 1;
    lblConfig->setText("Configuring Button 1");
    int found = -1;
    for (int i = 0; i < cbAntBtn1->count(); ++i)
        if (SameText(FromQString(cbAntBtn1->itemText(i)), ButtonTexts[0])) found = i;
    // If button 1's text matches no entry, found is still -1 and the box shows no selection.
    cbAntBtn1->setCurrentIndex(found);
    pbAntBtn[0]->update();
}

// Moves the editing to another button; its text changes only when an entry is picked. The list
// keeps its last entry, and picking that same entry again still fires activated, so one band and
// mode can be given to several buttons in turn.
void TfmAntControllerConfig::SquareClick(int button) {
    if (button < 1 || button > 10) return;
    CurrentButton = button;
    lblConfig->setText(ToQString("Configuring Button " + std::to_string(button)));
}

void TfmAntControllerConfig::cbAntBtn1Change() {
    if (cbAntBtn1->currentIndex() < 0) return;
    // CurrentButton counts from 1, so a choice made for button 3 goes into ButtonTexts[2].
    ButtonTexts[static_cast<size_t>(CurrentButton - 1)] = FromQString(cbAntBtn1->currentText()).substr(0, 6);
    // The square reads its text only while painting, so it needs this repaint to show the new
    // choice.
    pbAntBtn[static_cast<size_t>(CurrentButton - 1)]->update();
}

void TfmAntControllerConfig::bnApplyClick() {
    // The flag is set before closing because the caller reads it as soon as ShowModal returns.
    Applied = true;
    CloseWithResult(mrOk);
}

}  // namespace brantor
