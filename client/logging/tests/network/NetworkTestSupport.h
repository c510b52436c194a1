// Network tests: the team server as a child process on a free loopback port, and clients each
// with their own home folder, log list and recording host.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTcpSocket>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "client/core/tests/mainwindow_fixture.h"  // the application object and ServeUntil
#include "client/logging/LogArchive.h"
#include "client/logging/LogText.h"
#include "client/logging/LogViewFile.h"
#include "client/logging/Netclient.h"
#include "client/logging/tests/LoggingTestSupport.h"
#include "platform/core/tests/HangBound.h"

namespace network_test {

using namespace tovra::logging;
using logging_test::TFakeLogHost;

// The team server; its events ("RECV 1 ;LOG_QSO:...") are collected as they come.
class TServerProcess {
 public:
  bool Start(const QStringList& args) {
    // Each server keeps its team log in a file of its own, new for every start.
    static int started = 0;
    teamLog_ = QString::fromStdString(std::filesystem::temp_directory_path().string()) +
               QString("/tovra-teamlog-%1-%2.log").arg(::getpid()).arg(++started);
    QFile::remove(teamLog_);
    args_ = args;
    port_ = 0;
    return Restart();
  }
  // Starts the server again on the team log and the port it had (after Kill).
  bool Restart() {
    const QString port = QString::number(port_);
    events_.clear();
    buffer_.clear();
    port_ = 0;
    process_.setProgram(TEAMSERVER_PROGRAM);
    process_.setArguments(QStringList{"--port", port, "--team-log", teamLog_} + args_);
    process_.start();
    if (!process_.waitForStarted(kHangBoundMs)) return false;
    return ServeUntil([&] {
      Pump();
      return port_ > 0;
    });
  }
  ~TServerProcess() {
    if (process_.state() != QProcess::NotRunning) {
      Command("QUIT");
      if (!process_.waitForFinished(kHangBoundMs)) process_.kill();
      process_.waitForFinished(kHangBoundMs);
    }
    if (!teamLog_.isEmpty()) QFile::remove(teamLog_);
  }
  int Port() const { return port_; }
  long long Pid() const { return process_.processId(); }
  // Asks the server to end ("QUIT"); true when it ended of itself with exit code 0.
  bool Quit() {
    Command("QUIT");
    return process_.waitForFinished(kHangBoundMs) && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
  }
  // Ends the server as a crash would (SIGKILL), with no chance to write anything more.
  void Kill() {
    process_.kill();
    process_.waitForFinished(kHangBoundMs);
  }
  std::string TeamLogPath() const { return teamLog_.toStdString(); }
  void Command(const std::string& line) {
    process_.write((line + "\n").c_str());
    process_.waitForBytesWritten(kHangBoundMs);
  }
  // Whether an event line begins with the text (served until it comes or the time is up).
  bool Saw(const std::string& prefix, int timeoutMs = kHangBoundMs) {
    return ServeUntil([&] { return Pump(), Has(prefix); }, timeoutMs);
  }
  // The event line exactly, not one that only begins with it.
  bool SawLine(const std::string& line, int timeoutMs = kHangBoundMs) {
    return ServeUntil([&] {
      Pump();
      for (const std::string& e : events_)
        if (e == line) return true;
      return false;
    }, timeoutMs);
  }
  // What the server wrote on its standard error (a sanitizer's report).
  std::string Errors() { return process_.readAllStandardError().toStdString(); }
  // Whether the server still runs (it has not crashed).
  bool Running() const { return process_.state() == QProcess::Running; }
  // The events seen so far are forgotten: a long test waits on the new ones only.
  void ForgetEvents() {
    Pump();
    events_.clear();
  }
  bool Has(const std::string& prefix) const {
    for (const std::string& e : events_)
      if (e.rfind(prefix, 0) == 0) return true;
    return false;
  }
  const std::vector<std::string>& Events() {
    Pump();
    return events_;
  }

