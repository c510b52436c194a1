// OutsideBench: times a logging program from outside, the way its operator meets it. It types into
// whatever window has the keyboard focus on $DISPLAY through the XTest extension (real key events
// through the X server) and watches a named file with inotify.
//
// Enter rounds: each round types the pattern (a different call each round), presses the keys, and
// times from the flush of the last key's press to the moment the file holds the round's new complete
// line (the file grew, ends in a newline, and the new text holds the round's first typed word).
//
// Resume round: clicks a point or presses a key (the wizard's "Next"), waits until the keyboard focus
// leaves the window that had it, types the pattern and presses the keys at once, and times from the
// flush of the click to the file's new line, or to a top-level window of a given title mapping.
//
// Summary: prints the median, p90, p99 and mean of a samples file, the 1-minute load, and the median's
// ratio to a reference.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct TOptions {
  std::string File;
  std::string Pattern;
  std::vector<std::string> Keys;  // keysym names pressed after the typed text; the last is timed
  int Rounds = 100;
  int Warmup = 0;
  int First = 0;              // the counter's first value
  int PauseMs = 150;          // between the typed text, each earlier key and the timed key
  int SettleMs = 200;         // the file unchanged this long ends a round
  int TimeoutMs = 10000;      // no line this long fails the round
  double ReferenceMs = 0;
  std::string Samples;        // a file that receives every sample (appended), in milliseconds
  std::string Label;
  bool Resume = false;
  std::optional<std::pair<int, int>> StartClick;
  std::string StartKey;
  std::string UntilWindow;
  std::string Summarize;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "OutsideBench: %s\n", what.c_str());
  std::exit(1);
}

void Usage() {
  std::fprintf(stderr,
               "usage:\n"
               "  OutsideBench --file PATH --type PATTERN [--enter N | --keys \"Return Return\"]\n"
               "               [--rounds N] [--warmup N] [--first N] [--pause-ms MS] [--settle-ms MS]\n"
               "               [--timeout-ms MS] [--reference-ms MS] [--samples FILE] [--label TEXT]\n"
               "  OutsideBench --resume (--start-click X,Y | --start-key NAME) --type PATTERN --enter N\n"
               "               (--file PATH | --until-window TITLE) [--samples FILE] [--first N]\n"
               "  OutsideBench --summarize FILE [--reference-ms MS] [--label TEXT]\n"
               "PATTERN: {n} the round's counter, {a} the counter in three letters (AAA, AAB, ...),\n"
               "{KEN|NCC|SUS} one of the words in turn by the counter.\n");
  std::exit(2);
}

TOptions Parse(int argc, char** argv) {
  TOptions o;
  auto value = [&](int& i) -> std::string {
    if (i + 1 >= argc) Usage();
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--file") o.File = value(i);
    else if (a == "--type") o.Pattern = value(i);
    else if (a == "--enter") o.Keys.assign(std::atoi(value(i).c_str()), "Return");
    else if (a == "--keys") {
      std::istringstream names(value(i));
      o.Keys.clear();
      for (std::string name; names >> name;) o.Keys.push_back(name);
    } else if (a == "--rounds") o.Rounds = std::atoi(value(i).c_str());
    else if (a == "--warmup") o.Warmup = std::atoi(value(i).c_str());
    else if (a == "--first") o.First = std::atoi(value(i).c_str());
    else if (a == "--pause-ms") o.PauseMs = std::atoi(value(i).c_str());
    else if (a == "--settle-ms") o.SettleMs = std::atoi(value(i).c_str());
    else if (a == "--timeout-ms") o.TimeoutMs = std::atoi(value(i).c_str());
    else if (a == "--reference-ms") o.ReferenceMs = std::atof(value(i).c_str());
    else if (a == "--samples") o.Samples = value(i);
    else if (a == "--label") o.Label = value(i);
    else if (a == "--resume") o.Resume = true;
    else if (a == "--start-click") {
      int x = 0, y = 0;
      if (std::sscanf(value(i).c_str(), "%d,%d", &x, &y) != 2) Usage();
      o.StartClick = std::make_pair(x, y);
    } else if (a == "--start-key") o.StartKey = value(i);
    else if (a == "--until-window") o.UntilWindow = value(i);
    else if (a == "--summarize") o.Summarize = value(i);
    else Usage();
  }
  return o;
}

