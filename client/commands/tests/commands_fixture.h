// Test helpers for the keyboard commands: one distinct action per command slot that records which
// one ran, and a table registered with them.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "client/commands/Commandkeytable.h"

inline int g_lastRun = -1;  // the index of the action that ran last; -1 for none

template <int N>
void RecordRun() {
  g_lastRun = N;
}

template <size_t... I>
constexpr std::array<TCommandAction, sizeof...(I)> MakeRecordingActions(std::index_sequence<I...>) {
  return {&RecordRun<static_cast<int>(I)>...};
}
// Action i records i.
inline constexpr auto kActions = MakeRecordingActions(std::make_index_sequence<CommandSlotCount>());

// Binds every command slot to its recording action.
inline std::vector<TCommandBinding> RecordingBindings() {
  std::vector<TCommandBinding> bindings;
  for (int slot = 0; slot < CommandSlotCount; ++slot) bindings.push_back({slot, kActions[static_cast<size_t>(slot)]});
  return bindings;
}

inline CommandKeyTable RegisteredTable() {
  CommandKeyTable table;
  RegisterCommandHandlers(table, RecordingBindings());
  return table;
}