 private:
  void Pump() {
    buffer_ += process_.readAllStandardOutput().toStdString();
    for (size_t end = buffer_.find('\n'); end != std::string::npos; end = buffer_.find('\n')) {
      const std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      if (line.rfind("PORT ", 0) == 0) port_ = std::stoi(line.substr(5));
      else events_.push_back(line);
    }
  }
  QProcess process_;
  QString teamLog_;
  QStringList args_;
  std::string buffer_;
  std::vector<std::string> events_;
  int port_ = 0;
};

// One client position with its own files and a host that records the scoring calls.
struct TTestClient {
  TTestClient(const std::string& folder, const std::string& position)
      : home(folder), paths(TLogFilePaths::InFolder(folder)), view(paths, host), archive(paths, host, view),
        file(paths.LogViewFile, list) {
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    host.Position = position;
    view.CreateLogViewFile();
    file.LoadLogViewFile();
    archive.CreateServerReconQueue();
    archive.CreateServerReconMessages();
    NewClient();
  }
  // A new client over the same files, as the program makes at its next start (the old one goes
  // without a word: what its socket had not sent yet is lost, as at a kill).
  void NewClient() {
    client = std::make_unique<TNetClient>(host, archive, paths, home + "/TovraMergeDest.log");
    client->SetLog(&list, &file);
    TNetEvents& e = client->Events;
    e.SelectedPosition = [this] { return selectedPosition; };
    e.SelectedOperatorId = [this] { return selectedOperator; };
    e.PositionTaken = [this](const std::string& position) { host.Position = position; };
    e.NoteReceived = [this](const std::string& r) { notes.push_back(r); };
    e.ShowReconRequest = [this] { ++reconRequests; };
    e.CloseReconRequest = [this] { ++reconClosed; };
    e.LogsCleared = [this] { ++logsCleared; };
    e.PositionsReceived = [this](const std::vector<std::string>& p) { positions = p; };
    e.Notice = [this](const std::string& text) { notices.push_back(text); };
    e.SpotsEnabled = [this](bool) { ++markers; };
  }
  ~TTestClient() {
    client.reset();
    // An echo's rewrite of the queue file, or a team revision's change of the log file with its
    // revision mark, may still be under way on the log files' thread.
    tovra::logging::WaitForReplacement(paths.MsgForSvrReconLog);
    tovra::logging::WaitForReplacement(paths.LogViewFile);
    tovra::logging::WaitForLogSync();
    std::filesystem::remove_all(home);
  }
  bool ConnectTo(int port) {
    return client->Connect("127.0.0.1", port) && ServeUntil([&] { return client->IsConnected(); });
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const TLogItem& item : list.Items) ids.push_back(item.Id());
    return ids;
  }

  std::string home;
  TFakeLogHost host;
  TLogFilePaths paths;
  TLogViewCore view;
  TLogArchive archive;
  TLogList list;
  TLogViewFile file;
  std::unique_ptr<TNetClient> client;
  std::string selectedPosition, selectedOperator;
  std::vector<std::string> notes, notices, positions;
  int reconRequests = 0, reconClosed = 0, logsCleared = 0;
  int markers = 0;  // spot status records, which the tests send as markers
};

// A connection that writes what it is told and keeps everything it hears.
class TRawConnection {
 public:
  bool Open(int port) {
    socket_.connectToHost("127.0.0.1", static_cast<quint16>(port));
    // Each write goes at once, not held back for the answer to the one before.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return ServeUntil([&] { return socket_.state() == QAbstractSocket::ConnectedState; });
  }
  void Send(const std::string& text) {
    socket_.write(text.data(), static_cast<qint64>(text.size()));
    socket_.flush();
  }
  // Served until what it heard holds the text.
  bool Heard(const std::string& text, int timeoutMs = kHangBoundMs) {
    return ServeUntil([&] { return Take(), heard_.find(text) != std::string::npos; }, timeoutMs);
  }
  const std::string& All() { return Take(), heard_; }
  void Forget() { Take(), heard_.clear(); }
  void Close() { socket_.abort(); }
  // Ends what it sends, as a client that closes does: what it wrote reaches the server before the end
  // (a socket closed with unread bytes would be reset, and the reset drop what it wrote).
  void Finish() {
    socket_.flush();
    ::shutdown(static_cast<int>(socket_.socketDescriptor()), SHUT_WR);
  }

 private:
  void Take() { heard_ += socket_.readAll().toStdString(); }
  QTcpSocket socket_;
  std::string heard_;
};

inline std::string TempFolder(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("tovra_net_" + std::to_string(::getpid()) + "_" + name)).string();
}

}  // namespace network_test
