// The framework's way to show a message or ask a question: through the platform's message sink,
// or through a hook that tests install to see the exact texts.
#pragma once

#include <functional>
#include <string>

namespace cfw {

void ShowFwMessage(const std::string& text);
bool AskFwYesNo(const std::string& text, const std::string& caption);

// Tests record messages here; the answer function gives the yes/no answers (null: always no).
// An empty hook restores the platform sink.
void SetFwMessageHookForTests(std::function<void(const std::string& text, const std::string& caption)> hook,
                              std::function<bool()> answer = nullptr);

}  // namespace cfw
