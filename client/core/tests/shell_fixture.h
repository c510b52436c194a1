// Helpers of the shell tests: the main window over a throw-away installation, and a pseudo-terminal
// "device" that answers on the master side of a pair while the program opens the slave as a COM port.
#pragma once

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <QWidget>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "client/core/tests/mainwindow_fixture.h"
#include "platform/sys/Event.h"

// Saves a picture of a widget into the build folder's test output.
inline bool GrabPicture(QWidget& widget, const std::string& name) {
  return widget.grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/" + name));
}

// One pseudo-terminal pair. With an answer, every "ID;" the program sends gets that reply; silent, it
// gets none; with a sentence, it is sent every period until the device stops (as a GPS receiver does).
class TPtyDevice {
 public:
  TPtyDevice() {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) path_ = name;
  }
  ~TPtyDevice() {
    Stop();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  const std::string& Path() const { return path_; }

  void Answer(const std::string& reply) {
    Run([this, reply](std::string& heard) {
      if (heard.find("ID;") == std::string::npos) return;
      heard.clear();
      (void)!write(master_, reply.data(), reply.size());
    }, -1);
  }
  // Answers nothing: every "ID;" the program sends is heard and told to heard(), which ends the
  // program's wait for an answer.
  void Silent(std::function<void()> heard) {
    Run([heard](std::string& pending) {
      for (size_t at; (at = pending.find("ID;")) != std::string::npos;) {
        pending.erase(0, at + 3);
        heard();
      }
    }, -1);
  }
  void Stream(const std::string& sentence, int periodMs) {
    Run([this, sentence](std::string&) { (void)!write(master_, sentence.data(), sentence.size()); }, periodMs);
  }
  void Stop() {
    stop_.Signal();
    if (worker_.joinable()) worker_.join();
  }
  // What the program sent, as far as the device heard it.
  std::string Heard() const {
    std::lock_guard<std::mutex> hold(heardLock_);
    return everything_;
  }

 private:
  // Serves the master side until stopped: on every read (and every period, when given) calls step.
  void Run(std::function<void(std::string&)> step, int periodMs) {
    worker_ = std::thread([this, step, periodMs] {
      std::string heard;
      for (;;) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {stop_.Fd(), POLLIN, 0}};
        const int ready = poll(fds, 2, periodMs);
        if (ready < 0 || fds[1].revents != 0) return;
        if (fds[0].revents & POLLIN) {
          char buffer[128];
          const ssize_t n = read(master_, buffer, sizeof buffer);
          if (n > 0) {
            heard.append(buffer, static_cast<size_t>(n));
            std::lock_guard<std::mutex> hold(heardLock_);
            everything_.append(buffer, static_cast<size_t>(n));
          }
        }
        step(heard);
      }
    });
  }

  int master_ = -1, slave_ = -1;  // the slave stays open here so the master never sees a hang-up
  std::string path_;
  TEvent stop_;
  std::thread worker_;
  mutable std::mutex heardLock_;
  std::string everything_;
};