// The pattern with the round's counter put in.
std::string Expand(const std::string& pattern, int counter) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
    if (close == std::string::npos) {
      out += pattern[i];
      continue;
    }
    const std::string inside = pattern.substr(i + 1, close - i - 1);
    if (inside == "n") {
      out += std::to_string(counter);
    } else if (inside == "a") {
      const int v = counter % (26 * 26 * 26);
      out += static_cast<char>('A' + v / 676);
      out += static_cast<char>('A' + v / 26 % 26);
      out += static_cast<char>('A' + v % 26);
    } else {
      std::vector<std::string> words;
      std::istringstream in(inside);
      for (std::string w; std::getline(in, w, '|');) words.push_back(w);
      if (!words.empty()) out += words[counter % words.size()];
    }
    i = close;
  }
  return out;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

double Load1() {
  std::ifstream in("/proc/loadavg");
  double load = 0;
  in >> load;
  return load;
}

void Report(const TOptions& o, const std::vector<double>& ms, double loadBefore) {
  double sum = 0;
  for (double v : ms) sum += v;
  const double median = Percentile(ms, 0.5);
  std::printf("%s%ssamples=%zu median_ms=%.3f p90_ms=%.3f p99_ms=%.3f mean_ms=%.3f min_ms=%.3f max_ms=%.3f "
              "load1=%.2f",
              o.Label.c_str(), o.Label.empty() ? "" : " ", ms.size(), median, Percentile(ms, 0.9),
              Percentile(ms, 0.99), ms.empty() ? 0 : sum / static_cast<double>(ms.size()),
              ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()),
              ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()), Load1());
  if (loadBefore >= 0) std::printf(" load1_before=%.2f", loadBefore);
  if (o.ReferenceMs > 0) std::printf(" reference_ms=%.3f ratio=%.3f", o.ReferenceMs, median / o.ReferenceMs);
  std::printf("\n");
  std::fflush(stdout);
}

// ---- the file

struct TFileWatch {
  explicit TFileWatch(const std::string& path) : Path(path) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    Name = slash == std::string::npos ? path : path.substr(slash + 1);
    Fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (Fd < 0) Fail("inotify: " + std::string(std::strerror(errno)));
    // The folder is watched, so that a file written anew under the name is seen too.
    if (inotify_add_watch(Fd, dir.c_str(), IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE) < 0)
      Fail("inotify on " + dir + ": " + std::strerror(errno));
  }

  off_t Size() const {
    struct stat st {};
    return ::stat(Path.c_str(), &st) == 0 ? st.st_size : 0;
  }

  // The text after the offset, when the file grew past it and ends in a newline.
  std::optional<std::string> NewLines(off_t after) const {
    const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> text;
    if (::fstat(fd, &st) == 0 && st.st_size > after) {
      std::string bytes(static_cast<size_t>(st.st_size - after), '\0');
      const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), after);
      if (got == static_cast<ssize_t>(bytes.size()) && bytes.back() == '\n') text = bytes;
    }
    ::close(fd);
    return text;
  }

  // Reads the pending events; true when one names the file.
  bool Drain() {
    alignas(inotify_event) char buffer[8192];
    bool ours = false;
    for (;;) {
      const ssize_t n = ::read(Fd, buffer, sizeof buffer);
      if (n <= 0) return ours;
      for (char* p = buffer; p < buffer + n;) {
        auto* e = reinterpret_cast<inotify_event*>(p);
        if (e->len > 0 && Name == e->name) ours = true;
        p += sizeof(inotify_event) + e->len;
      }
    }
  }

  // Waits for an event on the file; false after the timeout.
  bool Wait(int timeoutMs) {
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      if (Drain()) return true;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{Fd, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(left));
    }
  }

  // Waits until the file has not changed for the given time.
  void Settle(int quietMs) {
    while (Wait(quietMs)) {
    }
  }

  std::string Path, Name;
  int Fd = -1;
};

// ---- the keyboard and the mouse

