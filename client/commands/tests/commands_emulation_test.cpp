// The NA key emulation: which released keys and typed characters it takes and which handler runs,
// its NA names and fixed lines, and its block of the main restart file.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

#include "client/commands/Keyemulation.h"
#include "client/commands/tests/commands_fixture.h"
#include "client/core/Appunit.h"
#include "client/core/tests/installation_fixture.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

// An emulator whose handler h records h when it runs.
TKeyEmulatorNA RecordingEmulator(std::initializer_list<TNAKey> switchedOn, bool enabled) {
  TKeyEmulatorNA emulator;
  for (int h = 0; h < NAHandlerCount; ++h) emulator.SetHandler(TNAHandler(h), kActions[static_cast<size_t>(h)]);
  for (TNAKey key : switchedOn) emulator.SetKeySwitch(key, true);
  emulator.SetEnabled(enabled);
  return emulator;
}

constexpr uint16_t F(int n) { return static_cast<uint16_t>(vkF1 + n - 1); }
constexpr int kNotTaken = -1;

TEST(NAKeyEmulation, ReleasedKeysTakenByKeyModifiersAndSwitches) {
  struct TCase {
    uint16_t Key;
    TShiftState Shift;
    std::initializer_list<TNAKey> Switches;
    int Handler;  // kNotTaken: the key stays as it is
  };
  const TCase cases[] = {
      {vkInsert, 0, {naInsert}, nahSendTovra},
      {vkInsert, ssCtrl, {naInsert}, kNotTaken},
      {vkInsert, ssLeft | ssDouble, {naInsert}, nahSendTovra},  // mouse flags do not count
      {F(1), ssAlt | ssCtrl, {naAltF1, naCtlF1}, nahDecrementBand},
      {F(1), ssAlt | ssCtrl, {naCtlF1}, nahDecrementMode},
      {F(1), ssCtrl | ssShift, {naShftF1}, nahModifyF1Msg},
      {F(1), ssAlt, {naShftF1, naCtlF1}, kNotTaken},
      {F(1), 0, {naAltF1, naCtlF1, naShftF1}, kNotTaken},
      {F(2), ssAlt, {naAltF2}, nahIncrementBand},
      {F(2), ssCtrl, {naCtlF2}, nahIncrementMode},
      {F(2), ssShift, {naShftF2}, nahModifyF2Msg},
      {F(3), ssCtrl | ssShift, {naShftF3}, nahModifyF3Msg},
      {F(8), ssShift, {naShftF8}, nahModifyF8Msg},
      {F(8), ssShift, {naShftF7}, kNotTaken},
      {F(9), ssShift, {naF9}, kNotTaken},
      {F(9), ssAlt, {naF9}, kNotTaken},
      {F(9), ssAlt, {naAltF9}, nahDecrementSpeedByTwo},
      {F(9), 0, {naF9, naAltF9}, nahShowStationQsos},
      {F(10), ssAlt | ssShift, {naAltF10}, nahIncrementSpeedByTwo},
      {F(10), 0, {naF10}, nahShowMultQsos},
      {F(11), 0, {naF11}, nahClearEntryWindow},
      {F(11), ssShift, {naF11}, kNotTaken},
      {F(12), 0, {naF9, naF10, naF11, naInsert}, kNotTaken},
      {F(12), ssAlt, {naAltF9, naAltF10}, kNotTaken},
      {vkAdd, 0, {naPlus}, kNotTaken},
      {vkNumpad0, 0, {naInsert}, kNotTaken},
  };
  for (const TCase& c : cases) {
    for (bool enabled : {true, false}) {
      const TKeyEmulatorNA emulator = RecordingEmulator(c.Switches, enabled);
      uint16_t key = c.Key;
      g_lastRun = kNotTaken;
      emulator.HandleKeyUp(key, c.Shift);
      const int expected = enabled ? c.Handler : kNotTaken;
      EXPECT_EQ(g_lastRun, expected) << "key " << c.Key << " shift " << int(c.Shift) << " enabled " << enabled;
      EXPECT_EQ(key, expected == kNotTaken ? c.Key : 0) << "key " << c.Key << " shift " << int(c.Shift);
    }
  }
}

