// What the operator sees while a test drives the program: every message box and every modal form passes
// this watcher. The test names what it expects (a message by its text, a form by its object name, each
// with its answer); anything else is a box the operator did not cause: it fails the test with its title
// and text (answered with its default, so the run goes on to show what follows). Nothing shown is cleared
// unseen: `Seen()` keeps every box and form in order.
//
// A fixture whose tests look at the boxes after the step that showed them builds its watcher with
// `TBoxWatcher::kReadAfterwards`: a box nobody expected then fails the test only when the test never
// read it, at the latest when the watcher goes or forgets it. A test reads the boxes it names: the whole
// list compared or gone through (`EXPECT_EQ(watcher.Texts(), TStrings{...})`, a matcher of every
// element) reads every box; one text by its place (`Texts()[0]`, `.back()`, `LastText()`, `Box(i)`)
// reads that box alone; asking whether any showed, or how many, reads none. So an extra box beside the
// one a test looked at fails it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Messages.h"
// A test program without the widgets library has no forms: its watcher watches the boxes alone.
#if __has_include(<QDialog>)
#include "platform/ui/Form.h"
#define TOVRA_BOX_WATCHER_FORMS 1
#else
class TForm;
#endif

#ifdef TOVRA_BOX_WATCHER_FORMS
// What a step's own form hook answers for a form other than the ones it drives: the form fails the test
// with its name and title, and is cancelled so the run goes on.
inline int UnexpectedForm(TForm* form) {
  ADD_FAILURE() << "a form the test did not expect: form " << form->objectName().toStdString() << " "
                << form->windowTitle().toStdString();
  return mrCancel;
}
#endif

class TBoxWatcher;

// The texts (or captions) of the boxes shown so far, in order. Taking the whole list (comparing it with
// a list the test names, going through it, keeping it as a vector) reads every box; `[i]`, `at`, `front`
// and `back` read the one box; `empty` and `size` read none.
class TShownTexts {
 public:
  using value_type = std::string;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using const_reference = const std::string&;
  using reference = const std::string&;
  using const_iterator = std::vector<std::string>::const_iterator;
  using iterator = const_iterator;

  TShownTexts(std::vector<std::string> texts, const TBoxWatcher* watcher)
      : texts_(std::move(texts)), watcher_(watcher) {}
  size_t size() const { return texts_.size(); }
  bool empty() const { return texts_.empty(); }
  const std::string& operator[](size_t i) const { return Read(i); }
  const std::string& at(size_t i) const { return Read(i); }
  const std::string& front() const { return Read(0); }
  const std::string& back() const { return Read(texts_.size() - 1); }
  const_iterator begin() const {
    ReadAll();
    return texts_.begin();
  }
  const_iterator end() const { return texts_.end(); }
  operator std::vector<std::string>() const {
    ReadAll();
    return texts_;
  }
  friend bool operator==(const TShownTexts& shown, const std::vector<std::string>& named) {
    shown.ReadAll();
    return shown.texts_ == named;
  }
  friend bool operator==(const TShownTexts& shown, const TShownTexts& other) {
    shown.ReadAll();
    other.ReadAll();
    return shown.texts_ == other.texts_;
  }

 private:
  const std::string& Read(size_t i) const;
  void ReadAll() const;
  std::vector<std::string> texts_;
  const TBoxWatcher* watcher_;
};

class TBoxWatcher : public IMessageSink {
 public:
  using TFormScript = std::function<int(TForm*)>;

  enum TRule { kFailAtOnce, kReadAfterwards };
  explicit TBoxWatcher(TRule rule = kFailAtOnce) : rule_(rule), previous_(CurrentMessageSink()) {
    SetMessageSink(this);
    WatchForms();
  }
  ~TBoxWatcher() override {
    FailUnread();
#ifdef TOVRA_BOX_WATCHER_FORMS
    SetShowModalHookForTests({});
#endif
    SetMessageSink(previous_);
  }
  TBoxWatcher(const TBoxWatcher&) = delete;
  TBoxWatcher& operator=(const TBoxWatcher&) = delete;

  // A message whose text is `text` (or begins with it when `prefix`), answered with `answer`, up to `times`
  // times (exactly that often once `VerifyExpectedShown` looks). A box expected any number of times would hide how often it shows: the count is a number.
  void ExpectMessage(const std::string& text, TMsgResult answer = mrOk, int times = 1, bool prefix = false) {
    if (times < 0) ADD_FAILURE() << "expect \"" << text << "\" a number of times, not any number";
    std::lock_guard<std::mutex> guard(lock_);
    messages_.push_back({text, answer, times, prefix});
  }
  // A modal form with this object name runs `script` each time it opens, until `ForgetForm`.
  void OnForm(const std::string& objectName, TFormScript script) {
    std::lock_guard<std::mutex> guard(lock_);
    forms_[objectName] = std::move(script);
  }
  void ForgetForm(const std::string& objectName) {
    std::lock_guard<std::mutex> guard(lock_);
    forms_.erase(objectName);
  }
  // Takes the modal-form hook back after a step of the test set its own.
  void WatchForms() {
#ifdef TOVRA_BOX_WATCHER_FORMS
    SetShowModalHookForTests([this](TForm* form) { return ShowForm(form); });
#endif
  }
  // Fails the test for each expected message that has not shown as often as it was expected.
  void VerifyExpectedShown() {
    std::lock_guard<std::mutex> guard(lock_);
    for (const TExpected& e : messages_)
      if (e.times > 0) ADD_FAILURE() << "expected message not shown: \"" << e.text << "\"";
    messages_.clear();
  }

