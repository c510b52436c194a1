// What the running window shows, as one comparable picture, and a watcher that answers every dialog,
// message box, file dialog, shell open and program start while it lives and records each as what the
// operator would have seen. The menu census compares the picture before and after each item.
#pragma once

#include <sys/stat.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QAbstractScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/core/Shelldialogs.h"
#include "platform/sys/Shell.h"
#include "platform/sys/SystemClock.h"
#include "platform/sys/Thread.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"
#include "platform/core/tests/HangBound.h"

// Qt's table of hooks for tools that follow every object as it is made and destroyed.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace census {

inline std::string S(const QString& text) { return text.toStdString(); }

// A caption as the operator reads it: without the access-key marks.
inline std::string Caption(const QString& text) {
  QString shown = text;
  shown.replace("&&", "\x01").remove('&').replace('\x01', '&');
  return S(shown);
}

// ---- the picture of the windows

// Every widget of the tree under a key made of object names (class and place for unnamed ones), with
// what the operator sees of it: text, check, current page, shown or hidden, colours, rows of a list.
class TWidgetPicture {
 public:
  void Take(QWidget* root) {
    values_.clear();
    Walk(root, S(root->objectName()));
    if (QWidget* focus = QApplication::focusWidget()) values_["<focus>"] = Name(focus);
    values_["<title>"] = S(root->windowTitle());
  }
  const std::map<std::string, std::string>& Values() const { return values_; }

  // Keys whose value differs (or which came or went), without the noisy ones.
  std::vector<std::string> Changed(const TWidgetPicture& before, const std::set<std::string>& noisy) const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values_) {
      if (noisy.count(key)) continue;
      auto it = before.values_.find(key);
      if (it == before.values_.end() || it->second != value) keys.push_back(key);
    }
    for (const auto& [key, value] : before.values_)
      if (!noisy.count(key) && !values_.count(key)) keys.push_back(key);
    return keys;
  }
  std::string Value(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? "" : it->second;
  }

  static std::string Name(const QObject* object) {
    std::string name = S(object->objectName());
    return name.empty() ? object->metaObject()->className() : name;
  }

 private:
  void Walk(QWidget* widget, const std::string& key) {
    std::string v = widget->isHidden() ? "hidden" : "shown";
    v += widget->isEnabled() ? "" : " disabled";
    if (!Look(widget).isEmpty()) v += " style=" + S(Look(widget));
    if (auto* l = qobject_cast<QLabel*>(widget)) v += " text=" + S(l->text());
    else if (auto* e = qobject_cast<QLineEdit*>(widget)) v += " text=" + S(e->text());
    else if (auto* b = qobject_cast<QAbstractButton*>(widget))
      v += " text=" + S(b->text()) + (b->isChecked() ? " checked" : "");
    else if (auto* c = qobject_cast<QComboBox*>(widget))
      v += " text=" + S(c->currentText()) + " count=" + std::to_string(c->count());
    else if (auto* t = qobject_cast<QTabWidget*>(widget))
      v += " page=" + S(t->tabText(t->currentIndex()));
    else if (auto* s = qobject_cast<QStackedWidget*>(widget)) v += " page=" + std::to_string(s->currentIndex());
    else if (auto* bar = qobject_cast<QStatusBar*>(widget)) v += " message=" + S(bar->currentMessage());
    else if (auto* te = qobject_cast<QTextEdit*>(widget)) v += " text=" + std::to_string(qHash(te->toPlainText()));
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(widget))
      v += " text=" + std::to_string(qHash(pe->toPlainText()));
    else if (auto* sp = qobject_cast<QAbstractSpinBox*>(widget)) v += " text=" + S(sp->text());
    else if (auto* p = qobject_cast<QProgressBar*>(widget)) v += " value=" + std::to_string(p->value());
    else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) v += " " + ModelText(view);
    else if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) v += " value=" + std::to_string(slider->value());
    values_[key] = v;
    std::map<std::string, int> seen;
    for (QObject* child : widget->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      // Menus and other windows are watched as windows; the inner widgets of a list are its rows.
      if (w == nullptr || w->isWindow() || qobject_cast<QMenu*>(w)) continue;
      if (qobject_cast<QAbstractItemView*>(widget) != nullptr) continue;
      std::string name = S(w->objectName());
      if (name.empty() || name.rfind("qt_", 0) == 0) name = w->metaObject()->className();
      const int n = seen[name]++;
      Walk(w, key + "/" + name + (n ? "#" + std::to_string(n) : ""));
    }
  }
  static std::string ModelText(QAbstractItemView* view) {
    QAbstractItemModel* model = view->model();
    if (model == nullptr) return "no model";
    const int rows = model->rowCount(), columns = model->columnCount();
    size_t hash = 0;
    for (int r = 0; r < std::min(rows, 400); ++r)
      for (int c = 0; c < std::min(columns, 40); ++c)
        hash = hash * 31 + qHash(model->data(model->index(r, c)).toString());
    const QModelIndex current = view->currentIndex();
    std::string widths;
    if (auto* table = qobject_cast<QTableView*>(view))
      for (int c = 0; c < std::min(columns, 60); ++c) widths += std::to_string(table->columnWidth(c)) + ",";
    return "widths=" + widths + " rows=" + std::to_string(rows) + "x" + std::to_string(columns) +
           " cells=" + std::to_string(hash) +
           " current=" + std::to_string(current.row()) + "," + std::to_string(current.column());
  }

  std::map<std::string, std::string> values_;
};