struct TKeyboard {
  explicit TKeyboard(Display* d) : D(d) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(D, &event, &error, &major, &minor)) Fail("the X server has no XTest extension");
    Shift = XKeysymToKeycode(D, XK_Shift_L);
  }

  // Queues the press and the release of a keysym, with Shift when the keysym sits on the second level.
  void Queue(KeySym sym, bool release = true) {
    const KeyCode code = XKeysymToKeycode(D, sym);
    if (code == 0) Fail("no key gives the keysym " + std::string(XKeysymToString(sym) ? XKeysymToString(sym) : "?"));
    const bool shifted = XkbKeycodeToKeysym(D, code, 0, 0) != sym && XkbKeycodeToKeysym(D, code, 0, 1) == sym;
    if (shifted) XTestFakeKeyEvent(D, Shift, True, CurrentTime);
    XTestFakeKeyEvent(D, code, True, CurrentTime);
    if (release) XTestFakeKeyEvent(D, code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(D, Shift, False, CurrentTime);
  }

  void QueueText(const std::string& text) {
    for (unsigned char c : text) {
      if (c < 0x20 || c > 0x7e) Fail("only printable ASCII is typed");
      Queue(static_cast<KeySym>(c));  // the Latin-1 keysyms are the characters' codes
    }
  }

  static KeySym Named(const std::string& name) {
    const KeySym sym = XStringToKeysym(name.c_str());
    if (sym == NoSymbol) Fail("no keysym named " + name);
    return sym;
  }

  // Presses (without the release) a key and flushes it: the instant returned is that of the flush.
  Clock::time_point PressTimed(KeySym sym) {
    const KeyCode code = XKeysymToKeycode(D, sym);
    if (code == 0) Fail("no key gives the timed keysym");
    XTestFakeKeyEvent(D, code, True, CurrentTime);
    const auto start = Clock::now();
    XFlush(D);
    XTestFakeKeyEvent(D, code, False, CurrentTime);
    XFlush(D);
    return start;
  }

  Clock::time_point ClickTimed(int x, int y) {
    XTestFakeMotionEvent(D, -1, x, y, CurrentTime);
    XSync(D, False);
    XTestFakeButtonEvent(D, 1, True, CurrentTime);
    XTestFakeButtonEvent(D, 1, False, CurrentTime);
    const auto start = Clock::now();
    XFlush(D);
    return start;
  }

  Display* D;
  KeyCode Shift = 0;
};

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The first word of the typed text, as the line on the disk holds it (upper case).
std::string FirstWord(const std::string& typed) {
  std::string word = typed.substr(0, typed.find(' '));
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

bool Holds(std::string text, const std::string& word) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text.find(word) != std::string::npos;
}

// Waits for the round's complete line after the offset; the instant it was seen, or none.
std::optional<Clock::time_point> WaitForLine(TFileWatch& watch, off_t before, const std::string& word,
                                             int timeoutMs, std::string& seen) {
  const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (const auto text = watch.NewLines(before)) {
      const auto now = Clock::now();
      seen = *text;
      if (Holds(*text, word)) return now;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0 || !watch.Wait(static_cast<int>(left))) return std::nullopt;
  }
}

void AppendSamples(const std::string& file, const std::vector<double>& ms) {
  if (file.empty()) return;
  std::ofstream out(file, std::ios::app);
  for (double v : ms) out << v << "\n";
}

int RunEnterRounds(const TOptions& o, Display* d) {
  if (o.File.empty() || o.Pattern.empty() || o.Keys.empty()) Usage();
  TKeyboard keys(d);
  TFileWatch watch(o.File);
  std::vector<KeySym> presses;
  for (const std::string& name : o.Keys) presses.push_back(TKeyboard::Named(name));
  const double loadBefore = Load1();
  std::vector<double> ms;
  for (int round = 0; round < o.Warmup + o.Rounds; ++round) {
    const std::string typed = Expand(o.Pattern, o.First + round);
    watch.Settle(o.SettleMs);
    keys.QueueText(typed);
    XSync(d, False);
    for (size_t k = 0; k + 1 < presses.size(); ++k) {
      Pause(o.PauseMs);
      keys.Queue(presses[k]);
      XSync(d, False);
    }
    Pause(o.PauseMs);
    watch.Drain();
    const off_t before = watch.Size();
    const auto start = keys.PressTimed(presses.back());
    std::string seen;
    const auto end = WaitForLine(watch, before, FirstWord(typed), o.TimeoutMs, seen);
    if (!end) {
      Fail("round " + std::to_string(round) + " (" + typed + "): no line holding " + FirstWord(typed) +
           " reached " + o.File + (seen.empty() ? "" : "; it got: " + seen));
    }
    if (round >= o.Warmup) ms.push_back(std::chrono::duration<double, std::milli>(*end - start).count());
  }
  AppendSamples(o.Samples, ms);
  Report(o, ms, loadBefore);
  return 0;
}

// ---- the resume

std::string WindowTitle(Display* d, Window w) {
  static const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  static const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && count > 0)
    title.assign(reinterpret_cast<char*>(data), count);
  if (data != nullptr) XFree(data);
  if (title.empty()) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name != nullptr) title = name;
    if (name != nullptr) XFree(name);
  }
  return title;
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

