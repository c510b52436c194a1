// Starting a contest from the new-contest dialog: the plain work behind the dialog's buttons.
#include "client/contesthost/Startcontest.h"

#include <algorithm>

#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The definition file inside the contest definitions folder, found without case.
std::string DefinitionPath(const TTovraClientApp& core, const std::string& definitionFileName) {
    // The callers take an empty result as a definition that was not found.
    return ExistingPath(PathJoin(core.Files().ContestDefnsDir, definitionFileName));
}

}  // namespace

std::vector<std::string> UserInformationBlock(const TUserInformationInput& in) {
    // Mobile counts only together with Inside, so an outside station is written as FIXED even if
    // Mobile is set. The tick boxes are taken as ticked here, enabled or not, while
    // StoreUserInformation asks for both when it sets the core's flags.
    std::vector<std::string> block = {
        "USER_CALLUSED=" + in.CallUsed,
        "USER_QTH=" + in.Qth,
        "USER_CLASS=" + in.OperatorClass,
        std::string("USER_INSIDE_OUTSIDE=") + (in.Inside ? "INSIDE" : "OUTSIDE"),
        std::string("USER_MOBILE_FIXED=") + (in.Inside && in.Mobile ? "MOBILE" : "FIXED"),
        "USER_MODE=" + in.ModeClass,
        "USER_BANDS=" + in.BandClass,
        "USER_POWER=" + in.PowerClass,
        std::string("USER_ROOKIE=") + YesNo(in.Rookie.Ticked),
        std::string("USER_BANDLIM=") + YesNo(in.BandLimited.Ticked),
        std::string("USER_TBWIRES=") + YesNo(in.TbWires.Ticked),
        std::string("USER_ISOVER50=") + YesNo(in.Over50.Ticked),
        std::string("USER_ISUNDER21=") + YesNo(in.Under21.Ticked),
        std::string("USER_IS_YL=") + YesNo(in.IsYL.Ticked),
        std::string("USER_ISHQSTN=") + YesNo(in.HQStation.Ticked),
        "USER_OPS=" + in.Operators,
        "USER_CALLUSED=" + in.CallUsed,
        "USER_STNCALL=" + in.StationCall,
        "USER_SUBNAME=" + in.Name,
        "USER_ADDR1=" + in.Address1,
        "USER_ADDR2=" + in.Address2,
        "USER_ADDRCITY=" + in.City,
        "USER_ADDRSTATE=" + in.StateProvince,
        "USER_ADDRPOSTAL=" + in.PostalCode,
        "USER_SECTION=" + in.Section,
        "USER_ISLAND=" + in.Island,
        "USER_TIMECAT=" + in.TimeCategory,
        "USER_DXPED=" + in.DXpeditionCategory,
        "USER_EMAILADDR=" + in.EmailAddress,
        "USER_EMAILSRVR=" + in.MailServer,
        std::string("USER_HASCLUB=") + YesNo(in.HasClub),
        "USER_CLUB=" + (in.HasClub ? in.Club : std::string("N/A")),
        std::string("INSTATE_CLUB_CHECKED=") + YesNo(in.InStateClubs),
    };
    // The station's own number only where a contest asked for it.
    if (!in.StationNumber.empty()) block.push_back("USER_STNNUMBER=" + in.StationNumber);
    return block;
}

namespace {

// The texts both copies give the core.
void CopyTexts(const TUserInformationInput& in, TTovraClientApp& core) {
    // The club is left out because the two callers store it differently: one puts "None" when
    // there is no club, the other passes the text as it stands.
    core.SetUserCallUsed(in.CallUsed);
    core.SetUserQth(in.Qth);
    core.SetUserOperators(in.Operators);
    core.SetUserStationCall(in.StationCall);
    core.SetUserName(in.Name);
    core.SetUserAddress1(in.Address1);
    core.SetUserAddress2(in.Address2);
    core.SetUserCity(in.City);
    core.SetUserStateProvince(in.StateProvince);
    core.SetUserPostalCode(in.PostalCode);
    core.SetUserEmailAddress(in.EmailAddress);
    core.SetUserMailServer(in.MailServer);
    core.SetUserSection(in.Section);
    core.SetUserStationNumber(in.StationNumber);
    core.SetUserCounty(in.County);
    core.SetUserIsland(in.Island);
    core.SetUserTimeCategory(in.TimeCategory);
}

// The overlay flags: as ticked, or with offeredOnly only where the box was also offered.
void CopyOverlays(const TUserInformationInput& in, bool offeredOnly, TTovraClientApp& core) {
    // A box that is ticked but disabled gives false with offeredOnly and true without it.
    const auto flag = [offeredOnly](const TCheckState& box) {
        return offeredOnly ? box.TickedAndEnabled() : box.Ticked;
    };
    core.SetUserRookie(flag(in.Rookie));
    core.SetUserBandLimited(flag(in.BandLimited));
    core.SetUserTbWires(flag(in.TbWires));
    core.SetUserOver50(flag(in.Over50));
    core.SetUserUnder21(flag(in.Under21));
    core.SetUserIsYl(flag(in.IsYL));
    core.SetUserHqStation(flag(in.HQStation));
}

}  // namespace