// A picture value without its colours.
inline std::string WithoutStyle(const std::string& value) {
  const size_t style = value.find(" style=");
  if (style == std::string::npos) return value;
  size_t next = std::string::npos;
  for (const char* mark : {" text=", " message=", " page=", " value=", " widths=", " no model"})
    next = std::min(next, value.find(mark, style));
  return value.substr(0, style) + (next == std::string::npos ? "" : value.substr(next));
}

// The check state of every checkable action under the root, by object name or caption.
inline std::map<std::string, bool> ActionChecks(QObject* root) {
  std::map<std::string, bool> checks;
  for (QAction* a : root->findChildren<QAction*>())
    if (a->isCheckable())
      checks[(a->objectName().isEmpty() ? Caption(a->text()) : S(a->objectName())) + "@" +
             std::to_string(reinterpret_cast<uintptr_t>(a))] = a->isChecked();
  return checks;
}

// ---- the files of the installation

// A file as the census compares it: a small file of the installation by its content (a file written
// again with the same bytes shows nothing new), any other by its size and time.
struct TFileStamp {
  uintmax_t Size = 0;
  int64_t Modified = 0;
  size_t Content = 0;
  bool Hashed = false;
  bool operator==(const TFileStamp& other) const {
    if (Hashed && other.Hashed) return Size == other.Size && Content == other.Content;
    return Size == other.Size && Modified == other.Modified;
  }
};

inline std::map<std::string, TFileStamp> FileStamps(const std::string& home) {
  constexpr uintmax_t kHashedUpTo = 512 * 1024;
  // Content hashes by path, kept while the file's size and time stay.
  static std::map<std::string, TFileStamp> known;
  std::map<std::string, TFileStamp> stamps;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(home, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file(ec)) continue;
    struct stat st {};
    if (stat(it->path().c_str(), &st) != 0) continue;
    TFileStamp stamp{static_cast<uintmax_t>(st.st_size), st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    if (!it->is_symlink(ec) && stamp.Size <= kHashedUpTo) {
      TFileStamp& cached = known[it->path().string()];
      if (cached.Hashed && cached.Size == stamp.Size && cached.Modified == stamp.Modified) {
        stamp = cached;
      } else {
        QFile file(QString::fromStdString(it->path().string()));
        if (file.open(QIODevice::ReadOnly)) {
          stamp.Content = qHash(file.readAll());
          stamp.Hashed = true;
          cached = stamp;
        }
      }
    }
    // The path below the home, taken from the walk's own path: resolving it (std::filesystem::relative)
    // cost more system calls than the stamp itself and turned a linked module into a path outside.
    std::string key = it->path().string().substr(home.size());
    if (!key.empty() && key[0] == '/') key.erase(0, 1);
    stamps[key] = stamp;
  }
  return stamps;
}

inline std::vector<std::string> ChangedFiles(const std::map<std::string, TFileStamp>& before,
                                             const std::map<std::string, TFileStamp>& after,
                                             const std::set<std::string>& noisy) {
  std::vector<std::string> changed;
  for (const auto& [path, stamp] : after) {
    if (noisy.count(path)) continue;
    auto it = before.find(path);
    if (it == before.end()) changed.push_back("file written " + path);
    else if (!(it->second == stamp)) changed.push_back("file changed " + path);
  }
  for (const auto& [path, stamp] : before)
    if (!noisy.count(path) && !after.count(path)) changed.push_back("file removed " + path);
  return changed;
}

