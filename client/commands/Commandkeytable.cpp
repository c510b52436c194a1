// The command key table: registration, assignment by token and key name, and the copies into the
// NA key emulation.
#include "client/commands/Commandkeytable.h"

#include "client/commands/Keyemulation.h"
#include "client/core/Appunit.h"
#include "platform/core/TextUtil.h"

// Resolves tokens to command slots and copies action pointers from those slots to keys and to the
// NA key emulation. Registration has to come before either copy, since both take what a slot holds
// at that moment. Token lookup skips the empty vocabulary entries, so slots 15 and 16 are reached
// by number only.
int CommandSlotOfToken(std::string_view token) {
  if (token.empty()) return kSlotEmptyToken;
  for (int i = 0; i < CommandSlotCount; ++i) {
    const std::string_view candidate = CommandTokens[static_cast<size_t>(i)];
    if (!candidate.empty() && SameText(candidate, token)) return i;
  }
  return -1;
}

void CommandKeyTable::AssignCommandToKey(std::string_view keyName, std::string_view token) {
  const int command = CommandSlotOfToken(token);
  if (command < 0) return;
  const int key = KeySlotOfName(keyName);
  if (key < 0) return;
  // An empty command slot copies nullptr here, which takes away the action the key had before.
  keys_[static_cast<size_t>(key)] = commands_[static_cast<size_t>(command)];
}

bool CommandKeyTable::RunKeySlot(int slot, uint16_t& key) const {
  if (slot < 0 || slot >= KeySlotCount) return false;
  const TCommandAction action = keys_[static_cast<size_t>(slot)];
  if (action == nullptr) return false;
  key = 0;
  action();
  return true;
}

void AssignCommandToKey(CommandKeyTable& table, const char* keyName, const char* token) {
  // A string_view must not be built from a null pointer, so a missing text ends the call here.
  if (keyName == nullptr || token == nullptr) return;
  table.AssignCommandToKey(keyName, token);
}

// SetCommand throws on an index out of range, so bindings outside 0 to 112 are skipped first.
void RegisterCommandHandlers(CommandKeyTable& table, std::span<const TCommandBinding> bindings) {
  for (const TCommandBinding& binding : bindings)
    if (binding.Slot >= 0 && binding.Slot < CommandSlotCount) table.SetCommand(binding.Slot, binding.Action);
}

void CopyNAEmulationHandlers(const CommandKeyTable& table, TKeyEmulatorNA& emulator) {
  for (int handler = 0; handler < NAHandlerCount; ++handler)
    emulator.SetHandler(static_cast<TNAHandler>(handler), table.Command(NAHandlerSlots[static_cast<size_t>(handler)]));
}

void CopyNAEmulationHandlers(const CommandKeyTable& table) {
  if (TovraClientApp != nullptr) CopyNAEmulationHandlers(table, TovraClientApp->GetKeyEmulator());
}

void RegisterNAEmulationHandlers(TKeyEmulatorNA& emulator, std::span<const TCommandBinding> bindings) {
  // The same actions the command slots receive, so the emulation and the table never disagree.
  CommandKeyTable actions;
  // Has to run before the copy: the temporary table starts with nullptr in its slots, and a
  // handler whose slot no binding fills is set to nullptr.
  RegisterCommandHandlers(actions, bindings);
  CopyNAEmulationHandlers(actions, emulator);
}
