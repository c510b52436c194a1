// Lookups of the written key names.
#include "client/commands/Keynames.h"

#include "platform/core/TextUtil.h"

namespace {

template <size_t N>
int IndexOfName(const std::array<std::string_view, N>& names, std::string_view name) {
  // The first match wins, and the names are compared whole: "F1" does not find "F10".
  for (size_t i = 0; i < N; ++i)
    if (SameText(names[i], name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

int KeySlotOfName(std::string_view name) { return IndexOfName(CommandKeyNames, name); }

int MessageKeyIndex(std::string_view name) { return IndexOfName(MessageKeyNames, name); }

int NAKeyOfLine(std::string_view line) {
  for (int i = 0; i < NAKeyCount; ++i)
    if (line.starts_with(NAKeyNames[static_cast<size_t>(i)])) return i;
  return -1;
}
