// The contest list, the contest-module binding and the contest object.
#include "client/contesthost/Contestlib.h"

#include <array>
#include <cstring>
#include <vector>

#include "client/core/Coretext.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

using tovra::interfaces::PutText;

namespace {

// The text of a zero-terminated buffer of at most n characters.
std::string BufferText(const char* buffer, int n) { return std::string(buffer, strnlen(buffer, n)); }

// The existing file a stored path stands for, matched without case; "" when there is none.
std::string FoundFile(const std::string& path) {
    // An empty path ends the search here, so a name that was never set reads as "no such file" and
    // is not normalised into some other path.
    if (path.empty()) return std::string();
    std::string found = FindFileCaseInsensitive(NormalizePath(path));
    // A file that is matched but cannot be read counts as missing, so callers need only test the
    // result for empty.
    return found.empty() || !FileIsReadable(found) ? std::string() : found;
}

}  // namespace

// ==== contest list

TContestStartup::TContestStartup() {
    // Both lists are sorted and drop repeats, each on its own text. Two entries "A,x.dll,x.def"
    // and "A,y.dll,y.def" both stay in Entries but give one "A" in Names, so the same index in the
    // two lists need not mean the same contest.
    Entries.SetSorted(true);
    Entries.SetDuplicates(dupIgnore);
    Names.SetSorted(true);
    Names.SetDuplicates(dupIgnore);
}

// Has to be set before ReadContestsFile, because ContestFilePresent joins every module and
// definition name to this directory while the file is being read.
void TContestStartup::SetContestDirectory(const std::string& directory) {
    contestDirectory_ = CutText(directory, MaxPath);
}

// A stored module name "X.dll" is built as X.so beside it; either form counts as present. A name
// that leads out of the contest directory is never taken: the module would be code from elsewhere.
bool TContestStartup::ContestFilePresent(const std::string& name) const {
    const std::string path = ConfinePath(contestDirectory_, PathJoin(contestDirectory_, name));
    if (path.empty()) return false;
    if (FileIsReadable(ExistingPath(path))) return true;
    // Only a ".dll" name gets this second try. A definition file must therefore exist under its
    // stored name, and the entry itself keeps the ".dll" spelling even when only the ".so" was
    // found.
    if (SameText(ExtractFileExt(path), ".dll")) return FileIsReadable(ExistingPath(ChangeFileExt(path, ".so")));
    return false;
}

// Adds to the lists without clearing them, so reading a second file merges its contests with those
// of the first. False means the file could not be opened; a file in which no line qualifies still
// gives true.
bool TContestStartup::ReadContestsFile(const std::string& path) {
    TStringList lines;
    if (path.empty() || !lines.LoadFromFile(ExistingPath(path))) {
        ShowMessage("Could not open the contests file");
        return false;
    }
    for (const std::string& line : lines) {
        size_t eq = line.find('=');
        // Lines without "=" and lines that begin with it have no key and are passed over without a
        // message.
        if (eq == std::string::npos || eq == 0) continue;
        // The value runs from the first "=" to the second, or to the end of the line. In
        // "CONTEST=A,a.dll,a.def=x" the signs stand at 7 and 21, so 21 - 7 - 1 = 13 characters are
        // taken: "A,a.dll,a.def".
        size_t end = line.find('=', eq + 1);
        std::string key = line.substr(0, eq);
        std::string value = line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        if (value.empty() || !SameText(key, "CONTEST")) continue;
        std::vector<std::string> fields = SplitFields(value, ",");
        // An entry needs a name, a module and a definition, in that order; GetModuleFileName and
        // GetDefinitionFileName rely on these positions. Further fields are allowed and stay in
        // the stored entry.
        if (fields.size() < 3) continue;
        // A contest is listed only when both its files are present, so one that is only partly
        // installed is never offered by name.
        if (!ContestFilePresent(fields[1]) || !ContestFilePresent(fields[2])) continue;
        Entries.Add(value);
        Names.Add(fields[0]);
    }
    return true;
}

