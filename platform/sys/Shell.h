// Opening documents and web pages with the desktop's associated program, and starting programs.
// Only http/https addresses and existing files are opened; nothing ever goes through a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Opens target with xdg-open. Accepted: an "http://" or "https://" address without control
// characters, or an existing file (found without case, "\" taken as "/"). False when refused or
// when xdg-open cannot be started.
bool ShellOpen(const std::string& target);
// The same, and failed runs when no program opened the accepted target: at once when xdg-open cannot
// be started (the answer is then false too), or handed to the main thread when xdg-open ended
// without success (no desktop program takes the file). Tests: a hook that answers false is the latter.
bool ShellOpen(const std::string& target, std::function<void()> failed);
// "No program on this computer opens the document <path>".
std::string NoProgramOpensText(const std::string& document);
// What ShellOpen would hand to xdg-open: the address, or the file's absolute path; "" when refused.
std::string ShellOpenTarget(const std::string& target);
// Tests record instead of opening: the hook gets the accepted target and gives the result.
// An empty hook restores real opening.
void SetShellOpenHookForTests(std::function<bool(const std::string&)> hook);

// Starts the program at path (an existing executable file, found without case) with the arguments
// args, without waiting; its end is collected in the background. A stored name ending in ".exe" (any
// case) names the program of the same name without it. False when it cannot be started.
bool StartProcess(const std::string& path, const std::vector<std::string>& args = {});
// Tests record instead of starting: the hook gets the resolved path and the arguments.
void SetStartProcessHookForTests(std::function<bool(const std::string&, const std::vector<std::string>&)> hook);
