// The command key table: one command slot per command of the keyboard vocabulary and one key slot
// per assignable key. Registration fills the command slots, assignment copies a command slot into a
// key slot by token and key name, and a key press runs its key slot by index (no name lookup).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "client/commands/Keynames.h"

class TKeyEmulatorNA;

// A parameterless action of the main window's command layer; nullptr is the empty reference.
using TCommandAction = void (*)();

// ---- the command vocabulary, one entry per command slot in slot order. The two slots without a
// ---- token hold the keyer speed steps that only the NA key emulation uses; the last slot is the
// ---- empty token's, whose action does nothing.
inline constexpr int CommandSlotCount = 113;
inline constexpr int kSlotDecrementSpeedByTwo = 15;
inline constexpr int kSlotIncrementSpeedByTwo = 16;
inline constexpr int kSlotEmptyToken = 112;

inline constexpr std::array<std::string_view, CommandSlotCount> CommandTokens = {
    "<REVISE_LAST_QSO>", "<REMOVE_LAST_QSO>", "<SEND_TOVRA>", "<SEND_CQT>", "<SEND_CQT_NOLOG>", "<SEND_QSL>",
    "<SEND_QRZ>", "<DECREMENT_BAND>", "<INCREMENT_BAND>", "<MOVEUP_FIVEKHZ>", "<MOVEUP_ONEKHZ>",
    "<MOVEDN_FIVEKHZ>", "<MOVEDN_ONEKHZ>", "<DECREMENT_MODE>", "<INCREMENT_MODE>",
    "", "",  // keyer speed down and up by two, NA key emulation only
    "<INCREMENT_SPEED>", "<DECREMENT_SPEED>", "<CLEAR_ENTRY_WINDOW>", "<SHOW_STATION_QSOS>", "<SHOW_MULT_QSOS>",
    "<MODIFY_F1_MSG>", "<MODIFY_F2_MSG>", "<MODIFY_F3_MSG>", "<MODIFY_F4_MSG>", "<MODIFY_F5_MSG>",
    "<MODIFY_F6_MSG>", "<MODIFY_F7_MSG>", "<MODIFY_F8_MSG>", "<ACCESS_GPS_PAGE>", "<ACCESS_STATUS_PAGE>",
    "<ACCESS_BANDMAP_PAGE>", "<ACCESS_COMMANDS_PAGE>", "<ACCESS_MESSAGES_PAGE>", "<ACCESS_MULTS_PAGE>",
    "<ACCESS_MAPS_PAGE>", "<ACCESS_LOGS>", "<ACCESS_WAYPOINT_TRACK>", "<ACCESS_PREVIOUS_QSOS>", "<ACCESS_MORE>",
    "<ACCESS_SIMILAR_CALLS>", "<ACCESS_SCORE>", "<SILENTLY_LOG_QSO>", "<SILENTLY_LOG_QSO_KEEP_CALL>",
    "<SILENTLY_LOG_MULTI_QSO>", "<BUFFER_SECOND_CALL>", "<REQUEST_FILLS>", "<ADD_CALL_TO_BANDMAP>",
    "<ADD_LOCAL_OPERATOR_NOTE>", "<SEND_QRL>", "<SEND_QRU>", "<SEND_QSY>", "<SEND_CQ>", "<SEND_CQ-ALT>",
    "<SEND_CQD>", "<SEND_SP>", "<SEND_SPX>", "<SEND_Q1>", "<SEND_Q2>", "<SEND_Q3>", "<SEND_Q4>", "<SEND_Q5>",
    "<SEND_QA>", "<SEND_A1>", "<SEND_A2>", "<SEND_A3>", "<SEND_A4>", "<SEND_A5>", "<SEND_AA>",
    "<SEND_LASTWORD_QUERY>", "<SEND_LASTWORD_NOQUERY>", "<SEND_FIRSTWORD_QUERY>", "<SEND_NEXTCTYMSG>",
    "<SEND_NEXTWPMSG>", "<SEND_SHORTNEXTCTYMSG>", "<SEND_PREV_MSG_LOG_RADIO>", "<SEND_LAST_SEQNRIN_LOG>",
    "<SEND_PREV_MSG_NONLOG_RADIO>", "<SEND_PREV_MSG_LEFT_RADIO>", "<SEND_PREV_MSG_RIGHT_RADIO>",
    "<TOGGLE_LOGGING_RADIO>", "<TOGGLE_MAX/MIN_SPEED>", "<TOGGLE_PRESET/MAX_SPEED>", "<TOGGLE_PRESET/MIN_SPEED>",
    "<TOGGLE_AUTOCQ>", "<TOGGLE_SPELLSTATUS>", "<NEXT_COUNTY>", "<PREVIOUS_COUNTY>", "<NEXT_WAYPOINT>",
    "<ACCESS_SOAPBOX>", "<ACCESS_WHERE_AM_I>", "<UPDATE_GPS_NOW>", "<ACTIVATE_AUTO_GPS>",
    "<CLEAR_RIT_FREQUENCY>", "<MOVE_RIT_FREQ_UP>", "<MOVE_RIT_FREQ_DOWN>", "<MOVE_RFG_UP>", "<MOVE_RFG_DOWN>",
    "<TOGGLE_RIT_ON/OFF>", "<TOGGLE_XIT_ON/OFF>", "<PERFORM_CALL_SEARCH>", "<TOGGLE_SWRTUNE_ON/OFF>",
    "<TOGGLE_XMITRCV>", "<INCREMENT_AFGAIN>", "<DECREMENT_AFGAIN>", "<HOME_KEY>", "<QUICK_MODE_QSY>",
    "<REPEAT_EXCHANGE>", "<REQUEST_MODE_QSY>", "<RESUME_MULTI_COUNTY>", "<SIZE_TO_FIT_CENTER_PANELS>",
    ""};  // the empty token

