// The dialogs the operator opens from the running window over the demo party read whole: no caption,
// heading, row or note is cut, no button is left without its caption. Each dialog's picture goes to the
// build's tests folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "client/core/Bandedges.h"
#include "client/core/Shellmenus.h"
#include "client/core/Setuserid.h"
#include "client/keyer/Editmsg.h"
#include "client/keyer/Keyerparms.h"
#include "client/logging/Editqso.h"
#include "client/logging/Logrevisions.h"
#include "client/logging/Networkmenu.h"
#include "client/logging/tests/DemoPartyWindow.h"

namespace {

using TStrings = std::vector<std::string>;

// What of a shown dialog the operator cannot read whole: a caption wider than its window, a label or
// button narrower than its text, a button without a caption, a note that needs scrolling.
TStrings CutTexts(QWidget* dialog) {
  TStrings cut;
  QApplication::processEvents();
  const int titleWidth = dialog->fontMetrics().horizontalAdvance(dialog->windowTitle());
  if (dialog->width() < titleWidth) cut.push_back("caption " + dialog->windowTitle().toStdString());
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    if (!label->isVisibleTo(dialog) || label->text().isEmpty() || label->wordWrap() || label->layout() != nullptr)
      continue;
    if (label->width() < label->fontMetrics().horizontalAdvance(label->text()))
      cut.push_back("label " + label->text().toStdString());
  }
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(dialog) || button->parentWidget()->inherits("QTabBar")) continue;
    const bool captioned = qobject_cast<QRadioButton*>(button) == nullptr || !button->text().isEmpty();
    if (!captioned) cut.push_back("radio button without caption " + button->objectName().toStdString());
    else if (button->width() < (qobject_cast<QPushButton*>(button) != nullptr
                                    ? button->fontMetrics().horizontalAdvance(button->text()) + 4
                                    : button->minimumSizeHint().width()))
      cut.push_back("button " + button->text().toStdString());
  }
  for (QPlainTextEdit* note : dialog->findChildren<QPlainTextEdit*>()) {
    if (!note->isVisibleTo(dialog) || !note->isReadOnly()) continue;
    if (note->verticalScrollBar()->maximum() > 0) cut.push_back("note " + note->objectName().toStdString());
  }
  return cut;
}

class EntryDialogsTest : public DemoPartyWindowTest {
 public:
  EntryDialogsTest() : DemoPartyWindowTest("entrydialogs") {}

 protected:
  // Runs the command; the dialog it opens is pictured and checked, then cancelled. Answers the dialog
  // that came up (nullptr for none).
  TForm* Open(const std::function<void()>& command, const std::string& picture,
              const std::function<void(TForm&)>& more = {}) {
    TForm* opened = nullptr;
    SetShowModalHookForTests([&](TForm* form) {
      if (opened != nullptr) return UnexpectedForm(form);  // one dialog for each command
      opened = form;
      EXPECT_EQ(CutTexts(form), TStrings{}) << picture;
      if (more) more(*form);
      std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
      EXPECT_TRUE(form->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/" + picture)));
      return static_cast<int>(mrCancel);
    });
    command();
    messages_.WatchForms();
    return opened;
  }
};

TEST_F(EntryDialogsTest, TheOperatorsDialogsReadWhole) {
  TfmTovraClientMain& w = *window_;
  // The contest runs without them; each is made by the item that opens it.
  EXPECT_EQ(fmRadioParms.Made(), nullptr);
  EXPECT_EQ(fmEditMsg.Made(), nullptr);
  EXPECT_EQ(fmEditQso.Made(), nullptr);
  EXPECT_EQ(Open([&] { w.NetworkMenu->ModifyOperator1->trigger(); }, "dialog_operator_id.png"), fmSetUserID);

  // Radio > "Set Parameters" (offered while a radio is connected).
  EXPECT_EQ(Open([&] { w.SetRadioParameters(); }, "dialog_radio_parameters.png",
                 [](TForm&) {
                   // Every band-limit heading whole.
                   QTableWidget& grid = *fmRadioParms->sgBandLimits;
                   for (int c = 0; c < grid.columnCount(); ++c)
                     EXPECT_GE(grid.columnWidth(c), grid.fontMetrics().horizontalAdvance(grid.item(0, c)->text()))
                         << grid.item(0, c)->text().toStdString();
                 }),
            fmRadioParms);

  // "All" clubs stands alone when the contest has no in-state club list.
  TForm* user = Open([&] { w.ShellMenus->ModifyUserInformation1->trigger(); }, "dialog_user_information.png");
  EXPECT_NE(user, nullptr);

  EXPECT_EQ(Open([&] { w.EditMessages(core_->GetMessageTemplateFile()); }, "dialog_message_editor.png"), fmEditMsg);

  // The revision dialog shows its three check rows, "Revised" the last, whole.
  window_->ebLeftQSOEntry->setText("K3AAA 599 KEN");
  ASSERT_TRUE(window_->SilentlyLogQso(false));
  EXPECT_EQ(Open([&] { w.LogRevisions->ReviseLastLogEntry1->trigger(); }, "dialog_revise_entry.png",
                 [](TForm&) {
                   QTableWidget& check = *fmEditQso->sgEditCheck;
                   EXPECT_EQ(check.item(2, 0)->text(), "Revised");
                   EXPECT_LE(check.rowViewportPosition(2) + check.rowHeight(2), check.viewport()->height());
                 }),
            fmEditQso);
}

// Both keyer sides arm their send-while-entering the same way and say it in the same words.
TEST_F(EntryDialogsTest, BothKeyerSidesNameTheirTriggerAlike) {
  TfmKeyerParms& parms = *fmKeyerParms;
  EXPECT_EQ(parms.Left.TimeTrigger->text(), parms.Right.TimeTrigger->text());
  EXPECT_EQ(Open([&] { parms.ShowModal(); }, "dialog_keyer_parameters.png"), &parms);
}

}  // namespace