void StoreUserInformation(const TUserInformationInput& in, TTovraClientApp& core) {
    // Emptied first, so that storing a second time replaces the block instead of adding another
    // copy behind it.
    core.UserInformationLines.Clear();
    for (const std::string& line : UserInformationBlock(in)) core.UserInformationLines.Add(line);
    CopyTexts(in, core);
    // Without a club the core holds "None", while the block line built above says "N/A".
    core.SetUserClub(in.HasClub ? in.Club : std::string("None"));
    CopyOverlays(in, true, core);
    // The call is given no values of its own, so it has to follow CopyOverlays, which puts the
    // flags into the core.
    core.BuildOverlayCategoryText();
}

void CopyUserInformationToCore(const TUserInformationInput& in, TTovraClientApp& core) {
    core.SetUserOperatorClass(in.OperatorClass);
    core.SetUserModeClass(in.ModeClass);
    core.SetUserBandClass(in.BandClass);
    core.SetUserPowerClass(in.PowerClass);
    core.SetUserStationType(in.StationType);
    // Run after StoreUserInformation, this overwrites the flags set there: a ticked but disabled
    // box goes from false to true.
    CopyOverlays(in, false, core);
    core.SetUserHasClub(in.HasClub);
    core.SetUserInStateClubs(in.InStateClubs);
    core.SetAssistedFromCategory(in.AssistedCategory);
    core.SetDXpeditionFromCategory(in.DXpeditionCategory);
    CopyTexts(in, core);
    core.SetUserClub(in.Club);
    // Built again because the overlay flags were set anew above.
    core.BuildOverlayCategoryText();
    core.SetPrefersSeparateSerialNumbers(in.SeparateSerial);
    core.SetVaryingSpecialStationCall(CutText(in.BonusStation, 30));
}

TSpecialContest SpecialContestKind(const std::string& name) {
    // The first match decides, so a name holding both "MARAC" and "GRID-CHASE" is a county hunter
    // contest.
    if (Contains(name, "MARAC")) return TSpecialContest::CountyHunter;
    if (Contains(name, "Cross-Country") || Contains(name, "Cross Country")) return TSpecialContest::CrossCountry;
    if (Contains(name, "GRID-CHASE")) return TSpecialContest::GridChase;
    return TSpecialContest::None;
}

bool NeedsStateSelection(const std::string& name) {
    // "Cross" alone is enough here, which is wider than SpecialContestKind: a name with "Cross
    // Border" asks for states although its kind is None.
    return Contains(name, "GRID-CHASE") || Contains(name, "Cross") || Contains(name, "MARAC");
}

void ReadCountyHunterStates(const std::string& multFile, TStringList& states) {
    // The list is emptied before the file is tried, so a failed read leaves no states from an
    // earlier contest.
    states.Clear();
    // Sorting and the duplicate rule must be set before the first Add to take effect, and both
    // stay set on the caller's list afterwards.
    states.SetSorted(true);
    states.SetDuplicates(dupIgnore);
    TStringList lines;
    const std::string path = ExistingPath(multFile);
    if (path.empty() || !FileIsReadable(path) || !lines.LoadFromFile(path)) return;
    for (const std::string& whole : lines) {
        // The cut comes before the search, so a colon beyond the first 199 characters plays no
        // part.
        const std::string line = CutText(whole, 199);
        const size_t last = line.rfind(':');
        if (last == std::string::npos) continue;
        // With the colon at position 0, last - 1 would wrap round to the largest size, and the
        // search would run over the whole line and find the same colon again.
        const size_t before = last == 0 ? std::string::npos : line.rfind(':', last - 1);
        if (before == std::string::npos) {
            // "Ohio:88" has a single colon at 4 and gives "Ohio".
            states.Add(line.substr(0, last));
        } else {
            // "a:Ohio:88" has its last two colons at 1 and 6, so 6 - 1 - 1 = 4 characters are
            // taken from position 2: "Ohio".
            states.Add(line.substr(before + 1, last - before - 1));
        }
    }
}

