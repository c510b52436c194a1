// The frame's menu items and countdown as the options of a module make them.
#include "FrameTestSupport.h"
#include "contestframework/ModuleForms.h"

namespace frametest {
namespace {

// Fixture for frames built from differing options. Menu checks the answer that every menu call has
// to give, so the tests only look at what a caption sets off.
class TFrameMenu : public TFrameHome {
public:
    struct TFrame : cfw::TModuleFrame {
        explicit TFrame(cfw::TModuleFrameOptions o) : TModuleFrame(std::move(o)) {}
    };
    // The buffers start as "x" and the code as 7, so both must be written. This holds for any
    // caption, even one the frame does not know.
    static void Menu(cfw::TModuleFrame& frame, const std::string& caption)
    {
        char b[5][12] = {"x", "x", "x", "x", "x"};
        int32_t code = 7;
        frame.PROCESSMENUITEM(Text(caption), b[0], b[1], b[2], b[3], b[4], &code);
        EXPECT_EQ(code, 0);
        for (auto& one : b) EXPECT_STREQ(one, "");
    }
    // Returns nothing because ASSERT_EQ needs a void function. A failure ends only this helper;
    // the calling test is marked as failed but goes on.
    static void Open(cfw::TModuleFrame& frame, const std::string& definition)
    {
        uint8_t ok = 0;
        frame.OPENCONTESTDATA(Text(definition), &ok);
        ASSERT_EQ(ok, 1);
    }
};

TEST_F(TFrameMenu, StatisticsDialogOrTheModulesMessage)
{
    TFrame frame(NameContestOptions());
    Open(frame, Definition());
    uint8_t ok = 0;
    frame.SETLOGFILENAME(Text(File("Logs/Test.log")), &ok);
    frame.SETCENTEREDFORMSINFO(1, 10, 20, 30, 40);
    std::vector<cfw::TStatisticsRequest> requests;
    // The service is static and so shared by all frames. The lambda refers to a local list, so the
    // service is taken away again before the list goes.
    cfw::TModuleFrame::SetStatisticsService([&](const cfw::TStatisticsRequest& r) { requests.push_back(r); });
    Menu(frame, "Prepare Statistics");
    cfw::TModuleFrame::SetStatisticsService(nullptr);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].LogFile, File("Logs/Test.log"));
    EXPECT_EQ(requests[0].PreviewFile, File("Logs/TempStatsPreview.txt"));
    EXPECT_TRUE(requests[0].Rect.Flag);
    // The right edge is the third argument of SETCENTEREDFORMSINFO, 20, directly after the left
    // one.
    EXPECT_EQ(requests[0].Rect.Right, 20);

    auto options = NameContestOptions();
    // With this text set, the frame shows it instead of asking for statistics.
    options.StatisticsMessage = "Statistics are not available for this contest";
    TFrame without(options);
    Open(without, Definition());
    Menu(without, "Prepare Statistics");
    // An unknown caption does nothing: the list below still holds just the one message.
    Menu(without, "Something else");
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Statistics are not available for this contest"});
}

