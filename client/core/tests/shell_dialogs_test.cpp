// User-supplied help, the panel order dialog and the operator identifier dialog.
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>

#include "client/core/Reorderunit.h"
#include "client/core/Setuserid.h"
#include "client/core/Shellmenus.h"
#include "client/core/Userhelp.h"
#include "client/core/tests/shell_fixture.h"
#include "platform/sys/Shell.h"

namespace {

// Lets a test write a whole file as one string, with one list entry per line.
TStringList Lines(const std::string& text) {
  TStringList list;
  list.SetText(text);
  return list;
}

// A line belongs to a contest when its first field equals the contest name exactly. The sample has
// the name in the label field of one foreign line and as the start of a longer name in another;
// neither may be read as a row or lost in the rewrite.
TEST(UserHelpFileTest, OnlyLinesOfTheContestItselfAreItsRowsAndAreRewritten) {
  const TStringList file = Lines(
      "VINDLE,Rules,rules.pdf\n"
      "OTHER,VINDLE notes,notes.txt\n"
      "VINDLE-SSB,Map,map.bmp\n"
      "VINDLE,Site,https://site.example\n");
  const std::vector<TUserHelpRow> rows = UserHelpRowsOfContest(file, "VINDLE");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Label + "|" + rows[1].Source, "Rules|https://site.example");
  // Rewriting drops both old VINDLE lines, keeps the foreign lines in their order and puts the new
  // rows after them.
  const TStringList rewritten = RewriteUserHelpLines(file, "VINDLE", {{"New", "new.pdf"}});
  EXPECT_EQ(rewritten.Text(), "OTHER,VINDLE notes,notes.txt\nVINDLE-SSB,Map,map.bmp\nVINDLE,New,new.pdf\n");
  EXPECT_EQ(UserHelpEntriesOf(rows).Text(), "Rules,rules.pdf\nSite,https://site.example\n");
  // The new row follows the two foreign lines, hence index 2. "VINDLE,L," is 9 characters and the
  // source 500, so the line of 509 is cut to 390.
  EXPECT_EQ(RewriteUserHelpLines(file, "VINDLE", {{"L", std::string(500, 'x')}})[2].size(), 390u);
}

TEST(UserHelpFileTest, ListFilesRoundTripAndLabelsMatchExactly) {
  const std::vector<TUserHelpRow> rows = {{"Map", "a.bmp"}, {"Map2", "b.txt"}};
  const TStringList list = UserHelpListLines(rows);
  EXPECT_EQ(list.Text(), "USER-HELP=Map,a.bmp\nUSER-HELP=Map2,b.txt\n");
  // A line without the USER-HELP= prefix is skipped, so the two rows come back unchanged.
  const std::vector<TUserHelpRow> back = ReadUserHelpListLines(Lines(list.Text() + "NOISE\n"));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].Label + "," + back[1].Source, "Map2,b.txt");

  // "Map" stands here twice and the later line wins, giving c.bmp. "Map2" does not answer for
  // "Map", nor "Map" for the shorter "Ma".
  const TStringList entries = Lines("Map2,b.txt\nMap,a.bmp\nMap,c.bmp\n");
  std::string source;
  ASSERT_TRUE(FindUserHelpSource(entries, "Map", source));
  EXPECT_EQ(source, "c.bmp");
  EXPECT_FALSE(FindUserHelpSource(entries, "Ma", source));

  // "a.bmp.txt" contains both endings and counts as a picture, so the picture check takes
  // precedence over the text check. A web address ending in .txt is still viewed as text.
  const std::pair<const char*, TUserHelpView> views[] = {{"pic.bmp", TUserHelpView::Picture},
                                                         {"http://x/notes.txt", TUserHelpView::Text},
                                                         {"a.bmp.txt", TUserHelpView::Picture},
                                                         {"guide.pdf", TUserHelpView::Shell}};
  for (const auto& [text, view] : views) EXPECT_EQ(UserHelpViewOf(text), view) << text;
  // A web address has no file time to show, and the blanks around it do not keep it from being
  // recognised.
  EXPECT_EQ(UserHelpModifiedText(" http://a.example "), "Not applicable");
}

class UserHelpDialogTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    CoreInstallationTest::SetUp();
    // The dialog's title and its rows depend on the contest name, so it is set before a test opens
    // the dialog.
    core_->SetContestName("VINDLE");
    window_ = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window_.get());
    // Collects the targets handed to the shell and reports success, so a test can check what a
    // menu item would open.
    SetShellOpenHookForTests([this](const std::string& target) {
      opened_.push_back(target);
      return true;
    });
  }
  // The hook captures this fixture, so it is cleared first. The window is destroyed before the
  // base fixture is torn down, and the main window pointer is then reset so that it does not point
  // at a deleted object.
  void TearDown() override {
    SetShellOpenHookForTests({});
    window_.reset();
    SetMainWindow(nullptr);
    CoreInstallationTest::TearDown();
  }
  std::unique_ptr<TfmTovraClientMain> window_;
  std::vector<std::string> opened_;
};

