// The polygon maintenance windows on the demo party's Delaware: vertices read from the edit box, a ring
// added to a county's polygon files with backups and restored, the refusals that leave the files alone,
// the missing-polygon window's save and print, and pictures of every window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "vindle_demo_party.h"
#include "contests/vindle/Addpolyregion.h"
#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/Countylinesearch.h"
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/MissingPolyForm.h"
#include "contests/vindle/RouteChecks.h"
#include "contests/vindle/RouteState.h"
#include "contests/vindle/Setupmulticty.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/Yesnobox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "platform/ui/TextPrinting.h"

namespace {

namespace fs = std::filesystem;
using namespace vindle;

using vindletest::Pictures;
using vindletest::ReadFile;

// gtest builds a fresh fixture for each test, so `dir` and the collected message texts do not
// carry over. What does outlast a test is the state behind `State()` and the modal hook, which is
// why set-up and teardown deal with those explicitly.
class TVindleDialogs : public vindletest::TVindleDemoParty {
protected:
    void SetUp() override
    {
        vindletest::App();
        TVindleDemoParty::SetUp();
        // Read after the base set-up, which prepares the state it comes from. The tests append
        // names such as "SUS_Poly.txt" or "../" directly to this string, so it has to end in a
        // separator.
        dir = State().Geography.PolygonDirectory;
    }
    void TearDown() override
    {
        // The hooks installed by the tests capture their local variables by reference. Those
        // locals are gone once the test body returns, so the hook is dropped before the base
        // teardown or a later test can open a form.
        SetShowModalHookForTests({});
        TVindleDemoParty::TearDown();
    }
    // Looks one point up in the geography as it is loaded now, not in the files. A point in no
    // county gives an empty string, so a test can compare the answer before and after a change.
    std::string County(float lat, float lon)
    {
        ClearCountyLocationLines();
        int count = 0;
        std::string name;
        CountyLocationOfPoint(lat, lon, count, name);
        return count > 0 ? name : "";
    }
    std::string dir;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

// A ring over the water east of the coast, around a bridge point no county outline covers.
const std::vector<TPolygonVertexEntry> kBridgeRing = {
    {"1", "38.58", "-75.048"}, {"2", "38.62", "-75.048"}, {"3", "38.62", "-75.041"}, {"4", "38.58", "-75.041"}};
// Midway between latitudes 38.58 and 38.62, and between longitudes -75.048 and -75.041, so
// strictly inside the ring. Keep it inside if the ring changes, since the lookups depend on it.
constexpr float kBridgeLat = 38.60f, kBridgeLon = -75.045f;

TEST(VindleVertexText, ReadsDescriptionLatitudeAndLongitude)
{
    struct TCase {
        const char* text;
        const char* message;  // "" when the row is taken
        const char* description;
    } cases[] = {
        {"Bridge end 29.5, -94.9", "", "Bridge end"},
        {"  Pier   7\n38.1,-75.2 ", "", "Pier 7"},
        {"29.5 -94.9", "Please provide a brief description e.g. 1 2 3 ...", ""},
        {"29.5", "Please provide a latitude and longitude", ""},
        {"", "Please provide a latitude and longitude", ""},
        {"Pier north -75.2", "Latitude and longitude must be decimal degrees (e.g. 29.5 -94.9)", ""},
        {"Pier 95.0 -75.2", "Latitude and longitude must be decimal degrees (e.g. 29.5 -94.9)", ""},
        {"Pier 38.1 -75.2x", "Latitude and longitude must be decimal degrees (e.g. 29.5 -94.9)", ""},
    };
    for (const auto& c : cases) {
        TPolygonVertexEntry row;
        EXPECT_EQ(ParsePolygonVertex(c.text, row), c.message) << c.text;
        // The description is compared only for rows that are taken; a refused row makes no promise
        // about what it holds.
        if (!*c.message) EXPECT_EQ(row.Description, c.description) << c.text;
    }
    TPolygonVertexEntry row;
    ParsePolygonVertex("Bridge end 29.5, -94.9", row);
    // Coordinates stay text, as typed but without the separating comma: "29.5," becomes "29.5".
    EXPECT_EQ(row.Latitude, "29.5");
    EXPECT_EQ(row.Longitude, "-94.9");
}

TEST_F(TVindleDialogs, AddedRingPutsTheBridgeIntoItsCountyAndRestoreTakesItBack)
{
    const std::string abbrev = std::string("SUS");
    ASSERT_FALSE(abbrev.empty());
    const std::string poly = dir + abbrev + "_Poly.txt", xy = dir + abbrev + "_PolyXY.txt";
    const std::string original = ReadFile(poly), originalXy = ReadFile(xy);
    // Establishes that the point starts outside all counties, so the later "SussexCounty" can only
    // come from the added ring.
    EXPECT_EQ(County(kBridgeLat, kBridgeLon), "");

    ASSERT_EQ(AddPolygonRing(dir, abbrev, kBridgeRing), "");
    // AddPolygonRing is given only a folder, an abbreviation and vertices, and changes files. The
    // loaded outlines are dropped and bound again so that the lookup sees the new ring.
    State().Geography.Clear();
    BindCountyGeography(State());
    EXPECT_EQ(County(kBridgeLat, kBridgeLon), "SussexCounty");
    const std::string changed = ReadFile(poly);
    // Cuts off the original text to leave what was appended. If the original lacks a final
    // newline, one is written before the ring, hence the extra 1. The ring is stored longitude
    // first and closed by repeating its first vertex, so four vertices become five lines, followed
    // by the "0.0,0.0" end mark.
    EXPECT_EQ(changed.substr(original.size() + (original.back() == '\n' ? 0 : 1)),
              "-75.048,38.58\n-75.048,38.62\n-75.041,38.62\n-75.041,38.58\n-75.048,38.58\n0.0,0.0\n");
    // The last five characters are the plane file's own end mark, written "0,0" there and not
    // "0.0,0.0".
    EXPECT_EQ(ReadFile(xy).substr(ReadFile(xy).size() - 5), "\n0,0\n");

    // A second ring keeps the first backup.
    ASSERT_EQ(AddPolygonRing(dir, abbrev, kBridgeRing), "");
    // The backup must still be the text from before the first ring. Had the second call
    // overwritten it, the restore below would bring back a file with one ring in it.
    EXPECT_EQ(ReadFile(dir + abbrev + "_Poly_Orig.txt"), original);
    EXPECT_EQ(ReadFile(dir + abbrev + "_PolyXY_Orig.txt"), originalXy);

    ASSERT_EQ(RestoreCountyPolygons(dir, abbrev), "");
    EXPECT_EQ(ReadFile(poly), original);
    EXPECT_EQ(ReadFile(xy), originalXy);
    State().Geography.Clear();
    BindCountyGeography(State());
    EXPECT_EQ(County(kBridgeLat, kBridgeLon), "");
}

TEST_F(TVindleDialogs, RefusedChangesLeaveThePolygonFilesAlone)
{
    const std::string abbrev = std::string("KEN");
    const std::string poly = dir + abbrev + "_Poly.txt", xy = dir + abbrev + "_PolyXY.txt";
    const std::string original = ReadFile(poly), originalXy = ReadFile(xy);
    // Reads both files again on each call, so it can be asked after every refusal.
    auto unchanged = [&] { return ReadFile(poly) == original && ReadFile(xy) == originalXy; };

    EXPECT_EQ(AddPolygonRing(dir, abbrev, {}), "No vertices have been added -- use Add Vertex first");
    EXPECT_EQ(RestoreCountyPolygons(dir, abbrev), "");  // no backup: nothing to put back
    EXPECT_TRUE(unchanged());
    EXPECT_FALSE(fs::exists(dir + abbrev + "_Poly_Orig.txt"));

    // A backup that cannot be made.
    fs::create_directory(dir + abbrev + "_Poly_Orig.txt");
    // The directory just created occupies the backup's name, so no backup file can be written
    // there. The ring must then not be written either, as it could not be undone.
    EXPECT_NE(AddPolygonRing(dir, abbrev, kBridgeRing).find("Cannot make a backup"), std::string::npos);
    EXPECT_TRUE(unchanged());
    // Frees the name again; otherwise the next case would stop at the backup and not reach the
    // reference line.
    fs::remove(dir + abbrev + "_Poly_Orig.txt");

    // A plane file without its reference line.
    std::string noReference;
    std::istringstream lines(originalXy);
    for (std::string line; std::getline(lines, line);)
        if (line.find("REFERENCE_LONG_LAT=") == std::string::npos) noReference += line + "\n";
    // Guards the case itself: if the demo file had no such line, nothing would have been removed
    // and the refusal below would prove nothing.
    ASSERT_NE(noReference, originalXy);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // AddPolygonRing reads it.
    std::ofstream(xy, std::ios::binary) << noReference;
    EXPECT_NE(AddPolygonRing(dir, abbrev, kBridgeRing).find("has no reference line"), std::string::npos);
    // The fault is in the plane file, yet the other file must be untouched and have no backup, so
    // both are checked before either is written. `unchanged()` does not fit here because the test
    // itself altered the plane file.
    EXPECT_EQ(ReadFile(poly), original);
    EXPECT_FALSE(fs::exists(dir + abbrev + "_Poly_Orig.txt"));
    std::ofstream(xy, std::ios::binary) << originalXy;

    // An abbreviation (from a multiplier source) that climbs out of the polygon folder names no file:
    // the county's own error, and nothing is written beside the folder.
    const std::string climbing = "../" + abbrev;
    // Real copies are placed where the climbing name leads, so the refusal cannot come merely from
    // the files being absent.
    fs::copy_file(poly, dir + "../" + abbrev + "_Poly.txt", fs::copy_options::overwrite_existing);
    fs::copy_file(xy, dir + "../" + abbrev + "_PolyXY.txt", fs::copy_options::overwrite_existing);
    EXPECT_EQ(AddPolygonRing(dir, climbing, kBridgeRing), "Cannot read the polygon files of " + climbing + ".");
    EXPECT_FALSE(fs::exists(dir + "../" + abbrev + "_Poly_Orig.txt"));
    EXPECT_EQ(ReadFile(dir + "../" + abbrev + "_Poly.txt"), original);
}

TEST_F(TVindleDialogs, ExportKeepsOnlyTheNewOutline)
{
    const std::string folder = State().Def.MapsFolder + "/RoutePolygons/";
    const auto counties = CountyAbbrevList();
    // Entries have the form name=abbreviation, and the part after the first "=" is taken. Without
    // an "=", `npos` plus 1 wraps to 0 and the whole entry is used.
    const std::string first = counties[0].substr(counties[0].find('=') + 1);
    const std::string second = counties[1].substr(counties[1].find('=') + 1);
    ASSERT_EQ(ExportCountyOutline(State().Def.MapsFolder, dir, first), "");
    ASSERT_EQ(ExportCountyOutline(State().Def.MapsFolder, dir, second), "");
    // The second export removes the first county's file, so the folder holds one outline to
    // modify.
    EXPECT_FALSE(fs::exists(folder + "ModifyPoly_" + first + ".txt"));
    const std::string exported = ReadFile(folder + "ModifyPoly_" + second + ".txt");
    EXPECT_FALSE(exported.empty());
    EXPECT_EQ(exported.find("0.0,0.0"), std::string::npos);
}

// The window through the tools menu: a vertex typed and added, the export locking the county, Modify
// writing the ring, Restore asking first.
TEST_F(TVindleDialogs, AddPolygonWindowThroughTheToolsMenu)
{
    const std::string abbrev = std::string("SUS");
    const std::string original = ReadFile(dir + abbrev + "_Poly.txt");
    std::vector<std::string> questions;
    int shown = 0;
    std::string sussex;
    // Serves two forms. The Restore click inside the polygon window opens the yes/no question, so
    // this hook is entered a second time while the first call is still running. All branches must
    // return `int`, or the lambda's return type cannot be deduced.
    SetShowModalHookForTests([&](TForm* form) {
        if (auto* ask = dynamic_cast<TfmYesNo*>(form)) {
            questions.push_back(ask->moMessage->toPlainText().toStdString());
            EXPECT_EQ(ask->windowTitle().toStdString(), "Warning");
            ask->grab().save(QString::fromStdString(Pictures() + "/vindle-yes-no.png"));
            return static_cast<int>(mrYes);
        }
        auto* window = dynamic_cast<TfmAddPolygon*>(form);
        if (!window) return UnexpectedForm(form);
        ++shown;
        // Steps through the list until the window reports the wanted abbreviation. If none
        // matches, the loop ends at the last entry and the county checks below fail.
        for (int i = 0; i < window->cbSelectCounty->count() && window->SelectedAbbreviation() != abbrev; ++i)
            window->cbSelectCounty->setCurrentIndex(i);
        sussex = window->cbSelectCounty->currentText().toStdString();
        for (const auto& v : kBridgeRing) {
            // Builds one line of input per vertex, for example "1 38.58, -75.048".
            window->ebAddPoint->setText(QString::fromStdString(v.Description + " " + v.Latitude + ", " + v.Longitude));
            window->bbAddVertex->click();
        }
        // Two numbers without a description: the row is refused with a message and the list stays
        // at four.
        window->ebAddPoint->setText("38.7 -74.7");
        window->bbAddVertex->click();
        EXPECT_EQ(window->lvAddPolyVertices->topLevelItemCount(), 4);
        window->bnExport->click();
        EXPECT_FALSE(window->cbSelectCounty->isEnabled());
        window->grab().save(QString::fromStdString(Pictures() + "/vindle-add-polygon.png"));
        window->bnModify->click();
        EXPECT_EQ(window->lvAddPolyVertices->topLevelItemCount(), 0);
        // Here the test does not bind the geography again, so the window has to do that itself
        // after Modify, and likewise after Restore.
        EXPECT_EQ(County(kBridgeLat, kBridgeLon), "SussexCounty");
        window->bnRestore->click();
        EXPECT_EQ(County(kBridgeLat, kBridgeLon), "");
        return static_cast<int>(mrCancel);
    });
    char b[5][12] = {};
    int32_t code = 0;
    TMenuCall call{b[0], b[1], b[2], b[3], b[4], &code};
    ProcessMenuItem("Add Polygon Region", call);
    // The expectations inside the hook run only if the window opens, so without this count a menu
    // item that did nothing would skip them unnoticed.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Please provide a brief description e.g. 1 2 3 ..."});
    EXPECT_EQ(questions, std::vector<std::string>{"This action will restore polygon models for " + sussex + " county. Continue?"});
    EXPECT_EQ(ReadFile(dir + abbrev + "_Poly.txt"), original);
    EXPECT_TRUE(fs::exists(State().Def.MapsFolder + "/RoutePolygons/ModifyPoly_" + abbrev + ".txt"));
}

TEST_F(TVindleDialogs, MissingPolygonWindowSavesAndPrintsItsLines)
{
    TfmMissingPoly window({"/maps/XSA_PolyXY.txt", "/maps/XSB_PolyXY.txt"});
    window.grab().save(QString::fromStdString(Pictures() + "/vindle-missing-poly.png"));
    EXPECT_EQ(window.SaveText(),
              "Please check your distribution/download for the indicated \nfile(s) and copy them to the indicated "
              "directory\n \n/maps/XSA_PolyXY.txt\n/maps/XSB_PolyXY.txt\n");
    const QStringList lines = window.PrintLines();
    // Two lines of message, one blank line and two paths make five, which also keeps the index
    // `size() - 3` in range.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.back().toStdString(), "/maps/XSB_PolyXY.txt");
    EXPECT_EQ(lines[lines.size() - 3].toStdString(), " ");

    // Pages: every line printed, each page once per copy (collated: the whole document per copy).
    const std::string pdf = Pictures() + "/vindle-missing-poly.pdf";
    QStringList many;
    for (int i = 0; i < 200; ++i) many << QString("line %1").arg(i);
    for (bool collate : {false, true}) {
        // Each pass has its own writer and painter. The painter is declared second and so
        // destroyed first, ending the painting before its device goes away.
        QPdfWriter writer(QString::fromStdString(pdf));
        QPainter painter(&writer);
        const int perPage = writer.height() / QFontMetrics(painter.font()).boundingRect("W").height();
        // Rounds up so that a partly filled last page counts: with 60 lines per page, (200 + 59) /
        // 60 gives 4 pages, and two copies give 8. Collating changes the order of pages, not their
        // number.
        const int pages = (200 + perPage - 1) / perPage;
        EXPECT_EQ(PrintLinesOnPages(many, writer, painter, 2, collate), 2 * pages);
    }
}

TEST_F(TVindleDialogs, CountyLineSearchAndYesNoWindows)
{
    std::string caption;
    SetShowModalHookForTests([&](TForm* form) {
        // Taken before the cast, so the caption is recorded even when another form appears.
        caption = form->windowTitle().toStdString();
        auto* search = dynamic_cast<TfmCountyLineSearch*>(form);
        if (search == nullptr) return UnexpectedForm(form);
        EXPECT_EQ(search->rangeButtons->buttons().size(), 5);
        search->grab().save(QString::fromStdString(Pictures() + "/vindle-county-line-search.png"));
        return static_cast<int>(mrCancel);
    });
    PERFORMCOUNTYLINESEARCH();
    EXPECT_EQ(caption, "County Line Search");
    // The question, closed without an answer: no.
    SetShowModalHookForTests([](TForm* form) {
        return dynamic_cast<TfmYesNo*>(form) != nullptr ? static_cast<int>(mrCancel) : UnexpectedForm(form);
    });
    EXPECT_FALSE(AskYesNo("Continue?"));

    TfmYesNo ask;
    ask.Message = "Continue?";
    ask.show();
    QApplication::processEvents();
    EXPECT_FALSE(ask.Result);
    ask.bnYes->click();
    EXPECT_TRUE(ask.Result);
}

// ---- multi-county operations

class TVindleMultiCounty : public TVindleDialogs {
protected:
    // The operation is shared by the whole program, so it is reset here; otherwise counties or the
    // active flag from one test would reach the next.
    void SetUp() override
    {
        TVindleDialogs::SetUp();
        MultiCountyOperation() = {};
        ops = State().Def.MultiCountyOpsFile;
    }
    std::string ops;
};

TEST_F(TVindleMultiCounty, SetupOffersOnlyCountiesBorderingTheWholeOperationAndKeepsTheOtherContestsFile)
{
    std::ofstream(ops) << "QSOPARTY=OTHERQP\nMULTI_CTY_OPS=Alpha,Beta\n";
    std::vector<std::string> offered, offeredAfterAdd;
    SetShowModalHookForTests([&](TForm* form) {
        auto* setup = dynamic_cast<TfmMultiCty*>(form);
        if (!setup) return UnexpectedForm(form);
        // Qt signals a changed index only when it differs, so clearing the choice first makes
        // picking Kent count as a change even if it was already selected.
        setup->cbStartCty->setCurrentIndex(-1);
        setup->cbStartCty->setCurrentIndex(setup->cbStartCty->findText("KentCounty"));
        // Copied now because adding a county recomputes the list. A candidate must border every
        // county chosen so far, not just the last.
        offered = setup->CandidateCounties;
        setup->cbNextCty->setCurrentIndex(setup->cbNextCty->findText("SussexCounty"));
        EXPECT_EQ(setup->ebNextAbbrev->text().toStdString(), "SUS");
        setup->bbAdd->click();
        offeredAfterAdd = setup->CandidateCounties;
        setup->rgExchangeMode->button(1)->setChecked(true);
        setup->ebLabel->setText("Bridge over the canal at the county line");
        setup->grab().save(QString::fromStdString(Pictures() + "/vindle-multi-county.png"));
        setup->bnApply->click();
        // Returns the result the Apply button set, so the caller sees what a real modal run would
        // give it.
        return setup->ModalResult();
    });
    SetupMultiCountyOperation();
    EXPECT_EQ(offered, (std::vector<std::string>{"NewCastleCounty", "SussexCounty"}));
    EXPECT_TRUE(offeredAfterAdd.empty());  // New Castle does not border Sussex
    const TMultiCountyOperation& m = MultiCountyOperation();
    EXPECT_EQ(m.Counties, (std::vector<std::string>{"KentCounty", "SussexCounty"}));
    EXPECT_TRUE(m.Active);
    EXPECT_EQ(m.ExchangeType, 1);
    EXPECT_EQ(m.Label, "Bridge over the canal at the ");  // 29 characters
    EXPECT_EQ(ReadFile(ops), "QSOPARTY=" + State().Def.ContestShortName + "\nMULTI_CTY_OPS=KentCounty,SussexCounty\n");
    // The file belonged to another contest, so its text is kept under that contest's name before
    // the new one is written.
    EXPECT_EQ(ReadFile(State().Def.MapsFolder + "/MultiCtyOps.OTHERQP.dat"),
              "QSOPARTY=OTHERQP\nMULTI_CTY_OPS=Alpha,Beta\n");
    EXPECT_EQ(ReadFile(State().Def.MapsFolder + "/zzzTempMultiCty.dat"), "KentCounty\nSussexCounty\n");
    char names[2][50] = {};
    // The index counts from 0: 1 is the second county, and 2 lies past the end and gives an empty
    // name.
    GETMULTICOUNTYITEMATINDEX(1, names[0], 50);
    GETMULTICOUNTYITEMATINDEX(2, names[1], 50);
    EXPECT_STREQ(names[0], "SussexCounty");
    EXPECT_STREQ(names[1], "");

    // Apply with only a start county: nothing saved, no operation.
    fs::remove(State().Def.MapsFolder + "/zzzTempMultiCty.dat");
    SetShowModalHookForTests([&](TForm* form) {
        auto* setup = dynamic_cast<TfmMultiCty*>(form);
        if (!setup) return UnexpectedForm(form);
        setup->bnClear->click();
        setup->bnApply->click();
        return setup->ModalResult();
    });
    SetupMultiCountyOperation();
    // The operation from the first half of the test is dropped, while the saved file below keeps
    // its line.
    EXPECT_TRUE(MultiCountyOperation().Counties.empty());
    EXPECT_FALSE(MultiCountyOperation().Active);
    EXPECT_EQ(ReadFile(ops), "QSOPARTY=" + State().Def.ContestShortName + "\nMULTI_CTY_OPS=KentCounty,SussexCounty\n");
}

TEST_F(TVindleMultiCounty, SelectionDialogChoosesDeletesAndRewrites)
{
    const std::string header = "QSOPARTY=" + State().Def.ContestShortName + "\n";
    std::ofstream(ops) << header << "MULTI_CTY_OPS=KentCounty,SussexCounty\nMULTI_CTY_OPS=NewCastleCounty,\n";
    SetShowModalHookForTests([&](TForm* form) {
        auto* select = dynamic_cast<TfmSelectMultiCty*>(form);
        if (!select) return UnexpectedForm(form);
        EXPECT_EQ(select->lvMultiCtyOps->topLevelItemCount(), 2);
        select->grab().save(QString::fromStdString(Pictures() + "/vindle-select-multi-county.png"));
        select->lvMultiCtyOps->setCurrentItem(select->lvMultiCtyOps->topLevelItem(0));
        select->bnApply->click();
        return select->ModalResult();
    });
    InitiateMultiCountyOperation();
    EXPECT_EQ(MultiCountyOperation().Counties, (std::vector<std::string>{"KentCounty", "SussexCounty"}));
    EXPECT_TRUE(MultiCountyOperation().Active);
    TerminateMultiCountyOperation();
    EXPECT_FALSE(MultiCountyOperation().Active);
    // Ending an operation clears only the active flag; the counties stay.
    EXPECT_EQ(MultiCountyOperation().Counties.size(), 2u);

    // The next window is shown directly and driven by calls, so the hook that expects a modal
    // selection is removed first.
    SetShowModalHookForTests({});
    TfmSelectMultiCty select(ops, State().Def.ContestShortName, false);
    select.show();
    ActivateForm(&select);
    ASSERT_EQ(select.lvMultiCtyOps->topLevelItemCount(), 2);
    select.DeleteFocusedRow();
    EXPECT_EQ(messages.LastText(), "No item was selected");
    select.lvMultiCtyOps->setCurrentItem(select.lvMultiCtyOps->topLevelItem(0));
    select.DeleteFocusedRow();
    EXPECT_EQ(ReadFile(ops), header + "MULTI_CTY_OPS=NewCastleCounty,\n");  // one county ends in ","
    // Deleting moved the remaining row up, so index 0 now means New Castle. Removing it leaves the
    // contest header alone in the file.
    select.lvMultiCtyOps->setCurrentItem(select.lvMultiCtyOps->topLevelItem(0));
    select.DeleteFocusedRow();
    EXPECT_EQ(ReadFile(ops), header);
    // Drops the "No item was selected" text, so that the list compared at the end holds only what
    // the next call reports.
    messages.Clear();
    bool setupShown = false;
    SetShowModalHookForTests([&](TForm* form) {
        if (dynamic_cast<TfmMultiCty*>(form) == nullptr) return UnexpectedForm(form);
        setupShown = true;
        return static_cast<int>(mrCancel);
    });
    InitiateMultiCountyOperation();
    EXPECT_TRUE(setupShown);  // no operation left: leads into the set-up
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"No Multi-County Ops were found",
                                                        "Use the following dialog to define a list of multi-county operations."}));
}

}  // namespace