// ---- where the dialogs open

// Each modal form the walk opens is checked as the operator's screen shows it: the whole frame within
// the screen's available area and every shown button whole inside the form, not cut by the panels
// around it (a button scrolled out of a list's view is the list's business). A picture of each form,
// once per class and caption, goes to the folder given.
class TPlacementCheck {
 public:
  explicit TPlacementCheck(std::string pictures) : pictures_(std::move(pictures)) {
    std::filesystem::create_directories(pictures_);
  }
  void Check(TForm* form) {
    const std::string name = std::string(form->metaObject()->className()) + " \"" + S(form->windowTitle()) + "\"";
    if (!seen_.insert(name).second) return;
    ++checked_;
    const QScreen* screen = form->screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = form->frameGeometry();
    if (!area.contains(frame))
      faults_.push_back(name + " lies at " + Rect(frame) + ", past the screen " + Rect(area));
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
      if (!button->isVisible() || InScrolledView(button, form)) continue;
      QRect shown(button->mapTo(form, QPoint(0, 0)), button->size());
      const QRect whole = shown;
      for (QWidget* up = button->parentWidget(); up != nullptr && up != form; up = up->parentWidget())
        shown &= QRect(up->mapTo(form, QPoint(0, 0)), up->size());
      shown &= form->rect();
      const QRect global(form->mapToGlobal(whole.topLeft()), whole.size());
      if (shown != whole || !area.contains(global))
        faults_.push_back(name + ": button \"" + Caption(button->text()) + "\" is not whole on the screen (" +
                          Rect(global) + ")");
    }
    std::string file;
    for (char c : std::string(form->metaObject()->className()) + "_" + S(form->windowTitle()))
      file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    form->grab().save(QString::fromStdString(pictures_ + "/" + file.substr(0, 80) + ".png"));
  }
  const std::vector<std::string>& Faults() const { return faults_; }
  int Checked() const { return checked_; }

 private:
  static bool InScrolledView(QWidget* widget, QWidget* form) {
    for (QWidget* up = widget->parentWidget(); up != nullptr && up != form; up = up->parentWidget())
      if (qobject_cast<QAbstractScrollArea*>(up) != nullptr) return true;
    return false;
  }
  static std::string Rect(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
  }
  std::string pictures_;
  std::set<std::string> seen_;
  std::vector<std::string> faults_;
  int checked_ = 0;
};

// ---- the watcher

// While it lives: every modal form is recorded and cancelled (or answered by its script), every file dialog gets a path in the
// scratch folder, the shell, program starts and the clock are recorded instead of used, and any other
// dialog or menu that opens its own loop is recorded and closed at once. Take() hands over what it saw.
class TDialogWatcher : public QObject {
 public:
  explicit TDialogWatcher(std::string scratch) : scratch_(std::move(scratch)) {
    std::filesystem::create_directories(scratch_);
    SetShowModalHookForTests([this](TForm* form) {
      Note("dialog " + std::string(form->metaObject()->className()) + " \"" + S(form->windowTitle()) + "\"");
      handled_.insert(form);
      if (placement_ != nullptr) placement_->Check(form);
      const auto answer = answers_.find(S(form->objectName()));
      return answer == answers_.end() ? static_cast<int>(mrCancel) : answer->second(form);
    });
    SetFileDialogHookForTests([this](const TFileDialogRequest& request, std::string& chosen) {
      Note("file dialog \"" + request.Title + "\"");
      chosen = scratch_ + "/chosen" + std::to_string(++files_) + ".txt";
      return true;
    });
    SetFontDialogHookForTests([this](QFont&) {
      Note("font dialog");
      return false;
    });
    SetShellOpenHookForTests([this](const std::string& target) {
      Note("shell open " + target);
      return true;
    });
    SetStartProcessHookForTests([this](const std::string& path, const std::vector<std::string>&) {
      Note("program started " + path);
      return true;
    });
    SetSystemClockHookForTests([this](TDateTime) {
      Note("clock set");
      return false;
    });
    qApp->installEventFilter(this);
  }
  ~TDialogWatcher() override {
    qApp->removeEventFilter(this);
    SetShowModalHookForTests({});
    SetFileDialogHookForTests({});
    SetFontDialogHookForTests({});
    SetShellOpenHookForTests({});
    SetStartProcessHookForTests({});
    SetSystemClockHookForTests({});
  }
  std::vector<std::string> Take() { return std::exchange(seen_, {}); }
  // The modal form of this object name is answered by `script` instead of being cancelled.
  void Answer(const std::string& objectName, std::function<int(TForm*)> script) {
    answers_[objectName] = std::move(script);
  }
  void Note(const std::string& what) { seen_.push_back(what); }
  // Every modal form is also checked for where it opens (the check outlives the watcher).
  void CheckPlacement(TPlacementCheck* check) { placement_ = check; }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow() || handled_.count(widget)) return false;
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
      Note("menu popped up " + TWidgetPicture::Name(menu));
      QTimer::singleShot(0, menu, [m = QPointer<QMenu>(menu)] {
        if (m) m->close();
      });
      return false;
    }
    // A dialog of its own loop (not a form under the hook): recorded and closed as Escape would.
    auto* dialog = qobject_cast<QDialog*>(widget);
    if (dialog != nullptr && qobject_cast<TForm*>(dialog) == nullptr) {
      Note("dialog " + std::string(dialog->metaObject()->className()) + " \"" + S(dialog->windowTitle()) + "\"");
      QTimer::singleShot(0, dialog, [d = QPointer<QDialog>(dialog)] {
        if (d) d->reject();
      });
    }
    return false;
  }

 private:
  std::string scratch_;
  int files_ = 0;
  std::vector<std::string> seen_;
  std::set<QWidget*> handled_;
  std::map<std::string, std::function<int(TForm*)>> answers_;
  TPlacementCheck* placement_ = nullptr;
};

