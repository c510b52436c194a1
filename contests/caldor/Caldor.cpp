// Caldor: ARRL Field Day. The exchange is a call, the number of transmitters, the class and the ARRL
// section; sections are tracked as multipliers for the displays but the score is the QSO points times
// the power multiplier, plus the bonus points the station claims. The Field Day tools (bonus points,
// GOTA operators, the W1AW bulletin, the dupe sheet, statistics and the station's documents) hang off
// the contest's menu; the bonus and GOTA files are shared with the other positions through the host.
#include <ctime>
#include <functional>

#include "contestframework/AdifExport.h"
#include "contestframework/FwMessages.h"
#include "contestframework/ModuleFrame.h"
#include "contestframework/NameExchange.h"
#include "contestframework/Selectstats.h"
#include "contestframework/ModuleForms.h"
#include "contests/caldor/BonusPoints.h"
#include "contests/caldor/Bonusforms.h"
#include "contests/caldor/Bulletinforms.h"
#include "contests/caldor/Dupesheetforms.h"
#include "contests/caldor/FieldDayExchange.h"
#include "contests/caldor/FieldDayLines.h"
#include "contests/caldor/Gotaforms.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"

namespace {

using tovra::interfaces::PutText;

// Adapts Field Day to the contest host: TCaldor answers the host's calls for parsing, logging,
// section tracking and scoring, and runs the tools menu. OpenRules must come first, since it sets
// the power multiplier, the file table and the bonus total that scoring and the menu use. A logged
// contact passes from LOGQSO through the exchange normalisers to the log, CSV and network lines,
// and marks its section on the way unless it is a dupe. The bonus total is set at the open, by the
// bonus dialog, or by a reread that REQUESTBONUSUPDATE asks for and GETTOTALSCORE carries out.
constexpr size_t kNpos = std::string::npos;

cfw::TModuleFrameOptions FrameOptions()
{
    cfw::TModuleFrameOptions o;
    o.MenuTitle = "Field Day Tools";
    // ProcessOwnMenuItem looks for its command captions inside these texts, so a caption changed
    // here must be changed there as well.
    o.MenuItems = {"Track Bonus Points",
                   "Enter W1AW Bulletin",
                   "Record GOTA Operators",
                   "-",
                   "Prepare Dupe Sheet",
                   "Prepare Statistics",
                   "-",
                   "Brenmoor CW Operator Notes",
                   "Brenmoor SSB Operator Notes",
                   "Brenmoor StartUp Notes",
                   "-",
                   "Brenmoor Keyboard Template",
                   "-",
                   "View Packet"};
    o.LogItems = {"Op", "Radio", "Band", "Mode", "Date", "UTC", "HisCall", "HisNum", "HisClass", "His Sec"};
    o.FullLogItems = {"Op",    "Radio", "KHz",  "Mode",     "Date", "UTC",    "SCall",
                      "SNum",  "SClass", "SSec", "RcvdCall", "RNum", "RClass", "RSec"};
    // Six columns stand before HisCall in LogItems, and ten stand before RcvdCall in FullLogItems;
    // check both counts when columns are added or moved.
    o.FixLogItems = 6;
    o.FixFullLogItems = 10;
    o.MultiOperatorColumn = true;
    // Counted from 0, item 2 of FullLogItems is KHz, the first of the twelve words that
    // PROCESSADIFEXPORT handles.
    o.FirstAdifItem = 2;
    o.CreditRule = cfw::crStatusPerBand;
    return o;
}

// Writes through a host pointer only when it is not null, so a null result pointer is simply
// skipped. T is deduced from both arguments, so byte results have to name it: Set<uint8_t>(ok, 0)
// compiles, while Set(ok, 0) would mix uint8_t and int.
template <class T>
void Set(T* target, T value)
{
    if (target) *target = value;
}

// A null pointer from the host becomes an empty string, since building a std::string from null is
// undefined.
std::string Arg(const char* text) { return text ? std::string(text) : std::string(); }

// The integer after the first "=" of the first line that begins with the key; 1 without such a line.
int PowerMultiplierOf(const TStringList& lines, std::string_view key)
{
    for (const std::string& line : lines) {
        // The keys passed in end with "=", so "POWER_MULT_QRP=" does not match a line that begins
        // with "POWER_MULT_QRP_NONCOMPWR=". For "POWER_MULT_LP=2" the text handed on is "2".
        if (line.rfind(key, 0) != 0) continue;
        return caldor::EarnedPointsValue(line.substr(line.find('=') + 1));
    }
    return 1;
}

int CurrentYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// The paths of the Field Day files, built at every open.
struct TFieldDayFiles {
    std::string Folder;
    std::string Packet, BulletinSchedule, CwNotes, SsbNotes, KeyboardTemplate, StartUpProcedure;
    std::string BonusItems, EarnedBonus, Bulletin, BulletinPicture, GotaOperators;
};

class TCaldor : public cfw::TModuleFrame {
public:
    TCaldor() : TModuleFrame(FrameOptions()) {}

