// TfmSplash: the dissolve, the hold and the self-closing of the splash window.
#include "client/core/Splashunit.h"

#include <QCloseEvent>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include <cmath>

TfmSplash* fmSplash = nullptr;

namespace {

// Rows of BRUSH0 .. BRUSH7, from the top.
constexpr unsigned char kBrushRows[TfmSplash::kPatternCount][8] = {
    {0xFF, 0xBB, 0xFF, 0xFF, 0xFF, 0xBB, 0xFF, 0xFF}, {0xFF, 0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF, 0xEE},
    {0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA}, {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
    {0x55, 0x88, 0x55, 0x22, 0x55, 0x88, 0x55, 0x22}, {0x55, 0x00, 0x55, 0x00, 0x55, 0x00, 0x55, 0x00},
    {0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11, 0x00}, {0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0x11, 0x00},
};

constexpr int kTickMs = 50;
constexpr long long kHoldMs = 6000;
constexpr int kPictureWidth = 463;
constexpr int kPictureHeight = 458;

}  // namespace

TfmSplash::TfmSplash(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("fmSplash");
  setWindowTitle("Tovra Network Client");
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kClientWidth, kClientHeight);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);

  picture_ = MakeSplashPicture();
  working_ = QImage(picture_.size(), QImage::Format_RGB32);
  working_.fill(Qt::black);
  phase_ = spFadeIn;
  step_ = 0;

  SplashTimer = new QTimer(this);
  SplashTimer->setInterval(kTickMs);
  connect(SplashTimer, &QTimer::timeout, this, [this] { SplashTimerTimer(); });
  SplashTimer->start();
  fmSplash = this;
}

TfmSplash::~TfmSplash() {
  if (fmSplash == this) fmSplash = nullptr;
}

bool TfmSplash::PatternWhite(int k, bool inverted, int x, int y) {
  const bool white = ((kBrushRows[k][y & 7] >> (7 - (x & 7))) & 1) != 0;
  return inverted ? !white : white;
}

QImage TfmSplash::DissolveStep(const QImage& picture, int k) {
  QImage result = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < result.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x)
      if (!PatternWhite(k, true, x, y)) line[x] = qRgb(0, 0, 0);
  }
  return result;
}

QImage TfmSplash::MakeSplashPicture() {
  QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  QPainter p(&picture);
  QLinearGradient sky(0, 0, 0, kPictureHeight);
  sky.setColorAt(0.0, QColor(10, 40, 90));
  sky.setColorAt(1.0, QColor(20, 110, 60));
  p.fillRect(picture.rect(), sky);
  // A county-map grid under the title.
  p.setPen(QColor(200, 220, 255, 90));
  for (int x = 20; x < kPictureWidth; x += 48) p.drawLine(x, 0, x - 30, kPictureHeight);
  for (int y = 30; y < kPictureHeight; y += 44) p.drawLine(0, y, kPictureWidth, y + 12);
  p.setPen(Qt::white);
  QFont title = p.font();
  title.setPixelSize(36);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(0, 150, kClientWidth, 60), Qt::AlignCenter, "Tovra");
  title.setPixelSize(22);
  title.setBold(false);
  p.setFont(title);
  p.drawText(QRect(0, 210, kClientWidth, 40), Qt::AlignCenter, "Network Client");
  return picture;
}

void TfmSplash::SplashTimerTimer() {
  switch (phase_) {
    case spFadeIn:
      if (step_ < kPatternCount) {
        working_ = DissolveStep(picture_, step_);
        ++step_;
      } else {
        phase_ = spHold;
        step_ = 0;
        working_ = picture_;
        holdStart_ = NowUtc();
      }
      update();
      break;
    case spHold:
      // Whole milliseconds, so that a clock reading of exactly six seconds is not taken for more.
      if (std::llround((double(NowUtc()) - double(holdStart_)) * 86400000.0) > kHoldMs) phase_ = spClose;
      break;
    case spClose:
      SplashTimer->stop();
      close();
      break;
  }
}

void TfmSplash::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, working_);
}

void TfmSplash::closeEvent(QCloseEvent* event) {
  SplashTimer->stop();
  event->accept();  // the window frees itself (WA_DeleteOnClose)
}