// The team server (teamserver/) on a free loopback port; its event lines
// ("RECV 1 ;LOG_QSO:...") are what the client sent it.
class TServerProcess {
 public:
  ~TServerProcess() {
    if (process_.state() != QProcess::NotRunning) {
      process_.write("QUIT\n");
      // A server that does not end on QUIT is broken: it is killed at the hang bound.
      if (!process_.waitForFinished(kHangBoundMs)) process_.kill();
      process_.waitForFinished(kHangBoundMs);
    }
    if (!teamLog_.isEmpty()) QFile::remove(teamLog_);
  }
  bool Start(const std::string& program, const QStringList& args) {
    process_.setProgram(QString::fromStdString(program));
    // The team log goes into a file of this run only.
    teamLog_ = QString::fromStdString(std::filesystem::temp_directory_path().string()) +
               QString("/tovra-census-teamlog-%1.log").arg(QCoreApplication::applicationPid());
    QFile::remove(teamLog_);
    process_.setArguments(QStringList{"--port", "0", "--team-log", teamLog_} + args);
    process_.start();
    if (!process_.waitForStarted(kHangBoundMs)) return false;
    QElapsedTimer clock;
    clock.start();
    while (port_ == 0 && clock.elapsed() < kHangBoundMs) {
      process_.waitForReadyRead(100);
      Pump();
    }
    return port_ > 0;
  }
  int Port() const { return port_; }
  size_t EventCount() {
    Pump();
    return events_.size();
  }
  std::string Event(size_t i) const { return i < events_.size() ? events_[i] : ""; }
  // Serves the loop until an event line holds the text (or the time is up).
  bool WaitFor(const std::string& text, int timeoutMs = kHangBoundMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      Pump();
      for (size_t i = seen_; i < events_.size(); ++i)
        if (events_[i].find(text) != std::string::npos) {
          seen_ = i + 1;
          return true;
        }
      if (clock.elapsed() > timeoutMs) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 5);
      process_.waitForReadyRead(5);
    }
  }

 private:
  void Pump() {
    if (process_.state() == QProcess::NotRunning) return;
    buffer_ += process_.readAllStandardOutput().toStdString();
    for (size_t end = buffer_.find('\n'); end != std::string::npos; end = buffer_.find('\n')) {
      const std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      if (line.rfind("PORT ", 0) == 0) port_ = std::stoi(line.substr(5));
      else events_.push_back(line);
    }
  }
  QString teamLog_;
  QProcess process_;
  std::string buffer_;
  std::vector<std::string> events_;
  size_t seen_ = 0;
  int port_ = 0;
};