  // Everything shown so far, in order: "box <caption> | <text>" or "form <object name> <title>".
  std::vector<std::string> Seen() const {
    std::lock_guard<std::mutex> guard(lock_);
    return seen_;
  }
  // The boxes shown so far, expected or not, in order: how many, their requests and their texts.
  size_t Count() const {
    std::lock_guard<std::mutex> guard(lock_);
    return boxes_.size();
  }
  TMessageRequest Box(size_t i) const {
    std::lock_guard<std::mutex> guard(lock_);
    unread_.erase(i);
    return i < boxes_.size() ? boxes_[i] : TMessageRequest{};
  }
  TShownTexts Texts() const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::string> texts;
    for (const TMessageRequest& box : boxes_) texts.push_back(box.Text);
    return TShownTexts(std::move(texts), this);
  }
  TShownTexts Captions() const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::string> captions;
    for (const TMessageRequest& box : boxes_) captions.push_back(box.Caption);
    return TShownTexts(std::move(captions), this);
  }
  std::string LastText() const {  // "" when no box has shown
    std::lock_guard<std::mutex> guard(lock_);
    if (!boxes_.empty()) unread_.erase(boxes_.size() - 1);
    return boxes_.empty() ? std::string() : boxes_.back().Text;
  }
  // A box shown and the answer it got, as the message recorder keeps them.
  TMessageRecorder::TEntry Entry(size_t i) const {
    std::lock_guard<std::mutex> guard(lock_);
    unread_.erase(i);
    return i < boxes_.size() ? TMessageRecorder::TEntry{boxes_[i], answers_[i]} : TMessageRecorder::TEntry{};
  }
  // Starts the record of boxes and forms afresh, for a step that looks at its own. It hides nothing: an
  // unexpected box has failed the test as it showed.
  void ForgetSeen() {
    FailUnread();
    std::lock_guard<std::mutex> guard(lock_);
    seen_.clear();
    boxes_.clear();
    answers_.clear();
  }
  void Clear() { ForgetSeen(); }

  // The boxes and forms nobody expected, as in `Seen()`.
  std::vector<std::string> Unexpected() const {
    std::lock_guard<std::mutex> guard(lock_);
    return unexpected_;
  }
  // Called with each unexpected box or form as it shows (besides the test failure), e.g. to report it
  // from a child process.
  std::function<void(const std::string&)> OnUnexpected;

  TMsgResult Show(const TMessageRequest& request) override {
    std::unique_lock<std::mutex> guard(lock_);
    const std::string what = "box " + request.Caption + " | " + request.Text;
    seen_.push_back(what);
    boxes_.push_back(request);
    for (auto it = messages_.begin(); it != messages_.end(); ++it) {
      const bool matches = it->prefix ? request.Text.rfind(it->text, 0) == 0 : request.Text == it->text;
      if (!matches || it->times == 0) continue;
      const TMsgResult answer = it->answer;
      if (it->times > 0 && --it->times == 0) messages_.erase(it);
      answers_.push_back(answer);
      return answer;
    }
    answers_.push_back(request.Default);
    if (rule_ == kReadAfterwards) {
      unread_.insert(boxes_.size() - 1);
      return request.Default;
    }
    unexpected_.push_back(what);
    guard.unlock();
    Fail(what);
    return request.Default;
  }

 private:
  friend class TShownTexts;
  void MarkRead(size_t first, size_t end) const {  // the boxes in [first, end)
    std::lock_guard<std::mutex> guard(lock_);
    for (size_t i = first; i < end; ++i) unread_.erase(i);
  }

  struct TExpected {
    std::string text;
    TMsgResult answer;
    int times;
    bool prefix;
  };

#ifdef TOVRA_BOX_WATCHER_FORMS
  int ShowForm(TForm* form) {
    const std::string name = form->objectName().toStdString();
    std::unique_lock<std::mutex> guard(lock_);
    const std::string what = "form " + name + " " + form->windowTitle().toStdString();
    seen_.push_back(what);
    const auto it = forms_.find(name);
    if (it != forms_.end()) {
      TFormScript script = it->second;  // a script may open further forms or forget itself
      guard.unlock();
      return script(form);
    }
    unexpected_.push_back(what);
    guard.unlock();
    Fail(what);
    return mrCancel;
  }
#endif

  // The boxes nobody expected and the test never looked at fail it now.
  void FailUnread() {
    std::unique_lock<std::mutex> guard(lock_);
    std::vector<std::string> unread;
    for (size_t i : unread_) unread.push_back("box " + boxes_[i].Caption + " | " + boxes_[i].Text);
    unread_.clear();
    for (const std::string& what : unread) unexpected_.push_back(what);
    guard.unlock();
    for (const std::string& what : unread) Fail(what);
  }

  void Fail(const std::string& what) {
    ADD_FAILURE() << "a box the test did not expect: " << what;
    if (OnUnexpected) OnUnexpected(what);
  }

  mutable std::mutex lock_;
  std::vector<TExpected> messages_;
  std::map<std::string, TFormScript> forms_;
  std::vector<std::string> seen_, unexpected_;
  std::vector<TMessageRequest> boxes_;
  std::vector<TMsgResult> answers_;
  TRule rule_ = kFailAtOnce;
  mutable std::set<size_t> unread_;  // the places of the boxes nobody expected and the test has not read
  IMessageSink* previous_ = nullptr;
};

inline const std::string& TShownTexts::Read(size_t i) const {
  if (watcher_ != nullptr) watcher_->MarkRead(i, i + 1);
  return texts_.at(i);
}
inline void TShownTexts::ReadAll() const {
  if (watcher_ != nullptr) watcher_->MarkRead(0, size());
}