void TContestStartup::GetContestNames(TStringList& names) const {
    names.Clear();
    for (const std::string& name : Names) names.Add(name);
}

// The exact name comes first so that a contest whose name is part of another entry's text never
// opens that other contest's module; an empty name finds nothing.
const std::string* TContestStartup::FindEntry(const std::string& contestName) const {
    // The pointer returned below leads into Entries and holds only until that list changes;
    // nullptr means no match.
    if (contestName.empty()) return nullptr;
    for (const std::string& entry : Entries) {
        std::vector<std::string> fields = SplitFields(entry, ",");
        if (!fields.empty() && SameText(fields[0], contestName)) return &entry;
    }
    // The fallback takes the first entry, in list order, that holds the name anywhere in its text,
    // file names included. The name is cut to NameLength first, so an overlong name can still
    // match by its beginning. Unlike the first pass, this one minds upper and lower case.
    const std::string cut = CutText(contestName, NameLength);
    for (const std::string& entry : Entries)
        if (entry.find(cut) != std::string::npos) return &entry;
    return nullptr;
}

// Picks one field of the matching entry, counted from 0, and gives it in upper case with the
// extension behind it when it holds none. For ".dll", "abc.dll" becomes "ABC.DLL" and "abc"
// becomes "ABC.dll". On false, fileName is left as it was.
bool TContestStartup::GetField(const std::string& contestName, size_t field, const char* extension,
                               std::string& fileName) const {
    const std::string* entry = FindEntry(contestName);
    if (entry == nullptr) return false;
    std::vector<std::string> fields = SplitFields(*entry, ",");
    if (fields.size() <= field) return false;
    std::string name = UpperCase(CutText(fields[field], MaxPath));
    if (name.find(UpperCase(extension)) == std::string::npos) name = CutText(name + extension, MaxPath);
    fileName = name;
    return true;
}

// The answer is the name as listed in the entry; the contest directory is not put in front of it,
// so the caller has to do that before opening the file.
bool TContestStartup::GetModuleFileName(const std::string& contestName, std::string& fileName) const {
    return GetField(contestName, 1, ".dll", fileName);
}

bool TContestStartup::GetDefinitionFileName(const std::string& contestName, std::string& fileName) const {
    return GetField(contestName, 2, ".def", fileName);
}

void TContestStartup::WriteInfo(std::ostream& out) const {
    out << "Contest startup index: 0\n";
    out << "Supported contests are:\n";
    for (const std::string& entry : Entries) out << "  " << entry << '\n';
    out << "Names of supported contests are:\n";
    for (const std::string& name : Names) out << "  " << name << '\n';
}

// ==== binding of one contest module

void TContestLib::WriteInfo(std::ostream& out) const {
    // ModulePath() is the upper case display form, which can differ in case from the path the
    // module was really loaded by.
    out << "ContestLib DLL file: " << ModulePath() << '\n';
    out << "  Library is loaded? " << (Loaded() ? "YES" : "NO") << '\n';
}

// ==== the open contest

TContest::TContest() = default;

// Only unloads the module and does not ask it to close its contest data. Close has to run before
// destruction if the module is to do that.
TContest::~TContest() {
    if (lib_) lib_->Unload();
}

// The path setters here only store a cut copy. The module is given the paths inside Open, so a
// change made while a contest is open reaches it at the next Open.
void TContest::SetModuleFileName(const std::string& path) { modulePath_ = CutText(path, MaxPath); }
void TContest::SetDefinitionFileName(const std::string& path) { definitionPath_ = CutText(path, MaxPath); }
void TContest::SetRestartFileName(const std::string& path) { restartPath_ = CutText(path, MaxPath); }
void TContest::SetStateSelectFileName(const std::string& path) { stateSelectPath_ = CutText(path, MaxPath); }
void TContest::SetMaracMultsFileName(const std::string& path) { maracMultsPath_ = CutText(path, MaxPath); }
void TContest::SetMaracPolyDirectory(const std::string& path) { maracPolyDir_ = CutText(path, MaxPath); }

