// Route planning, map views, the trip timeline and the route KML over the demo party's Delaware (New
// Castle - Kent - Sussex in a row) and the hand-made county fixture's drive paths: the planner's
// tables and files, the map view's pickers and docking, the timeline's figures through its two
// windows, the route KML read back by a real XML parser and its script lines checked by Node.
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "contests/vindle/MapCommands.h"
#include "contests/vindle/Planroute.h"
#include "contests/vindle/Polyseqnote.h"
#include "contests/vindle/RouteState.h"
#include "contests/vindle/Routekml.h"
#include "contests/vindle/Settimeline.h"
#include "contests/vindle/Timelineresults.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/Viewmaps.h"
#include "interfaces/ContestExports.h"
#include "path_test_support.h"
#include "vindle_demo_party.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

namespace fs = std::filesystem;
using namespace vindle;

using vindletest::Pictures;
using vindletest::ReadFile;
using vindletest::WriteFile;

// A small JPEG through the same library the module reads it with: a blue field with a white band.
void WriteJpeg(const std::string& path, int width, int height)
{
    // The error manager goes in before jpeg_create_compress, because that call already reports its
    // own failures through info.err.
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // Binary mode keeps the encoder's bytes unchanged. The ASSERT below leaves only this helper,
    // so a test that calls it carries on and fails later, where it looks for the picture.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_stdio_dest(&info, file);
    // Size, component count and colour space have to be set before jpeg_set_defaults, which picks
    // its compression settings from the input colour space.
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // One row of packed RGB, three bytes a pixel, reused for each scanline: a 320 pixel wide
    // picture needs 960 bytes.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    // The library advances next_scanline on each successful write, so the loop needs no counter of
    // its own and ends at the full height.
    while (info.next_scanline < info.image_height) {
        // The first 8 rows of every 40 are white. A 48 row picture therefore has bands at rows 0
        // to 7 and 40 to 47.
        const bool band = info.next_scanline % 40 < 8;
        for (int x = 0; x < width; ++x) {
            row[static_cast<size_t>(x) * 3] = band ? 255 : 30;
            row[static_cast<size_t>(x) * 3 + 1] = band ? 255 : 80;
            row[static_cast<size_t>(x) * 3 + 2] = band ? 255 : 200;
        }
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    // Finishing writes out what the encoder still holds, so it has to come before fclose. The
    // stdio destination leaves closing the file to the caller.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// The texts come in display order, so comparing the result with a list checks the sorting as well
// as the contents.
std::vector<std::string> Items(const QComboBox* box)
{
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
    return items;
}

// Fixture for the planner, map view and KML tests. SetUp builds the demo party and takes its maps
// folder; Planner and Load then give a form wired to the module's state and a route file fed
// through the form's own handler. Tests drive the forms by calling their handlers directly and
// read the message boxes from `messages`, which keeps gathering texts until Clear, so an exact
// comparison needs a Clear first.
class TVindlePlan : public vindletest::TVindleDemoParty {
protected:
    void SetUp() override
    {
        // Qt widgets can be built only once an application object exists, so this comes ahead of
        // everything else.
        vindletest::App();
        TVindleDemoParty::SetUp();
        // The folder ends in a delimiter, so tests can append a file name to `maps` directly.
        maps = IncludeTrailingPathDelimiter(NormalizePath(State().Def.MapsFolder));
    }
    void TearDown() override
    {
        // The hooks hold lambdas that capture a test's locals by reference. They are dropped here
        // so that no later test can call into a finished one, and the map table, which outlives
        // the form, is emptied for the same reason.
        SetShowModalHookForTests({});
        SetRouteKmlDialogs({});
        CountyMapTable().clear();
        TVindleDemoParty::TearDown();
    }
    // Builds the planner without showing it. Showing is what loads the restart file, so a test
    // sets PlannedRoute, MapDataLines or the restart file between this call and show().
    std::unique_ptr<TfmPlanRoute> Planner()
    {
        auto form = std::make_unique<TfmPlanRoute>(CountyAbbrevList(), ContestAdjacency());
        form->MapsDirectory = maps;
        form->PolygonDirectory = State().Geography.PolygonDirectory;
        // The form gets the addresses of the module's route and crossings, not copies, so both
        // must outlive the form, and a test can see through Route() whether the form touched them.
        form->ModuleRoute = &Route().Counties;
        form->ModuleCrossings = &Route().Crossings;
        return form;
    }
    // A route file loaded into the planner (the check box as given).
    void Load(TfmPlanRoute& form, const std::string& text, bool allowNonAdjacent)
    {
        // The check box is set before the click because the adjacency check reads it while
        // loading. ChooseRouteFile stands in for the file dialog and stays installed afterwards,
        // so a test that saves later must replace it or it would write over route.rte.
        WriteFile(home + "/route.rte", text);
        form.ckbAllowNonAdjacencies->setChecked(allowNonAdjacent);
        form.ChooseRouteFile = [this](bool, const std::string&) { return home + "/route.rte"; };
        form.bnLoadClick();
    }
    std::string maps;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

// Checks which counties are offered next. With non-adjacent counties disallowed the tier box is
// ignored and only direct neighbours appear. With two tiers from New Castle, tier one gives Kent
// and tier two gives Kent's neighbours, New Castle and Sussex, so the starting county itself comes
// back into the list. The expected lists are alphabetical, not in tier order.
TEST_F(TVindlePlan, CandidatesFollowTheTiersAndTheTableSpelling)
{
    // The expected lists name the whole state, so they hold only while the party has exactly these
    // three counties.
    ASSERT_EQ(CountyAbbrevList().size(), 3u);
    struct TCase {
        const char* county;
        bool allow;
        const char* tiers;
        std::vector<std::string> expected;
    } cases[] = {
        {"NewCastleCounty", false, "5", {"KentCounty"}},  // the tier setting counts only when allowed
        {"NewCastleCounty", true, "1", {"KentCounty"}},
        {"NewCastleCounty", true, "2", {"KentCounty", "NewCastleCounty", "SussexCounty"}},
        {"KentCounty", false, "1", {"NewCastleCounty", "SussexCounty"}},
        {"SussexCounty", true, "ALL", {"KentCounty", "NewCastleCounty", "SussexCounty"}},
    };
    auto form = Planner();
    form->show();
    // One form serves all cases. Clearing first empties the route, which also makes the start
    // county box usable again.
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.county) + " " + c.tiers);
        form->bnClearClick();
        form->cbStartCty->setCurrentText(c.county);
        form->cbStartCtyChange();
        form->ckbAllowNonAdjacencies->setChecked(c.allow);
        form->cbTiers->setCurrentText(c.tiers);
        // Called after both the check box and the tier box are set, since the candidate list
        // depends on the two together.
        form->RefreshNextCounties();
        EXPECT_EQ(Items(form->cbNextCty), c.expected);
        // The abbreviation shown belongs to the first candidate, so every case needs at least one
        // expected county.
        EXPECT_EQ(form->ebNextAbbrev->text().toStdString(), form->Plan().AbbreviationOf(c.expected.front()));
    }
    // An unknown county gives an empty list, even with all tiers allowed, and not an error.
    EXPECT_TRUE(form->Plan().ListCandidateCounties("Atlantis", true, kAllTiers).empty());
}