TEST(NAKeyEmulation, TakenKeyWithoutHandlerIsConsumedQuietly) {
  TKeyEmulatorNA emulator;
  emulator.SetEnabled(true);
  emulator.SetKeySwitch(naInsert, true);
  uint16_t key = vkInsert;
  emulator.HandleKeyUp(key, 0);
  EXPECT_EQ(key, 0);
  char c = '[';
  emulator.HandleKeyChar(c);
  EXPECT_EQ(c, 0);
}

TEST(NAKeyEmulation, EntryCharactersFollowThePlusSwitchAndTheFixedLines) {
  struct TCase {
    char Character;
    bool Plus;
    int Handler;
  };
  const TCase cases[] = {
      {'+', true, nahSendCQT}, {'+', false, kNotTaken}, {'[', false, nahSendQSL}, {']', false, nahSendQSL},
      {'\\', true, nahSendQSL}, {';', true, kNotTaken},  {'=', true, kNotTaken},  {'A', true, kNotTaken},
  };
  for (const TCase& c : cases) {
    for (bool enabled : {true, false}) {
      const TKeyEmulatorNA emulator =
          c.Plus ? RecordingEmulator({naPlus}, enabled) : RecordingEmulator({}, enabled);
      char typed = c.Character;
      g_lastRun = kNotTaken;
      emulator.HandleKeyChar(typed);
      const int expected = enabled ? c.Handler : kNotTaken;
      EXPECT_EQ(g_lastRun, expected) << c.Character << " plus " << c.Plus << " enabled " << enabled;
      EXPECT_EQ(typed, expected == kNotTaken ? c.Character : 0) << c.Character;
    }
  }
}

TEST(NAKeyEmulation, NANamesAndFixedLines) {
  const std::pair<const char*, int> names[] = {
      {"Insert  Send my call", naInsert}, {"+ Send TU and log", naPlus}, {"+", -1}, {"+Send", -1},
      {"Alt-F1 Band down", naAltF1},     {"Alt-F1", -1},              {"Alt-F10 Speed up", naAltF10},
      {"Alt-F2", naAltF2},               {"Ctl-F1 Mode down", naCtlF1}, {"Shft-F1 Edit F1", naShftF1},
      {"Shft-F8", naShftF8},             {"F10 Mults", naF10},          {"F1 Help", -1},
      {"alt-f9", -1},                    {"INSERT", -1},               {" F9", -1},
      {"F11", naF11},                    {"", -1}};
  for (const auto& [line, key] : names) {
    EXPECT_EQ(NAKeyOfLine(line), key) << '"' << line << '"';
    TKeyEmulatorNA emulator;  // the emulation stays off: the switches answer anyway
    emulator.SetKeyByNAName(true, line);
    for (int k = 0; k < NAKeyCount; ++k) EXPECT_EQ(emulator.KeySwitch(TNAKey(k)), k == key) << line;
    EXPECT_EQ(emulator.GetKeyByNAName(line), key >= 0) << line;
    emulator.SetKeyByNAName(false, line);
    EXPECT_FALSE(emulator.GetKeyByNAName(line)) << line;
  }
  const std::pair<const char*, bool> lines[] = {{";comment", false}, {"'quote", false}, {"[ QSL", false},
                                                {"\\ QSL", false},   {"] QSL", false},   {"", true},
                                                {"Insert", true},    {" [", true}};
  for (const auto& [line, selectable] : lines) EXPECT_EQ(TKeyEmulatorNA::IsSelectableNALine(line), selectable) << line;
}

