// Bands and QSO points of the frame, and the spot lists of its bands.
#include "platform/core/Diagnostics.h"
#include "FrameTestSupport.h"
#include "contestframework/SpotLists.h"

namespace frametest {
namespace {

// Fixture for frames that live in the test itself, called directly instead of through a loaded
// module. Its helpers give each answer a start value that the call has to overwrite.
class TFrameBands : public TFrameHome {
public:
    struct TFrame : cfw::TModuleFrame {
        explicit TFrame(bool report = true) : TModuleFrame(Options(report)) {}
        static cfw::TModuleFrameOptions Options(bool report)
        {
            auto o = NameContestOptions();
            o.ReportInvalidBand = report;
            return o;
        }
    };

    // The flag starts at 0, so an open that leaves it untouched counts as failed.
    bool Open(cfw::TModuleFrame& frame, const std::string& definition)
    {
        uint8_t ok = 0;
        frame.OPENCONTESTDATA(Text(definition), &ok);
        return ok == 1;
    }
    // Takes the getter as a member pointer so that one helper reads all three modes. The start
    // value of -1 keeps a getter that writes nothing from passing for a score of 0.
    int Points(cfw::TModuleFrame& frame, void (cfw::TModuleFrame::*query)(int32_t*))
    {
        int32_t n = -1;
        (frame.*query)(&n);
        return n;
    }
    // A spot line received now, stamped hhmm.
    static std::string Spot(const std::string& source, const std::string& spotter, int khz, const std::string& call,
                            const std::string& hhmm)
    {
        return "SPOT:" + source + "," + spotter + "," + std::to_string(khz) + "," + call + ",599," + hhmm + "Z";
    }
};

TEST_F(TFrameBands, PointsPerBandAndMode)
{
    TFrame frame;
    ASSERT_TRUE(Open(frame, Definition()));
    struct TQso {
        const char* band;
        const char* mode;
        bool dupe;
    } qsos[] = {{"40", "CW", false}, {"40", "CW", false}, {"40", "CW", false}, {"20", "CW", false},
                {"20", "PH", false}, {"20", "PH", true},  {"20", "RY", false}, {"80", "PH", false}};
    for (const auto& q : qsos) frame.ADDQSOPOINTS(Text(""), Text(q.band), Text(q.mode), q.dupe);
    EXPECT_EQ(Points(frame, &cfw::TModuleFrame::GETCWPOINTS), 3 * 3 + 1);  // 40 m has the default points
    // The phone QSO on 20 m gives 1 and the one on 80 m gives 2. The dupe on 20 m adds nothing,
    // otherwise the sum would be 4.
    EXPECT_EQ(Points(frame, &cfw::TModuleFrame::GETPHPOINTS), 1 + 2);
    EXPECT_EQ(Points(frame, &cfw::TModuleFrame::GETRYPOINTS), 2);
    EXPECT_TRUE(messages->Texts().empty());

    std::vector<std::string> noted;
    // The writer is global and the lambda holds a reference to the local list, so the previous
    // writer is put back right after the one call under test.
    auto previous = SetDiagnosticWriter([&noted](const std::string& text) { noted.push_back(text); });
    frame.ADDQSOPOINTS(Text(""), Text("17"), Text("CW"), false);
    SetDiagnosticWriter(previous);
    EXPECT_TRUE(messages->Texts().empty()) << "a developer's text is no box for the operator";
    EXPECT_EQ(noted, std::vector<std::string>{"DEBUG:Attempting to log QSO on invalid band - check frequency"});
    TFrame quiet(false);
    ASSERT_TRUE(Open(quiet, Definition()));
    messages->Clear();
    quiet.ADDQSOPOINTS(Text(""), Text("17"), Text("CW"), false);
    EXPECT_TRUE(messages->Texts().empty());

    // The frame read 10 CW points before this, so the 0 below comes from the clearing.
    frame.CLEARSCORE();
    EXPECT_EQ(Points(frame, &cfw::TModuleFrame::GETCWPOINTS), 0);
}

TEST_F(TFrameBands, BandListsAndTheirEdges)
{
    TFrame frame;
    // The two lines for 20 m differ in upper edge and in points, so each answer shows which of
    // them was used: 14350 or 14100 for the limits, 1 or 5 for the points.
    Write("Twice.def", "BAND=20,14000,14350,1,1,2\nBAND=20,14000,14100,5,5,5\nBAND=40,7000,7300\n");
    ASSERT_TRUE(Open(frame, File("Twice.def")));
    int32_t low = -1, high = -1;
    // The definition gives kHz and the answer is in Hz, hence 14350 becomes 14350000.
    frame.FREQLIMITSOFBAND(Text("20"), &low, &high);
    EXPECT_EQ(high, 14350000) << "the first band of the name";
    // Neither variable is reset, so the value from the call before must still be there.
    frame.FREQLIMITSOFBAND(Text("17"), &low, &high);
    EXPECT_EQ(high, 14350000) << "an unknown band leaves the answers";
    frame.ADDQSOPOINTS(Text(""), Text("20"), Text("CW"), false);
    EXPECT_EQ(Points(frame, &cfw::TModuleFrame::GETCWPOINTS), 5) << "points go to the last band of the name";
    // Three BAND lines fill the indexes 0 to 2 and index 3 lies past them. The "x" shows that the
    // name is really emptied; the eighth char is room for the terminator after 7.
    char name[8] = "x";
    frame.BANDNAMEATINDEX(3, name, 7);
    EXPECT_STREQ(name, "");
}

TEST_F(TFrameBands, SpotsKeptOncePerCallAndBand)
{
    TFrame frame;
    ASSERT_TRUE(Open(frame, Definition()));
    // The clock: 12 Jan 2026 12:00 UTC.
    struct TStep {
        std::string line;
        bool isNew;
    } steps[] = {
        {Spot("Cluster", "JA1XYZ-2", 14025, "K1ABC", "1150"), true},
        {Spot("Cluster", "G4XYZ", 14030, "K1ABC", "1155"), true},   // later: refreshes the spot
        {Spot("Cluster", "G4XYZ", 14031, "K1ABC", "1140"), false},  // older: dropped
        {Spot("Local", "W5XYZ", 14350, "VE3ABC", "1159"), true},    // at the band's upper edge
        {Spot("Cluster", "G4XYZ", 7025, "K1ABC", "1158"), true},    // the same call on another band
        {Spot("Cluster", "G4XYZ", 14400, "K2ABC", "1158"), false},  // between bands
        {"SPOT:Cluster,G4XYZ,14025.5,K3ABC,599,1158Z", false},
        {"K1ABC 14025", false},
    };
    // The steps share one frame and their order counts: the 1140 spot is refused only because the
    // 1155 one for the same call and band came first.
    for (const auto& s : steps) {
        // A 9 equals neither true nor false, so an answer that was not written fails in both
        // cases.
        uint8_t isNew = 9;
        frame.ISNEWSPOT(Text(s.line), &isNew);
        EXPECT_EQ(isNew, s.isNew) << s.line;
    }
    int32_t count = 0;
    frame.NUMSPOTSONBAND(Text("20"), &count);
    // K1ABC at 14030 and VE3ABC at 14350. K1ABC at 7025 belongs to the list of 40 m.
    EXPECT_EQ(count, 2);
    char data[80] = "";
    frame.SPOTDATAATINDEXTHISBAND(0, Text("20"), data, 79);
    // Frequency and spotter are those of the refreshed spot, and 5 is the age in minutes from 1155
    // to the clock's 1200.
    EXPECT_STREQ(data, "K1ABC:14030:G4XYZ:5");
    frame.ALLSPOTDATAATINDEXTHISBAND(1, Text("20"), data, 79);
    EXPECT_STREQ(data, "SPOT:Local,W5XYZ,14350,VE3ABC,01/12/2026 1159Z");

    frame.SETSPOTSORTINGMETHOD(cfw::spFrequencyDown);
    frame.SPOTDATAATINDEXTHISBAND(0, Text("20"), data, 79);
    EXPECT_STREQ(data, "VE3ABC:14350:W5XYZ:1");
    // Only European spotters within 14000..14100 kHz: the window stays inside the band.
    frame.SETSPOTFILTERPARMS(60, 14100, 14000, Text("Any"), Text("Eur"), Text("Any"));
    // A filter does not renumber the list. VE3ABC stays at index 0 and answers with an empty text,
    // while K1ABC is still found at index 1, so a caller walks all indexes and skips the empty
    // ones.
    frame.SPOTDATAATINDEXTHISBAND(0, Text("20"), data, 79);
    EXPECT_STREQ(data, "");
    frame.SPOTDATAATINDEXTHISBAND(1, Text("20"), data, 79);
    EXPECT_STREQ(data, "K1ABC:14030:G4XYZ:5");
    frame.SETSPOTFILTERPARMS(5, 15000, 13000, Text("Any"), Text("Any"), Text("Local only"));
    frame.SPOTDATAATINDEXTHISBAND(0, Text("20"), data, 79);
    EXPECT_STREQ(data, "VE3ABC:14350:W5XYZ:1") << "a window wider than the band falls back to its edges";
    frame.SPOTDATAATINDEXTHISBAND(1, Text("20"), data, 79);
    EXPECT_STREQ(data, "") << "a cluster spot";

    // An unknown band leaves the buffer as it was, unlike a filtered spot, which empties it.
    std::strcpy(data, "kept");
    frame.SPOTDATAATINDEXTHISBAND(0, Text("17"), data, 79);
    EXPECT_STREQ(data, "kept");
}

TEST(FrameSpots, TimesAndAges)
{
    // A TDateTime counts in days, so one minute is 1/1440.
    const TDateTime now{EncodeDate(2026, 1, 12).Val + 1.0 / 1440};  // 00:01
    struct TCase {
        const char* line;
        int age;
    } cases[] = {
        {"SPOT:Cluster,G4XYZ,14025,K1ABC,599,2359Z", 2},     // stamped before midnight
        {"SPOT:Cluster,G4XYZ,14025,K1ABC,599,0002Z", 0},     // a minute ahead: taken as received now
        {"SPOT:Cluster,G4XYZ,14025,K1ABC,599,0001Z", 0},
        {"SPOT:Cluster,G4XYZ,14025,K1ABC,599,2300Z", 61},
        {"SPOT:Cluster,G4XYZ,14025,K1ABC,with a long comment that passes sixty-five,2300Z", 1440},
    };
    // The spot is built and aged with the same clock. At 00:01 a stamp of 2300 belongs to the
    // evening before, 60 + 1 = 61 minutes ago. The last line has the same stamp but is over 65
    // characters long, and it counts as a whole day old, 1440 minutes.
    for (const auto& c : cases) EXPECT_EQ(cfw::TSpot(c.line, now).GetAgeMinutes(now), c.age) << c.line;
    const cfw::TSpot old("SPOT:Cluster,G4XYZ,14025,K1ABC,599,2300Z", now);
    // This spot is 61 minutes old, so it lies just between the two limits.
    EXPECT_FALSE(old.IsYoungerThan(60, now));
    EXPECT_TRUE(old.IsYoungerThan(62, now));
    // A frequency with a decimal part is not rounded but gives 0.
    EXPECT_EQ(cfw::ParseSpotFrequency("SPOT:Cluster,G4XYZ,14025.5,K1ABC,599,2300Z"), 0);
    EXPECT_EQ(cfw::ContinentFilterOfText("S. America"), 2);
    EXPECT_EQ(cfw::SourceFilterOfText("Cluster only"), 2);
}

}  // namespace
}  // namespace frametest
