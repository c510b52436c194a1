// One application object for the whole test program, created on the main thread before the first test;
// a test program whose forms need a Qt application lists this file among its sources.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"

namespace {

class TQtEnvironment : public testing::Environment {
 public:
  void SetUp() override { app_ = new TApplication(argc_, argv_); }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  int argc_ = 1;
  char name_[16] = "tovra_ui_test";
  char* argv_[2] = {name_, nullptr};
  TApplication* app_ = nullptr;
};

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

}  // namespace