// Checks loading, appending and saving of route files. Names are reduced to their letters before
// the lookup, so "New-Castle County" and "Kent2County" are both found. One bad name or one pair
// that does not border refuses the whole file: the planner stays empty instead of keeping the good
// part. An empty file is refused too, with the general message alone.
TEST_F(TVindlePlan, RouteFilesAreCheckedNameByNameAndAppended)
{
    struct TCase {
        const char* name;
        std::string file;
        bool allow;
        std::vector<std::string> messages;
        std::vector<std::string> route;  // after loading onto an empty planner
    } cases[] = {
        {"adjacent chain", "NewCastleCounty\r\nKentCounty\r\nSussexCounty\r\n", false, {},
         {"NewCastleCounty", "KentCounty", "SussexCounty"}},
        {"signs and digits dropped", "New-Castle County\nKent2County\n", false, {}, {"NewCastleCounty", "KentCounty"}},
        {"unknown county", "NewCastleCounty\nAtlantis County\n", true,
         {"AtlantisCounty not a valid county name", "Route is invalid for this party -- not loaded"}, {}},
        {"third not bordering the second", "KentCounty\nNewCastleCounty\nSussexCounty\n", false,
         {"NewCastleCounty is not adjacent to SussexCounty", "Route is invalid for this party -- not loaded"}, {}},
        {"non-adjacent allowed", "KentCounty\nNewCastleCounty\nSussexCounty\n", true, {},
         {"KentCounty", "NewCastleCounty", "SussexCounty"}},
        {"empty file", "", false, {"Route is invalid for this party -- not loaded"}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        // Each case needs a fresh planner, because loading appends to whatever route the form
        // already shows.
        auto form = Planner();
        form->show();
        Load(*form, c.file, c.allow);
        EXPECT_EQ(messages.Texts(), c.messages);
        EXPECT_EQ(form->PlannedRoute, c.route);
        EXPECT_EQ(form->RouteViewNames(), c.route);
        // The start county can be chosen only while the route is empty; once counties are loaded,
        // the first of them is the start.
        EXPECT_EQ(form->cbStartCty->isEnabled(), c.route.empty());
    }
    // Loading onto a shown route appends; a county entered twice is one unique county.
    auto form = Planner();
    form->show();
    Load(*form, "NewCastleCounty\nKentCounty\n", false);
    // The second file's first county follows the first file's last one, Kent to New Castle, which
    // do border, so the joined route holds with non-adjacent counties disallowed.
    Load(*form, "NewCastleCounty\nKentCounty\nSussexCounty\n", false);
    EXPECT_EQ(form->RouteViewNames(), (std::vector<std::string>{"NewCastleCounty", "KentCounty", "NewCastleCounty",
                                                                 "KentCounty", "SussexCounty"}));
    // Five entries name three different counties and make four changes, one fewer than the
    // entries. The next candidates follow from the last entry, Sussex, whose single neighbour is
    // Kent.
    EXPECT_EQ(form->ebNumCty->text(), "3");
    EXPECT_EQ(form->ebCtyChanges->text(), "4");
    EXPECT_EQ(Items(form->cbNextCty), std::vector<std::string>{"KentCounty"});
    // Saving writes the route as it stands.
    form->ChooseRouteFile = [this](bool, const std::string&) { return home + "/saved.rte"; };
    // Load left its own file choice installed, which the line above replaced, so the save goes to
    // a new file and not to the one just loaded.
    form->bnSaveToFileClick();
    // The file has plain line feeds and the table's spelling, repeats included, so it can be
    // loaded again as it is.
    EXPECT_EQ(ReadFile(home + "/saved.rte"), "NewCastleCounty\nKentCounty\nNewCastleCounty\nKentCounty\nSussexCounty\n");
    // An emptied route gives a message in place of a file.
    form->bnClearClick();
    messages.Clear();
    form->bnSaveToFileClick();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Route is empty -- nothing to save"});
}

// Walks through every edit of the route: add, clear last, restart at a selection, restart, and
// clear down to nothing. After each step the shown list, PlannedRoute, the two counts and the next
// candidates must agree, since each button has to refresh all of them.
TEST_F(TVindlePlan, EditingTheRouteKeepsViewCountsAndNextCountiesInStep)
{
    auto form = Planner();
    form->show();
    form->cbStartCty->setCurrentText("NewCastleCounty");
    form->cbStartCtyChange();
    EXPECT_EQ(form->RouteViewNames(), std::vector<std::string>{"NewCastleCounty"});
    // Choosing a start county only shows it. It enters PlannedRoute together with the next county
    // at the first Add to Route.
    EXPECT_TRUE(form->PlannedRoute.empty());
    form->bbAddClick();  // Kent
    // The first candidate after Kent is New Castle, so Sussex has to be picked explicitly to carry
    // on down the state.
    form->cbNextCty->setCurrentText("SussexCounty");
    form->cbNextCtyChange();
    EXPECT_EQ(form->ebNextAbbrev->text(), "SUS");
    form->bbAddClick();
    EXPECT_EQ(form->PlannedRoute, (std::vector<std::string>{"NewCastleCounty", "KentCounty", "SussexCounty"}));
    EXPECT_FALSE(form->cbStartCty->isEnabled());
    EXPECT_EQ(form->ebCtyChanges->text(), "2");

    // Removing Sussex makes Kent the last county again, and the candidates are worked out anew
    // from Kent.
    form->bnClearLastClick();
    EXPECT_EQ(form->PlannedRoute, (std::vector<std::string>{"NewCastleCounty", "KentCounty"}));
    EXPECT_EQ(Items(form->cbNextCty), (std::vector<std::string>{"NewCastleCounty", "SussexCounty"}));

    messages.Clear();
    // A tree widget keeps its current item apart from its selection, so both are cleared to reach
    // the state where nothing is chosen.
    form->lvRoute->clearSelection();
    form->lvRoute->setCurrentItem(nullptr);
    form->bnSelRestartClick();
    EXPECT_EQ(messages.LastText(), "Please select a county");
    // Two more counties make the route four long. Restarting at row 1 keeps that row and
    // everything before it and drops the two after it.
    form->bbAddClick();
    form->bbAddClick();
    form->lvRoute->setCurrentItem(form->lvRoute->topLevelItem(1));
    form->bnSelRestartClick();
    EXPECT_EQ(form->PlannedRoute, (std::vector<std::string>{"NewCastleCounty", "KentCounty"}));

    // A plain restart goes back to the start county alone: one unique county and no changes.
    form->bnRestartClick();
    EXPECT_EQ(form->RouteViewNames(), std::vector<std::string>{"NewCastleCounty"});
    EXPECT_EQ(form->ebNumCty->text(), "1");
    EXPECT_EQ(form->ebCtyChanges->text(), "0");

    // With no candidate, Add to Route adds nothing.
    form->cbNextCty->clear();
    form->bbAddClick();
    // After a restart the start county stays in PlannedRoute, unlike a start county just chosen
    // from the box.
    EXPECT_EQ(form->PlannedRoute, std::vector<std::string>{"NewCastleCounty"});

    // Taking away the one remaining county empties the route completely, so the start county can
    // be chosen again.
    form->bnClearLastClick();
    EXPECT_TRUE(form->PlannedRoute.empty());
    EXPECT_EQ(form->lvRoute->topLevelItemCount(), 0);
    EXPECT_TRUE(form->cbStartCty->isEnabled());
    messages.Clear();
    // An empty list has its own message, different from the one for a filled list with nothing
    // chosen.
    form->bnSelRestartClick();
    EXPECT_EQ(messages.LastText(), "There are no items to select");
}

// Checks that showing the planner prefers the restart file to the route handed to it, and that
// clearing and closing work on the form's plan alone.
TEST_F(TVindlePlan, ActivationReloadsTheRestartFileAndDeleteAllLeavesTheLiveRoute)
{
    // The module writes its route upper-cased without blanks; the planner shows the table's spelling.
    WriteFile(maps + "zzzTempRoute.dat", "NEWCASTLECOUNTY\r\nKENTCOUNTY\r\n");
    // The module's route differs from the restart file on purpose, so the assertions below can
    // tell which of the two the planner took. The crossing is there to show that clearing the plan
    // leaves the live crossings in place.
    Route().Counties = {"SUSSEXCOUNTY", "KENTCOUNTY"};
    Route().Crossings.emplace_back("SUS-KEN", "SUS", "KEN", "", 0, "", "", "", "");
    auto form = Planner();
    form->PlannedRoute = Route().Counties;
    form->show();
    // The upper-cased names were matched without regard to case and replaced by the table's
    // spelling.
    EXPECT_EQ(form->PlannedRoute, (std::vector<std::string>{"NewCastleCounty", "KentCounty"}));
    EXPECT_EQ(form->RouteViewNames(), form->PlannedRoute);
    EXPECT_EQ(form->cbStartCty->currentText(), "NewCastleCounty");
    EXPECT_FALSE(form->cbStartCty->isEnabled());
    EXPECT_EQ(form->cbTiers->currentText(), "1");
    EXPECT_FALSE(form->StartRequested);

    // Delete All empties the form's copy; the checks after closing show that the module's route
    // and crossing are untouched.
    form->bnClearClick();
    EXPECT_TRUE(form->PlannedRoute.empty());
    EXPECT_TRUE(form->cbStartCty->isEnabled());
    form->bnCloseClick();
    EXPECT_EQ(Route().Crossings.size(), 1u);
    EXPECT_EQ(Route().Counties, (std::vector<std::string>{"SUSSEXCOUNTY", "KENTCOUNTY"}));
    // An empty route leaves the restart file as it was.
    EXPECT_EQ(ReadFile(maps + "zzzTempRoute.dat"), "NEWCASTLECOUNTY\r\nKENTCOUNTY\r\n");
}

// Starting at a selected row turns the plan into the module's route. The selected row becomes
// CurrentIndex and the following one NextIndex, held at the last county when there is none after
// it: row 2 of three gives 2 and 2, and a single county gives 0 and 0. Crossings join each pair of
// neighbouring entries along the whole route, one fewer than the counties, whichever row was
// selected.
TEST_F(TVindlePlan, StartingMakesThePlanTheModulesRoute)
{
    struct TCase {
        const char* name;
        std::string route;
        int row;
        int current, next;
        std::vector<std::string> crossings;
    } cases[] = {
        {"first of three", "NewCastleCounty\nKentCounty\nSussexCounty\n", 0, 0, 1, {"NCC-KEN", "KEN-SUS"}},
        {"last county", "NewCastleCounty\nKentCounty\nSussexCounty\n", 2, 2, 2, {"NCC-KEN", "KEN-SUS"}},
        {"one county", "KentCounty\n", 0, 0, 0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        WriteFile(maps + "zzzTempRoute.dat", c.route);
        // This leftover crossing has coordinates and must vanish: the ids are compared exactly
        // below, and every new crossing must have latitude 0.
        Route().Crossings.emplace_back("X-Y", "X", "Y", "", 0, "1.0", "1.0", "1.0", "GMAP");
        bool shown = false;
        // ShowRoutePlanner makes the form itself, so this hook is the test's one chance to act on
        // it. It plays the user: it selects a row, prepares the answer to the question and clicks.
        SetShowModalHookForTests([&](TForm* f) {
            auto* planner = dynamic_cast<TfmPlanRoute*>(f);
            if (!planner) return UnexpectedForm(f);
            shown = true;
            // isVisibleTo asks whether the button would show once its parent does, so the answer
            // does not depend on the form being on screen.
            EXPECT_TRUE(planner->bnStartAtSel->isVisibleTo(planner));
            EXPECT_FALSE(planner->bnExportAsKML->isVisibleTo(planner));
            planner->lvRoute->setCurrentItem(planner->lvRoute->topLevelItem(c.row));
            // The answer must be prepared before the click, because the question comes up inside
            // the click handler.
            messages.ExpectMessage("This route contains no lat/long information and will overwrite any existing route that does. Continue?", mrYes);
            planner->bnStartAtSelClick();
            return static_cast<int>(mrNone);
        });
        TRoutePosition position;
        ShowRoutePlanner(2, position);
        // Without this check a planner that never opened would skip every expectation inside the
        // hook unnoticed.
        ASSERT_TRUE(shown);
        EXPECT_EQ(messages.Texts().front(),
                  "This route contains no lat/long information and will overwrite any existing route that does. "
                  "Continue?");
        EXPECT_EQ(Route().CurrentIndex, c.current);
        EXPECT_EQ(Route().NextIndex, c.next);
        std::vector<std::string> ids;
        for (const auto& crossing : Route().Crossings) {
            ids.push_back(crossing.GetId());
            EXPECT_EQ(crossing.GetLatitude(), 0.0);
        }
        EXPECT_EQ(ids, c.crossings);
        // The module holds the names upper-cased, so the first line of the file is upper-cased
        // before comparing.
        EXPECT_EQ(Route().Counties.front(), UpperCase(c.route.substr(0, c.route.find('\n'))));
        // The 2 passed to ShowRoutePlanner chooses the entry of Buffers that receives the
        // abbreviation of the current county.
        EXPECT_EQ(position.Buffers[2], Route().Counties.empty() ? "" : CountyAbbreviationOf(Route().Counties[c.current]));
    }
    // No: the plan is kept in the restart file and nothing starts.
    WriteFile(maps + "zzzTempRoute.dat", "KentCounty\n");
    // Showing the form loads Kent from the restart file, and the test then adds Sussex. After the
    // answer No the file holds both, so the edited plan is not lost although nothing was started.
    auto form = Planner();
    form->show();
    form->cbNextCty->setCurrentText("SussexCounty");
    form->bbAddClick();
    messages.ExpectMessage("This route contains no lat/long information and will overwrite any existing route that does. Continue?", mrNo);
    form->bnStartAtSelClick();
    EXPECT_FALSE(form->StartRequested);
    EXPECT_EQ(ReadFile(maps + "zzzTempRoute.dat"), "KentCounty\nSussexCounty\n");
}

// Checks that a run writes one polygon file per route entry. The number in the name is the
// position in the route, so a county visited twice gets two files: New Castle is both 1 and 3
// here.
TEST_F(TVindlePlan, PolygonSequenceFilesReplaceTheEarlierRun)
{
    const std::string folder = maps + "RoutePolygons/";
    fs::create_directories(folder);
    // A numbered file such as a longer earlier route would leave. The new run has three entries
    // and would not overwrite number 7, so the file goes away only if the old ones are removed
    // first.
    WriteFile(folder + "RoutePoly_7_XYZ.txt", "old");
    WriteFile(maps + "zzzTempRoute.dat", "NewCastleCounty\nKentCounty\nNewCastleCounty\n");
    auto form = Planner();
    form->show();
    std::vector<std::string> listed;
    // The hook copies the file names out of the result window, and it stays installed for the
    // second click below, which is why `listed` is cleared in between.
    SetShowModalHookForTests([&](TForm* f) {
        if (dynamic_cast<TfmPolySeqSaved*>(f) == nullptr) return UnexpectedForm(f);
        if (auto* saved = dynamic_cast<TfmPolySeqSaved*>(f)) {
            for (int i = 0; i < saved->lbPolyFiles->count(); ++i) listed.push_back(saved->lbPolyFiles->item(i)->text().toStdString());
            EXPECT_EQ(saved->ebDirectory->text().toStdString(), folder);
        }
        return static_cast<int>(mrOk);
    });
    form->bnPreparePolySequenceClick();
    EXPECT_EQ(listed, (std::vector<std::string>{folder + "RoutePoly_1_NCC.txt", folder + "RoutePoly_2_KEN.txt",
                                                folder + "RoutePoly_3_NCC.txt"}));
    EXPECT_FALSE(fs::exists(folder + "RoutePoly_7_XYZ.txt"));
    EXPECT_TRUE(fs::exists(folder + "TempLatLong.txt"));
    // Each file must hold a real outline: more than a few bytes, and no point at zero latitude and
    // longitude.
    for (const auto& file : listed) {
        const std::string text = ReadFile(file);
        EXPECT_GT(text.size(), 100u);
        EXPECT_EQ(text.find("0.0,0.0"), std::string::npos) << file;
    }
    // Preparing the files keeps the restart file in step with the unchanged route.
    EXPECT_EQ(ReadFile(maps + "zzzTempRoute.dat"), "NewCastleCounty\nKentCounty\nNewCastleCounty\n");
    // A route county without a polygon file is named once and left out.
    fs::remove(State().Geography.PolygonDirectory + "KEN_Poly.txt");
    // With Kent's polygon gone, two of the three entries still get a file, and the run finishes
    // instead of stopping at the gap.
    listed.clear();
    messages.Clear();
    form->bnPreparePolySequenceClick();
    EXPECT_EQ(listed.size(), 2u);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"No polygon file was found for these counties, which were left out: KEN"});
}