bool ReadClubList(const std::string& clubFile, std::vector<std::string>& clubs) {
    TStringList lines;
    const std::string path = ExistingPath(clubFile);
    // Returns before the caller's vector is touched. A file that can be read but holds only blank
    // lines is no failure: it empties the vector and gives true.
    if (path.empty() || !FileIsReadable(path) || !lines.LoadFromFile(path)) return false;
    clubs.clear();
    for (const std::string& line : lines) {
        std::string club = Trim(line);
        if (!club.empty()) clubs.push_back(std::move(club));
    }
    std::sort(clubs.begin(), clubs.end());
    // unique drops only equal neighbours, so the sort has to come first. The comparison is by
    // case, so "ABC" and "Abc" both stay.
    clubs.erase(std::unique(clubs.begin(), clubs.end()), clubs.end());
    return true;
}

std::string DefinitionValue(const TTovraClientApp& core, const std::string& definitionFileName, const std::string& key) {
    const std::string path = DefinitionPath(core, definitionFileName);
    TStringList definition;
    // A file that can't be read and a key that isn't there look the same to the caller: both give
    // an empty text.
    if (path.empty() || !FileIsReadable(path) || !definition.LoadFromFile(path)) return std::string();
    return definition.Values(key);
}

void BuildClubFilePaths(const TTovraClientApp& core, const std::string& definitionFileName, std::string& stateClubPath,
                        std::string& clubPath) {
    const std::string& folder = core.Files().ContestDefnsDir;
    // The path is cut to its greatest length before ConfinePath sees it, so the text that is
    // checked is the text that is handed back.
    auto build = [&](const char* key) {
        const std::string value = DefinitionValue(core, definitionFileName, key);
        // Without this test a missing key would leave the bare folder as the path of the club
        // file.
        if (value.empty()) return std::string();
        // The value follows the folder directly, as the definitions write it ("\Clubs\...").
        return ConfinePath(folder, CutText(folder + value, TTovraClientApp::MaxPath));
    };
    stateClubPath = build("STATE_CLUB_FILE");
    clubPath = build("CLUB_FILE");
}

void ClearStateTicks(const std::string& statesFile) {
    TStringList lines;
    const std::string path = ExistingPath(statesFile);
    if (path.empty() || !lines.LoadFromFile(path)) return;
    bool changed = false;
    for (int i = 0; i < lines.Count(); ++i) {
        if (lines[i].find(",Y") == std::string::npos) continue;
        // Everything from the first comma on is replaced, so "Ohio,Y" becomes "Ohio,N" and further
        // fields on such a line are dropped.
        lines.Put(i, lines[i].substr(0, lines[i].find(',')) + ",N");
        changed = true;
    }
    // A file without a tick is not written at all.
    if (changed) lines.SaveToFile(path);
}

void ReadStateChoices(const std::string& statesFile, std::vector<TStateChoice>& left,
                      std::vector<TStateChoice>& right) {
    // Both lists are emptied before the file is tried, so a failed read gives two empty lists,
    // unlike ReadClubList, which then keeps the old entries.
    left.clear();
    right.clear();
    TStringList lines;
    const std::string path = ExistingPath(statesFile);
    if (path.empty() || !lines.LoadFromFile(path)) return;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        const size_t comma = line.find(',');
        if (comma == std::string::npos || comma == 0 || comma + 1 >= line.size()) continue;
        // The flag ends at the next comma: "Ohio,Y,x" has commas at 4 and 6, which leaves one
        // character, "Y". Without a second comma the length comes out huge and substr stops at the
        // end of the line.
        const std::string flag = line.substr(comma + 1, line.find(',', comma + 1) - comma - 1);
        (i < 26 ? left : right).push_back({line.substr(0, comma), SameText(flag, "Y")});
    }
}

bool ContestModuleFileExists(const TTovraClientApp& core, const std::string& name) {
    if (name.empty()) return false;
    if (core.ContestFileExists(name)) return true;
    // The definitions may name a Windows module while the folder holds the Linux one, so "abc.dll"
    // is also looked for as "abc.so". Names with another extension get no second try.
    return SameText(ExtractFileExt(name), ".dll") && core.ContestFileExists(ChangeFileExt(name, ".so"));
}

std::string OverwriteWarningText(const std::string& logPath, const std::string& contestName, TDateTime modified) {
    // In the time pattern "nn" stands for the minutes, since "mm" is the month in this notation.
    return "Log file " + logPath + " for contest " + contestName + " last modified " +
           FormatDateTime("dd-mmm-yy hh:nn", modified) + " will be overwritten. Press Save As to " +
           "save the file or " + "Overwrite to overwrite the file or " + "Cancel to cancel the action.";
}
