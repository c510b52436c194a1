// What the main window's key dispatch asks of other parts of the window and of the devices; the window
// holds one, `KeyWork`, and those parts install its entries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/TStringList.h"

struct TKeyWork {
  std::function<void(int side, int steps)> MoveRitUp, MoveRitDown;
  std::function<void()> MoveRfGainUp, MoveRfGainDown, BufferSecondCall, SendQRZ, AssignKeys;
  std::function<void(int side)> ApplySpotFieldEntry;
  std::function<void(int row)> ReviseLogEntry;
  std::function<void(std::string_view keyName)> SendKeyMessage;  // the message row of that key
  std::function<std::string(int keyIndex)> MessageOfKey;          // the first row's message name
  std::function<int()> BandMapSpotCount;
  std::function<void(int position)> SelectBandMapSpot;
  std::function<void(int side, int64_t hz)> SetRadioFrequency;
  std::function<void(int side, const std::string& mode)> SetRadioModeByName;
  // Replaces the Enter-key processor's step when set: the action code, or -1 when no step ran.
  std::function<int(int side, const std::string& entry)> EnterStep;
  // The calls-worked dialog, modal: true when closed with OK, the chosen call in call.
  std::function<bool(const std::string& caption, const TStringList& calls, std::string& call)> ChooseWorkedCall;
};