// ---- map views

TEST_F(TVindlePlan, MapViewShowsDocksAndReportsWhatIsMissing)
{
    WriteJpeg(maps + "kent.jpg", 320, 240);
    // This file exists and starts like a JPEG, so the fault shows up only when the picture is
    // decoded, not in a check for a missing file.
    WriteFile(maps + "broken.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "not really a picture");
    Route().Counties = {"NEWCASTLECOUNTY", "KENTCOUNTY", "SUSSEXCOUNTY"};
    // The three counties cover the three outcomes: Kent has a good picture, Sussex a broken one,
    // and New Castle no entry at all. The keys are in mixed case while the route is upper-cased,
    // so the lookup has to ignore case.
    CountyMapTable() = {"KentCounty=" + maps + "kent.jpg", "SussexCounty=" + maps + "broken.jpg"};

    TfmViewMaps form(CountyMapTable(), Route().Counties);
    for (const auto& county : Route().Counties) form.lbOtherCty->addItem(QString::fromStdString(county));
    form.show();
    // Before the route is started only the list works.
    form.bnCurrentCtyClick();
    form.bnNextCtyClick();
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"No current county is defined -- Start the Route",
                                                         "No next county is defined -- Start the Route"}));
    // The list takes its county from the selected row, not from the route position, so it works
    // before a start. New Castle has no map, so the title and the disabled dock button stay as
    // they were.
    form.lbOtherCty->setCurrentRow(0);
    form.lbOtherCtyDblClick();
    EXPECT_EQ(messages.LastText(), "No map file has been assigned to NEWCASTLECOUNTY");
    EXPECT_EQ(form.windowTitle(), "QP Maps");
    EXPECT_FALSE(form.bnDockIt->isEnabled());

    // Both indices are positions in the route list: 1 is Kent with the good picture, 2 is Sussex
    // with the broken one.
    form.CurrentIndex = 1;
    form.NextIndex = 2;
    form.bnCurrentCtyClick();
    EXPECT_EQ(form.windowTitle(), "QP Map for KENTCOUNTY county");
    EXPECT_EQ(form.imCtyMap->pixmap().size(), QSize(320, 240));
    EXPECT_TRUE(form.bnDockIt->isEnabled());
    form.resize(700, 420);
    form.grab().save(QString::fromStdString(Pictures() + "/vindle-view-maps.png"));

    form.bnNextCtyClick();  // a JPEG that is no picture: reported, nothing breaks
    EXPECT_EQ(messages.LastText(), "Map not available for SUSSEXCOUNTY county.");
    // Kent's picture was on show before this failure. Hiding the picture area and disabling
    // docking keeps the previous county's map from being taken for Sussex or docked in its place.
    EXPECT_FALSE(form.sbCtyMap->isVisible());
    EXPECT_FALSE(form.bnDockIt->isEnabled());
    // The same broken file reached through the list gives a different message from the one behind
    // the next county button.
    form.lbOtherCty->setCurrentRow(2);
    form.lbOtherCtyDblClick();
    EXPECT_EQ(messages.LastText(), "Map not yet available for this county");
    // A good map after the failure must bring the picture area back, and ShownIndex must then
    // point at Kent.
    form.lbOtherCty->setCurrentRow(1);
    form.lbOtherCtyDblClick();
    EXPECT_TRUE(form.sbCtyMap->isVisible());
    EXPECT_EQ(form.ShownIndex, 1);
}