int RunResume(const TOptions& o, Display* d) {
  if (o.Pattern.empty() || o.Keys.empty() || (o.File.empty() && o.UntilWindow.empty())) Usage();
  if (!o.StartClick && o.StartKey.empty()) Usage();
  XSetErrorHandler(IgnoreXErrors);  // a window watched may go before its events are read
  TKeyboard keys(d);
  std::optional<TFileWatch> watch;
  if (!o.File.empty()) watch.emplace(o.File);
  const Window root = DefaultRootWindow(d);
  // Every top-level window, and each made from now on, reports its mapping.
  XSelectInput(d, root, SubstructureNotifyMask);
  {
    Window r = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d, root, &r, &parent, &children, &n)) {
      for (unsigned int i = 0; i < n; ++i) XSelectInput(d, children[i], StructureNotifyMask | SubstructureNotifyMask);
      if (children != nullptr) XFree(children);
    }
  }
  XSync(d, False);
  Window focusBefore = None;
  int revert = 0;
  XGetInputFocus(d, &focusBefore, &revert);
  const std::string typed = Expand(o.Pattern, o.First);
  const double loadBefore = Load1();
  const off_t before = watch ? watch->Size() : 0;
  if (watch) watch->Drain();

  const auto start = o.StartClick ? keys.ClickTimed(o.StartClick->first, o.StartClick->second)
                                  : keys.PressTimed(TKeyboard::Named(o.StartKey));
  const auto deadline = start + std::chrono::milliseconds(o.TimeoutMs);
  // The keys go where the X server's focus is when it takes them: typed once the focus has left the
  // window that held it (the wizard's), they reach the main window, whose queue holds them until the
  // program reads them.
  for (;;) {
    Window focus = None;
    XGetInputFocus(d, &focus, &revert);
    if (focus != focusBefore && focus != None && focus != PointerRoot) break;
    if (Clock::now() > deadline) Fail("the keyboard focus never left the window that held it");
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  const auto focused = Clock::now();
  keys.QueueText(typed);
  for (const std::string& name : o.Keys) keys.Queue(TKeyboard::Named(name));
  XFlush(d);

  std::optional<Clock::time_point> end;
  std::string seen;
  if (watch) {
    end = WaitForLine(*watch, before, FirstWord(typed), o.TimeoutMs, seen);
  } else {
    std::set<Window> checked;
    while (!end && Clock::now() < deadline) {
      while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        Window w = None;
        if (e.type == CreateNotify) {
          XSelectInput(d, e.xcreatewindow.window, StructureNotifyMask | SubstructureNotifyMask);
        } else if (e.type == MapNotify) {
          w = e.xmap.window;
        } else if (e.type == ReparentNotify) {
          w = e.xreparent.window;
          XSelectInput(d, w, StructureNotifyMask | SubstructureNotifyMask);
        }
        if (w != None && WindowTitle(d, w) == o.UntilWindow) {
          end = Clock::now();
          break;
        }
      }
      if (end) break;
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      ::poll(&p, 1, 5);
    }
  }
  if (!end) Fail("no " + (watch ? "line holding " + FirstWord(typed) + " reached " + o.File : "window \"" + o.UntilWindow + "\" appeared") +
                 (seen.empty() ? "" : "; the file got: " + seen));
  const double total = std::chrono::duration<double, std::milli>(*end - start).count();
  const double toFocus = std::chrono::duration<double, std::milli>(focused - start).count();
  AppendSamples(o.Samples, {total});
  // The click and the end on the monotonic clock too, in seconds, to line the round up with a profile
  // of the program recorded on the same clock (perf record -k CLOCK_MONOTONIC).
  const auto seconds = [](Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); };
  std::printf("%s%sresume_ms=%.1f focus_ms=%.1f load1=%.2f load1_before=%.2f click_s=%.6f end_s=%.6f\n",
              o.Label.c_str(), o.Label.empty() ? "" : " ", total, toFocus, Load1(), loadBefore, seconds(start),
              seconds(*end));
  return 0;
}

int Summarize(const TOptions& o) {
  std::ifstream in(o.Summarize);
  if (!in) Fail("cannot read " + o.Summarize);
  std::vector<double> ms;
  for (double v; in >> v;) ms.push_back(v);
  Report(o, ms, -1);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) Usage();
  const TOptions o = Parse(argc, argv);
  if (!o.Summarize.empty()) return Summarize(o);
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) Fail("cannot open the display (DISPLAY)");
  const int status = o.Resume ? RunResume(o, d) : RunEnterRounds(o, d);
  XCloseDisplay(d);
  return status;
}