// Answers 0 when the contest is open, 1 for a missing definition file, 2 when the module could not
// open the data, 3 for a missing module file, 4 when the module does not load and 5 when it
// refuses the restart file name. After 2, 4 and 5 lib_ is still held, and the next Open or Close
// drops it.
int TContest::Open() {
    // A contest still held is closed first, so its module saves its data and is unloaded.
    if (lib_) Close();
    // Tested before the module object is made, so that a missing file gets its own message and
    // code 3 instead of the general load failure 4.
    if (ResolveModulePath(modulePath_).empty()) {
        ShowMessage("Unable to find Contest DLL file " + modulePath_);
        return 3;
    }
    // The module later gets this found path, with the case the file really has on disk, while the
    // messages show the path as it was set.
    const std::string definition = FoundFile(definitionPath_);
    if (definition.empty()) {
        ShowMessage("Unable to find Contest definition file: " + definitionPath_);
        return 1;
    }
    lib_ = std::make_unique<TContestLib>(modulePath_);
    // Lacking exports do not fail this step: Load ignores the answer of BindExports, and the gaps
    // are reported later through missing_.
    if (!lib_->LoadOrReport()) return 4;

    TContestBinding& module = lib_->Calls();
    uint8_t ok = 0;
    module.SETRESTARTFILENAME(restartPath_.c_str(), &ok);
    if (ok == 0) return 5;
    // The answers to these three settings are dropped, so a refusal does not stop the contest from
    // opening. They are sent before OPENCONTESTDATA so the module has the names when it opens its
    // data.
    uint8_t ignored = 0;
    module.SETSTATESELECTFILE(stateSelectPath_.c_str(), &ignored);
    module.SETMARACMULTSFILE(maracMultsPath_.c_str(), &ignored);
    module.SETMARACPOLYDIR(maracPolyDir_.c_str(), &ignored);
    // Cleared again because it still holds the yes from the restart file call; otherwise an
    // OPENCONTESTDATA that writes nothing would pass for success.
    ok = 0;
    module.OPENCONTESTDATA(definition.c_str(), &ok);
    if (ok == 0) {
        ShowMessage("Failure opening contest definition data -- closing contest");
        // The object stays in lib_ after unloading, so WriteInfo can still show the library, now
        // as not loaded.
        lib_->Unload();
        return 2;
    }
    // Set only once the data is open, since Close uses this flag to decide whether
    // CLOSECONTESTDATA may be called.
    dataOpen_ = true;
    FillHostLists();
    return 0;
}

// Copies what the host needs from the freshly opened module. GetMultGroupName,
// GetLeadCharOnCheckOne and the range checks on session numbers work from these copies, so this
// must run after OPENCONTESTDATA has succeeded.
void TContest::FillHostLists() {
    lib_->ListMissingExports(missing_);
    char lead[2] = "";
    Module().LEADCHARONCHECKONE(lead);
    leadChar_ = BufferText(lead, 1);
    FillMultGroups(multGroups_);
    std::array<char, SessionDayLength + 1> day{};
    // Each session call writes into the same day buffer, so the text kept is the one left by the
    // last session. The extra zeroed element keeps it terminated when no session is read.
    FillSessions(sessions_, day.data(), SessionDayLength);
    sessionDay_ = BufferText(day.data(), SessionDayLength);
}

// A module whose contest data never opened is not asked to close it: it would save state it
// never read.
void TContest::Close() {
    // Makes a repeated Close do nothing, and lets Close be called when no contest was ever opened.
    if (!lib_) return;
    // Has to come before Unload, which clears the bound entries and would leave no call to make.
    if (dataOpen_ && lib_->Loaded()) lib_->Calls().CLOSECONTESTDATA();
    lib_->Unload();
    // The copied lists are not emptied here; they keep the closed contest's texts until
    // FillHostLists runs again.
    lib_.reset();
    dataOpen_ = false;
}