// Follows the docked map from the window to the host: without a route ViewMaps only gives a
// message, and with one the host asks through GETDOCKMAPREQUEST afterwards, getting a flag and the
// path of the map.
TEST_F(TVindlePlan, DockItHandsTheShownMapToTheHost)
{
    char buffer[261] = {};
    // Starting from 9, which is neither answer, shows that the call really writes the flag.
    uint8_t requested = 9;
    messages.Clear();
    ViewMaps();
    EXPECT_EQ(messages.LastText(), "You must first define/plan a route");

    WriteJpeg(maps + "kent.jpg", 64, 48);
    Route().Counties = {"NEWCASTLECOUNTY", "KENTCOUNTY"};
    Route().CurrentIndex = 1;
    Route().NextIndex = 1;
    // The key is in lower case with a blank while the route says KENTCOUNTY, so the match must
    // ignore both case and blanks.
    CountyMapTable() = {"kent county=" + maps + "kent.jpg"};
    // Closing without docking must report 0 and an empty path; docking must report 1 and the path
    // of the map that was on show.
    for (bool dock : {false, true}) {
        SetShowModalHookForTests([&](TForm* f) {
            if (dynamic_cast<TfmViewMaps*>(f) == nullptr) return UnexpectedForm(f);
            auto* view = dynamic_cast<TfmViewMaps*>(f);
            EXPECT_EQ(view->windowTitle(), "Maps for the " + QString::fromStdString(State().Def.ContestShortName));
            view->bnCurrentCtyClick();
            if (dock) view->bnDockItClick();
            else view->CloseWithResult(mrCancel);
            // Both branches return the same value, so the difference the host sees comes from what
            // was done on the form itself.
            return static_cast<int>(mrNone);
        });
        ViewMaps();
        GETDOCKMAPREQUEST(buffer, &requested);
        EXPECT_EQ(requested, dock ? 1 : 0);
        EXPECT_EQ(std::string(buffer), dock ? maps + "kent.jpg" : "");
    }
}

// ---- the trip timeline

class TVindleTimeline : public TVindlePlan {
protected:
    // Adds a second, hand-made geography and one drive path through three of its counties. The
    // path runs east along 39.1 from -75.5 to -75.3 and then north to 39.3. The 12.3 miles in B
    // are about 5.4 east from the line at -75.4 plus about 6.9 north to the line at 39.2.
    void SetUp() override
    {
        TVindlePlan::SetUp();
        geography = pathtest::Fixture(scratch.Dir());
        // A to B at -75.4, B to C at 39.2: about 5.4 miles in A, 12.3 in B.
        scratch.Write("sat.kml", pathtest::DrivePathDocument(
                                     pathtest::Densified({{39.1, -75.5}, {39.1, -75.3}, {39.3, -75.3}}, 0.002)));
    }
    std::unique_ptr<TfmTimeLineSetup> SetupForm()
    {
        // The state box is the limit a drive path is checked against, and WorkFolder is where the
        // stops files are written. Both the settings file and the stops files land in the maps
        // folder, where the tests read them back.
        auto setup = std::make_unique<TfmTimeLineSetup>(geography);
        setup->SetStateBox(geography.MaxNorth, geography.MaxSouth, geography.MaxEast, geography.MaxWest);
        setup->SetRestartFile(maps + "zzzTLineSetupRestart.rst");
        setup->WorkFolder = maps;
        return setup;
    }
    pathtest::TScratch scratch;
    TCountyGeography geography;
};

