// Holding off the desktop's screen saver over a private session bus: a stand-in screen-saver service
// sees the inhibit and its release; without the service the status bar is told once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QThread>

#include <string>
#include <vector>

#include "client/core/Screensaver.h"
#include "platform/core/tests/HangBound.h"

namespace {

// The freedesktop screen-saver interface as a desktop offers it: Inhibit answers a cookie.
class TStandInScreenSaver : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != "org.freedesktop.ScreenSaver") return false;
    calls.push_back(message.member().toStdString());
    if (message.member() == "Inhibit") {
      inhibitArguments = message.arguments();
      connection.send(message.createReply(QVariant::fromValue(uint32_t(42))));
    } else if (message.member() == "UnInhibit") {
      releasedCookie = message.arguments().value(0).toUInt();
      connection.send(message.createReply());
    }
    return true;
  }
  std::vector<std::string> calls;
  QList<QVariant> inhibitArguments;
  uint32_t releasedCookie = 0;
};

class ScreenSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted(kHangBoundMs)) GTEST_SKIP() << "dbus-daemon cannot be started";
    while (address_.isEmpty() && daemon_.waitForReadyRead(kHangBoundMs)) address_ += QString::fromUtf8(daemon_.readLine()).trimmed();
    ASSERT_FALSE(address_.isEmpty());
  }
  void TearDown() override {
    QDBusConnection::disconnectFromBus("desktop");
    QDBusConnection::disconnectFromBus("program");
    daemon_.kill();
    daemon_.waitForFinished();
  }
  QDBusConnection Connect(const char* name) { return QDBusConnection::connectToBus(address_, name); }

  QProcess daemon_;
  QString address_;
};

TEST_F(ScreenSaverTest, TheCheckMarkHoldsTheScreenSaverOffAndLetsItGo) {
  QDBusConnection desktop = Connect("desktop");
  ASSERT_TRUE(desktop.isConnected());
  // The desktop answers on a thread of its own, as a desktop answers from another process.
  TStandInScreenSaver saver;
  QThread desktopThread;
  saver.moveToThread(&desktopThread);
  desktopThread.start();
  ASSERT_TRUE(desktop.registerVirtualObject("/org/freedesktop/ScreenSaver", &saver));
  ASSERT_TRUE(desktop.registerService("org.freedesktop.ScreenSaver"));
  std::vector<std::string> said;
  {
    TScreenSaverInhibitor inhibitor([&](const std::string& text) { said.push_back(text); }, Connect("program"));
    inhibitor.Hold(true);
    EXPECT_TRUE(inhibitor.Holding());
    inhibitor.Hold(true);  // held once
    EXPECT_EQ(saver.calls, std::vector<std::string>{"Inhibit"});
    ASSERT_EQ(saver.inhibitArguments.size(), 2);
    EXPECT_EQ(saver.inhibitArguments[0].toString(), "Tovra");
    inhibitor.Hold(false);
    EXPECT_FALSE(inhibitor.Holding());
    EXPECT_EQ(saver.releasedCookie, 42u);
    inhibitor.Hold(true);
  }
  // A hold still taken when the program lets go is released.
  EXPECT_EQ(saver.calls, (std::vector<std::string>{"Inhibit", "UnInhibit", "Inhibit", "UnInhibit"}));
  EXPECT_TRUE(said.empty());
  desktop.unregisterObject("/org/freedesktop/ScreenSaver");
  desktopThread.quit();
  desktopThread.wait();
}

TEST_F(ScreenSaverTest, WithoutAServiceTheStatusBarIsToldOnce) {
  std::vector<std::string> said;
  TScreenSaverInhibitor inhibitor([&](const std::string& text) { said.push_back(text); }, Connect("program"));
  inhibitor.Hold(true);
  EXPECT_FALSE(inhibitor.Holding());
  inhibitor.Hold(false);
  inhibitor.Hold(true);
  EXPECT_EQ(said, std::vector<std::string>{TScreenSaverInhibitor::NoServiceText});
}

}  // namespace