// The slot of a token as the code writes it; a token outside the vocabulary does not compile.
consteval int CommandSlot(std::string_view token) {
  for (int i = 0; i < CommandSlotCount; ++i)
    if (!token.empty() && CommandTokens[static_cast<size_t>(i)] == token) return i;
  throw "not a command token";
}
// The slot a token names: the tokens compared whole and without regard to case (no trimming), the
// empty text naming the empty token's slot; -1 for any other text.
int CommandSlotOfToken(std::string_view token);

// One entry of the command layer's list: the action of a command slot.
struct TCommandBinding {
  int Slot;
  TCommandAction Action;
};

class CommandKeyTable {
 public:
  TCommandAction Command(int slot) const { return commands_.at(static_cast<size_t>(slot)); }
  void SetCommand(int slot, TCommandAction action) { commands_.at(static_cast<size_t>(slot)) = action; }
  // A key slot holds a copy taken at assignment: it does not follow later changes of the command slot.
  TCommandAction Key(int slot) const { return keys_.at(static_cast<size_t>(slot)); }

  // Copies the command slot of the token into the key slot of the name; an unknown token or key
  // name changes nothing. Answers nothing: the caller cannot tell an ignored assignment.
  void AssignCommandToKey(std::string_view keyName, std::string_view token);

  // Runs the key slot when it holds an action and consumes the key (code 0); false otherwise,
  // with the code unchanged. A slot of -1 holds nothing.
  bool RunKeySlot(int slot, uint16_t& key) const;

 private:
  std::array<TCommandAction, CommandSlotCount> commands_{};
  std::array<TCommandAction, KeySlotCount> keys_{};
};

void AssignCommandToKey(CommandKeyTable& table, const char* keyName, const char* token);

// Stores each binding's action in its command slot; the key slots stay as they are.
void RegisterCommandHandlers(CommandKeyTable& table, std::span<const TCommandBinding> bindings);

// The handlers of the NA key emulation, in the emulator's order, and the command slot behind each.
enum TNAHandler : int {
  nahSendTovra, nahSendCQT, nahSendQSL, nahDecrementBand, nahIncrementBand, nahDecrementMode, nahIncrementMode,
  nahDecrementSpeedByTwo, nahIncrementSpeedByTwo, nahClearEntryWindow, nahShowStationQsos, nahShowMultQsos,
  nahModifyF1Msg, nahModifyF2Msg, nahModifyF3Msg, nahModifyF4Msg, nahModifyF5Msg, nahModifyF6Msg,
  nahModifyF7Msg, nahModifyF8Msg,
  NAHandlerCount
};
inline constexpr std::array<int, NAHandlerCount> NAHandlerSlots = {
    CommandSlot("<SEND_TOVRA>"),        CommandSlot("<SEND_CQT>"),        CommandSlot("<SEND_QSL>"),
    CommandSlot("<DECREMENT_BAND>"),    CommandSlot("<INCREMENT_BAND>"),  CommandSlot("<DECREMENT_MODE>"),
    CommandSlot("<INCREMENT_MODE>"),    kSlotDecrementSpeedByTwo,         kSlotIncrementSpeedByTwo,
    CommandSlot("<CLEAR_ENTRY_WINDOW>"), CommandSlot("<SHOW_STATION_QSOS>"), CommandSlot("<SHOW_MULT_QSOS>"),
    CommandSlot("<MODIFY_F1_MSG>"),     CommandSlot("<MODIFY_F2_MSG>"),   CommandSlot("<MODIFY_F3_MSG>"),
    CommandSlot("<MODIFY_F4_MSG>"),     CommandSlot("<MODIFY_F5_MSG>"),   CommandSlot("<MODIFY_F6_MSG>"),
    CommandSlot("<MODIFY_F7_MSG>"),     CommandSlot("<MODIFY_F8_MSG>")};
// Copies those twenty command slots into the emulator's handlers.
void CopyNAEmulationHandlers(const CommandKeyTable& table, TKeyEmulatorNA& emulator);
// The same into the application core's emulator.
void CopyNAEmulationHandlers(const CommandKeyTable& table);
// Stores the command layer's actions of those twenty commands in the emulator's handlers.
void RegisterNAEmulationHandlers(TKeyEmulatorNA& emulator, std::span<const TCommandBinding> bindings);