// The top-level windows shown now (menus and tool tips left out).
inline std::set<QWidget*> ShownWindows() {
  std::set<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !qobject_cast<QMenu*>(w) && !(w->windowFlags() & Qt::ToolTip)) shown.insert(w);
  return shown;
}

// ---- the work the program has in hand

// The single-shot timers running in the main thread: those the windows and forms own and those started
// with QTimer::singleShot, whose timer objects have no parent and are seen as they are made. Each is
// work the program has yet to do; its repeating timers are its clocks, whose ticks are counted.
class TProgramTimers : public QObject {
 public:
  TProgramTimers() {
    self_ = this;
    mainThread_ = QThread::currentThread();
    // The timers that stand already; those made later are seen as they are made.
    for (QWidget* top : QApplication::topLevelWidgets())
      for (QObject* t : top->findChildren<QTimer*>()) timers_.insert(t);
    for (QObject* t : qApp->findChildren<QTimer*>()) timers_.insert(t);
    previousAdd_ = qtHookData[kAddObject];
    previousRemove_ = qtHookData[kRemoveObject];
    qtHookData[kAddObject] = reinterpret_cast<quintptr>(&Made);
    qtHookData[kRemoveObject] = reinterpret_cast<quintptr>(&Gone);
    qApp->installEventFilter(this);
  }
  ~TProgramTimers() override {
    qApp->removeEventFilter(this);
    qtHookData[kAddObject] = previousAdd_;
    qtHookData[kRemoveObject] = previousRemove_;
    std::lock_guard<std::mutex> guard(lock_);
    self_ = nullptr;
  }
  TProgramTimers(const TProgramTimers&) = delete;
  TProgramTimers& operator=(const TProgramTimers&) = delete;

  // The single-shot timers running now.
  std::set<QObject*> Pending() const {
    std::set<QObject*> pending;
    for (QTimer* t : Owned())
      if (t->isActive() && t->isSingleShot()) pending.insert(t);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(mainThread_);
    std::lock_guard<std::mutex> guard(lock_);
    Sort();
    for (QObject* o : singleShots_)
      if (o->thread() == mainThread_ && dispatcher != nullptr && !dispatcher->registeredTimers(o).isEmpty())
        pending.insert(o);
    return pending;
  }
  // The clocks: the repeating timers of the windows and forms that tick at least every `withinMs`.
  std::vector<QTimer*> Clocks(int withinMs) const {
    std::vector<QTimer*> clocks;
    for (QTimer* t : Owned())
      if (t->isActive() && !t->isSingleShot() && t->interval() <= withinMs) clocks.push_back(t);
    return clocks;
  }
  // How often a timer has ticked since this watch began.
  int Ticks(QObject* timer) const {
    const auto it = ticks_.find(timer);
    return it == ticks_.end() ? 0 : it->second;
  }
  // The names the threads of the running QThreads made on the main thread go by: Qt names the thread
  // it starts for one after the object's name, else its class (the kernel keeps 15 bytes of it).
  std::set<std::string> QtThreadNames() const {
    std::set<std::string> names;
    std::lock_guard<std::mutex> guard(lock_);
    Sort();
    for (QObject* o : threads_)
      if (auto* thread = static_cast<QThread*>(o); thread->isRunning())
        names.insert((thread->objectName().isEmpty() ? QByteArray(thread->metaObject()->className())
                                                     : thread->objectName().toLocal8Bit())
                         .left(15)
                         .toStdString());
    return names;
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Timer) ++ticks_[object];
    return false;
  }

 private:
  static constexpr int kAddObject = 3, kRemoveObject = 4;  // Qt's indices of the two hooks
  // The timers a window or form (a top-level widget, at any depth) or the application owns, each once.
  std::vector<QTimer*> Owned() const {
    std::vector<QTimer*> timers;
    std::lock_guard<std::mutex> guard(lock_);
    Sort();
    for (QObject* o : timers_) {
      auto* t = static_cast<QTimer*>(o);
      for (QObject* up = t->parent(); up != nullptr; up = up->parent()) {
        const QWidget* widget = up->isWidgetType() ? static_cast<QWidget*>(up) : nullptr;
        if (up == qApp || (widget != nullptr && widget->isWindow() && widget->windowType() != Qt::Desktop)) {
          timers.push_back(t);
          break;
        }
      }
    }
    return timers;
  }
  // Sorts the objects made since the last look by what they are, once: the hook sees an object while
  // its constructor runs, and here, on the main thread between events, each is whole. Only timers and
  // threads are kept. Called with lock_ held.
  void Sort() const {
    for (QObject* o : made_) {
      if (std::strcmp(o->metaObject()->className(), "QSingleShotTimer") == 0) singleShots_.insert(o);
      else if (qobject_cast<QThread*>(o) != nullptr) threads_.insert(o);
      else if (qobject_cast<QTimer*>(o) != nullptr) timers_.insert(o);
    }
    made_.clear();
  }
  static void Made(QObject* object) {
    std::lock_guard<std::mutex> guard(lock_);
    if (self_ != nullptr && QThread::currentThread() == self_->mainThread_) self_->made_.insert(object);
    if (self_ != nullptr && self_->previousAdd_) reinterpret_cast<void (*)(QObject*)>(self_->previousAdd_)(object);
  }
  static void Gone(QObject* object) {
    std::lock_guard<std::mutex> guard(lock_);
    if (self_ != nullptr) {
      self_->made_.erase(object);
      self_->singleShots_.erase(object);
      self_->threads_.erase(object);
      self_->timers_.erase(object);
    }
    if (self_ != nullptr && self_->previousRemove_)
      reinterpret_cast<void (*)(QObject*)>(self_->previousRemove_)(object);
  }

  static inline std::mutex lock_;
  static inline TProgramTimers* self_ = nullptr;
  QThread* mainThread_ = nullptr;
  quintptr previousAdd_ = 0, previousRemove_ = 0;
  // made_: not sorted yet; the others hold the QSingleShotTimers, QThreads and QTimers among them.
  mutable std::set<QObject*> made_, singleShots_, threads_, timers_;
  std::map<QObject*, int> ticks_;
};

