// The one file and colour chooser: type filters that match without letter case, and the hook that
// answers file and colour requests in tests.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/Paths.h"
#include "platform/ui/FileDialogs.h"

namespace {

TEST(FileDialogs, PatternsMatchWithoutCase) {
  EXPECT_EQ(PatternWithoutCase("*.KML"), "*.[kK][mM][lL]");
  EXPECT_EQ(PatternWithoutCase("*.*"), "*.*");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* name : {"a.kml", "B.KML", "c.Kml", "d.kmz", "e.txt"}) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // QDir compares patterns with case, as the dialog's list does on this system.
  const QStringList found = QDir(dir.path())
                                .entryList({QString::fromStdString(PatternWithoutCase("*.KML"))}, QDir::Files,
                                           QDir::Name);
  EXPECT_EQ(found, (QStringList{"B.KML", "a.kml", "c.Kml"}));
}

TEST(FileDialogs, OneHookAnswersFilesAndColours) {
  std::vector<TFileDialogRequest> asked;
  SetFileDialogHookForTests([&asked](const TFileDialogRequest& request, std::string& answer) {
    asked.push_back(request);
    answer = request.Kind == TFileDialogKind::Colour ? "#102030" : "/tmp/chosen.kml";
    return true;
  });
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::Save;
  std::string path;
  EXPECT_TRUE(PromptForFile(nullptr, request, path));
  EXPECT_EQ(path, "/tmp/chosen.kml");
  uint32_t colour = 0xFFFFFF;
  EXPECT_TRUE(PromptForColor(nullptr, colour, "Pick"));
  EXPECT_EQ(colour, 0x302010u);  // red in the lowest byte
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].Kind, TFileDialogKind::Colour);
  EXPECT_EQ(asked[1].Colour, 0xFFFFFFu);
  EXPECT_EQ(asked[1].Title, "Pick");

  // A cancelled or unreadable colour keeps the colour.
  SetFileDialogHookForTests([](const TFileDialogRequest&, std::string& answer) {
    answer = "no colour";
    return true;
  });
  EXPECT_FALSE(PromptForColor(nullptr, colour));
  EXPECT_EQ(colour, 0x302010u);
  SetFileDialogHookForTests({});
}

// A request without a folder opens in the installation's folder, not in the folder the program was
// started from; a stored folder with backslashes opens as that folder.
TEST(FileDialogs, RequestsOpenInTheInstallationUnlessTheyNameAFolder) {
  SetProgramFolderForTests("/opt/station");
  std::vector<std::string> folders;
  SetFileDialogHookForTests([&folders](const TFileDialogRequest& request, std::string& answer) {
    folders.push_back(request.StartFolder);
    answer = "/opt/station/a.log";
    return true;
  });
  TFileDialogRequest request;
  std::string path;
  std::vector<std::string> paths;
  EXPECT_TRUE(PromptForFile(nullptr, request, path));
  EXPECT_TRUE(PromptForFiles(nullptr, request, paths));
  request.StartFolder = "/opt/station\\Maps";
  EXPECT_TRUE(PromptForFile(nullptr, request, path));
  EXPECT_EQ(folders, (std::vector<std::string>{"/opt/station", "/opt/station", "/opt/station/Maps"}));
  SetFileDialogHookForTests({});
  SetProgramFolderForTests("");
}

}  // namespace
