// The main window inside this process on the offscreen platform: caption, shell menu, activation,
// centring of dialogs, bringing forward, and a picture of it in the build folder.
#include "client/core/Tovraclientmain.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace {

class TQtEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    app_ = new TApplication(argc_, argv_);
    app_->SetTitle(kTovraClientTitle);
  }
  void TearDown() override { delete app_; }

 private:
  int argc_ = 1;
  char name_[16] = "mainwindow";
  char* argv_[2] = {name_, nullptr};
  TApplication* app_ = nullptr;
};
const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override { SetMainWindow(&window); }
  void TearDown() override {
    SetShowModalHookForTests({});
    SetMainWindow(nullptr);
  }
  TfmTovraClientMain window;
};

TEST_F(MainWindowTest, CarriesTheApplicationTitleAndTheFileMenu) {
  EXPECT_EQ(window.windowTitle(), QString("Tovra Client de Dervo"));
  EXPECT_EQ(fmTovraClientMain, &window);
  EXPECT_EQ(window.SaveMsg->title(), QString("&File"));
  ASSERT_EQ(window.SaveMsg->actions().size(), 1);
  EXPECT_EQ(window.SaveMsg->actions().at(0), window.Exit1);
  EXPECT_EQ(window.Exit1->text(), QString("E&xit"));
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
  window.show();
  ASSERT_TRUE(window.isVisible());
  window.Exit1->trigger();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, ActivatesWhenShownAndAfterEachModalDialog) {
  window.show();
  EXPECT_EQ(window.ActivationCount(), 1);
  TForm dialog;
  SetShowModalHookForTests([](TForm*) { return int(mrOk); });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(window.ActivationCount(), 2);
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(window.ActivationCount(), 3);
}

TEST_F(MainWindowTest, CentresDialogsOnlyWhenTheOptionIsChecked) {
  window.setGeometry(10, 20, 1013, 712);
  TForm dialog;
  dialog.resize(300, 201);
  dialog.move(5, 6);
  window.CenterForm(&dialog);
  EXPECT_EQ(dialog.pos(), QPoint(5, 6));
  window.FormsAppearInCenterOfMain->setChecked(true);
  window.CenterForm(&dialog);
  EXPECT_EQ(dialog.pos(), QPoint(10 + 713 / 2, 20 + (window.frameGeometry().height() - 201) / 2));
}

TEST_F(MainWindowTest, BringForwardRestoresAMinimisedWindow) {
  window.showMinimized();
  ASSERT_TRUE(window.isMinimized());
  window.BringForward();
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowTest, PictureOfTheEmptyWindowGoesToTheBuildFolder) {
  window.show();
  QApplication::processEvents();
  const QPixmap picture = window.grab();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), window.size());
  const QString path = QString(TOVRA_TEST_OUTPUT_DIR) + "/TfmTovraClientMain.png";
  ASSERT_TRUE(picture.save(path, "PNG"));
  EXPECT_FALSE(QImage(path).isNull());
}

}  // namespace