// Takes one Saturday drive through the set-up window, the stops file it writes and the results
// window that reads the file, then changes the speed in the results window and checks that the
// file and the totals are worked out again.
TEST_F(TVindleTimeline, CompleteRouteFiguresThroughBothWindows)
{
    auto setup = SetupForm();
    setup->show();
    // Only Saturday gets a drive path, so only Saturday is analysed and the results window offers
    // no Sunday.
    setup->ebSatGMap->setText(QString::fromStdString(scratch.Path("sat.kml")));
    setup->bnDevelopClick();
    ASSERT_TRUE(setup->AnalysisDone) << messages.LastText();
    EXPECT_TRUE(setup->AnalyseSaturday);
    EXPECT_FALSE(setup->AnalyseSunday);
    // The default day runs from 9:00 to 20:59 and counts both end minutes: 719 minutes apart plus
    // one is 720.
    EXPECT_EQ(setup->Saturday.minutesAvailable, 720);
    const float first = setup->Saturday.distance;  // operating from the first line, 0 miles before it
    // milesToLastLine counts from the start of the drive, about 17.7 miles, and distance from the
    // first county line, about 12.3. What is left is the part in the first county.
    EXPECT_NEAR(setup->Saturday.milesToLastLine - first, 5.4f, 0.2f);

    std::vector<TStopLine> stops;
    ASSERT_TRUE(ReadStopsFile(maps + "zzzTLineSatStops.txt", stops));
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[0].county, "XsaCounty");
    // With no driving credited, the whole minimum of 15 minutes has to be spent standing.
    EXPECT_EQ(stops[0].driveMinutes, 0);  // no miles before the first line
    EXPECT_EQ(stops[0].stopMinutes, 15);
    EXPECT_EQ(stops[1].county, "XsbCounty");
    EXPECT_EQ(stops[1].driveMinutes, 12);  // 12.3 miles at 60
    EXPECT_EQ(stops[1].stopMinutes, 6);    // a 3-minute shortfall is raised to 6
    // No county line follows the last county, so it gets no miles and the full 15 minute stop.
    EXPECT_EQ(stops[2].miles, "0");
    EXPECT_EQ(setup->Saturday.stopMinutes, 15 + 6 + 15);

    TfmTLineResults results;
    // Filling copies the figures of a finished analysis, so it has to follow the Develop click
    // that also wrote the stops files into this folder.
    results.FillFromSetup(*setup, maps);
    EXPECT_TRUE(results.rbViewSat->isChecked());
    EXPECT_FALSE(results.rbViewSun->isEnabled());
    results.show();
    EXPECT_EQ(results.ebTimeAllotted->text(), "720");
    EXPECT_EQ(results.lblTimeAllot->text(), "(12:00)");
    EXPECT_EQ(results.ebAvgSpeed->text(), "60");
    EXPECT_EQ(results.ebRefuelNote->text(), "0 refuel stops will be required.");
    EXPECT_EQ(results.ebTotalCtyStopMins->text(), "36");
    // A county gets a row when it needs a stop. All three do at 60, while the middle one drops out
    // below when the speed is halved.
    EXPECT_EQ(results.RowPanels().size(), 3u);
    // Index 4 picks the stop minutes by the order in which the row's edit boxes were created, so
    // adding or moving a box in the row breaks this check.
    EXPECT_EQ(results.RowPanels()[1]->findChildren<QLineEdit*>()[4]->text(), "6");
    const int drive = results.ebDriveTime->text().toInt();
    // What remains is the allotted time less the driving and less the 36 minutes of stops.
    EXPECT_EQ(results.ebRemainMins->text().toInt(), 720 - drive - 36);
    results.grab().save(QString::fromStdString(Pictures() + "/vindle-timeline-results.png"));

    // Another speed rewrites the shown day's stops file and the totals follow.
    results.ebAvgSpeed->setText("30");
    results.ebAvgSpeedEnter();
    ASSERT_TRUE(ReadStopsFile(maps + "zzzTLineSatStops.txt", stops));
    EXPECT_EQ(stops[1].speed, 30);
    // At 24 minutes the drive through B already exceeds the 15 minute minimum, so its stop falls
    // to 0 and the total to 15 + 0 + 15 = 30.
    EXPECT_EQ(stops[1].driveMinutes, 24);  // 12 whole miles at 30
    EXPECT_EQ(stops[1].stopMinutes, 0);
    EXPECT_EQ(results.ebTotalCtyStopMins->text(), "30");
    EXPECT_EQ(results.RowPanels().size(), 2u);
    // The day's total is rounded from the full distance, not added up from the rows with their
    // whole miles, so it can differ from the 24 minutes in the row.
    EXPECT_EQ(results.ebDriveTime->text().toInt(), static_cast<int>(setup->Saturday.distance / 30 * 60 + 0.5));
    // A text that is no number puts the last accepted speed back.
    results.ebAvgSpeed->setText("fast");
    results.ebAvgSpeedEnter();
    EXPECT_EQ(results.ebAvgSpeed->text(), "30");
}

// Covers the Sunday side: the distance credited before the first county line, the choice of
// starting point, and the refusals when no path or a foreign path is given.
TEST_F(TVindleTimeline, OperatingStartMilesAndDaysFiles)
{
    auto setup = SetupForm();
    setup->show();
    setup->ebSunGMap->setText(QString::fromStdString(scratch.Path("sat.kml")));
    setup->cbSunMilesFromCL->setCurrentText("10");
    setup->bnDevelopClick();
    ASSERT_TRUE(setup->AnalysisDone);
    EXPECT_FALSE(setup->AnalyseSaturday);
    // Sunday's default window is 9:00 to 14:59, both minutes counted, which makes 360.
    EXPECT_EQ(setup->Sunday.minutesAvailable, 360);
    // Kept now because the next Develop click overwrites the figure.
    const float withTen = setup->Sunday.distance;
    std::vector<TStopLine> stops;
    ASSERT_TRUE(ReadStopsFile(maps + "zzzTLineSunStops.txt", stops));
    EXPECT_EQ(stops[0].miles, "10");

    // The first button starts the operation at the beginning of the drive, so the ten miles no
    // longer count and the distance is simply the miles to the last line.
    setup->rgSunStartLocation->button(0)->setChecked(true);
    setup->bnDevelopClick();
    EXPECT_NEAR(setup->Sunday.distance, setup->Sunday.milesToLastLine, 1e-4);
    // Ten miles take the place of the real 5.4 before the first line: about 17.7 - 5.4 + 10 =
    // 22.3.
    EXPECT_NEAR(withTen, setup->Sunday.milesToLastLine - 5.4f + 10.0f, 0.2f);

    TfmTLineResults results;
    results.FillFromSetup(*setup, maps);
    EXPECT_TRUE(results.rbViewSun->isChecked());
    EXPECT_FALSE(results.rbViewSat->isEnabled());
    EXPECT_EQ(results.SunRouteFile, scratch.Path("sat.kml"));

    messages.Clear();
    // Saturday was never filled in, so clearing Sunday leaves no path at all.
    setup->ebSunGMap->clear();
    setup->bnDevelopClick();
    EXPECT_EQ(messages.LastText(), "ERROR: Please specify a Google Map file for at least one day");
    // A path outside the party's box gives no results.
    scratch.Write("far.kml", pathtest::DrivePathDocument({{45.0, -90.0}, {45.1, -90.1}}));
    setup->ebSatGMap->setText(QString::fromStdString(scratch.Path("far.kml")));
    setup->bnDevelopClick();
    // The earlier success must not linger: a refused path sets AnalysisDone back to false.
    EXPECT_FALSE(setup->AnalysisDone);
    EXPECT_EQ(messages.LastText(), "ERROR:The KML lat/lon file is not valid for this QSO party");
}

