// The shared drive box and folder list, and the scroll box of run-time rows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/FolderPicker.h"
#include "platform/ui/RowScrollBox.h"

namespace {

TEST(FolderPicker, DrivesAreTheRootAndHomeAndAFolderIsFoundOnItsDrive) {
  QWidget form;
  auto* column = new QVBoxLayout(&form);
  TFolderPicker picker(&form, column);
  // An ASSERT, because item 0 is read next.
  ASSERT_GE(picker.DriveComboBox1->count(), 1);
  EXPECT_EQ(picker.DriveComboBox1->itemText(0), QDir::rootPath());
  EXPECT_EQ(picker.DriveComboBox1->objectName(), "DriveComboBox1");
  EXPECT_EQ(picker.DirectoryListBox1->objectName(), "DirectoryListBox1");
  // Nothing clicked: no choice, and the folder is the drive's root (never an upper-cased path).
  EXPECT_EQ(picker.ChosenFolder(), "");
  EXPECT_EQ(picker.Folder(), QDir::rootPath().toStdString());

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Made absolute first, as the picker's answer is compared with it letter for letter.
  const std::string folder = QDir(dir.path()).absolutePath().toStdString();
  picker.SetFolder(folder);
  EXPECT_EQ(picker.ChosenFolder(), folder);
  // A folder that does not exist clears the choice; the earlier valid one is not kept.
  picker.SetFolder(folder + "/missing");
  EXPECT_EQ(picker.ChosenFolder(), "");
  // Chosen again so that Reset has something to clear.
  picker.SetFolder(folder);
  picker.Reset();
  EXPECT_EQ(picker.ChosenFolder(), "");
  // Reset also goes back to the first drive, the root.
  EXPECT_EQ(picker.DriveComboBox1->currentIndex(), 0);
}

TEST(RowScrollBox, RowsStackFromTheTopAtTheirHeight) {
  QWidget form;
  form.resize(400, 300);
  // The last argument is the height of each row in pixels, checked below.
  TRowScrollBox rows(&form, "sbRows", 24);
  rows.Box()->resize(400, 300);
  for (const char* county : {"KEN", "NCC", "SUS"}) {
    QWidget* row = rows.AddRow();
    // A row comes with its own layout, and controls are added through it.
    TRowScrollBox::Layout(row)->addWidget(new QLineEdit(county, row));
  }
  form.show();
  // Fits the content to its rows now, so their geometry can be read without running the event
  // loop.
  rows.Box()->widget()->adjustSize();
  ASSERT_EQ(rows.Rows().size(), 3u);
  EXPECT_EQ(rows.Box()->objectName(), "sbRows");
  EXPECT_EQ(rows.Box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  for (size_t i = 0; i < rows.Rows().size(); ++i) {
    EXPECT_EQ(rows.Rows()[i]->height(), 24);
    // Rows start at 0, 24 and 48, so there is no top margin and no gap between them.
    EXPECT_EQ(rows.Rows()[i]->y(), static_cast<int>(i) * 24);
  }
  rows.Clear();
  EXPECT_TRUE(rows.Rows().empty());
}

}  // namespace
