// The command layer of the main window: one parameterless action per command, and the one list that
// binds each command slot to its action. A command whose action is not built yet has no entry, so
// its slot stays empty and a key assigned to it passes on to the rest of the key dispatch.
#pragma once

#include <QPoint>

#include <span>
#include <vector>
#include <string>

#include "client/commands/Commandkeytable.h"

// The action of the empty token: a key assigned to it is taken and does nothing.
void CmdDoNothing();

// ---- logging and the entry lines; each acts on the logging radio's side
void CmdSilentlyLogQso();
void CmdSilentlyLogQsoKeepCall();
void CmdSilentlyLogMultiQso();
void CmdRequestFills();
void CmdClearEntryWindow();
void CmdBufferSecondCall();
void CmdReviseLastQso();
void CmdRemoveLastQso();
void CmdAddCallToBandmap();
void CmdAddLocalOperatorNote();
void CmdToggleLoggingRadio();
void CmdToggleSpellStatus();
void CmdPerformCallSearch();
void CmdHomeKey();
void CmdResumeMultiCounty();
void CmdSendTovra();
void CmdRepeatExchange();
// ---- QSO endings
void CmdSendCQT();
void CmdSendCQTNoLog();
void CmdSendQRZ();
void CmdSendQSL();
// ---- message-sending commands
void CmdSendQRL();
void CmdSendQRU();
void CmdSendQSY();
void CmdSendModeQsyRequest();  // the Radio menu's CW-to-phone request; no token
void CmdSendCQ();
void CmdSendCQAlt();
void CmdSendCQD();
void CmdSendSPX();
void CmdSendQ1();
void CmdSendQ2();
void CmdSendQ3();
void CmdSendQ4();
void CmdSendQ5();
void CmdSendQA();
void CmdSendA1();
void CmdSendA2();
void CmdSendA3();
void CmdSendA4();
void CmdSendA5();
void CmdSendAA();
void CmdSendSP();
void CmdToggleAutoCQ();
// The NA emulation's keyer speed steps; no token.
void CmdDecrementSpeedByTwo();
void CmdIncrementSpeedByTwo();
void CmdSendLastWordQuery();
void CmdSendLastWordNoQuery();
void CmdSendFirstWordQuery();
void CmdSendLastSerialNumber();
void CmdSendPrevMsgLoggingRadio();
void CmdSendPrevMsgNonLoggingRadio();
void CmdSendPrevMsgLeftRadio();
void CmdSendPrevMsgRightRadio();
void CmdModifyF1Msg();
void CmdModifyF2Msg();
void CmdModifyF3Msg();
void CmdModifyF4Msg();
void CmdModifyF5Msg();
void CmdModifyF6Msg();
void CmdModifyF7Msg();
void CmdModifyF8Msg();
// ---- county and waypoint announcements
void CmdSendNextCountyMessage();
void CmdSendShortNextCountyMessage();
void CmdSendNextWaypointMessage();
// The grid-chase form of the next-county announcement: the next grid square and the minutes to it.
void SendGridChaseMessage();
// ---- shared routines
// The message of a function key ("F1") sent from a dialog that has the focus.
void SendKeyMessageCallback(const std::string& key);
// True inside the CW sub-band of a band, both edges included.
bool IsInCWSegment(int kilohertz);
// The announcement texts, cut at 29 characters.
std::string NextCountyText(const std::string& county, const std::string& minutes);
std::string GridChaseText(const std::string& nextGrid, const std::string& minutes);
// The minutes to the grid line, rounded; false when the speed is not above 0 or the miles are no number.
bool GridChaseMinutes(const std::string& miles, const std::string& speed, std::string& minutes);
// The first or last blank-separated word of an entry line's first 29 characters, upper-cased, with
// "?" after it for a query while it fits.
std::string EntryWordText(const std::string& entry, bool last, bool query);
// "NR" and the number, at least three digits with leading zeros.
std::string SerialNumberText(int number, bool leadingZeros);

// ---- radio and keyer commands
void CmdIncrementSpeed();
void CmdDecrementSpeed();
void CmdToggleMaxMinSpeed();
void CmdTogglePresetMaxSpeed();
void CmdTogglePresetMinSpeed();
void CmdIncrementBand();
void CmdDecrementBand();
void CmdIncrementMode();
void CmdDecrementMode();
void CmdMoveUpFiveKhz();
void CmdMoveUpOneKhz();
void CmdMoveDownFiveKhz();
void CmdMoveDownOneKhz();
void CmdClearRitFrequency();
void CmdMoveRitFreqUp();
void CmdMoveRitFreqDown();
void CmdToggleRitOnOff();
void CmdToggleXitOnOff();
void CmdToggleSwrTune();
void CmdToggleXmitRcv();
void CmdIncrementAfGain();
void CmdDecrementAfGain();
void CmdMoveRfGainUp();  // Alt+Right; also "<MOVE_RFG_UP>"
void CmdMoveRfGainDown();
void CmdQuickModeQsy();
void CmdRequestModeQsy();
// The mode after (step 1) or before (-1) the mode group in the driver's list, wrapping; a group the list
// lacks steps from before the first entry. "" for an empty list.
std::string NextModeName(const std::vector<std::string>& modes, const std::string& group, int step);
// How long the RIT and XIT toggles leave the radio before they read its state back.
extern int RitReadBackDelayMs;
// ---- view and page commands
void CmdAccessGPSPage();
void CmdAccessStatusPage();
void CmdAccessBandmapPage();
void CmdAccessCommandsPage();
void CmdAccessMessagesPage();
void CmdAccessMultsPage();
void CmdAccessMapsPage();
void CmdAccessLogs();
void CmdAccessPreviousQsos();
void CmdAccessMore();
void CmdAccessSimilarCalls();
void CmdAccessScore();
void CmdAccessSoapbox();
void CmdAccessWhereAmI();
void CmdShowStationQsos();
void CmdShowMultQsos();
void CmdSizeToFitCenterPanels();
class TfmTovraClientMain;
// Where a side's "More" menu pops up: under the radio panel, at the side's More panel.
QPoint MorePopupPoint(const TfmTovraClientMain& w, int side);
// ---- GPS and waypoint commands
void CmdNextCounty();
void CmdPreviousCounty();
void CmdNextWaypoint();
void CmdUpdateGPSNow();
void CmdActivateAutoGPS();
void CmdAccessWaypointTrack();
// The name and miles of a nearest-waypoint line ("name=miles,Decreasing"); false without both or when
// the miles are not above 0.
bool NearestWaypointOfLine(const std::string& line, std::string& name, std::string& miles);
// The waypoint of such a line chosen in the waypoint box, its miles shown.
void TakeNearestWaypoint(const std::string& line);
// The automatic advisory with county detection back on, once a local receiver has a fix.
void TakeAutoAdvisory();

std::span<const TCommandBinding> CommandLayerBindings();