void TContest::WriteInfo(std::ostream& out) const {
    out << "Restart file: " << restartPath_ << '\n';
    out << "Definition file: " << definitionPath_ << '\n';
    out << "DLL file: " << modulePath_ << '\n';
    out << "Does not support the following functions:\n";
    // Starts at 1 because item 0 is the module path that ListMissingExports puts in front of the
    // export names.
    for (int i = 1; i < missing_.Count(); ++i) out << "  " << missing_[i] << '\n';
    out << "Contest library information follows:\n";
    if (lib_)
        lib_->WriteInfo(out);
    else
        out << "Failure loading Contest Library\n";
}

void TContest::GetMultGroupName(int index, char* buffer, int length) const {
    // An index outside the list gives an empty text instead of reading past the end.
    CopyToBuffer(buffer, length, index >= 0 && index < multGroups_.Count() ? multGroups_[index] : std::string());
}

void TContest::GetGroupPrimaryMults(const std::string& groupName, TStringList& list) {
    if (!lib_) return;
    const int group = FindMultGroup(groupName);
    if (group < 0) {
        list.Add("???");
        return;
    }
    TContestBinding& module = Module();
    int32_t count = 0;
    module.NUMPRIMARYMULTSTHISGROUP(group, &count);
    std::array<char, 26> buffer{};
    for (int32_t i = 0; i < count; ++i) {
        // Emptied on every round, so an item the module does not write comes out blank and does
        // not repeat the previous name.
        buffer[0] = '\0';
        module.PRIMARYMULTNAMEATINDEXTHISGROUP(group, i, buffer.data(), 25);
        list.Add(BufferText(buffer.data(), 25));
    }
}

// Gives the character read when the contest was opened; the module is not asked again.
void TContest::GetLeadCharOnCheckOne(char* buffer) const { CopyToBuffer(buffer, 1, leadChar_); }

// Numbers start at 1, so session 1 is item 0 of sessions_. The host's copy of the day and
// definition changes for a preview as well as for an applied definition. Only the copied day is
// cut to SessionDayLength; the module gets the date whole.
void TContest::SetSession(int number, const std::string& date, const std::string& definition, bool preview) {
    if (number < 1 || number > sessions_.Count()) return;
    sessionDay_ = CutText(date, SessionDayLength);
    sessions_.Put(number - 1, definition);
    int32_t count = 0;
    Module().NUMCONTESTSESSIONS(&count);
    // The module's own count is asked anew and may be below the list's. With 3 sessions listed and
    // a count of 2, number 3 changes the host's copy but is not sent to the module.
    if (number > count) return;
    if (preview)
        Module().SETPREVIEWSESSIONATINDEX(number, date.c_str(), definition.c_str());
    else
        Module().APPLYSESSIONDEFNATINDEX(number, date.c_str(), definition.c_str());
}

void TContest::ApplySessionDefinition(int number, const std::string& date, const std::string& definition) {
    SetSession(number, date, definition, false);
}

void TContest::SetPreviewSession(int number, const std::string& date, const std::string& definition) {
    SetSession(number, date, definition, true);
}

// When the number is out of range the three buffers are not touched, so the caller must fill them
// beforehand if it reads them afterwards.
void TContest::GetPreviewSession(int number, char* duration, char* start, char* end, int durationLength,
                                 int timeLength) {
    if (number < 1 || number > sessions_.Count()) return;
    int32_t count = 0;
    Module().NUMCONTESTSESSIONS(&count);
    if (number > count) return;
    Module().GETPREVIEWSESSIONATINDEX(number, duration, start, end, durationLength, timeLength);
}

// ---- lists

