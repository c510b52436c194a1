/*
 * Sends a diagnostic text to the installed writer, or to standard error with a newline added; one
 * mutex guards the writer, which can be swapped while other threads write.
 */
#include "platform/core/Diagnostics.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace {
std::mutex g_lock;
std::function<void(const std::string&)> g_writer;
}  // namespace

void WriteDiagnostic(const std::string& text) {
  std::function<void(const std::string&)> writer;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    // Copied so that the call below runs unlocked: a writer may itself call WriteDiagnostic
    // without deadlock.
    writer = g_writer;
  }
  if (writer)
    writer(text);
  else
    std::fprintf(stderr, "%s\n", text.c_str());
}

bool IsDiagnosticText(const std::string& text) { return text.rfind("DEBUG:", 0) == 0; }

std::function<void(const std::string&)> SetDiagnosticWriter(std::function<void(const std::string&)> writer) {
  std::lock_guard<std::mutex> hold(g_lock);
  std::swap(g_writer, writer);
  return writer;
}