// A logs folder that climbs out of the installation gives the statistics no preview file to write.
TEST_F(TFrameMenu, AClimbingLogsFolderGivesNoPreviewFile)
{
    std::ifstream in(Definition());
    std::string def((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string logs = "LOGS_SUBDIRECTORY=\\Logs\\";
    // If the definition lacked this entry, find would give npos and replace would throw, so the
    // test cannot pass on an unchanged file.
    def.replace(def.find(logs), logs.size(), "LOGS_SUBDIRECTORY=\\..\\..\\Elsewhere\\");
    Write("ContestDefns/Climb.def", def);
    TFrame frame(NameContestOptions());
    Open(frame, File("ContestDefns/Climb.def"));
    std::vector<cfw::TStatisticsRequest> requests;
    cfw::TModuleFrame::SetStatisticsService([&](const cfw::TStatisticsRequest& r) { requests.push_back(r); });
    Menu(frame, "Prepare Statistics");
    cfw::TModuleFrame::SetStatisticsService(nullptr);
    // The request still arrives; only its preview file is empty. Whoever serves it has to expect
    // that.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].PreviewFile, "");
}

TEST_F(TFrameMenu, ModulesOwnToolsBeforeTheFrames)
{
    struct TToolFrame : TFrame {
        TToolFrame() : TFrame(Options()) {}
        static cfw::TModuleFrameOptions Options()
        {
            auto o = NameContestOptions();
            o.MenuItems = {"Track Bonus Points", "Prepare Statistics"};
            return o;
        }
        // Uses the short name from the definition, so it gives "TNP Tools" only once the
        // definition has been read.
        std::string MenuTitle() const override { return Def().ContestShortName + " Tools"; }
        // The return value decides who handles the item: true ends it here, false passes it on to
        // the frame. "Prepare Statistics" gives false, so the frame still serves it.
        bool ProcessOwnMenuItem(const std::string& caption) override
        {
            handled.push_back(caption);
            return caption.find("Bonus") != std::string::npos;
        }
        std::vector<std::string> handled;
    } frame;
    Open(frame, Definition());
    std::vector<std::string> items;
    for (int i = 0; i < frame.Def().MenuList.Count(); ++i) items.push_back(frame.Def().MenuList[i]);
    EXPECT_EQ(items, (std::vector<std::string>{"TNP Tools", "Track Bonus Points", "Prepare Statistics", "About Test Name Party"}));
    int statistics = 0;
    cfw::TModuleFrame::SetStatisticsService([&](const cfw::TStatisticsRequest&) { ++statistics; });
    Menu(frame, "Track Bonus Points");
    Menu(frame, "Prepare Statistics");
    cfw::TModuleFrame::SetStatisticsService(nullptr);
    // The module is asked first for both captions, also for the one it leaves to the frame.
    EXPECT_EQ(frame.handled, (std::vector<std::string>{"Track Bonus Points", "Prepare Statistics"}));
    // Only the second caption reached the frame; the bonus item was used up by the module.
    EXPECT_EQ(statistics, 1);
}

TEST_F(TFrameMenu, ExchangeItemsAndTheFilesOfTheHost)
{
    TFrame frame(NameContestOptions());
    Open(frame, Definition());
    struct TCase {
        const char* text;
        const char* name;
        const char* qth;
    } cases[] = {{"K1ABC <F2>BOB TX", "BOB", "TX"}, {"K1ABC AL TX", "AL", "TX"}, {"K1ABC TX", "", "TX"},
                 {"K1ABC NM TX", "", "TX"},          {"JIM", "JIM", ""}};
    // The location is taken out first, so in "K1ABC TX" no name is left. NM is not taken as a name
    // either, though it stands where AL does, and a single word such as JIM can be the name.
    for (const auto& c : cases) {
        EXPECT_EQ(frame.ExtractName(c.text), c.name) << c.text;
        EXPECT_EQ(frame.ExtractQth(c.text), c.qth) << c.text;
    }

    // The values are in mixed case here and come back in capitals.
    Write("Test.rst", "USER_CLASS=single-op\nUSER_POWER=Low\n");
    std::string userClass, userPower;
    EXPECT_TRUE(cfw::TModuleFrame::ReadUserClassAndPower(File("Test.rst"), userClass, userPower));
    EXPECT_EQ(userClass, "SINGLE-OP");
    EXPECT_EQ(userPower, "LOW");
    EXPECT_FALSE(cfw::TModuleFrame::ReadUserClassAndPower(File("Missing.rst"), userClass, userPower));

    Write("Logs/Test.log", "START-OF-LOG\nQSO:1A OP Left 14025 CW 2026-01-10 1931 W5XYZ TOM TX K1ABC BOB TX\n");
    std::string call, location;
    EXPECT_TRUE(cfw::TModuleFrame::ReadOwnStationFromLog(File("Logs/Test.log"), call, location, 2));
    // The last argument, 2, cuts the call: W5XYZ is read as W5, while TX fits whole.
    EXPECT_EQ(call, "W5");
    EXPECT_EQ(location, "TX");
}

TEST_F(TFrameMenu, CountdownWithTheModulesDaylightSavingRule)
{
    App();
    Write("TovraClient.ini", "Spring_DST=3,2,2\nFall_DST=11,1,2\n");
    // The second Saturday of July 2026 is the 11th, and it lies in the daylight saving part of the
    // year, so the option can make a difference.
    Write("ContestDefns/July.def", "CONTEST_START=JUL,SAT,2,1800\nBAND=20,14000,14350,1,1,2\n");
    std::vector<std::string> captions;
    SetShowModalHookForTests([&](TForm* form) {
        captions.push_back(form->windowTitle().toStdString());
        return static_cast<int>(mrOk);
    });
    // The same definition is opened with the option off and then on: 1800 stays as it is without
    // it and becomes 1700, one hour earlier, with it.
    for (bool dst : {false, true}) {
        auto options = NameContestOptions();
        options.CountdownDaylightSaving = dst;
        TFrame frame(options);
        Open(frame, File("ContestDefns/July.def"));
        frame.SHOWCOUNTDOWN();
    }
    SetShowModalHookForTests(nullptr);
    EXPECT_EQ(captions, (std::vector<std::string>{"Next running: 1800 11-Jul-26", "Next running: 1700 11-Jul-26"}));
}

}  // namespace
}  // namespace frametest