void TContest::FillList(TStringList& list, const TListExports& e) {
    // Cleared before the exports are tested, so a module that lacks them gives an empty list and
    // not the rows of an earlier call.
    list.Clear();
    TContestBinding& module = Module();
    // Both exports are required: a count without the item call would only produce that many blank
    // rows.
    if (!module.Has(e.CountExport) || !module.Has(e.ItemExport)) return;
    int32_t count = 0;
    (module.*e.Count)(&count);
    // Holds the longest length used by the lists below, 500, and a closing zero. A list with a
    // longer item needs this buffer enlarged too.
    std::array<char, 501> buffer{};
    for (int32_t i = 0; i < count; ++i) {
        buffer[0] = '\0';
        (module.*e.Item)(i, buffer.data(), e.Length);
        // Reads at most Length characters, so a text that fills the whole length without a closing
        // zero still ends there.
        list.Add(BufferText(buffer.data(), e.Length));
    }
}

// Builds both the export's index and its member from one name, so the presence test and the call
// cannot drift apart. HOST_LIST(NUMBANDS, BANDNAMEATINDEX, 6) gives kNUMBANDS with
// &TContestBinding::NUMBANDS, then the same pair for BANDNAMEATINDEX, then 6.
#define HOST_LIST(count, item, length)                                                                               \
    TListExports {                                                                                                   \
        TContestBinding::k##count, &TContestBinding::count, TContestBinding::k##item, &TContestBinding::item, length \
    }

void TContest::FillBands(TStringList& list) { FillList(list, HOST_LIST(NUMBANDS, BANDNAMEATINDEX, 6)); }
void TContest::FillModes(TStringList& list) { FillList(list, HOST_LIST(NUMMODES, MODEATINDEX, 4)); }
void TContest::FillChecks(TStringList& list) { FillList(list, HOST_LIST(NUMCHECKS, CHECKNAMEATINDEX, 20)); }
void TContest::FillFullLogItems(TStringList& list) {
    FillList(list, HOST_LIST(NUMFULLLOGITEMS, FULLLOGITEMATINDEX, 30));
}
void TContest::FillMenuItems(TStringList& list) {
    FillList(list, HOST_LIST(NUMCONTESTMENUITEMS, MENUITEMATINDEX, 500));
}
// Uses the same count export as GetMultCount, so the list has as many rows as that method reports.
void TContest::FillWorkedMults(TStringList& list) { FillList(list, HOST_LIST(GETMULTCOUNT, GETMULTWORKEDATINDEX, 25)); }
void TContest::FillMultGroups(TStringList& list) { FillList(list, HOST_LIST(NUMMULTGROUPS, MULTGROUPNAMEATINDEX, 20)); }
void TContest::FillMsgSymbols(TStringList& list) { FillList(list, HOST_LIST(NUMMSGSYMBOLS, MSGSYMBOLATINDEX, 30)); }
void TContest::FillScoreAdjustments(TStringList& list) {
    FillList(list, HOST_LIST(NUMSCOREADJUSTMENTS, SCOREADJUSTMENTATINDEX, 500));
}
void TContest::FillCrossingDistances(TStringList& list) {
    FillList(list, HOST_LIST(NUMBEROFCROSSINGS, CROSSINGDISTTOREFATINDEX, 30));
}
void TContest::FillMultiCountyItems(TStringList& list) {
    FillList(list, HOST_LIST(GETNUMMULTICOUNTYITEMS, GETMULTICOUNTYITEMATINDEX, 50));
}
void TContest::FillCountiesOnRoute(TStringList& list) {
    FillList(list, HOST_LIST(GETNUMCOUNTIESONROUTE, GETCOUNTYONROUTEATINDEX, 50));
}

#undef HOST_LIST