    std::string SectionOf(std::string_view word) const { return Mults().MultOfWord(word); }
    // The returned callable keeps a pointer to this module and looks words up in its multiplier
    // tables at the time of each call; it must not outlive the module.
    caldor::TSectionOfWord Sections() const
    {
        return [this](std::string_view word) { return SectionOf(word); };
    }

    std::string MultOfExchange(std::string_view exchange) const override
    {
        return caldor::ExtractSection(exchange, Sections());
    }

    // ---- the open: power multiplier, file table, bonus total ----

    bool OpenRules(const std::string& definitionFile) override
    {
        TStringList lines;
        lines.LoadFromFile(definitionFile);
        std::string userClass, userPower;
        const bool restartOk = ReadUserClassAndPower(Def().RestartFile, userClass, userPower);
        const int high = PowerMultiplierOf(lines, "POWER_MULT_HP="), low = PowerMultiplierOf(lines, "POWER_MULT_LP="),
                  qrp = PowerMultiplierOf(lines, "POWER_MULT_QRP="),
                  other = PowerMultiplierOf(lines, "POWER_MULT_QRP_NONCOMPWR=");
        // A power word other than High, Low or QRP falls through to the POWER_MULT_QRP_NONCOMPWR
        // value.
        powerMultiplier_ = SameText(userPower, "High") ? high : SameText(userPower, "Low") ? low
                                                            : SameText(userPower, "QRP") ? qrp
                                                                                         : other;
        // The table has to be built before the bonus total, because the earned bonus file's path
        // comes from it.
        BuildFileTable();
        bonusTotal_ = caldor::BonusTotalOfFile(files_.EarnedBonus);
        bonusUpdate_ = false;
        // Only the reading of class and power decides the result; the multiplier, paths and bonus
        // total are set even when it failed.
        return restartOk;
    }

    void BuildFileTable()
    {
        const std::string home = ProgramFolder();
        std::string folder = PathJoin(PathJoin(home, "ContestDefns"), "ARRLFieldDay");
        // The folder's real spelling must be settled before the lambda is used, since it captures
        // folder by reference and joins each name to it.
        if (const std::string found = FindFileCaseInsensitive(folder); !found.empty()) folder = found;
        auto in = [&folder](const std::string& name) {
            const std::string path = PathJoin(folder, name);
            const std::string found = FindFileCaseInsensitive(path);
            // A file that is not found keeps the path as spelled here, so files that the tools
            // have yet to create still get a name.
            return found.empty() ? path : found;
        };
        files_.Folder = folder;
        // The packet's name follows the computer's local year at the open, so a packet named for
        // another year is not picked up.
        files_.Packet = in("fd-" + std::to_string(CurrentYear()) + "-packet.pdf");
        files_.BulletinSchedule = in("W1AW_Bulletin_Sked.pdf");
        files_.CwNotes = in("UserNotesForFieldDayCWOps.pdf");
        files_.SsbNotes = in("UserNotesForFieldDaySSBOps.pdf");
        files_.KeyboardTemplate = in("BrenmoorKeyboardTemplate.pdf");
        files_.StartUpProcedure = in("FieldDayOpsStartUpProcedure.pdf");
        files_.BonusItems = in("FD_Bonus_Items.txt");
        files_.EarnedBonus = in("zzTempFDBonus.txt");
        files_.Bulletin = in("zzTempFDBull.txt");
        files_.BulletinPicture = in("W1AW_Bulletin_Sked.bmp");
        files_.GotaOperators = in("zzTempGotaOp.txt");
    }

