// Message boxes and questions: the process-wide sink, the default sink (Qt box or standard error) and
// the test recorder.
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "platform/core/Diagnostics.h"
#include "platform/sys/Shell.h"
#include "platform/sys/Thread.h"
#include "platform/ui/QtText.h"

namespace {

std::atomic<IMessageSink*> g_sink{nullptr};
std::mutex g_titleLock;
std::string g_title;
// The innermost capture of this thread; each THeldMessages links to the one outside it through
// outer_, so the nesting needs no lock.
thread_local THeldMessages* t_capture = nullptr;
std::mutex g_seenLock;
// Not owned: each TSeenMessages adds itself when built and removes itself when destroyed, both
// under g_seenLock.
std::vector<TSeenMessages*> g_seen;

// A box can only be seen when the process runs a Qt Widgets application on a real display; offscreen
// and minimal platforms (tests, tools) would wait forever for a click nobody can make.
bool CanShowQtBox() {
  // The cast also gives null when no application object exists yet, so messages from early startup
  // go to standard error.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

struct TButtonMap {
  TMsgDlgBtn Button;
  QMessageBox::StandardButton Qt;
  TMsgResult Result;
};

// Read both ways, from requested button to Qt button and from clicked button to result. The order
// matters too: the first requested entry becomes the box's default button.
constexpr TButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},         {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},            {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},   {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
};

QMessageBox::Icon IconOf(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
  }
  return QMessageBox::NoIcon;
}

TMsgResult ShowQtBox(const TMessageRequest& request) {
  QMessageBox box(IconOf(request.Type), ToQString(request.Caption), ToQString(request.Text),
                  QMessageBox::NoButton, QApplication::activeWindow());
  // An empty set counts as OK, so the loops below find a button to add and to tie to Escape.
  TMsgDlgButtons buttons = request.Buttons == 0 ? TMsgDlgButtons{mbOK} : request.Buttons;
  // The first button takes Enter, as the system's boxes always did; the request's default is only the
  // answer of a box that nobody can see.
  for (const TButtonMap& b : kButtons) {
    if ((buttons & b.Button) == 0) continue;
    QPushButton* pushButton = box.addButton(b.Qt);
    // Holds for the first button added only. With mbYesNoCancel that is Yes, even though
    // AskYesNoCancel passes mrCancel as the request's default.
    if (box.defaultButton() == nullptr) box.setDefaultButton(pushButton);
  }
  // Escape answers Cancel, else No, else the only button.
  for (TMsgDlgBtn escape : {mbCancel, mbNo, mbOK}) {
    // Stops at the first match, so Yes/No/Cancel ties Escape to Cancel and Yes/No ties it to No. A
    // set with none of the three, such as Abort and Retry, leaves Escape to Qt.
    if ((buttons & escape) != 0) {
      for (const TButtonMap& b : kButtons)
        if (b.Button == escape) box.setEscapeButton(box.button(b.Qt));
      break;
    }
  }
  box.exec();
  const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
  for (const TButtonMap& b : kButtons)
    if (b.Qt == clicked) return b.Result;
  // Reached when the box closed without a button that the table knows.
  return (buttons & mbCancel) != 0 ? mrCancel : request.Default;
}

TMsgResult ShowDefault(const TMessageRequest& request) {
  if (!CanShowQtBox()) return WriteMessageToStderr(request);
  // The main thread must show the box directly: a blocking queued call to its own thread would
  // deadlock.
  if (QThread::currentThread() == qApp->thread()) return ShowQtBox(request);
  // Forms live on the main thread only: a box asked for by a worker is shown there while the worker
  // waits. Through the platform hand-over when the loop serves it, so that a main thread stopping this
  // worker (and serving hand-overs meanwhile) still shows the box instead of locking up.
  TMsgResult answer = request.Default;
  if (MainLoopRegistered()) {
    // Capturing by reference is sound because this thread waits here until the box has been
    // answered.
    SynchronizeWithMainThread([&] { answer = ShowQtBox(request); });
  } else {
    QMetaObject::invokeMethod(
        qApp, [&request] { return ShowQtBox(request); }, Qt::BlockingQueuedConnection, &answer);
  }
  return answer;
}

// Every box passes through here, and the order of the steps decides who learns of it. Diagnostic
// texts leave first, so they are neither noted nor held. Noting comes before the capture test, so
// a TSeenMessages also sees texts that a THeldMessages then keeps from being shown.
TMsgResult Route(const TMessageRequest& request) {
  if (IsDiagnosticText(request.Text)) {
    WriteDiagnostic(request.Text);
    return request.Default;
  }
  {
    // The lock ends with this block, before any box opens. Held during Show, it would stop other
    // threads' messages for as long as the operator left the box open. Note takes its own lock_
    // inside this one, so code holding lock_ must not ask for g_seenLock.
    std::lock_guard<std::mutex> hold(g_seenLock);
    for (TSeenMessages* seen : g_seen) seen->Note(request.Text);
  }
  if (t_capture != nullptr) {
    t_capture->Keep(request);
    return request.Default;
  }
  // Loaded once, so that the null test and the call use the same pointer even if another thread
  // changes the sink in between.
  IMessageSink* sink = g_sink.load();
  return sink != nullptr ? sink->Show(request) : ShowDefault(request);
}

}  // namespace

void SetMessageSink(IMessageSink* sink) { g_sink.store(sink); }

IMessageSink* CurrentMessageSink() { return g_sink.load(); }

void SetMessageTitle(const std::string& title) {
  std::lock_guard<std::mutex> guard(g_titleLock);
  g_title = title;
}

