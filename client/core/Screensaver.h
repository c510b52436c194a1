// Holding off the desktop's screen saver while the operator asks for it: the freedesktop screen-saver
// service on the session bus is asked to inhibit it, and released again.
#pragma once

#include <QDBusConnection>

#include <cstdint>
#include <functional>
#include <string>

class TScreenSaverInhibitor {
 public:
  // say: where the one word goes when no screen-saver service answers (the status bar).
  explicit TScreenSaverInhibitor(std::function<void(const std::string&)> say,
                                 QDBusConnection bus = QDBusConnection::sessionBus());
  ~TScreenSaverInhibitor();
  TScreenSaverInhibitor(const TScreenSaverInhibitor&) = delete;
  TScreenSaverInhibitor& operator=(const TScreenSaverInhibitor&) = delete;

  // On: the service is asked to hold the screen saver off (once; a second call changes nothing).
  // Off: a hold this program took is released.
  void Hold(bool on);
  bool Holding() const { return holding_; }

  static constexpr const char* NoServiceText =
      "No desktop screen-saver service answers: the screen saver is not held off";

 private:
  std::function<void(const std::string&)> say_;
  QDBusConnection bus_;
  bool holding_ = false;
  uint32_t cookie_ = 0;
  bool toldNoService_ = false;
};