    void SETLOGFILENAME(char* path, uint8_t* ok) override
    {
        TModuleFrame::SETLOGFILENAME(path, ok);
        // Read after the base class has had its turn. A log chosen earlier for the dupe sheet is
        // dropped, and the sheet starts from the contest's own log again.
        dupeSheetSource_ = Def().LogFile;
        dupeSheetExternal_ = false;
    }

    // ---- checks and exchange ----

    void NUMCHECKS(int32_t* count) override { Set(count, 4); }
    // The indexes 0 to 3 are shared by NUMCHECKS, kCheckNames and the switch in
    // PARSESTRTOCHECKATINDEX; an index outside them leaves the buffer untouched.
    void CHECKNAMEATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        if (index >= 0 && index < 4) PutText(buffer, length, caldor::kCheckNames[index]);
    }
    void MULTCHECKINDEX(int32_t* index) override { Set(index, caldor::kSectionCheck); }

    void PARSESTRTOCHECKATINDEX(int32_t check, char* text, char* buffer, int32_t length, uint8_t) override
    {
        const std::string t = Arg(text);
        std::string item;
        switch (check) {
        case 0: item = caldor::ExtractFieldDayCall(t, 12); break;
        case 1: item = caldor::ExtractTransmitterCount(t); break;
        case 2: item = caldor::ExtractFieldDayClass(t); break;
        case 3: item = caldor::ExtractSection(t, Sections()); break;
        default: break;
        }
        PutText(buffer, length, item);
    }