// Kept apart from FillList because the item call writes two texts, the day and the session. When
// an export is lacking or there are no sessions, day is not written at all, so the caller must
// pass it already terminated.
void TContest::FillSessions(TStringList& list, char* day, int dayLength) {
    list.Clear();
    TContestBinding& module = Module();
    if (!module.Has(TContestBinding::kNUMCONTESTSESSIONS) || !module.Has(TContestBinding::kGETSESSIONATINDEX)) return;
    int32_t count = 0;
    module.NUMCONTESTSESSIONS(&count);
    std::array<char, SessionDayLength + 1> session{};
    for (int32_t i = 0; i < count; ++i) {
        session[0] = '\0';
        module.GETSESSIONATINDEX(i, day, session.data(), SessionDayLength, dayLength);
        list.Add(BufferText(session.data(), SessionDayLength));
    }
}

// Kept apart from FillList because the count call takes a position.
void TContest::FillCountiesInVicinity(float latitude, float longitude, TStringList& list) {
    list.Clear();
    TContestBinding& module = Module();
    if (!module.Has(TContestBinding::kNUMCOUNTIESINVICINITY) || !module.Has(TContestBinding::kCTYINVICINITYATINDEX))
        return;
    int32_t count = 0;
    // The item call below carries only an index and no position, so it has to follow this call,
    // which hands the position to the module.
    module.NUMCOUNTIESINVICINITY(latitude, longitude, &count);
    std::array<char, 72> buffer{};
    for (int32_t i = 0; i < count; ++i) {
        buffer[0] = '\0';
        module.CTYINVICINITYATINDEX(i, buffer.data(), 71);
        std::string county = BufferText(buffer.data(), 71);
        // Blank names are left out, so the list can be shorter than the module's count and a row's
        // place need not equal the module's index.
        if (!county.empty()) list.Add(county);
    }
}

// ---- forwarders

void TContest::SetLogFileName(const std::string& path) {
    // The module's answer is received but not passed on; a caller cannot tell from here whether
    // the name was accepted.
    uint8_t ok = 0;
    Module().SETLOGFILENAME(path.c_str(), &ok);
}

bool TContest::SetStateRangesFile(const std::string& path) {
    uint8_t ok = 0;
    Module().SETSTATERANGESFILE(path.c_str(), &ok);
    return ok != 0;
}

bool TContest::ParseStrToCheckAtIndex(int check, const std::string& text, char* buffer, int length, bool flag) {
    // Emptied first so that the buffer holds a valid text even when the export is absent. The
    // result says only whether the module has the export, not whether the text could be parsed.
    PutText(buffer, length, "");
    if (!Module().Has(TContestBinding::kPARSESTRTOCHECKATINDEX)) return false;
    Module().PARSESTRTOCHECKATINDEX(check, text.c_str(), buffer, length, flag ? 1 : 0);
    return true;
}

// False means the export is lacking and the buffer is empty, as in ParseStrToCheckAtIndex;
// FormDupeCheckCall keeps to the same rule.
bool TContest::ParseStrToDupeCheckCall(const std::string& text, char* buffer, int length) {
    PutText(buffer, length, "");
    if (!Module().Has(TContestBinding::kPARSESTRTODUPECHECKCALL)) return false;
    Module().PARSESTRTODUPECHECKCALL(text.c_str(), buffer, length);
    return true;
}

bool TContest::FormDupeCheckCall(const std::string& call, const std::string& location, char* buffer, int length) {
    PutText(buffer, length, "");
    if (!Module().Has(TContestBinding::kFORMDUPECHECKCALL)) return false;
    Module().FORMDUPECHECKCALL(call.c_str(), location.c_str(), buffer, length);
    return true;
}

int TContest::MultCheckIndex() {
    // Starts at -1 because indexes count from 0, so a module that writes nothing is not mistaken
    // for one that answers with the first check.
    int32_t index = -1;
    Module().MULTCHECKINDEX(&index);
    return index;
}

