// Texts meant for whoever reads the program's diagnostics, never for the operator's boxes: they go to
// the writer the program installs (its activity log), and to standard error while none is installed.
#pragma once

#include <functional>
#include <string>

void WriteDiagnostic(const std::string& text);
// A developer's text: one that begins with "DEBUG:". The message sink hands such a text to
// WriteDiagnostic instead of showing it, whoever asks for the box.
bool IsDiagnosticText(const std::string& text);
// Installs the process's writer; an empty function returns to standard error. Answers the previous one.
std::function<void(const std::string&)> SetDiagnosticWriter(std::function<void(const std::string&)> writer);