    void PARSESTRTODUPECHECKCALL(char* text, char* buffer, int32_t length) override
    {
        PutText(buffer, length, caldor::ExtractFieldDayCall(Arg(text), 12));
    }
    void FORMDUPECHECKCALL(char* call, char*, char* buffer, int32_t length) override { PutText(buffer, length, Arg(call)); }
    void NUMMSGSYMBOLS(int32_t* count) override { Set(count, 1); }
    void MSGSYMBOLATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        if (index == 0) PutText(buffer, length, "Rcvd Call");
    }

    void VALIDATESENTEXCHANGE(char* exchange, uint8_t* ok) override
    {
        Set<uint8_t>(ok, 0);
        const std::string fault = caldor::SentExchangeFault(Arg(exchange), Sections());
        if (!fault.empty()) {
            cfw::ShowFwMessage(fault);
            return;
        }
        Set<uint8_t>(ok, 1);
    }

    // ---- logging and the log's lines ----

    void LOGQSO(char* stamp, char* entry, char* logLine, char* csvLine, char* networkMessage, uint8_t dupe, uint8_t* ok,
                int32_t length, uint8_t, int32_t* count, int32_t) override
    {
        // Failure is the starting answer: each early return below leaves ok and count at 0 and the
        // counters untouched.
        Set<uint8_t>(ok, 0);
        Set(count, 0);
        const std::string sentText = Arg(stamp);
        const size_t colon = sentText.find(':');
        // The stamp holds the sent exchange, then the time after the first colon and up to a
        // second one. "2A CT:1830:x" gives "2A CT" and "1830"; without a colon the whole text is
        // the exchange and the time stays empty.
        const std::string sent = sentText.substr(0, colon);
        std::string when;
        if (colon != kNpos) {
            const std::string rest = sentText.substr(colon + 1);
            when = cfw::Bounded(rest.substr(0, rest.find(':')), 15);
        }
        const std::string received = Arg(entry);
        // Both exchanges are checked before a section is marked or a line is built, so a refused
        // contact leaves no mark in the section table.
        const caldor::TNormalised s = caldor::NormaliseSentExchange(Def().OwnCall, sent, Sections());
        if (!s.Ok) return cfw::ShowFwMessage(s.Message);
        const caldor::TNormalised r = caldor::NormaliseReceivedExchange(received, Sections());
        if (!r.Ok) return cfw::ShowFwMessage(r.Message);
        // A dupe skips the marking and the section check that goes with it, but is still logged
        // and counted.
        if (dupe == 0) {
            const std::string section = caldor::ExtractSection(received, Sections());
            if (section.empty()) return cfw::ShowFwMessage("No valid mult found in exchange -- logging aborted");
            Mults().MarkMultWorked(Def().LogRadio, section, Def().PhoneFlag, Def().Band);
        }
        caldor::TLogLineParts parts;
        parts.QsoId = Def().QsoIdCounter;
        parts.Position = Def().OperatorPosition;
        parts.Operator = Def().OperatorId;
        parts.Radio = Def().LogRadio;
        parts.Khz = Def().FrequencyKhz;
        parts.Mode = Def().LogMode;
        parts.When = when;
        parts.Sent = s.Exchange;
        parts.Received = r.Exchange;
        const std::string line = caldor::FieldDayLogLine(parts);
        PutText(logLine, length, line);
        PutText(networkMessage, length, ";LOG_" + line);
        PutText(csvLine, length, caldor::FieldDayCsvLine(parts));
        Set<uint8_t>(ok, 1);
        // The counters move only after the lines are built. If QsoNumber was 41, it becomes 42 and
        // LastLoggedNumber is 42 too, while the line carries the QsoIdCounter value from before
        // the step.
        ++Def().QsoIdCounter;
        ++Def().QsoNumber;
        Def().LastLoggedNumber = Def().QsoNumber;
        Set(count, 1);
    }

    void LOGVIEWTORESTARTLINE(char* logLine, char* buffer, int32_t length) override
    {
        PutText(buffer, length, caldor::FieldDayWorkedRecord(Arg(logLine)));
    }
    void LOGVIEWTOCABRILLOLINE(char* logLine, char* buffer, int32_t length) override
    {
        PutText(buffer, length, caldor::FieldDayCabrilloLine(Arg(logLine)));
    }
    void PARSELOGSTRTODUPEINFO(char*, char* buffer, int32_t length) override { PutText(buffer, length, ""); }

    // ADIF keeps a Field Day class whole ("2A"): the transmitter count goes with the class letter, the
    // sent class in the sent count's field, the received one in the received class's.
    void PROCESSADIFEXPORT(void) override
    {
        cfw::ProcessAdifExport(NormalizePath(Def().LogFile), Def().AdifTags, nullptr, [](std::vector<std::string>& words) {
            // kHz, mode, date, time, sent call, count, class, section, received call, count, class, section
            if (words.size() > 6) words[5] += words[6];
            // For a received "3" and "F", words[10] becomes "3F" and words[9] stays "3". The size
            // tests keep short records from being indexed past their end.
            if (words.size() > 10) words[10] = words[9] + words[10];
        });
    }

    // Marks by the band and mode the host passes, where LOGQSO takes both from Def(). The mode
    // reaches MarkMultWorked as 1 for "PH" and 0 for the rest, the same coding that ModeIndex uses
    // when counting.
    void MARKMULTWORKED(char* exchange, char* mode, int32_t band) override
    {
        const std::string section = MultOfExchange(Arg(exchange));
        if (section.empty()) return cfw::ShowFwMessage("No valid mult found in exchange -- logging aborted");
        Mults().MarkMultWorked(Def().LogRadio, section, SameText(Trim(Arg(mode)), "PH") ? 1 : 0, band);
    }

    void MARKMULTFROMCSV(char* record) override
    {
        const std::string text = Arg(record);
        const cfw::TWorkedRecord r = cfw::ReadWorkedRecord(text);
        const std::string section = MultOfExchange(r.Field(4));
        if (section.empty()) return cfw::ShowFwMessage("No mult found in exchange " + text);
        Mults().MarkMultWorked(r.Radio, section, SameText(Trim(r.Field(2)), "PH") ? 1 : 0, r.Band);
    }

    // ---- scoring ----

    void NUMMODES(int32_t* count) override { Set(count, 2); }
    void MODEATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        if (index == 0) PutText(buffer, length, "CW");
        else if (index == 1) PutText(buffer, length, "PH");
    }
    void GETDUPETYPE(char* buffer, int32_t length) override { PutText(buffer, length, "PERBANDMODE"); }
    void GETMULTTYPE(char* buffer, int32_t length) override { PutText(buffer, length, "PERTEST"); }

    // Phone QSOs count as phone; every other mode (digital included) earns CW points, as the log
    // line says.
    int CountingModeCode(std::string_view mode) const override
    {
        return SameText(Trim(mode), "PH") ? cfw::mcPH : cfw::mcCW;
    }

    // The displays show the sections worked: in the whole contest, on a mode, on a band and mode. They
    // do not multiply the score.
    int SectionsWorked(std::function<bool(const cfw::TPrimaryMult&)> worked) const
    {
        int n = 0;
        // The "DX" entry is passed over whether worked or not, so it does not raise the section
        // counts.
        for (const auto& mult : Mults().Model().ActiveMultList)
            if (!SameText(mult->Name(), "DX") && worked(*mult)) ++n;
        return n;
    }
    // A mode other than "PH" maps to 0, so DG contacts count with CW here. "RY" would too, which
    // is why both callers answer 0 for it before they get here.
    static int ModeIndex(const char* mode) { return SameText(Trim(Arg(mode)), "PH") ? 1 : 0; }

    void GETMULTCOUNT(int32_t* count) override
    {
        Set(count, SectionsWorked([](const cfw::TPrimaryMult& m) { return m.AnyWorked(); }));
    }
    void GETMULTCOUNTONMODE(char* mode, int32_t* count) override
    {
        // Digital QSOs are counted with CW; RTTY has no total of its own.
        if (SameText(Trim(Arg(mode)), "RY")) return Set(count, 0);
        const int m = ModeIndex(mode);
        Set(count, SectionsWorked([m](const cfw::TPrimaryMult& mult) { return mult.BandsOnMode(-1, m) != 0; }));
    }
    void GETMULTCOUNTONBANDMODE(int32_t band, char* mode, int32_t* count) override
    {
        if (SameText(Trim(Arg(mode)), "RY")) return Set(count, 0);
        const int m = ModeIndex(mode);
        Set(count, SectionsWorked([band, m](const cfw::TPrimaryMult& mult) { return mult.IsWorkedOnBand(-1, band, m); }));
    }
    void MULTBANDNEEDSONMODE(char*, char*, uint8_t* needs) override { Set<uint8_t>(needs, 0); }

    void GETTOTALSCORE(int32_t* score) override
    {
        // The file is reread at most once per request; requests that arrive between two score
        // calls collapse into one read.
        if (bonusUpdate_) {
            bonusUpdate_ = false;
            bonusTotal_ = caldor::BonusTotalOfFile(files_.EarnedBonus);
        }
        int32_t cw = 0, ph = 0;
        GETCWPOINTS(&cw);
        GETPHPOINTS(&ph);
        // The sum and product are formed in 64 bits and narrowed at the end. The bonus is added
        // after the multiplication: 200 CW and 100 phone points with multiplier 2 and a bonus of
        // 300 give 900.
        Set(score, static_cast<int32_t>((static_cast<int64_t>(cw) + ph) * powerMultiplier_ + bonusTotal_));
    }

    // ---- the files the positions share ----

    void SETCONTESTDLLEVENTHANDLES(int32_t bonusEvent, int32_t gotaEvent) override
    {
        bonusEvent_ = bonusEvent;
        gotaEvent_ = gotaEvent;
    }
    void GETFDBONUSFILE(char* buffer, int32_t* size) override { SharedFile(files_.EarnedBonus, buffer, size); }
    void GETFDGOTAFILE(char* buffer, int32_t* size) override { SharedFile(files_.GotaOperators, buffer, size); }
    void REQUESTBONUSUPDATE(void) override { bonusUpdate_ = true; }

    static void SharedFile(const std::string& path, char* buffer, int32_t* size)
    {
        // The two calls that end here carry no buffer length, so the host's buffer must hold at
        // least 261 characters.
        PutText(buffer, 261, path);
        Set(size, caldor::SharedFileSize(path));
    }

    // ---- the tools menu ----

    using TCommand = void (TCaldor::*)();
    struct TMenuCommand {
        const char* Caption;
        TCommand Run;
    };

    bool ProcessOwnMenuItem(const std::string& caption) override
    {
        // Tested in this order; the first caption found in the item decides ("About" is the frame's).
        static const TMenuCommand commands[] = {
            {"View Packet", &TCaldor::ViewPacket},
            {"Brenmoor CW Operator Notes", &TCaldor::ViewCwNotes},
            {"Brenmoor SSB Operator Notes", &TCaldor::ViewSsbNotes},
            {"Brenmoor Keyboard Template", &TCaldor::ViewKeyboardTemplate},
            {"Brenmoor StartUp Notes", &TCaldor::ViewStartUpProcedure},
            {"Record GOTA Operators", &TCaldor::RecordGotaOperators},
            {"Enter W1AW Bulletin", &TCaldor::EnterBulletin},
            {"Track Bonus Points", &TCaldor::TrackBonusPoints},
            {"Prepare Dupe Sheet", &TCaldor::PrepareDupeSheet},
            {"Prepare Statistics", &TCaldor::PrepareStatistics},
        };
        // The match is a substring search, so an item may hold extra characters around the
        // caption. A caption contained in a longer one would have to stand after it in the table,
        // or it would take the longer one's item.
        for (const TMenuCommand& command : commands)
            if (caption.find(command.Caption) != kNpos) {
                (this->*command.Run)();
                return true;
            }
        // An item that matches no command also ends with true, so the result does not tell whether
        // a command ran.
        return true;
    }

    void ViewPacket() { cfw::OpenInstalledDocument(files_.Packet); }
    void ViewCwNotes() { cfw::OpenInstalledDocument(files_.CwNotes); }
    void ViewSsbNotes() { cfw::OpenInstalledDocument(files_.SsbNotes); }
    void ViewKeyboardTemplate() { cfw::OpenInstalledDocument(files_.KeyboardTemplate); }
    void ViewStartUpProcedure() { cfw::OpenInstalledDocument(files_.StartUpProcedure); }

    void TrackBonusPoints()
    {
        caldor::TBonusDialogInput input;
        input.DescriptionFile = files_.BonusItems;
        input.EarnedFile = files_.EarnedBonus;
        input.CenteredForms = Def().CenteredForms;
        input.BonusEvent = bonusEvent_;
        // An empty result leaves the bonus total as it was; a value replaces it at once, without
        // rereading the file.
        if (const std::optional<int> total = caldor::ShowBonusPointTracker(input)) bonusTotal_ = *total;
    }

    void RecordGotaOperators()
    {
        caldor::TGotaDialogInput input;
        input.GotaFile = files_.GotaOperators;
        input.CenteredForms = Def().CenteredForms;
        input.GotaEvent = gotaEvent_;
        caldor::ShowGotaOperators(input);
    }

    void EnterBulletin()
    {
        caldor::TBulletinDialogInput input;
        input.BulletinFile = files_.Bulletin;
        input.PictureFile = files_.BulletinPicture;
        input.CenteredForms = Def().CenteredForms;
        caldor::ShowBulletinEntry(input);
    }

    void PrepareDupeSheet()
    {
        caldor::TDupeSheetDialogInput input;
        input.SourceLog = dupeSheetSource_;
        input.External = dupeSheetExternal_;
        input.InternalLog = Def().LogFile;
        // The order of the bands is kept. BandOfKhz takes the first band whose range holds a
        // frequency, so the order matters if ranges overlap. Indexes without a band are skipped.
        for (int i = 0; i < Bands().NumBands(); ++i)
            if (const cfw::TBand* band = Bands().BandAt(i))
                input.Bands.push_back({band->Name(), band->LowKhz(), band->HighKhz()});
        input.CenteredForms = Def().CenteredForms;
        const caldor::TDupeSheetDialogOutcome outcome = caldor::ShowDupeSheet(input);
        // The choice of log is kept, so the next opening of the dupe sheet starts from it until
        // SETLOGFILENAME resets it.
        dupeSheetSource_ = outcome.SourceLog;
        dupeSheetExternal_ = outcome.External;
    }

    // The statistics component in its Field Day form, with the station's power multiplier.
    void PrepareStatistics()
    {
        cfw::TStatisticsOptions options = cfw::FieldDayStatisticsOptions(powerMultiplier_);
        options.CallContinent = [this](std::string_view call) { return Mults().ContinentOfCall(call); };
        cfw::ShowStatistics(options, {Def().LogFile, Def().StatsPreviewFile, Def().CenteredForms, Def().ContestName});
    }

private:
    TFieldDayFiles files_;
    int powerMultiplier_ = 1;
    int bonusTotal_ = 0;
    bool bonusUpdate_ = false;
    int32_t bonusEvent_ = -1;
    int32_t gotaEvent_ = -1;
    std::string dupeSheetSource_;
    bool dupeSheetExternal_ = false;
};

}  // namespace

TOVRA_CONTEST_MODULE(TCaldor)
