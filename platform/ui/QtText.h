// Text conversion between the system's 8-bit strings and Qt's strings, for forms and boxes.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// Valid UTF-8 is read as UTF-8; anything else byte for byte as Latin-1, so no byte is ever lost.
QString ToQString(std::string_view text);
// Qt text back to the system's strings (UTF-8; plain ASCII stays as it is).
std::string FromQString(const QString& text);