TEST_F(UserHelpDialogTest, CancelWritesNothingAndApplyWritesTheFileTheCoreAndTheMenu) {
  const std::string original = "OTHER,Guide,guide.pdf\nVINDLE,Rules,https://rules.example\n";
  Write("TovraUserHelp.txt", original);
  bool apply = false;
  // apply is captured by reference: the same edits run twice, ending in Cancel first and, once the
  // flag is changed, in Apply.
  SetShowModalHookForTests([&](TForm* form) -> int {
    if (dynamic_cast<TfmUserHelp*>(form) == nullptr) return UnexpectedForm(form);
    auto* d = static_cast<TfmUserHelp*>(form);
    EXPECT_EQ(d->windowTitle(), "Configuring user-supplied help for VINDLE");
    EXPECT_EQ(d->lvUserHelp->topLevelItemCount(), 1);
    // Four attempts to add a row: no label, no source, a comma in the source, then a valid pair.
    // The first three are refused and add nothing, so the list grows from 1 row to 2. The comma
    // separates the fields of a stored line, so one inside a field would shift the rest.
    d->bbAddClick();
    d->ebLabel->setText("Q&A");
    d->bbAddClick();
    d->ebSourceFile->setText("a,b.pdf");
    d->bbAddClick();
    d->ebSourceFile->setText("http://qa.example");
    d->bbAddClick();
    EXPECT_EQ(d->lvUserHelp->topLevelItemCount(), 2);
    EXPECT_EQ(d->lvUserHelp->topLevelItem(1)->text(2), "Not applicable");
    (apply ? d->bnApply : d->bnCancel)->click();
    return mrNone;
  });
  const std::vector<std::string> refusals = {"Please provide an identifying label for the help source",
                                             "Please associate a file or URL with the help item",
                                             "A label or a file name or URL can not contain a comma"};
  for (const std::string& text : refusals) messages_.ExpectMessage(text, mrOk, 2);  // Cancel, then Apply
  window_->ShellMenus->ConfigureUserHelp();
  EXPECT_EQ(Read("TovraUserHelp.txt"), original);
  EXPECT_FALSE(core_->ApplyUserHelp);
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"Please provide an identifying label for the help source",
                                                         "Please associate a file or URL with the help item",
                                                         "A label or a file name or URL can not contain a comma"}));
  apply = true;
  window_->ShellMenus->ConfigureUserHelp();
  EXPECT_EQ(Read("TovraUserHelp.txt"),
            "OTHER,Guide,guide.pdf\nVINDLE,Rules,https://rules.example\nVINDLE,Q&A,http://qa.example\n");
  EXPECT_TRUE(core_->ApplyUserHelp);
  // The core's entries leave out the contest name that begins each line of the file, keeping just
  // label and source.
  EXPECT_EQ(core_->UserHelpEntries.Text(), "Rules,https://rules.example\nQ&A,http://qa.example\n");
  ASSERT_TRUE(window_->ShellMenus->UsersuppliedHelp1->isEnabled());
  const QList<QAction*> items = window_->ShellMenus->UsersuppliedHelp1->actions();
  ASSERT_EQ(items.size(), 2);
  // Qt reads an ampersand in a menu caption as a shortcut marker, so the label "Q&A" shows that
  // the item still leads to its own source.
  items[1]->trigger();
  EXPECT_EQ(opened_, std::vector<std::string>{"http://qa.example"});
}

TEST_F(UserHelpDialogTest, AnEmptyListLeavesTheSubmenuDisabledAndAWidePictureIsClipped) {
  window_->ShellMenus->BuildUserHelpMenu();
  EXPECT_FALSE(window_->ShellMenus->UsersuppliedHelp1->isEnabled());
  QImage picture(1000, 300, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(QString::fromStdString(Path("wide.bmp")), "BMP"));
  QSize scroll, frame;
  SetShowModalHookForTests([&](TForm* form) -> int {
    if (dynamic_cast<TfmImageView*>(form) == nullptr) return UnexpectedForm(form);
    auto* viewer = static_cast<TfmImageView*>(form);
    // The sizes are copied out here because they are compared after the viewer has returned.
    scroll = viewer->sbImage->size();
    frame = viewer->size();
    viewer->bnDockClick();
    return mrNone;
  });
  window_->ShellMenus->ViewPictureFile(Path("wide.bmp"), "A label longer than nineteen");
  // The width of 1000 is limited to 600 while the height of 300 fits and stays. The frame is 20
  // wider and 60 higher than the picture area.
  EXPECT_EQ(scroll, QSize(600, 300));
  EXPECT_EQ(frame, QSize(620, 360));
  EXPECT_EQ(window_->ShellMenus->DockedPictureLabel, "A label longer than");
}

// ---- panel order

