// What the main window's entry and logging steps ask of its other parts and of the devices. The window
// holds one, `EntryWork`, whose hooks those parts install; an empty hook does nothing (a message sender
// then sends nothing).
#pragma once

#include <functional>
#include <string>

struct TEntryWork {
  std::function<void(int side, const std::string& name)> SendMessage;  // a message of the message panel
  std::function<void(int side, const std::string& text)> SendCwText;
  std::function<void(int side, const std::string& speed)> SetKeyerSpeed;
  std::function<void(int side, const std::string& frequency)> SetRadioFrequency;
  std::function<void(int side, const std::string& mode)> SetRadioMode;
  std::function<void(int side, const std::string& seconds)> Tune;
  std::function<void(int side)> SendTovra;  // the <SEND_TOVRA> command
  // The radios' newest reports, taken and shown now (their listeners may not have read them yet);
  // true when a frequency or a mode changed.
  std::function<bool()> TakeRadioReports;
  std::function<void()> StopAutoCQ, RefreshSpellingStatus, RefreshPrimaryMultColours, HideExchangeWarning;
  std::function<void()> WriteGpsTrackLogEntry, WriteGpsPositionLogEntry, ClearLoggingRadioRit;
  std::function<void()> RememberModeQsyFrequency, PrepareCountyChange, ChoosePreviousExchangeFiles;
  std::function<void()> LoadExchangeInfoFromFiles, ShowPreviousQsos, WarnCountySymbols;
  std::function<void(const std::string& qsoId, const std::string& call, const std::string& sentQth,
                     const std::string& frequency, const std::string& mode)> LogQsoToGps;
  std::function<void(int side)> RefreshNeedsPanels;
  std::function<void(char character)> KeyEmulatorCharacter;
  std::function<bool()> MessagesUseCountySymbol;
  // Every record that must reach the logging server; while not connected it is queued.
  std::function<void(const std::string& record)> SendToServer;
};