// Analyses the rest of Saturday from the present position, with the time left until the day's end
// and the fuel in the tank now. At 20:58 the minutes 20:58 and 20:59 remain, hence 2, and after
// the end the figure stops at 0 instead of going negative.
TEST_F(TVindleTimeline, CurrentPositionUsesTodaysEndTimeAndTheTankNow)
{
    struct TCase {
        const char* name;
        double localTime;  // minutes after midnight on Saturday 12 Sep 2026
        int minutesLeft;
    } cases[] = {{"morning", 9 * 60, 720}, {"one minute before the end", 20 * 60 + 58, 2}, {"after the end", 21 * 60 + 30, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock runs on UTC in days. Local time is 300 minutes behind, so 300 is added and the
        // sum divided by the 1440 minutes of a day.
        const double utc = EncodeDate(2026, 9, 12).Val + (c.localTime + 300) / 1440.0;
        // Captured by value, since the clock is still installed when this pass of the loop and its
        // `utc` are gone.
        SetTestClock([utc] { return TDateTime{utc}; }, -300);
        auto setup = SetupForm();
        setup->show();
        setup->ebSatGMap->setText(QString::fromStdString(scratch.Path("sat.kml")));
        setup->cbFractionFull->setCurrentText("1/2");
        // The longitude lies between the line at -75.4 and the corner at -75.3, which puts the
        // point on the path inside B.
        setup->CurrentLatitude = 39.1f;
        setup->CurrentLongitude = -75.35f;  // in B, after the first line
        setup->bnPerformForCurrentClick();
        ASSERT_TRUE(setup->AnalysisDone);
        EXPECT_EQ(setup->Saturday.minutesAvailable, c.minutesLeft);
        EXPECT_FLOAT_EQ(setup->TankFraction, 0.5f);
    }
    // A new form has had no position set, so the analysis is refused even though the drive path is
    // given.
    auto setup = SetupForm();
    setup->show();
    setup->ebSatGMap->setText(QString::fromStdString(scratch.Path("sat.kml")));
    messages.Clear();
    setup->bnPerformForCurrentClick();
    EXPECT_EQ(messages.LastText(), "Current latitude and longitude data is not available");
    EXPECT_FALSE(setup->AnalysisDone);
    // Position and path are both missing now, and the message is about the path, so that check
    // comes first.
    setup->ebSatGMap->clear();
    setup->bnPerformForCurrentClick();
    EXPECT_EQ(messages.LastText(), "ERROR:Please specify a Google Map file for Saturday");
}

// Checks the small calculations apart from any drive. The refuel cases fit a range of 300 miles on
// a full tank: a half tank covers the first 150 and each stop adds 300, so 451 miles needs two
// stops, at 150 and at 450. Hitting a limit exactly, as with 300 or 150, needs no further stop.
TEST_F(TVindleTimeline, RefuelStopsStopMinutesAndClockTexts)
{
    struct TRefuel {
        float miles, fraction;
        int stops;
    } refuels[] = {{299, 1, 0}, {300, 1, 0}, {301, 1, 1}, {601, 1, 2}, {150, 0.5f, 0}, {151, 0.5f, 1}, {451, 0.5f, 2}};
    TfmTLineResults results;
    // These files do not exist, so the fuel figures have to come out without any county data.
    results.SetStopsFiles(maps + "none-sat.txt", maps + "none-sun.txt");
    results.rbViewSat->setChecked(true);
    for (const TRefuel& r : refuels) {
        results.Saturday.milesToLastLine = r.miles;
        results.TankFraction = r.fraction;
        results.ShowDayResults();
        EXPECT_EQ(results.ebRefuelNote->text().toStdString(), std::to_string(r.stops) + " refuel stops will be required.")
            << r.miles << " " << r.fraction;
        // Each refuel stop counts for 15 minutes, so two stops make 30.
        EXPECT_EQ(results.ebMinGasStop->text().toInt(), r.stops * 15);
    }
    // Without a stops file the county figures stay empty.
    EXPECT_TRUE(results.ebTotalCtyStopMins->text().isEmpty());
    // Driving 12 of 15 minutes leaves 3, which is raised to 6, while 10 of 15 leaves 5, which
    // stays. Reaching the minimum, or passing it by far, gives 0 and not a negative stop.
    for (const auto& [minimum, drive, stop] : {std::tuple{15, 12, 6}, {15, 10, 5}, {15, 15, 0}, {15, 40, 0}})
        EXPECT_EQ(StopMinutesNeeded(minimum, drive), stop) << drive;
    for (const auto& [minutes, text] : {std::pair{0, "(00:00)"}, {59, "(00:59)"}, {125, "(02:05)"}, {600, "(10:00)"}})
        EXPECT_EQ(FormatHoursMinutes(minutes), text);
    // The last minute counts in full, so 9:00 to 20:59 is 720 and not 719.
    EXPECT_EQ(OperatingWindowMinutes(9, 0, 20, 59), 720);
    EXPECT_EQ(OperatingWindowMinutes(9, 0, 14, 59), 360);
}

// Checks the settings file in both directions: the exact text a changed form writes, then what a
// new form makes of a file edited by hand.
TEST_F(TVindleTimeline, SettingsSurviveInTheRestartFile)
{
    auto setup = SetupForm();
    setup->show();
    setup->ebSatGMap->setText("/trips/sat.kml");
    setup->cbSunEndHr->setCurrentText("16");
    setup->udSatEndMin->setValue(30);
    setup->rgSatStartLocation->button(0)->setChecked(true);
    setup->cbAverageSpeed->setCurrentText("45");
    setup->ckbMaxRefuel->setChecked(false);
    ASSERT_TRUE(setup->SaveSetup());
    const std::string text = ReadFile(maps + "zzzTLineSetupRestart.rst");
    // Compared as one text, which fixes the order of the keys too. Hours are written as the box
    // shows them, with two digits, while the minutes come from a number box and have no leading
    // zero.
    EXPECT_EQ(text.substr(0, text.find("SAT_STARTLOC")),
              "SAT_GMAP=/trips/sat.kml\nSUN_GMAP=\nSAT_STARTHR=09\nSAT_STARTMIN=0\nSAT_ENDHR=20\nSAT_ENDMIN=30\n"
              "SUN_STARTHR=09\nSUN_STARTMIN=0\nSUN_ENDHR=16\nSUN_ENDMIN=59\n");
    // The start location is stored as the number of the chosen button: Saturday was switched to 0
    // and Sunday kept its default of 1.
    EXPECT_NE(text.find("SAT_STARTLOC=0\nSUN_STARTLOC=1\n"), std::string::npos);
    EXPECT_NE(text.find("AVERAGE_SPEED=45\nIMPOSE_MIN_TIME=YES\nMIN_CTY_TIME=15\nIMPOSE_MAX_REFUEL=NO\n"),
              std::string::npos);
    setup->grab().save(QString::fromStdString(Pictures() + "/vindle-timeline-setup.png"));

    // A hand-edited file: lower-case yes, an hour of 09 at the end, a speed no item has, a key missing.
    WriteFile(maps + "zzzTLineSetupRestart.rst",
              "SUN_ENDHR=09\r\nIMPOSE_MAX_REFUEL=yes\r\nAVERAGE_SPEED=99\r\nSAT_ENDMIN=75\r\n");
    auto again = SetupForm();
    again->show();
    // Each line shows one rule for reading: "yes" counts in any case, a speed of 99 that the box
    // does not offer leaves the default 60, minutes of 75 are held at 59, and a key that is
    // missing leaves its default, here hour 09.
    EXPECT_EQ(again->cbSunEndHr->currentText(), "09");
    EXPECT_TRUE(again->ckbMaxRefuel->isChecked());
    EXPECT_EQ(again->cbAverageSpeed->currentText(), "60");
    EXPECT_EQ(again->udSatEndMin->value(), 59);
    EXPECT_EQ(again->cbSatStartHr->currentText(), "09");
}

// ---- the route KML

struct TParsedKml {
    // The first two lists run in parallel: entry i of both comes from the same placemark, as long
    // as each placemark has exactly one name and one styleUrl. Tests rely on this when they use
    // one index for both.
    std::vector<std::string> placemarkNames, styleUrls, styleIds;
};

// Walks siblings in the loop and children by recursion, so everything is gathered in document
// order, which the tests read as route order. A null node simply ends the walk.
void Collect(xmlNode* node, TParsedKml& kml)
{
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            const std::string name = reinterpret_cast<const char*>(n->name);
            auto text = [n] {
                // The content comes back as a fresh allocation with entities resolved, so it is
                // copied into a string and then freed here. Tests therefore compare plain text,
                // not its escaped form.
                xmlChar* content = xmlNodeGetContent(n);
                std::string t = content ? reinterpret_cast<const char*>(content) : "";
                xmlFree(content);
                return t;
            };
            if (name == "Style") {
                // The attribute value is the caller's to free as well. A Style without an id gives
                // null, which is not recorded.
                xmlChar* id = xmlGetProp(n, reinterpret_cast<const xmlChar*>("id"));
                if (id) kml.styleIds.push_back(reinterpret_cast<const char*>(id));
                xmlFree(id);
            }
            // The parent is checked because other KML elements can carry a name too, and those
            // must not be counted as counties.
            if (name == "name" && n->parent && std::string(reinterpret_cast<const char*>(n->parent->name)) == "Placemark")
                kml.placemarkNames.push_back(text());
            if (name == "styleUrl" && n->parent && std::string(reinterpret_cast<const char*>(n->parent->name)) == "Placemark")
                kml.styleUrls.push_back(text());
        }
        Collect(n->children, kml);
    }
}