TEST(PanelOrderTest, TheMovedEntryLandsWhereTheEntryItWasDroppedOnWas) {
  // To is the index after the entry has been taken out: moving A from 0 to 3 leaves BCDE and
  // inserts A at 3, giving BCDAE. Moving D from 3 to 1 gives ADBCE. An index outside the list,
  // such as 5 or -1, changes nothing.
  struct TCase {
    int From, To;
    const char* After;
  } cases[] = {{0, 3, "BCDAE"}, {3, 1, "ADBCE"}, {2, 2, "ABCDE"}, {0, 5, "ABCDE"}, {-1, 0, "ABCDE"}};
  for (const TCase& c : cases) {
    std::vector<std::string> entries = {"A", "B", "C", "D", "E"};
    MovePanelEntry(entries, c.From, c.To);
    std::string joined;
    for (const std::string& e : entries) joined += e;
    EXPECT_EQ(joined, c.After) << c.From << "->" << c.To;
  }
}

class PanelOrderDialogTest : public CoreInstallationTest {};

TEST_F(PanelOrderDialogTest, StaysOpenForTheOperatorAndCancelAfterADragLeavesBothMarksClear) {
  TfmReorder dialog;
  dialog.SetEntries({"Check", "Score", "Log", "Rates", "Notes"});
  bool visibleAfterActivation = false;
  SetShowModalHookForTests([&](TForm* form) -> int {
    if (dynamic_cast<TfmReorder*>(form) == nullptr) return UnexpectedForm(form);
    auto* d = static_cast<TfmReorder*>(form);
    visibleAfterActivation = d->isVisible();
    // Takes the drop points from the list's own layout, so the test does not depend on font or row
    // height.
    const auto centre = [d](int row) { return d->lbReorder->visualItemRect(d->lbReorder->item(row)).center(); };
    // DragIndex is the row being dragged, or -1 for none. The right button must not start a drag.
    d->lbReorderMouseDown(Qt::RightButton, centre(0));
    EXPECT_EQ(d->DragIndex, -1);
    d->lbReorderMouseDown(Qt::LeftButton, centre(0));
    EXPECT_EQ(d->DragIndex, 0);
    d->lbReorderDragDrop(QPoint(5, 2000));  // below every entry: nothing happens
    EXPECT_EQ(d->DragIndex, 0);
    // The drop outside the entries left the drag pending, so this one can still complete it:
    // "Check" moves from row 0 to row 3 and DragIndex returns to -1.
    d->lbReorderDragDrop(centre(3));
    EXPECT_EQ(d->DragIndex, -1);
    d->bnClose->click();
    return mrNone;
  });
  dialog.ShowModal();
  EXPECT_TRUE(visibleAfterActivation);
  // The dragged order stays in the dialog even after closing, so a caller has to look at the two
  // request marks to know whether to apply it.
  EXPECT_EQ(dialog.Entries(), (std::vector<std::string>{"Score", "Log", "Rates", "Check", "Notes"}));
  EXPECT_FALSE(dialog.ReorderRequested || dialog.RestoreRequested);

  SetShowModalHookForTests([](TForm* form) -> int {
    if (dynamic_cast<TfmReorder*>(form) == nullptr) return UnexpectedForm(form);
    static_cast<TfmReorder*>(form)->bnReorder->click();
    return mrNone;
  });
  dialog.ShowModal();
  EXPECT_TRUE(dialog.ReorderRequested);
  EXPECT_FALSE(dialog.RestoreRequested);
}

// ---- operator identifier

TEST_F(PanelOrderDialogTest, TheOperatorIdentifierChangesOnlyThroughApply) {
  struct TCase {
    const char* How;
    const char* Typed;
    const char* After;
  } cases[] = {{"apply", "K1ABC", "K1ABC"}, {"apply", "   ", "N/A"}, {"cancel", "K9ZZZ", "OLD"},
               {"escape", "K9ZZZ", "OLD"}};
  TfmSetUserID dialog;
  // One dialog serves all the cases, so each opening must put the current identifier back into the
  // field and clear ClosedByButton, which a case before may have left true.
  for (const TCase& c : cases) {
    SetShowModalHookForTests([&](TForm* form) -> int {
      if (dynamic_cast<TfmSetUserID*>(form) == nullptr) return UnexpectedForm(form);
      auto* d = static_cast<TfmSetUserID*>(form);
      EXPECT_EQ(d->ebOpID->text(), "OLD");
      EXPECT_FALSE(d->ClosedByButton);
      d->ebOpID->setText(c.Typed);
      // QDialog handles the Escape key through reject(), so the last branch closes the dialog
      // without either button.
      if (std::string(c.How) == "apply") d->bnApply->click();
      else if (std::string(c.How) == "cancel") d->bnCancel->click();
      else d->reject();
      return mrNone;
    });
    // Blank input becomes "N/A" when applied. Cancel and Escape both give back the old identifier,
    // and ClosedByButton is what tells them apart.
    EXPECT_EQ(dialog.EditIdentifier("OLD"), c.After) << c.How << " '" << c.Typed << "'";
    EXPECT_EQ(dialog.ClosedByButton, std::string(c.How) != "escape") << c.How;
  }
  EXPECT_EQ(dialog.ebOpID->maxLength(), 14);
}

}  // namespace
