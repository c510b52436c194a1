// The application object of a program: owns the Qt application, runs the main loop and serves the
// main-thread hand-overs of worker threads on it.
#pragma once

#include <functional>
#include <string>

class QApplication;
class QWidget;

class TApplication {
 public:
  // One per process, created on the main thread before any form.
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Runs the main loop until Terminate or until the last window has closed; answers the loop's exit code.
  int Run();
  // Handles the events that are waiting, then returns (for long work on the main thread).
  void ProcessMessages();
  // Ends the main loop at its next turn.
  void Terminate(int exitCode = 0);
  bool Running() const { return running_; }

  // The application title: the program's name for the desktop and the caption of plain messages.
  void SetTitle(const std::string& title);
  const std::string& Title() const { return title_; }

  // What happens to an exception that escapes an event handler inside the loop: the handler gets its
  // message and the loop goes on. Without a handler the standard display shows the message in a box.
  void SetOnException(std::function<void(const std::string& message)> handler);
  void HandleException(const std::string& message);

  QApplication* QtApplication() const { return app_; }

 private:
  QApplication* app_ = nullptr;
  std::string title_;
  bool running_ = false;
  std::function<void(const std::string&)> onException_;
};

// The standard exception display: the message in a box with the application title.
void ShowException(const std::string& message);

// The program's application object, nullptr when there is none (a module loaded by a plain host).
TApplication* Application();