// ---- the threads an item sets going

// The threads of the process now, by kernel thread id, and the name the kernel knows one by.
inline std::set<int> ProcessThreads() {
  std::set<int> tids;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    tids.insert(std::atoi(it->path().filename().c_str()));
  return tids;
}
inline std::string ThreadName(int tid) {
  std::ifstream comm("/proc/self/task/" + std::to_string(tid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// What is still under way on other threads after a step, and the thread it is (0: no thread).
struct TUnderWay {
  int Tid = 0;
  std::string What;
};

// What a step set going on other threads, judged by their states. Taken before the step, it then
// names what is still under way: a thread that appeared meanwhile and has not ended (one of the
// program's long-lived workers may come to rest instead; the thread Qt runs for a QThread of its
// own, its pool's say, is Qt's service and left alone), a worker that rested before the step and
// has not come to rest again (the step woke it), or a hand-over to the main thread not served yet.
class TItemThreads {
 public:
  explicit TItemThreads(const TProgramTimers& timers) : timers_(&timers) {
    before_ = ProcessThreads();
    for (const TWorkerState& worker : WorkerThreads())
      if (worker.AtRest) resting_.insert(worker.Tid);
  }
  // Nothing under way (What empty), or the first thing found; the threads given up on are passed over.
  TUnderWay UnderWay(const std::set<int>& givenUp = {}) const {
    std::map<int, TWorkerState> workers;
    for (const TWorkerState& worker : WorkerThreads()) workers[worker.Tid] = worker;
    std::optional<std::set<std::string>> qtThreads;
    for (int tid : ProcessThreads()) {
      if (givenUp.count(tid)) continue;
      const auto worker = workers.find(tid);
      if (!before_.count(tid)) {
        if (worker != workers.end()) {
          if (!worker->second.AtRest) return {tid, "the thread " + worker->second.Name + " it started"};
          continue;
        }
        const std::string name = ThreadName(tid);
        if (!qtThreads) qtThreads = timers_->QtThreadNames();
        if (!qtThreads->count(name)) return {tid, "the thread \"" + name + "\" (" + std::to_string(tid) + ") it started"};
      } else if (resting_.count(tid) && worker != workers.end() && !worker->second.AtRest) {
        return {tid, "the thread " + worker->second.Name + " it woke"};
      }
    }
    if (HandoversPending()) return {0, "a hand-over to the main thread"};
    return {};
  }

 private:
  const TProgramTimers* timers_;
  std::set<int> before_, resting_;
};

// Serves the loop until nothing is left to do now (the zero timers and posted events of a step).
inline void Settle() {
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace census