// Returns a copy made under the lock, so a later SetMessageTitle cannot change what the caller
// holds.
std::string MessageTitle() {
  std::lock_guard<std::mutex> guard(g_titleLock);
  return g_title;
}

TMsgResult WriteMessageToStderr(const TMessageRequest& request) {
  // An empty caption drops the colon as well: the text "Done" alone gives "Done", with the caption
  // "Log" it gives "Log: Done".
  std::string line = request.Caption.empty() ? request.Text : request.Caption + ": " + request.Text;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  return request.Default;
}

void ShowMessage(const std::string& text) {
  Route(TMessageRequest{text, MessageTitle(), mtCustom, mbOK, mrOk});
}

TMsgResult MessageDlg(const std::string& text, const std::string& caption, TMsgDlgButtons buttons,
                      TMsgResult defaultResult, TMsgDlgType type) {
  return Route(TMessageRequest{text, caption, type, buttons, defaultResult});
}

bool AskYesNo(const std::string& text, const std::string& caption, TMsgDlgType type) {
  // With mrNo as default, a question that is held, unseen or taken as a diagnostic counts as No.
  return Route(TMessageRequest{text, caption, type, mbYesNo, mrNo}) == mrYes;
}

TMsgResult AskYesNoCancel(const std::string& text, const std::string& caption, TMsgDlgType type) {
  const TMsgResult answer = Route(TMessageRequest{text, caption, type, mbYesNoCancel, mrCancel});
  // Folds any other answer a sink may give, such as mrOk from a script, into mrCancel.
  return answer == mrYes || answer == mrNo ? answer : mrCancel;
}

// ---- THeldMessages ----

THeldMessages::THeldMessages() : outer_(t_capture) { t_capture = this; }

// Puts back the enclosing capture, so captures must end in reverse order of their creation and on
// the thread that made them.
THeldMessages::~THeldMessages() { t_capture = outer_; }

TSeenMessages::TSeenMessages() {
  std::lock_guard<std::mutex> hold(g_seenLock);
  g_seen.push_back(this);
}

// Waits for g_seenLock, so a Route that is noting a text on another thread finishes before this
// object goes away.
TSeenMessages::~TSeenMessages() {
  std::lock_guard<std::mutex> hold(g_seenLock);
  g_seen.erase(std::find(g_seen.begin(), g_seen.end(), this));
}

void TSeenMessages::Note(const std::string& text) {
  std::lock_guard<std::mutex> hold(lock_);
  texts_.push_back(text);
}

bool TSeenMessages::SawStart(const std::string& start) const {
  std::lock_guard<std::mutex> hold(lock_);
  for (const std::string& text : texts_)
    if (text.compare(0, start.size(), start) == 0) return true;
  return false;
}

std::string THeldMessages::JoinedTexts() const {
  std::string joined;
  // The newline goes in front of a text once something has been joined, so "A" and "B" give "A\nB"
  // with none at the end.
  for (const TMessageRequest& r : requests_) joined += (joined.empty() ? "" : "\n") + r.Text;
  return joined;
}

// ---- TMessageRecorder ----

TMessageRecorder::TMessageRecorder() : previous_(CurrentMessageSink()) { SetMessageSink(this); }

TMessageRecorder::~TMessageRecorder() {
  // Restores only while this recorder is still the installed sink, so one installed later stays in
  // place.
  if (CurrentMessageSink() == this) SetMessageSink(previous_);
}

TMsgResult TMessageRecorder::Show(const TMessageRequest& request) {
  std::lock_guard<std::mutex> guard(lock_);
  // Starts from the request's default, which the front of the script replaces if there is one. The
  // entry is stored after that, so it records the answer actually given.
  TEntry entry{request, request.Default};
  if (!script_.empty()) {
    entry.Answer = script_.front();
    script_.pop_front();
  }
  entries_.push_back(entry);
  return entry.Answer;
}

void TMessageRecorder::QueueAnswer(TMsgResult answer) {
  std::lock_guard<std::mutex> guard(lock_);
  script_.push_back(answer);
}

size_t TMessageRecorder::PendingAnswers() const {
  std::lock_guard<std::mutex> guard(lock_);
  return script_.size();
}

size_t TMessageRecorder::Count() const {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_.size();
}

// An index past the end gives a blank entry whose Answer is mrNone. The result is a copy, so boxes
// recorded later do not disturb it.
TMessageRecorder::TEntry TMessageRecorder::Entry(size_t i) const {
  std::lock_guard<std::mutex> guard(lock_);
  return i < entries_.size() ? entries_[i] : TEntry{};
}

std::vector<std::string> TMessageRecorder::Texts() const {
  std::lock_guard<std::mutex> guard(lock_);
  std::vector<std::string> texts;
  for (const TEntry& e : entries_) texts.push_back(e.Request.Text);
  return texts;
}

std::vector<std::string> TMessageRecorder::Captions() const {
  std::lock_guard<std::mutex> guard(lock_);
  std::vector<std::string> captions;
  for (const TEntry& e : entries_) captions.push_back(e.Request.Caption);
  return captions;
}

std::string TMessageRecorder::LastText() const {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_.empty() ? std::string() : entries_.back().Request.Text;
}

void TMessageRecorder::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  entries_.clear();
  script_.clear();
}

// The callback at the end keeps its own copy of target, since it can run after this function has
// returned.
bool OpenDocument(const std::string& target) {
    if (target.empty()) return false;
    if (ShellOpenTarget(target).empty()) {
        ShowMessage("The document " + target + " is missing");
        return false;
    }
    // A file that is there but that no desktop program takes is named too, once it is known.
    return ShellOpen(target, [target] { ShowMessage(NoProgramOpensText(target)); });
}
