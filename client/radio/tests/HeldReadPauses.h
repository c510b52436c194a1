// The radios' read pauses held by a test: while one lives, a pause before a read of the radio (a
// read-back's or a health check poll's) ends only when the test lets it, so that what happens while a
// poll waits in its pause is proven by state instead of by a pause long enough on a quiet machine.
#pragma once

#include <chrono>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "client/radio/Radiolib.h"
#include "platform/core/tests/HangBound.h"

class THeldReadPauses {
 public:
  THeldReadPauses() : state_(std::make_shared<TState>()) {
    TRadio::SetReadPauseForTests([state = state_](int) { state->Hold(); });
  }
  ~THeldReadPauses() {
    TRadio::SetReadPauseForTests(nullptr);
    LetAll();
  }
  THeldReadPauses(const THeldReadPauses&) = delete;
  THeldReadPauses& operator=(const THeldReadPauses&) = delete;

  // How many pauses began, and how many are being held now.
  int Begun() const {
    std::lock_guard<std::mutex> hold(state_->Lock);
    return state_->Begun;
  }
  int Held() const {
    std::lock_guard<std::mutex> hold(state_->Lock);
    return state_->Held;
  }
  // Lets count more pauses end (those held first), or every pause from now on.
  void Let(int count) {
    {
      std::lock_guard<std::mutex> hold(state_->Lock);
      if (state_->Allowed != INT_MAX) state_->Allowed += count;
    }
    state_->Changed.notify_all();
  }
  void LetAll() {
    {
      std::lock_guard<std::mutex> hold(state_->Lock);
      state_->Allowed = INT_MAX;
    }
    state_->Changed.notify_all();
  }

 private:
  struct TState {
    mutable std::mutex Lock;
    std::condition_variable Changed;
    int Begun = 0, Held = 0, Allowed = 0;
    // A pause the test never lets end fails the test by its hang bound, not by a hang.
    void Hold() {
      std::unique_lock<std::mutex> hold(Lock);
      ++Begun;
      ++Held;
      Changed.wait_for(hold, std::chrono::milliseconds(kHangBoundMs), [this] { return Allowed > 0; });
      if (Allowed > 0 && Allowed != INT_MAX) --Allowed;
      --Held;
    }
  };
  std::shared_ptr<TState> state_;
};
