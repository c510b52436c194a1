// The application object: Qt application, main loop and the main-thread hand-over wake.
#include "platform/ui/Application.h"

#include <QApplication>
#include <QMetaObject>

#include "platform/sys/Thread.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {
TApplication* g_application = nullptr;
}

TApplication::TApplication(int& argc, char** argv) {
  app_ = new QApplication(argc, argv);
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

TApplication* Application() { return g_application; }
