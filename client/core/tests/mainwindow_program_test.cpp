// The program TovraClient started as its own process on the offscreen platform, from a copy of the demo
// installation in a folder of the test's own: it comes up with its main window, refuses to start
// without its files, and a second start only brings the first one forward.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "platform/core/tests/HangBound.h"

namespace {

constexpr int kTimeoutMs = kHangBoundMs;

bool CopyTree(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString target = to + "/" + QDir(from).relativeFilePath(source);
    if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target)) return false;
  }
  return true;
}

class ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lockFolder.isValid() && install.isValid());
    ASSERT_TRUE(CopyTree(TOVRA_DEMO_DIR, install.path()));
    ASSERT_TRUE(QFile::copy(TOVRACLIENT_PROGRAM, Installed("TovraClient")));
  }

  QString Installed(const QString& name) const { return install.path() + "/" + name; }

  // Each test gets a single-instance folder of its own, so a copy the user runs is never involved.
  void Prepare(QProcess& process, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", lockFolder.path());
    process.setProcessEnvironment(env);
    process.setProgram(Installed("TovraClient"));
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
  QTemporaryDir install;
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
  EXPECT_TRUE(QFile::exists(Installed("TovraClientLocalActivity.log")));
  // It ended by closing its main window, whose closing sequence writes the restart files.
  EXPECT_TRUE(QFile::exists(Installed("TovraClient.rst")));
  EXPECT_TRUE(QFile::exists(Installed("TovraOperNotes.dat")));
}

TEST_F(ProgramTest, TheStartTimerOpensTheWizardOnItsStartPage) {
  QProcess program;
  Prepare(program, {"--quit-after-wizard"});
  program.start();
  ASSERT_TRUE(program.waitForFinished(kTimeoutMs)) << program.errorString().toStdString();
  EXPECT_EQ(program.exitCode(), 0);
  const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
  EXPECT_TRUE(out.startsWith("started: Tovra Client de Dervo\npages: Band Map,Status,GPS | Messages")) << out.toStdString();
  EXPECT_TRUE(out.endsWith("wizard: Tovra Startup/Configuration Wizard on Start\n")) << out.toStdString();
  EXPECT_TRUE(QFile::exists(Installed("TovraClient.rst")));
}

TEST_F(ProgramTest, WithDebuggingOnTheDumpIsWrittenAfterTheWindowHasClosed) {
  QFile ini(Installed("TovraClient.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ini.write("DEBUG_ON_OFF=ON\n");
  ini.close();
  QProcess program;
  Prepare(program, {"--quit-after-start"});
  program.start();
  ASSERT_TRUE(program.waitForFinished(kTimeoutMs));
  EXPECT_EQ(program.exitCode(), 0);
  QFile dump(Installed("TovraClient.dbg"));
  ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
  const QByteArray text = dump.readAll();
  EXPECT_TRUE(text.startsWith("---------INFORMATION ON THE APPLICATION FOLLOWS --------")) << text.left(80).toStdString();
  // The restart file the closing sequence wrote is older than (or as old as) the dump.
  EXPECT_LE(QFileInfo(Installed("TovraClient.rst")).lastModified(), QFileInfo(Installed("TovraClient.dbg")).lastModified());
}

TEST_F(ProgramTest, WithoutItsFilesItShowsOneMessageAndNoWindow) {
  struct TCase {
    const char* missing;
    const char* lastMessage;
  };
  const TCase cases[] = {
      {"TovraClient.ini", "Ini file is missing"},
      {"ContestDefns/Contests.dat", "Supported contests file is missing"},
      {"Devices/Devices.dat", "Supported devices file is missing"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.missing);
    QTemporaryDir fresh;
    ASSERT_TRUE(fresh.isValid());
    ASSERT_TRUE(CopyTree(install.path(), fresh.path()));
    ASSERT_TRUE(QFile::remove(fresh.path() + "/" + c.missing));
    QProcess program;
    Prepare(program, {"--quit-after-start"});
    program.setProgram(fresh.path() + "/TovraClient");
    program.start();
    ASSERT_TRUE(program.waitForFinished(kTimeoutMs));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardOutput(), QByteArray()) << "no main window may be started";
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(err.trimmed().endsWith(c.lastMessage)) << err.toStdString();
    // The exit steps still run: the local activity log is opened for appending, debugging stays off.
    EXPECT_TRUE(QFile::exists(fresh.path() + "/TovraClientLocalActivity.log"));
    EXPECT_FALSE(QFile::exists(fresh.path() + "/TovraClient.dbg"));
  }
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
  // It starts no window, and says why on its standard output.
  const QString station = QFileInfo(install.path()).canonicalFilePath();
  EXPECT_EQ(QString::fromLocal8Bit(second.readAllStandardOutput()),
            "Tovra is already running on this station (" + station + "); its window was brought forward.\n");
  EXPECT_EQ(second.readAllStandardError(), QByteArray());

  EXPECT_TRUE(ReadUntil(first, "brought forward").contains("brought forward"));
  ASSERT_TRUE(first.waitForFinished(kTimeoutMs));
  EXPECT_EQ(first.exitCode(), 0);
}

}  // namespace
