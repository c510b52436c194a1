// The application object: Qt application, main loop and the main-thread hand-over wake.
#include "platform/ui/Application.h"

#include <QApplication>
#include <QMetaObject>

#include <exception>

#include "platform/sys/Thread.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

TApplication* g_application = nullptr;

// Qt does not let an exception pass through its loop; every event is delivered here, so one that
// escapes a handler is caught at the delivery and given to the application's handler.
class TQtApplication : public QApplication {
 public:
  TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      Report(e.what());
    } catch (...) {
      Report("");
    }
    return false;
  }

 private:
  static void Report(const std::string& message) {
    if (g_application != nullptr) g_application->HandleException(message);
  }
};

}  // namespace

TApplication::TApplication(int& argc, char** argv) {
  app_ = new TQtApplication(argc, argv);
  g_application = this;
  SetMainThreadToCurrent();
  // A worker that hands a call to the main thread wakes the loop; the call then runs at the loop's next
  // turn, also inside a modal showing or a message box.
  QApplication* app = app_;
  RegisterMainLoop([app] {
    QMetaObject::invokeMethod(app, [] { ServicePendingHandovers(); }, Qt::QueuedConnection);
  });
}

TApplication::~TApplication() {
  // Serves what is still pending; later hand-overs run on their own threads.
  UnregisterMainLoop();
  if (g_application == this) g_application = nullptr;
  delete app_;
  app_ = nullptr;
}

int TApplication::Run() {
  running_ = true;
  const int code = QApplication::exec();
  running_ = false;
  return code;
}

void TApplication::ProcessMessages() { QApplication::processEvents(); }

void TApplication::Terminate(int exitCode) { QApplication::exit(exitCode); }

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  // Not the display name: Qt would append that to every window caption, and captions are exact texts.
  QApplication::setApplicationName(ToQString(title));
  SetMessageTitle(title);
}

void TApplication::SetOnException(std::function<void(const std::string& message)> handler) {
  onException_ = std::move(handler);
}

void TApplication::HandleException(const std::string& message) {
  if (onException_) {
    onException_(message);
  } else {
    ShowException(message);
  }
}

void ShowException(const std::string& message) { ShowMessage(message); }

TApplication* Application() { return g_application; }
