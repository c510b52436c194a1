// Starting a contest from the new-contest dialog, without any window: the dialog's values as plain
// data, the user block they give, storing them in the application core, the club and county-hunter
// state lists, the special contests that need a state selection, and the texts the start shows.
#pragma once

#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

class TTovraClientApp;

// A check box as the dialog shows it.
struct TCheckState {
    bool Ticked = false;
    bool Enabled = true;
    bool TickedAndEnabled() const { return Ticked && Enabled; }
};

// The station and operator information as the new-contest dialog's controls hold it.
struct TUserInformationInput {
    std::string CallUsed, Qth, OperatorClass, ModeClass, BandClass, PowerClass, StationType;
    bool Inside = false, Mobile = false;  // Inside Mobile: both; Inside Fixed: inside only; Outside: neither
    TCheckState Rookie, BandLimited, TbWires, Over50, Under21, IsYL, HQStation;
    std::string Operators, StationCall, Name, Address1, Address2, City, StateProvince, PostalCode;
    std::string EmailAddress, MailServer, Section, County, Island, TimeCategory, DXpeditionCategory, AssistedCategory;
    std::string StationNumber;
    bool HasClub = false, InStateClubs = false;
    std::string Club;
    bool SeparateSerial = false;
    std::string BonusStation;
};

// The user block of the main restart file for these values (USER_CALLUSED twice, the club as
// "N/A" without "Club:").
std::vector<std::string> UserInformationBlock(const TUserInformationInput& input);

// The dialog's own storing: the core's user block, texts and overlay flags (a flag counts only when
// its box is ticked and enabled), then the overlay category text.
void StoreUserInformation(const TUserInformationInput& input, TTovraClientApp& core);

// What the main window copies after the dialog: every text and flag (overlay flags as ticked, enabled
// or not), the assisted and DXpedition categories, the overlay text, separate serial numbers and the
// varying bonus station call (at most 30 characters).
void CopyUserInformationToCore(const TUserInformationInput& input, TTovraClientApp& core);

// ---- special contests
enum class TSpecialContest { None, CountyHunter, CrossCountry, GridChase };
// The kind the dialog shows for a contest name: "MARAC", "Cross-Country" or "Cross Country",
// "GRID-CHASE" (compared with case).
TSpecialContest SpecialContestKind(const std::string& contestName);
// Whether Ok asks for chosen states: the name contains "GRID-CHASE", "Cross" or "MARAC".
bool NeedsStateSelection(const std::string& contestName);

// ---- lists
// The county-hunter states: of every line with a colon, the text between its last two colons (the
// first field when there is only one); sorted, each once. A missing file gives an empty list.
void ReadCountyHunterStates(const std::string& multFile, TStringList& states);
// The clubs of a club file: lines that are not blank, trimmed, sorted, each once. False when the file
// can not be read (the caller keeps its list).
bool ReadClubList(const std::string& clubFile, std::vector<std::string>& clubs);
// The state club and club file paths a definition names: the contest definitions folder followed
// directly by the values of STATE_CLUB_FILE and CLUB_FILE (at most 260 characters each); "" for a
// value that is missing or would lead out of the installation.
void BuildClubFilePaths(const TTovraClientApp& core, const std::string& definitionFileName, std::string& stateClubPath,
                        std::string& clubPath);
// The value of one key of a contest definition file ("" when the file or key is missing).
std::string DefinitionValue(const TTovraClientApp& core, const std::string& definitionFileName, const std::string& key);

// The states file of a cross-country selection: every ",Y" tick becomes ",N" (the name kept).
void ClearStateTicks(const std::string& statesFile);
// The states of the states file: the first 26 lines to the left list, the rest to the right; a state is
// ticked when its flag is "Y" in any case. Lines without a name and a flag are skipped.
struct TStateChoice {
    std::string State;
    bool Ticked = false;
};
void ReadStateChoices(const std::string& statesFile, std::vector<TStateChoice>& left, std::vector<TStateChoice>& right);

// ---- the start
// A module file named in the contest list is present: the name itself, or for a ".dll" name the
// ".so" of the same base name, in the contest definitions folder.
bool ContestModuleFileExists(const TTovraClientApp& core, const std::string& moduleFileName);
// The text of the overwrite warning for the existing log.
std::string OverwriteWarningText(const std::string& logPath, const std::string& contestName, TDateTime modified);