TEST(NAKeyEmulation, SettingsBlockWrittenWholeAndInOrder) {
  TKeyEmulatorNA emulator;
  std::ostringstream fresh;
  WriteNAEmulatorSettings(fresh, emulator) << "after";
  EXPECT_EQ(fresh.str(),
            "---------INFORMATION ON THE NA Emulator FOLLOWS --------\n"
            "NA_EMULATOR_ENABLED=NO\nNA_EMULATOR_INSERT=NO\nNA_EMULATOR_PLUS=NO\nNA_EMULATOR_ALTF1=NO\n"
            "NA_EMULATOR_ALTF2=NO\nNA_EMULATOR_CTLF1=NO\nNA_EMULATOR_CTLF2=NO\nNA_EMULATOR_ALTF9=NO\n"
            "NA_EMULATOR_ALTF10=NO\nNA_EMULATOR_F9=NO\nNA_EMULATOR_F10=NO\nNA_EMULATOR_F11=NO\n"
            "NA_EMULATOR_SHFTF1=NO\nNA_EMULATOR_SHFTF2=NO\nNA_EMULATOR_SHFTF3=NO\nNA_EMULATOR_SHFTF4=NO\n"
            "NA_EMULATOR_SHFTF5=NO\nNA_EMULATOR_SHFTF6=NO\nNA_EMULATOR_SHFTF7=NO\nNA_EMULATOR_SHFTF8=NO\nafter");
}

class NAEmulationRestartTest : public InstallationTest {
 protected:
  NAEmulationRestartTest() : InstallationTest("commands") {}
  TBoxWatcher messages_{TBoxWatcher::kReadAfterwards};
};

TEST_F(NAEmulationRestartTest, BlockComesBackThroughTheMainRestartFile) {
  {
    TTovraClientApp first;
    first.BuildFileTable();
    first.GetKeyEmulator().SetEnabled(true);
    for (TNAKey key : {naPlus, naAltF10, naShftF8}) first.GetKeyEmulator().SetKeySwitch(key, true);
    first.WriteRestartFile();
  }
  const std::string text = Read("TovraClient.rst");
  EXPECT_NE(text.find("NA_KEY_EMULATOR_IS_ENABLED=YES\n"), std::string::npos);
  EXPECT_NE(text.find("NA_EMULATOR_ALTF9=NO\nNA_EMULATOR_ALTF10=YES\n"), std::string::npos);
  EXPECT_NE(text.find("NA_EMULATOR_SHFTF8=YES\n\n"), std::string::npos);  // the writer's empty line

  TTovraClientApp second;
  second.BuildFileTable();
  ASSERT_TRUE(second.OpenRestartFile());
  const TKeyEmulatorNA& emulator = second.GetKeyEmulator();
  EXPECT_TRUE(emulator.IsEnabled());
  for (int k = 0; k < NAKeyCount; ++k)
    EXPECT_EQ(emulator.KeySwitch(TNAKey(k)), k == naPlus || k == naAltF10 || k == naShftF8) << k;
}

TEST_F(NAEmulationRestartTest, ReaderRulesOfTheBlock) {
  // Keys compared without case once they hold NA_EMULATOR in upper case; only YES switches on.
  Write("TovraClient.rst",
        "---------INFORMATION ON THE NA Emulator FOLLOWS --------\n"
        "NA_EMULATOR_ENABLED=yes\n"
        "NA_EMULATOR_F9=Y\n"
        "na_emulator_f10=YES\n"
        "NA_EMULATOR_f11=Yes\n"
        "NA_EMULATOR_INSERT= YES \n"
        "NA_EMULATOR_PLUS=1\n"
        "NA_EMULATOR_ALTF1=true\n"
        "NA_EMULATOR_SHFTF9=YES\n"
        "NA_EMULATOR_CTLF2\n"
        "END_OF_RESTART_FILE=YES\n");
  TTovraClientApp app;
  app.BuildFileTable();
  ASSERT_TRUE(app.OpenRestartFile());
  const TKeyEmulatorNA& emulator = app.GetKeyEmulator();
  EXPECT_TRUE(emulator.IsEnabled());
  for (int k = 0; k < NAKeyCount; ++k)
    EXPECT_EQ(emulator.KeySwitch(TNAKey(k)), k == naF11 || k == naInsert) << NAKeyNames[k];

  // A file without the block leaves everything off.
  Write("TovraClient.rst", "USER_CALL_USED=K1ABC\nEND_OF_RESTART_FILE=YES\n");
  TTovraClientApp plain;
  plain.BuildFileTable();
  ASSERT_TRUE(plain.OpenRestartFile());
  for (int s = 0; s < TKeyEmulatorNA::SwitchCount; ++s) EXPECT_FALSE(plain.GetKeyEmulator().Switch(s)) << s;
}

}  // namespace
