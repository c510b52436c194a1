// The program TovraClient started as its own process on the offscreen platform: it comes up with its
// main window, and a second start only brings the first one forward.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

constexpr int kTimeoutMs = 30000;

class ProgramTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(lockFolder.isValid()); }

  // Each test gets a single-instance folder of its own, so a copy the user runs is never involved.
  void Prepare(QProcess& process, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", lockFolder.path());
    process.setProcessEnvironment(env);
    process.setProgram(TOVRACLIENT_PROGRAM);
    process.setArguments(args);
  }

  // Reads standard output until it holds text (bounded); answers what was read.
  static QString ReadUntil(QProcess& process, const QString& text) {
    QString out;
    while (!out.contains(text) && process.waitForReadyRead(kTimeoutMs))
      out += QString::fromLocal8Bit(process.readAllStandardOutput());
    return out;
  }

  QTemporaryDir lockFolder;
};

TEST_F(ProgramTest, StartsWithItsMainWindowAndEndsWithZero) {
  QProcess program;
  Prepare(program, {"--quit-after-start"});
  program.start();
  ASSERT_TRUE(program.waitForFinished(kTimeoutMs)) << program.errorString().toStdString();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString("started: Tovra Client de Dervo\n"));
}

TEST_F(ProgramTest, ASecondStartBringsTheFirstForwardAndEnds) {
  QProcess first;
  Prepare(first, {"--quit-when-brought-forward"});
  first.start();
  ASSERT_TRUE(ReadUntil(first, "started: ").contains("started: Tovra Client de Dervo"));

  QProcess second;
  Prepare(second, {"--quit-after-start"});
  second.start();
  ASSERT_TRUE(second.waitForFinished(kTimeoutMs));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(second.readAllStandardOutput(), QByteArray()) << "the second copy must not start its window";

  EXPECT_TRUE(ReadUntil(first, "brought forward").contains("brought forward"));
  ASSERT_TRUE(first.waitForFinished(kTimeoutMs));
  EXPECT_EQ(first.exitCode(), 0);
}

}  // namespace
