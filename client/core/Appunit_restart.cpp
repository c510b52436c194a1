// The main restart file: the operator's working state carried from one run to the next. One table
// of entries, in file order, drives both the writer and the reader.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <sstream>

#include "client/core/Appunit.h"
#include "client/commands/Keyemulation.h"
#include "client/gps/Countytimer.h"
#include "client/core/Coretext.h"
#include "client/logging/LogText.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

#if __has_include("strfcns/Strfcns.h")
#include "strfcns/Strfcns.h"
// Saves and restores the operator's settings as "key=value" lines closed by an end marker.
// BuildRestartTable pairs each key with a writer, a reader or both; RestartText runs the writers
// in table order, while ApplyRestartLines sends each line through ApplyRestartSetting to the
// reader found in ReaderIndex. Opening falls back to the backup when the main file is unreadable
// or lacks its marker. Values that depend on several settings are refreshed after the last line.
// Saving keeps the written text in writtenRestartText_, so that an unchanged state need not be
// written again.
#define TOVRA_HAVE_STRFCNS 1
#endif

namespace {

using App = TTovraClientApp;
constexpr int MaxPath = App::MaxPath;
constexpr int MaxFontSize = 14;
// RestartText puts this marker last and IsComplete looks for it there, so a file cut off while
// being written is recognised.
constexpr const char* EndLine = "END_OF_RESTART_FILE=YES";

// Collects the file's text in memory. Some writers add to Text directly, so a block added that way
// must bring its own line ends.
struct TOut {
    std::string Text;
    void Line(const std::string& s) {
        Text += s;
        Text += '\n';
    }
    // The value is not escaped in any way, so it has to fit on one line to be read back whole.
    void Entry(const char* key, const std::string& value) { Line(std::string(key) + "=" + value); }
};

using TWriter = std::function<void(App&, TOut&)>;
using TReader = std::function<void(App&, const std::string&)>;

// One row of the file. An empty Key marks a block that writes several lines of its own; such a row
// is left out of ReaderIndex, and its lines are read through other rows or code, if at all.
struct TRestartEntry {
    const char* Key;
    TWriter Write;  // empty: only read (older files)
    TReader Read;   // empty: written for other readers, not read back
};

// A setting of the table: a member of the core, or a member of one of the core's settings groups.
template <class T>
struct TField {
    // Returns a reference, so the same accessor serves the writer, which reads the member, and the
    // reader, which assigns it. The constructors hide whether the member lies in the core itself
    // or one level down in a group.
    std::function<T&(App&)> Of;
    TField(T App::*field) : Of([field](App& a) -> T& { return a.*field; }) {}
    template <class TGroup>
    TField(TGroup App::*group, T TGroup::*field) : Of([group, field](App& a) -> T& { return (a.*group).*field; }) {}
};

// Supplies the group, so a table row names only the member. The two helpers below do the same for
// their groups.
template <class T>
TField<T> UserField(T TUserInformation::*field) { return {&App::User, field}; }
template <class T>
TField<T> NetworkField(T TNetworkSettings::*field) { return {&App::Network, field}; }
template <class T>
TField<T> WindowField(T TWindowSettings::*field) { return {&App::Window, field}; }

// A maxLength of 0 means no limit. The limit acts on reading only: the writer puts out the member
// as it stands, and the cut takes place when the line comes back.
TRestartEntry Text(const char* key, TField<std::string> field, int maxLength = 0) {
    return {key, [key, field](App& a, TOut& o) { o.Entry(key, field.Of(a)); },
            // A value cut short keeps no blank or control character at its end: the next reading would
            // trim it away, and a setting has to read back as it was written.
            [field, maxLength](App& a, const std::string& v) {
                field.Of(a) = maxLength > 0 ? TrimRight(CutText(v, maxLength)) : v;
            }};
}

TRestartEntry Int(const char* key, TField<int> field) {
    return {key, [key, field](App& a, TOut& o) { o.Entry(key, std::to_string(field.Of(a))); },
            [field](App& a, const std::string& v) { field.Of(a) = LeadingInt(v); }};
}

TRestartEntry Bool(const char* key, TField<bool> field) {
    return {key, [key, field](App& a, TOut& o) { o.Entry(key, YesNo(field.Of(a))); },
            [field](App& a, const std::string& v) { field.Of(a) = IsYes(v); }};
}

// Without a writer RestartText passes the row over, so the key is accepted from a file but is gone
// from the next one written.
TRestartEntry ReadOnly(const char* key, TReader read) { return {key, nullptr, std::move(read)}; }

std::string FloatText(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// Gives the colour as text for the file. Without the string library only 0 has a name and other
// colours are written as decimal numbers, so 255 becomes "255".
std::string ColorName(int color) {
#ifdef TOVRA_HAVE_STRFCNS
    // Room for the longest colour name, "OLIVEGREEN", and its terminator.
    constexpr int kLongestColorName = 10;
    char name[kLongestColorName + 1] = {};
    strfcns::NameOfColor(color, name, kLongestColorName);
    return name;
#else
    return color == 0 ? "BLACK" : std::to_string(color);
#endif
}

// The inverse of ColorName. Both choose their branch by the same macro and must be changed
// together, or a colour written by one would not be understood by the other.
int ColorValue(const std::string& name) {
#ifdef TOVRA_HAVE_STRFCNS
    return strfcns::ColorOfName(name.c_str());
#else
    return SameText(name, "BLACK") ? 0 : LeadingInt(name);
#endif
}

// Sizes above 14 are stored and written as 14.
TRestartEntry FontSize(const char* key, TField<TFontSetting> font) {
    return {key,
            [key, font](App& a, TOut& o) {
                // The writer changes the setting itself, not just the text: saving with a size of
                // 18 writes 14 and leaves 14 in memory. Sizes of 14 or less pass unchanged, as
                // there is no lower limit.
                font.Of(a).Size = std::min(font.Of(a).Size, MaxFontSize);
                o.Entry(key, std::to_string(font.Of(a).Size));
            },
            [font](App& a, const std::string& v) { font.Of(a).Size = std::min(LeadingInt(v), MaxFontSize); }};
}

// The member pointer selects which flag of the font is meant, so one function builds the bold,
// underline and italic rows.
TRestartEntry FontFlag(const char* key, TField<TFontSetting> font, bool TFontSetting::*flag) {
    return {key, [key, font, flag](App& a, TOut& o) { o.Entry(key, YesNo(font.Of(a).*flag)); },
            [font, flag](App& a, const std::string& v) { font.Of(a).*flag = IsYes(v); }};
}

TRestartEntry FontColor(const char* key, TField<TFontSetting> font) {
    return {key, [key, font](App& a, TOut& o) { o.Entry(key, ColorName(font.Of(a).Color)); },
            [font](App& a, const std::string& v) { font.Of(a).Color = ColorValue(v); }};
}

TRestartEntry FontName(const char* key, TField<TFontSetting> font) {
    return {key, [key, font](App& a, TOut& o) { o.Entry(key, font.Of(a).Name); },
            [font](App& a, const std::string& v) { font.Of(a).Name = v; }};
}

// One line per item of a list; read back by appending.
TRestartEntry Repeated(const char* key, TStringList App::*list) {
    // An empty list writes no line at all. The reader only adds and never clears, so the list
    // should be empty before a file is applied, or the items will stand in it twice.
    return {key,
            [key, list](App& a, TOut& o) {
                for (const std::string& item : a.*list) o.Entry(key, item);
            },
            [list](App& a, const std::string& v) { (a.*list).Add(v); }};
}

// Adds the rows of one font apart from its size, which has a FontSize row of its own. The prefix
// "SIMCALL_FONT" with the suffix "_NAME" gives the key "SIMCALL_FONT_NAME".
void AddFontEntries(std::vector<TRestartEntry>& t, const char* prefix, TField<TFontSetting> font) {
    // Rows hold bare pointers to their keys. A deque does not move its elements when one is added
    // at the end; a growing vector would, and the pointers handed out earlier would dangle.
    static std::deque<std::string> keys;  // keeps the composed key texts alive for the table
    auto key = [&](const char* suffix) {
        keys.push_back(std::string(prefix) + suffix);
        return keys.back().c_str();
    };
    t.push_back(FontFlag(key("_ISBOLD"), font, &TFontSetting::Bold));
    t.push_back(FontFlag(key("_ISUNDERLINE"), font, &TFontSetting::Underline));
    t.push_back(FontFlag(key("_ISITALIC"), font, &TFontSetting::Italic));
    t.push_back(FontColor(key("_COLOR"), font));
    t.push_back(FontName(key("_NAME"), font));
}

// The rows of the user information. BuildUserInformationLines calls each Write without a test, so
// a row here needs a writer. BuildRestartTable picks rows by position, so inserting or moving one
// changes what it picks.
const std::vector<TRestartEntry>& UserTable() {
    // Built on the first call and constant from then on, which lets ReaderIndex keep pointers to
    // the rows. The club row writes "N/A" while HasClub is off; the reader takes that text as the
    // club's name, and HasClub comes from its own row.
    static const std::vector<TRestartEntry> table = {
        Text("USER_CALLUSED", UserField(&TUserInformation::CallUsed)),
        Text("USER_QTH", UserField(&TUserInformation::Qth)),
        Text("USER_CLASS", UserField(&TUserInformation::Class)),
        {"USER_INSIDE_OUTSIDE",
         [](App& a, TOut& o) { o.Entry("USER_INSIDE_OUTSIDE", a.User.Inside ? "INSIDE" : "OUTSIDE"); },
         [](App& a, const std::string& v) { a.SetInsideOutside(v); }},
        {"USER_MOBILE_FIXED", [](App& a, TOut& o) { o.Entry("USER_MOBILE_FIXED", a.User.Mobile ? "MOBILE" : "FIXED"); },
         [](App& a, const std::string& v) { a.SetMobileFixed(v); }},
        Text("USER_MODE", UserField(&TUserInformation::Mode)),
        Text("USER_BANDS", UserField(&TUserInformation::Bands)),
        Text("USER_POWER", UserField(&TUserInformation::Power)),
        Text("STATION_TYPE", UserField(&TUserInformation::StationType)),
        Bool("USER_ROOKIE", UserField(&TUserInformation::Rookie)),
        Bool("USER_BANDLIM", UserField(&TUserInformation::BandLimited)),
        Bool("USER_TBWIRES", UserField(&TUserInformation::TbWires)),
        Text("USER_OPS", UserField(&TUserInformation::Ops)),
        Text("USER_STNCALL", UserField(&TUserInformation::StnCall)),
        Text("USER_SUBNAME", UserField(&TUserInformation::SubName)),
        Text("USER_ADDR1", UserField(&TUserInformation::Addr1)),
        Text("USER_ADDR2", UserField(&TUserInformation::Addr2)),
        Text("USER_ADDRCITY", UserField(&TUserInformation::AddrCity)),
        Text("USER_ADDRSTATE", UserField(&TUserInformation::AddrState)),
        Text("USER_ADDRPOSTAL", UserField(&TUserInformation::AddrPostal)),
        Text("USER_EMAILADDR", UserField(&TUserInformation::EmailAddr)),
        Text("USER_EMAILSRVR", UserField(&TUserInformation::EmailSrvr)),
        Text("USER_SECTION", UserField(&TUserInformation::Section)),
        Text("USER_STNNUMBER", UserField(&TUserInformation::StationNumber)),
        Text("USER_COUNTY", UserField(&TUserInformation::County)),
        Text("USER_ISLAND", UserField(&TUserInformation::Island)),
        Text("USER_TIMECAT", UserField(&TUserInformation::TimeCat)),
        Bool("INSTATE_CLUB_CHECKED", UserField(&TUserInformation::InStateClubChecked)),
        Bool("USER_HASCLUB", UserField(&TUserInformation::HasClub)),
        {"USER_CLUB", [](App& a, TOut& o) { o.Entry("USER_CLUB", a.User.HasClub ? a.User.Club : std::string("N/A")); },
         [](App& a, const std::string& v) { a.User.Club = TrimRight(v); }},
        Bool("USER_ISASSISTED", UserField(&TUserInformation::Assisted)),
        Bool("USER_ISDXPED", UserField(&TUserInformation::DXpedition)),
        Bool("USER_ISOVER50", UserField(&TUserInformation::Over50)),
        Bool("USER_ISUNDER21", UserField(&TUserInformation::Under21)),
        Bool("USER_IS_YL", UserField(&TUserInformation::IsYL)),
        Bool("USER_ISHQSTN", UserField(&TUserInformation::IsHQStation)),
    };
    return table;
}

// The order of the push_back calls is the order of the lines in the file. On reading, the order of
// the file's lines counts instead, so a reader must not rely on another setting having been
// applied before it.
std::vector<TRestartEntry> BuildRestartTable() {
    std::vector<TRestartEntry> t;
    t.push_back({"CONTEST_NAME", [](App& a, TOut& o) { o.Entry("CONTEST_NAME", a.ContestName); },
                 [](App& a, const std::string& v) { a.SetContestName(v); }});
    // A copy of the user table's row. The key can therefore stand twice in the file, here and
    // among the user information lines; both are applied, and the later one decides.
    t.push_back(UserTable()[3]);  // USER_INSIDE_OUTSIDE
    // Written once the operator kept another call than the call used in a contest's messages.
    t.push_back({"MESSAGES_CALL_KEPT",
                 [](App& a, TOut& o) {
                     if (!a.User.MessagesCallKept.empty()) o.Entry("MESSAGES_CALL_KEPT", a.User.MessagesCallKept);
                 },
                 [](App& a, const std::string& v) { a.User.MessagesCallKept = v; }});
    // The contest whose messages the template holds: the contest last started or edited them.
    t.push_back({"MESSAGES_CONTEST",
                 [](App& a, TOut& o) {
                     if (!a.User.MessagesContest.empty()) o.Entry("MESSAGES_CONTEST", a.User.MessagesContest);
                 },
                 [](App& a, const std::string& v) { a.User.MessagesContest = v; }});
    t.push_back({"BACKUP_ENABLED", [](App& a, TOut& o) { o.Entry("BACKUP_ENABLED", YesNo(a.Backup.Enabled)); },
                 [](App& a, const std::string& v) { a.Backup.Enabled = IsYes(v); }});
    t.push_back({"MINUTES_BETW_BACKUPS",
                 [](App& a, TOut& o) { o.Entry("MINUTES_BETW_BACKUPS", std::to_string(a.Backup.MinutesBetween)); },
                 [](App& a, const std::string& v) { a.Backup.MinutesBetween = LeadingInt(v); }});
    t.push_back({"QSOS_BETW_BACKUPS",
                 [](App& a, TOut& o) { o.Entry("QSOS_BETW_BACKUPS", std::to_string(a.Backup.QsosBetween)); },
                 [](App& a, const std::string& v) { a.Backup.QsosBetween = LeadingInt(v); }});
    t.push_back({"BACKUP_FILE", [](App& a, TOut& o) { o.Entry("BACKUP_FILE", a.Backup.Location); },
                 [](App& a, const std::string& v) { a.Backup.Location = v; }});
    // Written only. With no reader the key is not in ReaderIndex, and the line is ignored when the
    // file is read.
    t.push_back({"LOGGING_MODE", [](App& a, TOut& o) { o.Entry("LOGGING_MODE", a.GetLoggingRadioModeGroup()); }, nullptr});
    // The third argument here and in the rows below is the longest text accepted on reading, here
    // a single character.
    t.push_back(Text("OPERATOR_POS", NetworkField(&TNetworkSettings::OperatorPosition), 1));
    t.push_back(Text("OPERATOR_ID", NetworkField(&TNetworkSettings::OperatorId), 10));
    t.push_back(Int("NETWORK_PORT", NetworkField(&TNetworkSettings::NetworkPort)));
    t.push_back(Text("NW_SERVER_ADDR", NetworkField(&TNetworkSettings::ServerAddress), 255));
    t.push_back(Bool("IS_NETWORKED", NetworkField(&TNetworkSettings::IsNetworked)));
    t.push_back(Int("DRIVER_PORT", NetworkField(&TNetworkSettings::DriverPort)));
    // The reader's additions do not last: LoadExchangeInfoFiles clears the list after the lines
    // are applied and fills it from the file again.
    t.push_back(Repeated("EXCH_INFO_FILE", &App::ExchangeInfoFiles));
    t.push_back(Int("SIM_CALLS_TRIG", WindowField(&TWindowSettings::SimCallsTrig)));
    t.push_back(Int("TOP_RIGHT_ACTIVE_PAGE", WindowField(&TWindowSettings::TopRightActivePage)));
    t.push_back(Int("TOP_LEFT_ACTIVE_PAGE", WindowField(&TWindowSettings::TopLeftActivePage)));
    t.push_back(Int("UTC_OFFSET", &App::UtcOffset));
    // Any value that does not contain "EAST" in capitals counts as west, including one that is
    // misspelt.
    t.push_back({"UTC_DIRECTION", [](App& a, TOut& o) { o.Entry("UTC_DIRECTION", a.UtcWest ? "WEST" : "EAST"); },
                 [](App& a, const std::string& v) { a.UtcWest = v.find("EAST") == std::string::npos; }});
    // strtod gives 0 for a text that does not start with a number, so such a value sets the
    // latitude to 0.
    t.push_back({"STATION_LATITUDE", [](App& a, TOut& o) { o.Entry("STATION_LATITUDE", FloatText(a.StationLatitude)); },
                 [](App& a, const std::string& v) { a.StationLatitude = std::strtod(v.c_str(), nullptr); }});
    t.push_back({"STATION_LONGITUDE",
                 [](App& a, TOut& o) { o.Entry("STATION_LONGITUDE", FloatText(a.StationLongitude)); },
                 [](App& a, const std::string& v) { a.StationLongitude = std::strtod(v.c_str(), nullptr); }});
    t.push_back(Text("USER_ZIPCODE", &App::UserZipCode));
    t.push_back({"QSO_NUMBER",
                 [](App& a, TOut& o) {
                     // Writing has a side effect: when the callback is set, the core's own number
                     // is replaced by the log's last one. WriteRestartFileIfChanged saves and
                     // restores QsoNumber for this reason.
                     if (a.FindLastSerialNumber) a.QsoNumber = a.FindLastSerialNumber();
                     o.Entry("QSO_NUMBER", std::to_string(a.QsoNumber));
                 },
                 [](App& a, const std::string& v) { a.QsoNumber = LeadingInt(v); }});
    t.push_back({"NEXT_QSO_ID",
                 [](App& a, TOut& o) {
                     // Takes the larger number so that the stored one does not fall back: with 120
                     // from the core and 150 kept from the file, 150 is written. When neither is
                     // above 0 the line is left out, and the reader turns a negative number into
                     // 0.
                     const int next = std::max(a.NextQsoIdNumber(), a.KeptQsoIdNumber);
                     if (next > 0) o.Entry("NEXT_QSO_ID", std::to_string(next));
                 },
                 [](App& a, const std::string& v) { a.KeptQsoIdNumber = std::max(LeadingInt(v), 0); }});
    // Writes the lines last prepared by BuildUserInformationLines, not the current members of
    // User. After a change to User that method has to run again before the change shows in this
    // block. The lines are read back one by one through the rows of UserTable.
    t.push_back({"", [](App& a, TOut& o) {
                     for (const std::string& line : a.UserInformationLines) o.Line(line);
                 }, nullptr});
    // If no such line is read, OpenRestartFile fills the list with the default order.
    t.push_back(Repeated("PANELORDER", &App::PanelOrder));
    // These lines are also read straight from the file, by ReadPreviousPortAssignments and
    // ReadPreviousPortLines, which search for this key. Renaming it means changing them too.
    t.push_back(Repeated("PORTASSIGN", &App::PortAssignments));
    t.push_back(Bool("DISABLE_ALTF4", WindowField(&TWindowSettings::DisableAltF4)));
    t.push_back(Bool("AUTO_FILL_FROM_PREV_INFO", WindowField(&TWindowSettings::AutoFillFromPrevInfo)));
    t.push_back(Bool("AUTO_SPACE_AFTER_CALL_SP", WindowField(&TWindowSettings::AutoSpaceAfterCallSP)));
    t.push_back(Bool("WANT_CENTERED_FORMS", WindowField(&TWindowSettings::WantCenteredForms)));
    t.push_back(Bool("SEND_CALL_WHILE_ENTERING", &App::SendCallWhileEntering));
    t.push_back(Bool("SEND_CQ_WITH_ENTER", &App::SendCqWithEnter));
    t.push_back(Bool("USE_PARTIAL_CALL_CORRECTION", &App::UsePartialCallCorrection));
    t.push_back(Bool("USE_LEFT_RADIO_KEYER", &App::UseLeftRadioKeyer));
    t.push_back(Bool("USE_RIGHT_RADIO_KEYER", &App::UseRightRadioKeyer));
    t.push_back(Bool("USE_LEFT_RADIO_VOICEKEYER", &App::UseLeftRadioVoiceKeyer));
    t.push_back(Bool("USE_RIGHT_RADIO_VOICEKEYER", &App::UseRightRadioVoiceKeyer));
    t.push_back(Int("LEFTKEYER_SENDCALL_BEGINCHAR", &App::LeftKeyerSendCallBeginChar));
    t.push_back(Int("RIGHTKEYER_SENDCALL_BEGINCHAR", &App::RightKeyerSendCallBeginChar));
    t.push_back(Int("LEFTKEYER_SPEEDSTEP", &App::LeftKeyerSpeedStep));
    t.push_back(Int("RIGHTKEYER_SPEEDSTEP", &App::RightKeyerSpeedStep));
    t.push_back(Bool("LEFTKEYER_USEDB_TRIGGER", &App::LeftKeyerUseDbTrigger));
    t.push_back(Bool("RIGHTKEYER_USEDB_TRIGGER", &App::RightKeyerUseDbTrigger));
    t.push_back(Bool("WANT_SCORE_ON_LEFT", WindowField(&TWindowSettings::WantScoreOnLeft)));
    t.push_back(Bool("WANT_NOTES_ON_RIGHT", WindowField(&TWindowSettings::WantNotesOnRight)));
    t.push_back(Bool("USE_FULL_COUNTY_NAME", &App::UseFullCountyName));
    t.push_back(Bool("GREETINGS_ENABLED", &App::GreetingsEnabled));
    t.push_back(Text("GREETINGS_FILE", &App::GreetingsFile, MaxPath));
    // Stores the separator's name, and the setter looks up its text. The text itself could not be
    // stored, because values are trimmed on reading and a separator of blanks would vanish.
    t.push_back({"COUNTY_STATE_SEPARATOR_SPEC",
                 [](App& a, TOut& o) { o.Entry("COUNTY_STATE_SEPARATOR_SPEC", a.CountyStateSeparatorName); },
                 [](App& a, const std::string& v) { a.SetCountyStateSeparator(v); }});
    t.push_back(Bool("WANT_EXTENDED_LOG", WindowField(&TWindowSettings::WantExtendedLog)));
    t.push_back({"EXTENDED_LOG_FILE",
                 [](App& a, TOut& o) {
                     // The path is written only while the extended log is on. The reader takes it
                     // whatever the state of that switch.
                     if (a.Window.WantExtendedLog) o.Entry("EXTENDED_LOG_FILE", a.Window.ExtendedLogFile);
                 },
                 [](App& a, const std::string& v) { a.Window.ExtendedLogFile = CutText(v, MaxPath); }});
    t.push_back(Bool("USE_RIGHT_RADIO_AREA_FOR_PREV_INFO", WindowField(&TWindowSettings::UseRightRadioAreaForPrevInfo)));
    // The writer asks the emulator itself, but the reader only notes the wish in Window and does
    // not switch the emulator. The key does not contain "NA_EMULATOR", so it reaches this row and
    // not the emulator's own branch in ApplyRestartSetting.
    t.push_back({"NA_KEY_EMULATOR_IS_ENABLED",
                 [](App& a, TOut& o) { o.Entry("NA_KEY_EMULATOR_IS_ENABLED", YesNo(a.KeyEmulator->IsEnabled())); },
                 [](App& a, const std::string& v) { a.Window.NAKeyEmulatorIsEnabled = IsYes(v); }});
    t.push_back(Bool("USE_SEPARATE_SERIAL_NUMBERS", &App::UseSeparateSerialNumbers));
    t.push_back(Text("CONTEST_DUPETYPE", &App::ContestDupeType, 29));
    t.push_back({"SPECIAL_STN_QCOUNT_TYPE",
                 [](App& a, TOut& o) { o.Entry("SPECIAL_STN_QCOUNT_TYPE", a.SpecialStationCountType); },
                 [](App& a, const std::string& v) { a.SetSpecialStationCountType(v); }});
    t.push_back(UserTable()[8]);   // STATION_TYPE
    t.push_back(UserTable()[23]);  // USER_COUNTY
    t.push_back({"SPECIAL_STN_CALL",
                 [](App& a, TOut& o) {
                     // Room for 30 characters and the terminator. The getter chooses between the
                     // operator's and the definition's call; the reader stores one text in both.
                     char call[31] = {};
                     a.GetSpecialStationCall(call, 30);
                     o.Entry("SPECIAL_STN_CALL", call);
                 },
                 [](App& a, const std::string& v) { a.SetSpecialStationCall(v, 30); }});
    t.push_back(Bool("APPLY_STN_BONUS_TO_QPTS", &App::ApplyStnBonusToQpts));
    t.push_back(Bool("GPS_IN_USE", &App::GpsInUse));
    t.push_back(Bool("TRACK_MULTIPLE_WAYPOINTS", &App::TrackMultipleWaypoints));
    t.push_back({"HAS_MOBILE_ROUTE",
                 [](App& a, TOut& o) { o.Entry("HAS_MOBILE_ROUTE", YesNo(a.Window.HasMobileRoute)); }, nullptr});
    t.push_back(Bool("SHOW_SIMILAR_CALLS", &App::ShowSimilarCalls));
    t.push_back(Bool("APPLY_USER_HELP", &App::ApplyUserHelp));
    t.push_back(Bool("APPLY_STATE_SELECTION", &App::ApplyStateSelection));
    // The emulator writes its whole block, the same one as in the information dump. The row needs
    // no reader, because ApplyRestartSetting passes keys containing "NA_EMULATOR" to the emulator
    // before it looks at the table.
    t.push_back({"", [](App& a, TOut& o) {
                     std::ostringstream block;
                     WriteNAEmulatorSettings(block, *a.KeyEmulator);
                     o.Text += block.str();
                     o.Line("");
                 }, nullptr});
    // One line for each county timer, as the timer words it, and an empty line to close the block.
    // This row reads nothing back.
    t.push_back({"", [](App& a, TOut& o) {
                     for (const auto& timer : a.CountyTimers) o.Line(timer->RestartLine());
                     o.Line("");
                 }, nullptr});
    t.push_back(Int("MAIN_WIN_HEIGHT", WindowField(&TWindowSettings::MainWinHeight)));
    // Reading this key also sets MainWinGeometryStored, in ApplyRestartSetting. A new key name
    // would have to be changed there as well.
    t.push_back(Int("MAIN_WIN_WIDTH", WindowField(&TWindowSettings::MainWinWidth)));
    t.push_back(Int("MAIN_WIN_LEFT", WindowField(&TWindowSettings::MainWinLeft)));
    t.push_back(Int("MAIN_WIN_TOP", WindowField(&TWindowSettings::MainWinTop)));
    t.push_back(Int("MAIN_WIN_HSCROLL", WindowField(&TWindowSettings::MainWinHScroll)));
    t.push_back(Int("MAIN_WIN_VSCROLL", WindowField(&TWindowSettings::MainWinVScroll)));
    t.push_back(Int("CUES_WIN_LEFT", WindowField(&TWindowSettings::CuesWinLeft)));
    t.push_back(Int("CUES_WIN_TOP", WindowField(&TWindowSettings::CuesWinTop)));
    // The size rows are separate from those of AddFontEntries and both act on the same font
    // setting, so their order does not matter when the file is read.
    t.push_back(FontSize("QSO_ENTRY_FONT_SIZE", WindowField(&TWindowSettings::QsoEntryFont)));
    t.push_back(FontSize("LOG_DISPLAY_FONT_SIZE", WindowField(&TWindowSettings::LogDisplayFont)));
    AddFontEntries(t, "QSO_ENTRY_FONT", WindowField(&TWindowSettings::QsoEntryFont));
    AddFontEntries(t, "LOG_DISPLAY_FONT", WindowField(&TWindowSettings::LogDisplayFont));
    t.push_back(FontSize("SIMCALL_FONT_SIZE", WindowField(&TWindowSettings::SimCallFont)));
    AddFontEntries(t, "SIMCALL_FONT", WindowField(&TWindowSettings::SimCallFont));
    t.push_back(Repeated("LOG_DISPLAY_COLS_CSV", &App::LogDisplayColumns));
    t.push_back(Text("MULTI-CTY_CQMSG", &App::MultiCtyCqMsg, 100));
    t.push_back(Text("MULTI-CTY_CQTMSG", &App::MultiCtyCqtMsg, 100));
    t.push_back(Text("MULTI-CTY_QRZMSG", &App::MultiCtyQrzMsg, 100));
    t.push_back(Text("MULTI-CTY_DESC", &App::MultiCtyDesc, 30));
    t.push_back(Text("MULTI-CTY_LAT", &App::MultiCtyLat, 12));
    t.push_back(Text("MULTI-CTY_LONG", &App::MultiCtyLong, 13));
    t.push_back(Bool("MULTI-CTY_EXCHANGE_IS_SINGLE", &App::MultiCtyExchangeIsSingle));
    t.push_back(Bool("WANTS_AUTO_QRZ", &App::WantsAutoQrz));
    t.push_back(Int("INIT_QRZ_RATE", &App::InitQrzRate));
    t.push_back(Int("TERMINATE_QRZ_RATE", &App::TerminateQrzRate));
    t.push_back(Int("MAX_QSO_USING_QRZ", &App::MaxQsoUsingQrz));
    t.push_back(Int("MAX_MINS_USING_QRZ", &App::MaxMinsUsingQrz));
    t.push_back(Bool("BANDMAP_FOLLOWS_RADIO", &App::BandmapFollowsRadio));
    // The file holds the full width, memory half of it: a half width of 5 is written as 10 and
    // read back as 5. An odd number from a hand-made file is rounded down, so 15 gives 7 and is
    // next written as 14.
    t.push_back({"BANDMAP_BW", [](App& a, TOut& o) { o.Entry("BANDMAP_BW", std::to_string(2 * a.BandmapHalfWidth)); },
                 [](App& a, const std::string& v) { a.BandmapHalfWidth = LeadingInt(v) / 2; }});
    t.push_back(Text("SPOT_BAND_FILTER", &App::SpotBandFilter, 3));
    t.push_back(Text("SPOT_MODE_FILTER", &App::SpotModeFilter, 4));
    t.push_back(Text("SPOT_AGE_FILTER", &App::SpotAgeFilter, 3));
    t.push_back(Text("SPOT_SOURCE_FILTER", &App::SpotSourceFilter, 8));
    t.push_back(Text("SPOT_REGION_FILTER", &App::SpotRegionFilter, 12));
    t.push_back(Text("SPOT_STATIONS_FILTER", &App::SpotStationsFilter, 12));
    t.push_back(Bool("USE_GPSTIME_FOR_LOGGING", &App::UseGpsTimeForLogging));
    t.push_back(Int("LOG_TIMESTAMP_OFFSET", &App::LogTimestampOffset));
    t.push_back(Int("WAYPOINT_SETUP_MINUTES", &App::WaypointSetupMinutes));
    t.push_back({"IS_USING_ONE_BY_ONE",
                 [](App& a, TOut& o) { o.Entry("IS_USING_ONE_BY_ONE", YesNo(a.IsUsingOneByOne)); }, nullptr});
    t.push_back(Bool("ONE_BY_ONE_IS_ENABLED", &App::OneByOneEnabled));
    t.push_back(Bool("ONE_BY_ONE_AUTO", &App::OneByOneAuto));
    t.push_back(Int("ONE_BY_ONE_MINUTES", &App::OneByOneMinutes));
    t.push_back(Text("ONE_BY_ONE_MESSAGE", &App::OneByOneMessage, 25));
    // While one-by-one is not in use a fixed time is written in place of the real one. A text that
    // cannot be parsed resets the time to its default instead of keeping the old value.
    t.push_back({"TIME_OF_LAST_ID_MESSAGE",
                 [](App& a, TOut& o) {
                     o.Entry("TIME_OF_LAST_ID_MESSAGE",
                             a.IsUsingOneByOne ? FormatStoredDateTime(a.TimeOfLastIdMessage) : "01/01/2000 00:00:01");
                 },
                 [](App& a, const std::string& v) {
                     TDateTime when;
                     a.TimeOfLastIdMessage = TryParseStoredDateTime(v, when) ? when : TDateTime();
                 }});
    // When both flags are set, automatic connection wins; with neither, "CONTINUE" is written. The
    // reader turns on one flag and does not turn off the others, so they are expected to be off
    // beforehand. An unknown word counts as "CONTINUE".
    t.push_back({"WIZARD_BEHAVIOR",
                 [](App& a, TOut& o) {
                     o.Entry("WIZARD_BEHAVIOR", a.Window.WizardAutoConnect    ? "AUTO_CONNECT"
                                                : a.Window.WizardLoadPrevSkip ? "LOAD_PREV_SKIP"
                                                                       : "CONTINUE");
                 },
                 [](App& a, const std::string& v) {
                     if (SameText(v, "AUTO_CONNECT"))
                         a.Window.WizardAutoConnect = true;
                     else if (SameText(v, "LOAD_PREV_SKIP"))
                         a.Window.WizardLoadPrevSkip = true;
                     else
                         a.Window.WizardContinue = true;
                 }});
    t.push_back(Bool("WANTS_QSYFREQ_TOTRACK_QSOS", &App::WantsQsyFreqToTrackQsos));
    t.push_back(Bool("WANTS_BANDCHG_TOQSY_FREQ", &App::WantsBandChgToQsyFreq));
    // Accepted from older or hand-made files; never written.
    t.push_back(ReadOnly("BACKUP_REVISIONS_FILE", [](App& a, const std::string& v) { a.Backup.RevisionLocation = v; }));
    t.push_back(ReadOnly("BACKUP_LOGVIEW_FILE", [](App& a, const std::string& v) { a.Backup.LogViewLocation = v; }));
    t.push_back(ReadOnly("BACKUP_DIR_INDEX", [](App& a, const std::string& v) { a.Backup.DirIndex = LeadingInt(v); }));
    return t;
}

// Built once, on first use. ReaderIndex points into this vector, so it must not grow or be rebuilt
// afterwards.
const std::vector<TRestartEntry>& RestartTable() {
    static const std::vector<TRestartEntry> table = BuildRestartTable();
    return table;
}

// Readers by upper-case key: the main table first, then the user information lines.
const std::map<std::string, const TRestartEntry*>& ReaderIndex() {
    static const std::map<std::string, const TRestartEntry*> index = [] {
        std::map<std::string, const TRestartEntry*> m;
        // The order matters: emplace keeps the first row for a key, so for a key in both tables
        // the main table's row is used. Rows without a reader or without a key are passed over.
        for (const auto* table : {&RestartTable(), &UserTable()})
            for (const TRestartEntry& e : *table)
                if (e.Read && *e.Key) m.emplace(UpperCase(e.Key), &e);
        return m;
    }();
    return index;
}

// The marker has to be the very last line loaded, in any letter case. An empty list, as from an
// empty file, is not complete.
bool IsComplete(const TStringList& lines) { return lines.Count() > 0 && SameText(lines[lines.Count() - 1], EndLine); }

// Pairs the separator's name, which is stored in the restart file, with the text it stands for: "1
// comma" gives "," and "space-comma-space" gives " , ".
struct TSeparatorName {
    const char* Name;
    const char* Text;
};
constexpr TSeparatorName SeparatorNames[] = {
    {"0 space", ""},          {"1 space", " "},          {"2 space", "  "},    {"3 space", "   "},
    {"1 comma", ","},         {"space-comma-space", " , "}, {"1 slash(/)", "/"}, {"space-slash-space", " / "},
    {"1 question mark(?)", "?"}, {"space-?-space", " ? "}};

}  // namespace

// Applies one line of the file. The emulator's keys are taken out first, by a test that heeds
// letter case; the rest are looked up in capitals, so their case does not matter. A key without a
// reader is ignored, which lets files with unfamiliar keys still be read.
void TTovraClientApp::ApplyRestartSetting(const std::string& key, const std::string& value) {
    // The key emulation block: every key naming an emulator switch goes to the emulator.
    if (key.find("NA_EMULATOR") != std::string::npos) {
        ReadNAEmulatorSetting(*KeyEmulator, key, value);
        return;
    }
    const auto& index = ReaderIndex();
    auto found = index.find(UpperCase(key));
    if (found != index.end()) found->second->Read(*this, value);
    // Records that the file brought a window width, which MainWinWidth alone could not tell from
    // its initial value.
    if (SameText(key, "MAIN_WIN_WIDTH")) Window.MainWinGeometryStored = true;
}

// Values derived from several entries, refreshed once the entries are applied.
void TTovraClientApp::ApplyDerivedRestartValues() {
    // Uses the category flags of User, so it has to wait until all lines are applied.
    BuildOverlayCategoryText();
    // Passes the flag its own value. The point is the setter's other effect: it brings the state
    // selection file into line with the flag just read.
    SetCrossCountryMode(ApplyStateSelection);

    // Cleared before the file is looked for, so a greetings file that is missing or not named
    // leaves no entries from an earlier reading. Lines are stored trimmed and in capitals.
    Greetings.Clear();
    std::string greetings = ExistingPath(GreetingsFile);
    TStringList lines;
    if (!greetings.empty() && FileExists(greetings) && lines.LoadFromFile(greetings))
        for (const std::string& line : lines) Greetings.Add(UpperCase(Trim(line)));

    // Emptied first as well; with no file the record of greetings sent starts afresh.
    GreetingsSent.Clear();
    if (FileExists(files_.GreetingsSentFile)) GreetingsSent.LoadFromFile(files_.GreetingsSentFile);
}

// Puts the backup in place of the main file. A main file that is there but unusable is kept aside,
// never lost.
bool TTovraClientApp::RestoreRestartFromBackup() {
    std::string contents;
    // The backup is read into memory before anything is touched. If that fails, the main file
    // stays as it was.
    if (!ReadFileText(GetRestartBackupFileName(), contents)) return false;
    const std::string& main = files_.RestartFile;
    std::string aside;
    if (FileExists(main)) {
        aside = main + ".invalid";
        // The old file must be out of the way before the new one is written. If it cannot be
        // renamed the method gives up, since writing on would destroy it.
        if (!RenameFileTo(main, aside)) return false;
    }
    if (!WriteFileAtomic(main, contents)) {
        // The write failed, so the old file gets its name back. An empty "aside" means there was
        // no main file and nothing to undo.
        if (!aside.empty()) RenameFileTo(aside, main);
        return false;
    }
    return true;
}

// Loads the restart file at startup. False means that neither the main file nor the backup could
// be used and that no line has been applied. There are two ways to the backup: here when the file
// cannot be read, and in ReadRestartFile when it is incomplete.
bool TTovraClientApp::OpenRestartFile() {
    // The value used when the file has no DRIVER_PORT line. It is set before reading so that such
    // a line replaces it.
    Network.DriverPort = 777;
    if (!FileIsReadable(files_.RestartFile)) {
        WriteActivityLog("COULD NOT OPEN RESTART FILE--USING BACKUP");
        if (!RestoreRestartFromBackup()) return false;
        ShowMessage("Could not open restart file -- using backup");
    }
    if (!ReadRestartFile()) return false;
    // Must follow the reading, which is what fills the list.
    if (PanelOrder.Empty()) ResetPanelOrder();
    WriteActivityLog("OPEN_RESTART");
    // The lines are a text copy of User, so they are built after the settings are in place.
    // RestartText writes them out from there.
    BuildUserInformationLines();
    return true;
}

bool TTovraClientApp::ReadRestartFile() {
    // Set here too, because this method can run without OpenRestartFile before it.
    Network.DriverPort = 777;
    TStringList lines;
    lines.LoadFromFile(files_.RestartFile);
    if (!IsComplete(lines)) {
        // Returns before any line is applied, so an incomplete file does not leave half of its
        // settings in force.
        if (!RestoreRestartFromBackup()) return false;
        ShowMessage("Invalid restart file -- using backup");
        lines.Clear();
        lines.LoadFromFile(files_.RestartFile);
    }
    ApplyRestartLines(lines);
    return true;
}

// Applies the lines in file order, then refreshes what depends on them. The order of the last
// steps matters: the help list needs the contest's name from the file, and the exchange file list
// replaces what the table's reader added.
void TTovraClientApp::ApplyRestartLines(const TStringList& lines) {
    std::string key, value;
    for (const std::string& line : lines) {
        if (!SplitSettingLine(line, key, value)) continue;
        value = Trim(value);
        // An empty value leaves the setting as it is: "USER_QTH=" does not clear Qth. A text
        // setting that was emptied and saved therefore keeps its initial value at the next start.
        if (!value.empty()) ApplyRestartSetting(key, value);
    }
    ApplyDerivedRestartValues();
    LoadUserHelpList();
    LoadExchangeInfoFiles();
}

// Composes the whole file as one text. It is not const because some writers alter the core: the
// QSO number may be taken from the log, and font sizes are brought down to their limit.
std::string TTovraClientApp::RestartText() {
    TOut out;
    for (const TRestartEntry& entry : RestartTable())
        if (entry.Write) entry.Write(*this, out);
    // Added without a line end, so the marker is the last thing in the file, as IsComplete
    // expects.
    out.Text += EndLine;
    return out.Text;
}

// Saves in the foreground, whether or not anything has changed.
void TTovraClientApp::WriteRestartFile() { WriteRestartFiles(false); }

// Saves the restart file and the record of greetings sent, either directly or by handing finished
// texts to the background. The text is composed before the two ways part, so in both cases it
// shows the state at the time of the call.
void TTovraClientApp::WriteRestartFiles(bool inBackground) {
    // The switch data is saved only while one of the three switches is on and only over a file
    // that already exists; none is created here.
    if ((SectionStateSwitch || RstNameSwitch || RstSequenceSwitch) && !files_.SwitchDataFile.empty() &&
        FileExists(files_.SwitchDataFile))
        tovra::logging::SaveSettingsFile(files_.SwitchDataFile, SwitchCalls.Text());
    // Comes before RestartText, which writes the county timers' lines, so that the running
    // county's time is saved first.
    if (CurrentCountyTimer) SaveCountyTime(CurrentCountyTimer->County());
    WriteActivityLog("SAVING RESTART FILE");
    const std::string text = RestartText();
    if (inBackground) {
        tovra::logging::SaveTextInBackground(files_.RestartFile, text, writtenRestartText_);
        if (!files_.GreetingsSentFile.empty()) tovra::logging::ReplaceFileInBackground(files_.GreetingsSentFile, GreetingsSent.Text());
        return;
    }
    // Remembered only after a successful save. After a failure the old text stays, so
    // WriteRestartFileIfChanged still sees a difference and tries again.
    if (tovra::logging::SaveSettingsFile(files_.RestartFile, text)) writtenRestartText_ = text;
    if (!files_.GreetingsSentFile.empty()) tovra::logging::SaveSettingsFile(files_.GreetingsSentFile, GreetingsSent.Text());
}

// The file's QSO_NUMBER is the log's last serial number; the core's own number, which a county-line
// contact holds back between its lines, stays as it is.
bool TTovraClientApp::WriteRestartFileIfChanged() {
    // Has to leave writtenRestartText_ filled, as it is dereferenced in the comparison below.
    tovra::logging::RecallWrittenText(files_.RestartFile, writtenRestartText_);
    const int qsoNumber = QsoNumber;
    const bool changed = RestartText() != *writtenRestartText_;
    if (changed) WriteRestartFiles(true);
    // Restored after the write, not straight after the comparison, because WriteRestartFiles
    // composes the text again and so replaces the number a second time.
    QsoNumber = qsoNumber;
    return changed;
}

// Runs the user table's writers into a separate text and splits it into lines. Call it after a
// change to User and before saving, since the restart file takes these lines as they are.
void TTovraClientApp::BuildUserInformationLines() {
    UserInformationLines.Clear();
    TOut out;
    for (const TRestartEntry& entry : UserTable()) entry.Write(*this, out);
    UserInformationLines.SetText(out.Text);
}

void TTovraClientApp::LoadUserHelpList() {
    UserHelpEntries.Clear();
    std::string path = ExistingPath(files_.UserHelpFile);
    TStringList lines;
    // The list is already empty here, so with no contest chosen or no readable file there is
    // simply no user help.
    if (ContestName.empty() || !FileIsReadable(path) || !lines.LoadFromFile(path)) return;
    for (const std::string& line : lines) {
        // A row belongs to the contest whose name is its whole first field, not to every contest whose
        // name happens to contain it.
        std::vector<std::string> fields = SplitFields(line, ",");
        // For the contest "ABC" the row "ABC,F1,Help" adds "F1,Help". Rows with fewer than three
        // fields are skipped, fields after the third are ignored, and the name must match in
        // letter case too.
        if (fields.size() >= 3 && fields[0] == ContestName) UserHelpEntries.Add(fields[1] + "," + fields[2]);
    }
}

// Reads the restart file anew instead of using the lines already applied, so it shows what is on
// disk, not unsaved changes to the list.
void TTovraClientApp::LoadExchangeInfoFiles() {
    ExchangeInfoFiles.Clear();
    TStringList lines;
    lines.LoadFromFile(files_.RestartFile);
    for (const std::string& line : lines) {
        // Only lines whose key names it: a value that merely holds the text (a server address,
        // a message) is no exchange information file.
        const size_t eq = line.find('=');
        // Tests only the beginning of the key, so a longer key such as "EXCH_INFO_FILE2" is
        // accepted too. The letter case must match, unlike in ReaderIndex.
        if (eq == std::string::npos || !std::string_view(line).substr(0, eq).starts_with("EXCH_INFO_FILE")) continue;
        // Takes everything after the first "=", so a path that itself contains "=" stays whole. A
        // line with nothing after it adds no entry.
        if (eq + 1 < line.size()) ExchangeInfoFiles.Add(line.substr(eq + 1));
    }
}

// The operator's call is given when calls vary, otherwise the one from the definition. The caller
// in the restart table passes 30 for an array of 31, keeping one place for the terminator.
void TTovraClientApp::GetSpecialStationCall(char* buffer, int n) const {
    CopyToBuffer(buffer, n, SpecialStationCallVaries ? OperatorSpecialStationCall : DefinitionSpecialStationCall);
}

void TTovraClientApp::SetSpecialStationCall(const std::string& text, int n) {
    // Keeps the part before the first comma: "AB,CD" gives "AB". Without a comma find returns npos
    // and the whole text is used, cut to n.
    std::string call = CutText(text.substr(0, text.find(',')), n);
    // Both are set, so the getter returns this call whether or not calls vary.
    DefinitionSpecialStationCall = OperatorSpecialStationCall = call;
}

void TTovraClientApp::SetSpecialStationCountType(const std::string& text) {
    SpecialStationCountType = CutText(text, 29);
}

// Rebuilt from nothing each time, so repeated calls do not lengthen it. The words follow in a
// fixed order, each but "HQ" with a blank after it: a rookie over 50 gets "ROOKIE OVER-50 ".
void TTovraClientApp::BuildOverlayCategoryText() {
    User.OverlayText.clear();
    if (User.Rookie) User.OverlayText += "ROOKIE ";
    if (User.BandLimited) User.OverlayText += "BAND-LIMITED ";
    if (User.TbWires) User.OverlayText += "TB-WIRES ";
    if (User.Over50) User.OverlayText += "OVER-50 ";
    if (User.IsHQStation) User.OverlayText += "HQ";
}

// Keeps the flag and the file name together: a name is set only while the mode is on. Changing
// ApplyStateSelection directly would leave the old file name in place.
void TTovraClientApp::SetCrossCountryMode(bool on) {
    ApplyStateSelection = on;
    files_.StateSelectionFile = on ? CutText(files_.CrossCountryStatesFile, MaxPath) : std::string();
}

// A name not in the table is still stored, but the separator text stays as it was. The comparison
// uses the full name, ahead of the cut to 20 characters; the table's names are all shorter than
// that, so they are stored whole and found again.
void TTovraClientApp::SetCountyStateSeparator(const std::string& name) {
    CountyStateSeparatorName = CutText(name, 20);
    for (const TSeparatorName& s : SeparatorNames)
        if (SameText(name, s.Name)) CountyStateSeparator = s.Text;
}

void TTovraClientApp::GetCountyStateSeparatorName(char* buffer, int n) const {
    CopyToBuffer(buffer, n, CountyStateSeparatorName);
}
