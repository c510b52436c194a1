// Message routing of the framework (see FwMessages.h).
#include "contestframework/FwMessages.h"

#include <cstdio>

#if __has_include("platform/ui/Messages.h")
#include "platform/core/Diagnostics.h"
#include "platform/ui/Messages.h"
// Sends messages and yes/no questions either to the platform's boxes or to an installed hook, with
// stderr as the fallback where the platform header does not exist. The two hooks are shared by the
// whole program and are replaced together. With the platform present, diagnostic texts leave
// before the hook is asked, so a hook never sees them.
#define CFW_HAVE_PLATFORM_MESSAGES 1
#endif

namespace cfw {
namespace {
std::function<void(const std::string&, const std::string&)> messageHook;
std::function<bool()> answerHook;
}  // namespace

void SetFwMessageHookForTests(std::function<void(const std::string&, const std::string&)> hook,
                              std::function<bool()> answer) {
    messageHook = std::move(hook);
    answerHook = std::move(answer);
}

void ShowFwMessage(const std::string& text) {
#ifdef CFW_HAVE_PLATFORM_MESSAGES
    // A developer's text is no box, also for the frame's own tests.
    if (IsDiagnosticText(text)) {
        WriteDiagnostic(text);
        return;
    }
#endif
    if (messageHook) {
        // A plain message has no caption, so the hook gets an empty one.
        messageHook(text, "");
        return;
    }
#ifdef CFW_HAVE_PLATFORM_MESSAGES
    ShowMessage(text);
#else
    std::fprintf(stderr, "%s\n", text.c_str());
#endif
}

bool AskFwYesNo(const std::string& text, const std::string& caption) {
    if (messageHook) {
        messageHook(text, caption);
        // The hook sees the question first, and only then is the answer fetched.
        return answerHook ? answerHook() : false;
    }
#ifdef CFW_HAVE_PLATFORM_MESSAGES
    return AskYesNo(text, caption);
#else
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    // Nobody can answer on stderr, so the question counts as declined.
    return false;
#endif
}

}  // namespace cfw