bool ParseKml(const std::string& path, TParsedKml& kml)
{
    // A document that is not well formed gives null, which is how an escaping mistake in the
    // writer shows up. The options keep the parser off the network and its complaints out of the
    // test output.
    xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return false;
    Collect(xmlDocGetRootElement(doc), kml);
    xmlFreeDoc(doc);
    return true;
}

// The script lines inside the activity page's selector function, checked by Node.
bool ScriptCompiles(const std::string& scriptFile, const std::string& home)
{
    const std::string js = home + "/check.js";
    // The generated lines begin with an else, which is no valid script alone, so they are put
    // after an empty if inside a function of the same shape.
    WriteFile(js, "function populatecSel(acode, cSel) {\n  if (acode == \"\") {}\n" + ReadFile(scriptFile) + "}\n");
    // Node only parses the file here and does not run it. Any non-zero exit counts as failure,
    // including the shell's own when Node is not installed.
    return std::system(("node --check '" + js + "' 2>/dev/null").c_str()) == 0;
}

std::vector<TRouteRow> Rows(int count)
{
    // Up and down the state; the view's abbreviation may be in any case.
    const TRouteRow cycle[] = {{"NewCastleCounty", "NCC"}, {"KentCounty", "KEN"}, {"SussexCounty", "sus"}, {"KentCounty", "KEN"}};
    // The four entries repeat, and each borders the next, also from the last Kent back to New
    // Castle, so a list of any length is a route that could be driven.
    std::vector<TRouteRow> rows;
    for (int i = 0; i < count; ++i) rows.push_back(cycle[i % 4]);
    return rows;
}

// Writes a twelve county route over both days, reads the KML back through the parser and checks
// names, numbers, day labels and colours, then the script lines that go with it.
TEST_F(TVindlePlan, RouteKmlOfTwelveCountiesParsesAndItsScriptCompiles)
{
    TRouteKmlOptions options;
    options.callSign = "K3ABC";
    options.days = TRouteKmlOptions::BothDays;
    // The row counts from 0, so the fifth county is where Sunday begins, and it is the one
    // labelled for both days.
    options.sundayStartRow = 4;
    const auto rows = Rows(12);
    const TRouteKmlResult result = WriteRouteKml(rows, options, maps, State().Geography.PolygonDirectory);
    ASSERT_TRUE(result.kmlWritten);
    EXPECT_EQ(result.kmlPath, maps + "K3ABC.kml");
    EXPECT_TRUE(result.missing.empty());
    TParsedKml kml;
    ASSERT_TRUE(ParseKml(result.kmlPath, kml));
    for (const char* id : {"transRedPoly", "transBluePoly", "transGreenPoly", "transYellowPoly"})
        EXPECT_NE(std::find(kml.styleIds.begin(), kml.styleIds.end(), id), kml.styleIds.end()) << id;
    // One placemark per ring: the names and styles in route order, each county's rings together.
    std::vector<std::string> names, styles;
    // A county with several rings gives several placemarks of the same name in a row, which are
    // folded into one here. A county visited again has another number in its name, so separate
    // visits stay apart.
    for (size_t i = 0; i < kml.placemarkNames.size(); ++i)
        if (names.empty() || names.back() != kml.placemarkNames[i]) {
            names.push_back(kml.placemarkNames[i]);
            styles.push_back(kml.styleUrls[i]);
        }
    ASSERT_EQ(names.size(), 12u);
    const char* colours[] = {"Red", "Blue", "Green", "Yellow"};
    // Colours repeat every four counties. For m = 4 this gives number 005, the label "(Sat/Sun)"
    // and Red again.
    for (int m = 0; m < 12; ++m) {
        const std::string label = m < 4 ? "(Sat)" : m == 4 ? "(Sat/Sun)" : "(Sun)";
        EXPECT_EQ(names[m], "County #" + PlacemarkNumber(m + 1) + " " + rows[m].county + label);
        EXPECT_EQ(styles[m], std::string("#trans") + colours[m % 4] + "Poly");
    }
    EXPECT_EQ(names.front().substr(0, 11), "County #001");
    EXPECT_EQ(names.back().substr(0, 11), "County #012");

    const std::string script = ReadFile(maps + "K3ABC-AddToJScript.txt");
    // Finding the second line break cuts out the first two lines, the instruction and the opening
    // branch for this call sign.
    EXPECT_EQ(script.substr(0, script.find('\n', script.find('\n') + 1) + 1),
              "//add these lines to populatecSel javascript function\n  else if(acode == \"K3ABC\"){\n");
    // Options count from 0 in route order, with the county name as the text and the abbreviation
    // in lower case as the value, whatever case the row had.
    EXPECT_NE(script.find("    cSel.options[0] = new Option(\"NewCastleCounty\",\"ncc\");\n"), std::string::npos);
    EXPECT_NE(script.find("    cSel.options[11] = new Option(\"" + rows[11].county + "\",\"" +
                          LowerCase(rows[11].abbreviation) + "\");\n"),
              std::string::npos);
    EXPECT_TRUE(ScriptCompiles(maps + "K3ABC-AddToJScript.txt", home));
}

