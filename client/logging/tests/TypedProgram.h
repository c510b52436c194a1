// The program driven as an operator drives it, key by key, and read back from the files it writes: the
// QSO lines of a log and the fields of an ADIF file. Its first run is this test program started again in
// a child mode that reports what it saw and is killed hard right after its last Enter.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QProcess>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/core/tests/installation_copy.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Form.h"
#include "platform/core/tests/HangBound.h"

// A station worked before offers the list of its earlier QSOs in a box.
constexpr char kPreviousQsoQuestion[] = "Replace right QSO Entry area with previous QSO window?";

// One key as the keyboard gives it: pressed and released on the widget with the focus.
inline void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
  QApplication::processEvents();
}

// Text typed key by key (letters, digits, blanks and the few marks a call or an exchange may hold).
inline void Type(QWidget* target, const QString& text) {
  for (const QChar c : text) {
    int key = c.unicode();
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (c.isLetter() && c.unicode() < 128) key = Qt::Key_A + (c.toUpper().unicode() - 'A');
    if (c == QChar(0xC5)) key = Qt::Key_Aring;
    if (c == QChar(0xD6)) key = Qt::Key_Odiaeresis;
    if (c == '"') modifiers = Qt::ShiftModifier;
    Key(target, key, modifiers, QString(c));
  }
}

// The QSO lines of a log or a Cabrillo file.
inline std::vector<std::string> QsoLines(const std::string& path) {
  std::vector<std::string> qsos;
  for (const std::string& line : FileLines(path))
    if (line.rfind("QSO:", 0) == 0) qsos.push_back(line);
  return qsos;
}

// A line for the test that started this process: "FIRSTRUN <what>".
inline void Report(const std::string& what) {
  std::printf("FIRSTRUN %s\n", what.c_str());
  std::fflush(stdout);
}

// Starts this test program again as the first run (`test` names the child's test, `variables` what it
// is told), follows it to its report "enter done" and kills it there with SIGKILL: nothing of the closing
// sequence runs. Answers the report's lines without their "FIRSTRUN ", and as "child says <line>" the
// lines of each failure of the child (the box watcher's failures come as its own "unexpected" lines).
inline std::vector<std::string> RunFirstRunUntilKilled(const std::vector<std::pair<QString, QString>>& variables,
                                                       const QString& test) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : variables) environment.insert(name, value);
  environment.remove("GTEST_FILTER");
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test});
  EXPECT_TRUE(child.waitForStarted(kHangBoundMs));
  std::vector<std::string> report;
  bool enterDone = false;
  bool inFailure = false;  // the lines of a failure of the first run, up to the blank line after it
  QElapsedTimer clock;
  clock.start();
  while (!enterDone && child.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
    child.waitForReadyRead(1000);
    while (child.canReadLine()) {
      // Only the line's end goes: a message text's blanks are part of what it reports.
      std::string line = child.readLine().toStdString();
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      if (line.rfind("FIRSTRUN ", 0) == 0) {
        report.push_back(line.substr(9));
        enterDone = enterDone || report.back() == "enter done";
        continue;
      }
      if (line.find(": Failure") != std::string::npos) inFailure = line.find("box_watcher.h") == std::string::npos;
      if (line.empty()) inFailure = false;
      if (inFailure) report.push_back("child says " + line);
    }
  }
  EXPECT_TRUE(enterDone) << "the first run ended before its last Enter";
  child.kill();
  EXPECT_TRUE(child.waitForFinished(kHangBoundMs));
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
  return report;
}

// The ADIF export dialog as the operator fills it: the file's name, then Export. False when the dialog
// has no Export button and file name.
inline bool ExportAdifTo(TForm* form, const std::string& file) {
  const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
  const auto exportButton =
      std::find_if(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->text() == "Export"; });
  const QList<QLineEdit*> edits = form->findChildren<QLineEdit*>();
  if (exportButton == buttons.end() || edits.isEmpty()) return false;
  edits.front()->setText(QString::fromStdString(file));
  (*exportButton)->click();
  return true;
}

// An ADIF file: the header's fields and each record's, by upper-case name.
struct TAdif {
  std::map<std::string, std::string> Header;
  std::vector<std::map<std::string, std::string>> Records;
};

inline TAdif ReadAdif(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  TAdif adif;
  std::map<std::string, std::string> fields;
  for (size_t at = all.find('<'); at != std::string::npos; at = all.find('<', at + 1)) {
    const size_t close = all.find('>', at);
    if (close == std::string::npos) break;
    const std::string tag = UpperCase(all.substr(at + 1, close - at - 1));
    if (tag == "EOH" || tag == "EOR") {
      (tag == "EOH" ? adif.Header : adif.Records.emplace_back()) = std::exchange(fields, {});
      continue;
    }
    const size_t colon = tag.find(':');
    if (colon == std::string::npos) continue;
    const size_t length = std::stoul(tag.substr(colon + 1));
    fields[tag.substr(0, colon)] = all.substr(close + 1, length);
    at = close + length;
  }
  return adif;
}
