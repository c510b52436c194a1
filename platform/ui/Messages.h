// Message boxes and questions of every deliverable, routed to one process-wide sink: Qt boxes in the
// programs, a recorder in tests, standard error (with the default answer) where nobody can see a box.
// A developer's text (beginning "DEBUG:") never reaches a sink: it goes to WriteDiagnostic
// (platform/core/Diagnostics.h) and the caller gets the request's default answer.
// Plain C++: a module includes this without any Qt header.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// Answers of a box; the values are also the modal results of forms (mrNone = still open).
enum TMsgResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// The icon of a box.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a box, combined with "|".
enum TMsgDlgBtn : unsigned {
  mbYes = 1u << 0,
  mbNo = 1u << 1,
  mbOK = 1u << 2,
  mbCancel = 1u << 3,
  mbAbort = 1u << 4,
  mbRetry = 1u << 5,
  mbIgnore = 1u << 6,
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// One box as the caller asked for it.
struct TMessageRequest {
  std::string Text;
  std::string Caption;
  TMsgDlgType Type = mtCustom;
  TMsgDlgButtons Buttons = mbOK;
  TMsgResult Default = mrOk;  // the answer of a box nobody can see
};

// Where boxes go. Show may be called from any thread; a sink that needs the main thread hands over itself.
class IMessageSink {
 public:
  virtual ~IMessageSink() = default;
  virtual TMsgResult Show(const TMessageRequest& request) = 0;
};

// Installs a sink for the whole process; nullptr returns to the default sink (Qt boxes when the process
// has a visible Qt application, else standard error). The caller keeps ownership.
void SetMessageSink(IMessageSink* sink);
IMessageSink* CurrentMessageSink();  // nullptr while the default sink is in use

// The title that plain messages carry (the program's application title; "" until the program sets it).
void SetMessageTitle(const std::string& title);
std::string MessageTitle();

// The default sink's answer without a visible Qt application: writes "<caption>: <text>" to standard
// error and answers the request's default. Exposed so that other sinks can fall back on it.
TMsgResult WriteMessageToStderr(const TMessageRequest& request);

// A message with the application title and an OK button.
void ShowMessage(const std::string& text);
// Every document the program opens goes through here: a web address or a file (found as ShellOpen
// finds it) is opened with the desktop's program; a file that is not there is named, "The document
// <target> is missing", and one that no program opens too, "No program on this computer opens the
// document <target>" (once xdg-open has said so). False when nothing was opened (an empty target says
// nothing).
bool OpenDocument(const std::string& target);
// A box with its own caption, icon and buttons; answers the button pressed (Escape: Cancel or No).
TMsgResult MessageDlg(const std::string& text, const std::string& caption, TMsgDlgButtons buttons,
                      TMsgResult defaultResult, TMsgDlgType type = mtCustom);
// A Yes/No question (warning icon unless told); true for Yes. Without a visible box the answer is No.
bool AskYesNo(const std::string& text, const std::string& caption, TMsgDlgType type = mtWarning);
// A Yes/No/Cancel question (warning icon unless told); mrYes, mrNo or mrCancel (the default without a
// box).
TMsgResult AskYesNoCancel(const std::string& text, const std::string& caption, TMsgDlgType type = mtWarning);

// Keeps the boxes that the calling thread asks for while it lives, instead of showing them, each
// answered with its default; other threads' boxes show as always, developer texts still go to the
// diagnostics. For a caller that asks a check which may speak for itself (a contest module) and then
// tells the operator in one message. Captures nest: the innermost one keeps.
class THeldMessages {
 public:
  THeldMessages();
  ~THeldMessages();
  THeldMessages(const THeldMessages&) = delete;
  THeldMessages& operator=(const THeldMessages&) = delete;

  void Keep(const TMessageRequest& request) { requests_.push_back(request); }
  const std::vector<TMessageRequest>& Requests() const { return requests_; }
  // The texts kept, one a line ("" when none).
  std::string JoinedTexts() const;

 private:
  THeldMessages* outer_ = nullptr;
  std::vector<TMessageRequest> requests_;
};

// Notes the texts of the boxes shown while it lives, by any thread (a callee may run its work on a
// thread of its own while the caller waits); the boxes show as always. For a caller whose callee
// reports a failure only to the operator (a driver that cannot open its port).
class TSeenMessages {
 public:
  TSeenMessages();
  ~TSeenMessages();
  TSeenMessages(const TSeenMessages&) = delete;
  TSeenMessages& operator=(const TSeenMessages&) = delete;

  void Note(const std::string& text);
  // Whether a box shown began with the text.
  bool SawStart(const std::string& start) const;

 private:
  mutable std::mutex lock_;
  std::vector<std::string> texts_;
};

// Test sink: keeps every box shown and answers from a script; an unscripted box gets its default.
class TMessageRecorder : public IMessageSink {
 public:
  struct TEntry {
    TMessageRequest Request;
    TMsgResult Answer = mrNone;
  };

  // Installs itself as the process sink while it lives (and restores the previous sink after).
  TMessageRecorder();
  ~TMessageRecorder() override;
  TMessageRecorder(const TMessageRecorder&) = delete;
  TMessageRecorder& operator=(const TMessageRecorder&) = delete;

  TMsgResult Show(const TMessageRequest& request) override;

  void QueueAnswer(TMsgResult answer);   // answers the next unanswered box
  size_t PendingAnswers() const;         // scripted answers not used yet
  size_t Count() const;
  TEntry Entry(size_t i) const;
  std::vector<std::string> Texts() const;
  std::vector<std::string> Captions() const;
  std::string LastText() const;          // "" when nothing was shown
  void Clear();                          // forgets the boxes and the script

 private:
  mutable std::mutex lock_;
  std::vector<TEntry> entries_;
  std::deque<TMsgResult> script_;
  IMessageSink* previous_ = nullptr;
};