// Covers three things: the day label for every choice of days, a county name full of characters
// that mean something in XML or script, and the cases where no KML may be written.
TEST_F(TVindlePlan, RouteKmlDayLabelsEscapingAndRefusals)
{
    struct TCase {
        TRouteKmlOptions::TDays days;
        bool lastSaturday;
        std::vector<std::string> labels;  // rows 0..5, Sunday from row 4
    } cases[] = {
        {TRouteKmlOptions::BothDays, true, {"(Sat)", "(Sat)", "(Sat)", "(Sat)", "(Sat/Sun)", "(Sun)"}},
        {TRouteKmlOptions::BothDays, false, {"(Sat)", "(Sat)", "(Sat)", "(Sat)", "(Sun)", "(Sun)"}},
        {TRouteKmlOptions::SundayOnly, true, {"(Sun)", "(Sun)", "(Sun)", "(Sun)", "(Sun)", "(Sun)"}},
        {TRouteKmlOptions::SaturdayOnly, true, {"(Sat)", "(Sat)", "(Sat)", "(Sat)", "(Sat)", "(Sat)"}},
        {TRouteKmlOptions::NoDays, true, {"", "", "", "", "", ""}},
    };
    for (const TCase& c : cases) {
        TRouteKmlOptions options;
        options.days = c.days;
        options.lastSaturdayCounty = c.lastSaturday;
        options.sundayStartRow = 4;
        // Row 4 is where Sunday begins. With lastSaturdayCounty set it is labelled for both days,
        // otherwise for Sunday alone; with a single day or none, the row makes no difference.
        for (int m = 0; m < 6; ++m) EXPECT_EQ(RouteDayLabel(options, m, 6), c.labels[static_cast<size_t>(m)]) << m;
    }

    // A county name that is outside text: escaped in the KML and in the script; a county without a
    // polygon file is left out of the KML with one message naming it.
    const std::vector<TRouteRow> rows = {{"Kent\"</name><x>&'", "KEN"}, {"Nowhere", "XXX"}, {"SussexCounty", "SUS"}};
    TRouteKmlOptions options;
    options.callSign = "W1AW";
    options.associatedCall = "W1AW";
    options.aprs = true;
    options.aprsCall = "W1AW-9";
    // Stays empty until the options dialog is called, so it proves below that the export asked.
    std::optional<TRouteKmlSetup> asked;
    std::string shown;
    // The first function stands for the options dialog and returns nothing when cancelled; the
    // second receives the path of a KML to be shown. The options are captured by reference, so
    // changing the call sign in the loop further down changes the next answer without setting the
    // dialogs again.
    SetRouteKmlDialogs({[&](const TRouteKmlSetup& setup) {
                            asked = setup;
                            return std::optional<TRouteKmlOptions>(options);
                        },
                        [&](const std::string& path) { shown = path; }});
    TRouteKmlSetup setup;
    setup.mapsDirectory = maps;
    ExportRouteAsKml(rows, setup, State().Geography.PolygonDirectory);
    ASSERT_TRUE(asked);
    // The source file lists the names exactly as given, including the county that has no polygon.
    EXPECT_EQ(ReadFile(maps + "zzzTempKMLSource.dat"), "Kent\"</name><x>&'\nNowhere\nSussexCounty\n");
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"No polygon file was found for these counties, which were left out: XXX"});
    TParsedKml kml;
    ASSERT_TRUE(ParseKml(maps + "W1AW.kml", kml));
    // The parser returns the original name, so the special characters were escaped on writing and
    // nothing was lost.
    EXPECT_EQ(kml.placemarkNames.front(), "County #001 Kent\"</name><x>&'(Sat)");
    // Numbers follow the position in the route: Sussex stays 003 although the county before it was
    // left out.
    EXPECT_EQ(kml.placemarkNames.back(), "County #003 SussexCounty(Sat)");
    EXPECT_TRUE(ScriptCompiles(maps + "W1AW-AddToJScript.txt", home));
    EXPECT_TRUE(shown.empty());  // not asked to show it

    // Refused call signs write nothing; a cancelled dialog leaves only the source file.
    for (const char* call : {"", "../evil", "K3 ABC", "W1AW/M"}) {
        SCOPED_TRACE(call);
        messages.Clear();
        options.callSign = call;
        options.associatedCall.clear();
        // The folder is emptied for each call sign, so the count below can be exact: the one file
        // left is the list of route counties, which is written before the call sign is looked at.
        fs::remove_all(maps);
        fs::create_directories(maps);
        ExportRouteAsKml(rows, setup, State().Geography.PolygonDirectory);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{
                                        "Please enter a call sign of letters and digits only -- no route KML file was written"});
        EXPECT_EQ(std::distance(fs::directory_iterator(maps), fs::directory_iterator()), 1);
    }
    SetRouteKmlDialogs({[](const TRouteKmlSetup&) { return std::optional<TRouteKmlOptions>(); }, {}});
    fs::remove_all(maps);
    fs::create_directories(maps);
    ExportRouteAsKml(rows, setup, State().Geography.PolygonDirectory);
    EXPECT_EQ(std::distance(fs::directory_iterator(maps), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::exists(maps + "zzzTempKMLSource.dat"));
}

// Checks the planner's own map box and its export button, from the form's click through the
// options dialog to a KML that parses.
TEST_F(TVindlePlan, PlannerExportsThroughItsButtonAndShowsItsMap)
{
    WriteJpeg(maps + "state.jpg", 400, 300);
    WriteFile(maps + "zzzTempRoute.dat", "NewCastleCounty\nKentCounty\nSussexCounty\n");
    auto form = Planner();
    // Each line is a name, a comma and a file. Blanks at the end are dropped and a line without a
    // comma is skipped, but a map whose file does not exist stays in the list and fails only when
    // chosen.
    form->MapDataLines = {"State Map,state.jpg  ", "only a name", "Missing,nothere.bmp"};
    form->bnStartAtSel->hide();
    form->bnPreparePolySequence->hide();
    form->show();
    EXPECT_EQ(form->MapNames, (std::vector<std::string>{"State Map", "Missing"}));
    EXPECT_EQ(form->imMap->pixmap().size(), QSize(400, 300));
    form->resize(1000, 640);
    form->grab().save(QString::fromStdString(Pictures() + "/vindle-plan-route.png"));
    // Entry 1 is the map with no file behind it. The handler is called directly, as a choice by
    // the user would do.
    form->cbMaps->setCurrentIndex(1);
    form->cbMapsChange();
    EXPECT_EQ(messages.LastText(), "") << "the unreadable map goes to the diagnostics, not a box";
    EXPECT_EQ(form->imMap->pixmap().size(), QSize(400, 300));  // the previous picture stays

    TRouteKmlOptions options;
    options.callSign = "N3XYZ";
    options.showKml = true;
    std::string shown;
    SetRouteKmlDialogs({[&](const TRouteKmlSetup& setup) {
                            // The dialog must be offered the same counties the form is showing.
                            EXPECT_EQ(setup.routeCounties, form->RouteViewNames());
                            return std::optional<TRouteKmlOptions>(options);
                        },
                        [&](const std::string& path) { shown = path; }});
    form->bnExportAsKMLClick();
    // The path arrives because showKml was set in the options.
    EXPECT_EQ(shown, maps + "N3XYZ.kml");
    TParsedKml kml;
    ASSERT_TRUE(ParseKml(shown, kml));
    EXPECT_FALSE(kml.placemarkNames.empty());
}

}  // namespace
