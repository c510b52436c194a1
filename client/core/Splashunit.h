// TfmSplash: the picture shown for a few seconds after a successful start-up check. It fades the
// picture in through eight dither patterns, 50 ms apart, holds it for more than 6 seconds, and then
// closes and frees itself.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/core/DateTime.h"

class QTimer;

class TfmSplash : public QWidget {
  Q_OBJECT

 public:
  enum TPhase { spFadeIn, spHold, spClose };

  static constexpr int kClientWidth = 449;
  static constexpr int kClientHeight = 444;
  static constexpr int kPatternCount = 8;

  explicit TfmSplash(QWidget* owner = nullptr);
  ~TfmSplash() override;

  // One tick of SplashTimer: the next dissolve step, the start of the hold, or the close.
  void SplashTimerTimer();

  TPhase Phase() const { return phase_; }
  int Step() const { return step_; }
  // What the window shows now (black before the first tick).
  const QImage& WorkingBitmap() const { return working_; }
  const QImage& Picture() const { return picture_; }

  // The 8 x 8 pattern k (0 to 7) as its rows, most significant bit leftmost, 1 = white; inverted gives
  // the pattern of brush 8 + k, through which fade-in step k lets the picture show.
  static bool PatternWhite(int k, bool inverted, int x, int y);
  // The picture combined with brush 8 + k by source AND pattern.
  static QImage DissolveStep(const QImage& picture, int k);
  // The program's splash picture (463 x 458); the window shows its top left part.
  static QImage MakeSplashPicture();

  QTimer* SplashTimer = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QImage picture_;
  QImage working_;
  TPhase phase_ = spFadeIn;
  int step_ = 0;
  TDateTime holdStart_;
};

// The splash while it exists (the entry sets it at creation; nullptr once the splash has freed itself).
extern TfmSplash* fmSplash;
