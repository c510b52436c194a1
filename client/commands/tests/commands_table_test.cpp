// The command key table: assignment by token and key name, registration, the key slots a key code
// reaches, and the copy into the NA key emulation.
#include <gtest/gtest.h>

#include <string>

#include "client/commands/Commandactions.h"
#include "client/commands/Keyemulation.h"
#include "client/commands/tests/commands_fixture.h"

namespace {

// Checks a table in which a key slot receives the action of a command slot, looked up by key name
// and token. The tests that need a table build their own, registering the actions first, since an
// assignment copies whatever the command slot holds at that moment. They then read the slots back,
// run them through a key code, or copy the actions into the NA emulation. This helper compares the
// whole key array, so a write to a wrong slot fails as surely as a missing one.
void ExpectKeySlots(const CommandKeyTable& table, const std::array<TCommandAction, KeySlotCount>& expected,
                    const std::string& context) {
  for (int k = 0; k < KeySlotCount; ++k)
    EXPECT_EQ(table.Key(k), expected[static_cast<size_t>(k)]) << context << " slot " << CommandKeyNames[k];
}

TEST(CommandKeyTable, EachTokenIntoEachKeyNameFillsExactlyThatSlot) {
  const CommandKeyTable registered = RegisteredTable();
  for (int command = 0; command < CommandSlotCount; ++command) {
    const std::string token(CommandTokens[static_cast<size_t>(command)]);
    if (token.empty()) continue;  // the untokened slots and the empty token
    for (int key = 0; key < KeySlotCount; ++key) {
      // A fresh copy has no key assigned, so the null entries of the expected array hold for every
      // slot but the one under test.
      CommandKeyTable table = registered;
      AssignCommandToKey(table, std::string(CommandKeyNames[key]).c_str(), token.c_str());
      std::array<TCommandAction, KeySlotCount> expected{};
      expected[static_cast<size_t>(key)] = kActions[static_cast<size_t>(command)];
      ExpectKeySlots(table, expected, token);
      // Stops at the first wrong pair; going on would repeat one fault for the remaining commands
      // and keys.
      if (HasFailure()) return;
    }
  }
}

TEST(CommandKeyTable, LookupsIgnoreCaseAndRefuseEverythingElse) {
  struct TCase {
    const char *Key, *Token;
    int Slot;  // the key slot that receives the token's command; -1: nothing changes
  };
  // Case is ignored, but a space before or after the token, an unknown name such as F13 and a
  // different spelling such as "Page Up" for PageUp are refused.
  const TCase cases[] = {
      {"f5", "<send_cq>", 4},
      {"SHFT+F1", "<Send_Tovra>", kgShift},
      {"pagedn", "<REVISE_LAST_QSO>", kSlotPageDn},
      {"NUMPAD9", "<home_key>", kSlotNumPad0 + 9},
      {"PLUS", "<SEND_CQT>", kSlotPlus},
      {"F5", " <SEND_CQ>", -1},
      {"F5", "<SEND_CQ> ", -1},
      {"F5", "<SEND_CQX>", -1},
      {"F13", "<SEND_CQ>", -1},
      {"Shift+F1", "<SEND_CQ>", -1},
      {"Page Up", "<SEND_CQ>", -1},
      {" F5", "<SEND_CQ>", -1},
  };
  for (const TCase& c : cases) {
    CommandKeyTable table = RegisteredTable();
    table.AssignCommandToKey("F5", "<ACCESS_LOGS>");  // a key that holds something already
    std::array<TCommandAction, KeySlotCount> expected{};
    // Slots count from 0, so F5 is slot 4. A refused assignment must leave ACCESS_LOGS there,
    // while the first case, "f5", replaces it.
    expected[4] = kActions[static_cast<size_t>(CommandSlot("<ACCESS_LOGS>"))];
    if (c.Slot >= 0) expected[static_cast<size_t>(c.Slot)] = kActions[static_cast<size_t>(CommandSlotOfToken(c.Token))];
    AssignCommandToKey(table, c.Key, c.Token);
    ExpectKeySlots(table, expected, std::string(c.Key) + " <- " + c.Token);
  }
}

TEST(CommandKeyTable, EmptyTokenGivesAKeyThatIsTakenAndDoesNothing) {
  CommandKeyTable table;
  RegisterCommandHandlers(table, CommandLayerBindings());
  // The code of F3, which is slot 2. The run function takes the key by reference and sets it to 0
  // when the slot consumed it.
  uint16_t key = vkF1 + 2;
  EXPECT_FALSE(table.RunKeySlot(FunctionKeySlot(kgPlain, key), key));  // empty: passes on
  EXPECT_EQ(key, vkF1 + 2);
  AssignCommandToKey(table, "F3", "");
  // An empty token stores a real action rather than null. That is what separates a taken key,
  // which returns true, from an unassigned one, which returns false and leaves the code as it was.
  EXPECT_EQ(table.Key(2), &CmdDoNothing);
  EXPECT_TRUE(table.RunKeySlot(FunctionKeySlot(kgPlain, key), key));
  EXPECT_EQ(key, 0);
}

TEST(CommandKeyTable, KeySlotsHoldCopiesThatRegistrationLeavesAlone) {
  CommandKeyTable table = RegisteredTable();
  AssignCommandToKey(table, "F1", "<SEND_CQ>");
  AssignCommandToKey(table, "Alt+F2", "<SEND_CQ>");
  AssignCommandToKey(table, "F2", "<SEND_SP>");
  AssignCommandToKey(table, "F2", "<SEND_QRZ>");  // the second assignment replaces the first
  const int cq = CommandSlot("<SEND_CQ>");

  // Registering other actions changes the command slots only.
  std::vector<TCommandBinding> other = {{cq, &CmdDoNothing}};
  RegisterCommandHandlers(table, other);
  EXPECT_EQ(table.Command(cq), &CmdDoNothing);
  EXPECT_EQ(table.Key(0), kActions[static_cast<size_t>(cq)]);
  // A group's value is the index of its first key, so Alt+F2 lies one past kgAlt.
  EXPECT_EQ(table.Key(kgAlt + 1), kActions[static_cast<size_t>(cq)]);
  EXPECT_EQ(table.Key(1), kActions[static_cast<size_t>(CommandSlot("<SEND_QRZ>"))]);

  // A command whose slot is empty empties the key.
  std::vector<TCommandBinding> without = {{cq, nullptr}};
  // Binding null clears the command slot. F1 keeps its old action until the next line assigns the
  // token again and copies the null.
  RegisterCommandHandlers(table, without);
  AssignCommandToKey(table, "F1", "<send_cq>");
  EXPECT_EQ(table.Key(0), nullptr);

  // Running a key slot runs the action it holds and consumes the key.
  g_lastRun = -1;
  // F2 holds SEND_QRZ from its second assignment. The marker was set to -1 just before, so a value
  // left by an earlier run cannot satisfy the last check.
  uint16_t key = vkF1 + 1;
  EXPECT_TRUE(table.RunKeySlot(FunctionKeySlot(kgPlain, key), key));
  EXPECT_EQ(key, 0);
  EXPECT_EQ(g_lastRun, CommandSlot("<SEND_QRZ>"));
}

TEST(CommandKeyTable, KeyCodesReachTheSlotsOfTheirNames) {
  const std::pair<TKeyGroup, const char*> groups[] = {{kgPlain, ""}, {kgAlt, "Alt+"}, {kgShift, "Shft+"}, {kgCtrl, "Ctrl+"}};
  for (const auto& [group, prefix] : groups) {
    // The loop counts from 0 and the names from 1: with kgAlt and f = 3 the slot must be named
    // "Alt+F4".
    for (int f = 0; f < FunctionKeyCount; ++f)
      EXPECT_EQ(CommandKeyNames[FunctionKeySlot(group, vkF1 + f)], std::string(prefix) + "F" + std::to_string(f + 1));
    // The page keys have a slot only without a modifier; with Alt, Shift or Ctrl the lookup gives
    // -1.
    EXPECT_EQ(FunctionKeySlot(group, vkPrior), group == kgPlain ? KeySlotOfName("PageUp") : -1);
    EXPECT_EQ(FunctionKeySlot(group, vkNext), group == kgPlain ? KeySlotOfName("PageDn") : -1);
    // Insert does have a slot, found by name below, but this lookup does not serve it in any
    // group.
    EXPECT_EQ(FunctionKeySlot(group, vkInsert), -1);
  }
  for (int d = 0; d < 10; ++d) EXPECT_EQ(CommandKeyNames[NumPadSlot(vkNumpad0 + d)], "NumPad" + std::to_string(d));
  EXPECT_EQ(NumPadSlot(vkAdd), -1);
  EXPECT_EQ(KeySlotOfName("Insert"), kSlotInsert);
  EXPECT_EQ(KeySlotOfName("Plus"), kSlotPlus);
  // Message keys have their own numbering and spell the prefix "Cntl+": F12 gives 12 + 11 = 23.
  // The command table's "Ctrl+" is refused here, and so are the Alt keys.
  EXPECT_EQ(MessageKeyIndex("cntl+f12"), 23);
  EXPECT_EQ(MessageKeyIndex("Alt+F4"), -1);
  EXPECT_EQ(MessageKeyIndex("Ctrl+F1"), -1);
}

TEST(CommandKeyTable, NAEmulationTakesItsTwentyActionsFromTheCommandSlots) {
  const CommandKeyTable table = RegisteredTable();
  TKeyEmulatorNA emulator;
  CopyNAEmulationHandlers(table, emulator);
  // The speed steps are addressed by slot constants, the others by the slot of their token.
  const std::pair<TNAHandler, int> expected[] = {
      {nahSendTovra, CommandSlot("<SEND_TOVRA>")},         {nahSendCQT, CommandSlot("<SEND_CQT>")},
      {nahSendQSL, CommandSlot("<SEND_QSL>")},             {nahDecrementBand, CommandSlot("<DECREMENT_BAND>")},
      {nahIncrementBand, CommandSlot("<INCREMENT_BAND>")}, {nahDecrementMode, CommandSlot("<DECREMENT_MODE>")},
      {nahIncrementMode, CommandSlot("<INCREMENT_MODE>")}, {nahDecrementSpeedByTwo, kSlotDecrementSpeedByTwo},
      {nahIncrementSpeedByTwo, kSlotIncrementSpeedByTwo}, {nahClearEntryWindow, CommandSlot("<CLEAR_ENTRY_WINDOW>")},
      {nahShowStationQsos, CommandSlot("<SHOW_STATION_QSOS>")}, {nahShowMultQsos, CommandSlot("<SHOW_MULT_QSOS>")},
      {nahModifyF1Msg, CommandSlot("<MODIFY_F1_MSG>")},   {nahModifyF8Msg, CommandSlot("<MODIFY_F8_MSG>")}};
  for (const auto& [handler, slot] : expected)
    EXPECT_EQ(emulator.Handler(handler), kActions[static_cast<size_t>(slot)]) << handler;

  // Registration from the command layer's list gives the emulator the same actions.
  TKeyEmulatorNA registered;
  const std::vector<TCommandBinding> bindings = RecordingBindings();
  RegisterNAEmulationHandlers(registered, bindings);
  // Compares the whole handler range, so a handler filled by only one of the two ways shows up
  // even if the list above does not name it.
  for (int h = 0; h < NAHandlerCount; ++h)
    EXPECT_EQ(registered.Handler(TNAHandler(h)), emulator.Handler(TNAHandler(h))) << h;
}

}  // namespace