// Hands back the module's byte unchanged, not reduced to yes or no, so callers may see values
// other than 0 and 1.
uint8_t TContest::MultBandNeedsOnMode(const std::string& mult, const std::string& mode) {
    uint8_t needs = 0;
    Module().MULTBANDNEEDSONMODE(mult.c_str(), mode.c_str(), &needs);
    return needs;
}

int TContest::GetMultCountOnBandMode(int band, const std::string& mode) {
    int32_t count = 0;
    Module().GETMULTCOUNTONBANDMODE(band, mode.c_str(), &count);
    return count;
}

int TContest::GetMultCountOnMode(const std::string& mode) {
    int32_t count = 0;
    Module().GETMULTCOUNTONMODE(mode.c_str(), &count);
    return count;
}

int TContest::GetMultCount() {
    int32_t count = 0;
    Module().GETMULTCOUNT(&count);
    return count;
}

// The module fills the three text buffers directly. ok and count are overwritten on every call,
// with false and 0 when the module writes neither.
void TContest::LogQso(const std::string& stamp, const std::string& entry, TModuleBuffer<200>& logLine,
                      TModuleBuffer<200>& csvLine, TModuleBuffer<200>& networkMessage, bool dupe, bool& ok,
                      bool sendAndLog, int& count, int index) {
    uint8_t accepted = 0;
    int32_t sets = 0;
    // The 200 tells the module the room in each buffer and must change together with the
    // TModuleBuffer sizes in the signature.
    Module().LOGQSO(stamp.c_str(), entry.c_str(), logLine, csvLine, networkMessage, dupe ? 1 : 0, &accepted, 200,
                    sendAndLog ? 1 : 0, &sets, index);
    ok = accepted != 0;
    count = sets;
}

void TContest::AddQsoPoints(const std::string& entry, int band, const std::string& mode, bool dupe) {
    // The module takes the band as text of at most four characters: 20 is sent as "20", and 12345
    // would be sent as "1234".
    const std::string bandText = std::to_string(band).substr(0, 4);
    Module().ADDQSOPOINTS(entry.c_str(), bandText.c_str(), mode.c_str(), dupe ? 1 : 0);
}

void TContest::InitCategoryPointsFromLogView(const std::string& logFile) {
    Module().INITCATPOINTSFROMLOGVIEWFILE(logFile.c_str());
}

int TContest::GetTotalScore() {
    // Zero stands when the module writes no answer, so a score of 0 and no answer look alike; the
    // point getters below behave the same way.
    int32_t score = 0;
    Module().GETTOTALSCORE(&score);
    return score;
}

int TContest::GetCwPoints() {
    int32_t points = 0;
    Module().GETCWPOINTS(&points);
    return points;
}

int TContest::GetPhPoints() {
    int32_t points = 0;
    Module().GETPHPOINTS(&points);
    return points;
}

int TContest::GetRyPoints() {
    int32_t points = 0;
    Module().GETRYPOINTS(&points);
    return points;
}

int TContest::GetQsoCountAtCounty(const std::string& county) {
    int32_t count = 0;
    Module().GETQSOCOUNTATCOUNTYABBREV(county.c_str(), &count);
    return count;
}

std::string TContest::GetQsoCountOnBandAtCounty(int band, const std::string& county) {
    // The buffer starts with the text for a county without contacts, which is what the caller gets
    // when the module writes nothing.
    TModuleBuffer<20> counts(tovra::interfaces::CountyWithoutQsos(county));
    Module().GETQSOCOUNTONBANDATCOUNTYABBREV(band, county.c_str(), counts);
    return counts.Text();
}

int TContest::GetNextSerialNumber(bool separate, const std::string& text) {
    int32_t number = 0;
    Module().GETNEXTSERIALNUMBER(separate ? 1 : 0, text.c_str(), &number);
    return number;
}

// Both outputs are replaced on every call; size is 0 when the module gives none.
// GetFieldDayGotaFile works the same way with its own export.
void TContest::GetFieldDayBonusFile(std::string& path, int& size) {
    TModuleBuffer<261> file;
    int32_t n = 0;
    Module().GETFDBONUSFILE(file, &n);
    path = CutText(file.Text(), MaxPath);
    size = n;
}

void TContest::GetFieldDayGotaFile(std::string& path, int& size) {
    TModuleBuffer<261> file;
    int32_t n = 0;
    Module().GETFDGOTAFILE(file, &n);
    path = CutText(file.Text(), MaxPath);
    size = n;
}

bool TContest::SupportsAdif() {
    uint8_t yes = 0;
    Module().DLLSUPPORTSADIF(&yes);
    return yes != 0;
}

std::string TContest::GetSentCall() {
    TModuleBuffer<13> call;
    Module().GETSENTCALL(call);
    return call.Text();
}

void TContest::GetDistanceToNextCounty(const std::string& latitude, const std::string& longitude, char* buffer,
                                       int length, int& status) {
    // Preset to a readable number, so a caller that shows or converts the text has "0.0" when the
    // module does not write it. GetMinutesToNextCounty does the same.
    PutText(buffer, length, "0.0");
    int32_t state = 0;
    Module().GETDISTANCETONEXTCTY(latitude.c_str(), longitude.c_str(), buffer, length, &state);
    status = state;
}

void TContest::GetMinutesToNextCounty(const std::string& latitude, const std::string& longitude, float speed,
                                      float bearing, char* buffer, int length) {
    PutText(buffer, length, "0.0");
    Module().GETMINUTESTONEXTCTY(latitude.c_str(), longitude.c_str(), speed, bearing, buffer, length);
}

float TContest::GetClosingSpeedToNextCounty(const std::string& latitude, const std::string& longitude, float speed,
                                            float bearing) {
    float closing = 0.0f;
    Module().GETCLOSINGSPEEDTONEXTCTY(latitude.c_str(), longitude.c_str(), speed, bearing, &closing);
    return closing;
}

bool TContest::NextCountyLineWasCrossed(float speed, float bearing, float latitude, float longitude) {
    uint8_t crossed = 0;
    // All four values are floats, so the compiler does not notice a swap: speed and bearing come
    // first here, then the position.
    Module().NEXTCTYLINEWASCROSSED(speed, bearing, latitude, longitude, &crossed);
    return crossed != 0;
}

void TContest::GetCountyCrossingsFromCounty(const std::string& county, char* buffer, int length) {
    PutText(buffer, length, "");
    Module().GETCTYCROSSINGSFROMCTY(county.c_str(), buffer, length);
}

int TContest::GetMultiCountyExchangeType() {
    int32_t type = 0;
    Module().GETMULTICOUNTYEXCHANGETYPE(&type);
    return type;
}

void TContest::GetMultiCountyLocation(char* label, char* latitude, char* longitude, int labelLength, int latitudeLength,
                                      int longitudeLength) {
    // The label defaults to empty but the two coordinates to "0.0", so they can still be read as
    // numbers when the module leaves them alone.
    PutText(label, labelLength, "");
    PutText(latitude, latitudeLength, "0.0");
    PutText(longitude, longitudeLength, "0.0");
    Module().GETMULTICOUNTYLOCATION(label, latitude, longitude, labelLength, latitudeLength, longitudeLength);
}

bool TContest::GetPrefersMultiCountyOperation() {
    uint8_t prefers = 0;
    Module().GETPREFERSMULTICOUNTYOPERATION(&prefers);
    return prefers != 0;
}

float TContest::GetDistanceToWaypoint(const std::string& waypoint, float latitude, float longitude, int& status) {
    // With no answer from the module the caller gets 1000.0 and status 1. This differs from
    // GetDistanceToNextCounty, whose status starts at 0.
    float miles = 1000.0f;
    int32_t state = 1;
    Module().GETDISTANCETOWAYPOINT(waypoint.c_str(), latitude, longitude, &miles, &state);
    status = state;
    return miles;
}
