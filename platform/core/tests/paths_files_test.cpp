// Path helpers (both separators, program folder, case-insensitive finding) and file helpers.
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempDir.h"

namespace {

TEST(Paths, NormalizeAndJoinWriteSlashes)
{
    struct Case {
        const char* a;
        const char* b;
        const char* joined;
    };
    const Case cases[] = {
        {"/opt/tovra", "ContestDefns\\Contests.dat", "/opt/tovra/ContestDefns/Contests.dat"},
        {"/opt/tovra/", "Devices", "/opt/tovra/Devices"},
        {"/opt\\tovra\\", "Devices\\GPS_Simulator\\Roamer.exe", "/opt/tovra/Devices/GPS_Simulator/Roamer.exe"},
        {"", "a\\b", "a/b"},
        {"a", "", "a"},
        {"a", "/abs/x", "/abs/x"},
        {"a", "\\abs", "/abs"},
        {"a//b", "c", "a/b/c"},
        {"MARAC_QSOParty", "MARAC_Polygons\\", "MARAC_QSOParty/MARAC_Polygons/"},
    };
    for (const auto& c : cases) EXPECT_EQ(PathJoin(c.a, c.b), c.joined) << c.a << " + " << c.b;
    EXPECT_EQ(NormalizePath("C:\\Logs\\\\Client.exe"), "C:/Logs/Client.exe");
    EXPECT_EQ(IncludeTrailingPathDelimiter("a\\b"), "a/b/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("a\\b\\"), "a/b");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
}

TEST(Paths, NameFolderAndExtension)
{
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
        const char* ext;
        const char* asSo;
    };
    const Case cases[] = {
        {"Devices\\Keyers\\VoiceKeyer.DLL", "VoiceKeyer.DLL", "Devices/Keyers/", ".DLL", "Devices/Keyers/VoiceKeyer.so"},
        {"/opt/tovra/Vindle.dll", "Vindle.dll", "/opt/tovra/", ".dll", "/opt/tovra/Vindle.so"},
        {"Contests.dat", "Contests.dat", "", ".dat", "Contests.so"},
        {"a.b/noext", "noext", "a.b/", "", "a.b/noext.so"},
        {"archive.tar.gz", "archive.tar.gz", "", ".gz", "archive.tar.so"},
        {"folder/", "", "folder/", "", "folder/.so"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
        EXPECT_EQ(ChangeFileExt(c.path, ".so"), c.asSo) << c.path;
    }
    EXPECT_EQ(ChangeFileExt("a/b.txt", ""), "a/b");
}

TEST(Paths, IsPathInsideRefusesClimbingOut)
{
    struct Case {
        const char* folder;
        const char* path;
        bool inside;
    };
    const Case cases[] = {
        {"/inst", "/inst/ContestDefns/a.dat", true},
        {"/inst/", "/inst/a.dat", true},
        {"/inst", "/inst", true},
        {"/inst", "/inst/../etc/passwd", false},
        {"/inst", "/installer/x", false},
        {"/inst", "/etc/passwd", false},
        {"/inst", "ContestDefns\\a.dat", true},  // relative to the folder
        {"/inst", "..\\x", false},
        {"/inst", "a/../../x", false},
        {"/inst", "a/../b", true},
        {"/inst", "./a/./b", true},
        {"/inst/sub/..", "/inst/x", true},
        {"/inst", "", true},
        {"rel", "rel/x", true},
        {"rel", "../rel/x", true},
        {"rel", "../other/x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPathInside(c.folder, c.path), c.inside) << c.folder << " / " << c.path;
}

TEST(Paths, ConfinePathKeepsNamedFilesInsideTheInstallation)
{
    struct Case {
        const char* path;
        const char* confined;  // "" = refused
    };
    // Values joined to a folder as the definitions write them (a folder "\Dupestore\", a file "ContestDefns\a.txt").
    const Case cases[] = {
        {"/inst/\\Dupestore\\", "/inst/Dupestore/"},
        {"/inst/ContestDefns\\Areas\\a.txt", "/inst/ContestDefns/Areas/a.txt"},
        {"/inst/ContestDefns/../Devices/Devices.dat", "/inst/Devices/Devices.dat"},
        {"/inst/\\..\\outside\\", ""},
        {"/inst/ContestDefns\\..\\..\\etc\\passwd", ""},
        {"/etc/passwd", ""},
        {"/installer/x", ""},
        {"ContestDefns\\a.dat", "/inst/ContestDefns/a.dat"},
        {"..\\x", ""},
        {"/inst", "/inst"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConfinePath("/inst", c.path), c.confined) << c.path;
    EXPECT_EQ(ConfinePath("/inst/", "/inst/a/./b/../c.txt"), "/inst/a/c.txt");
}

TEST(Paths, ProgramFolderIsTheExecutablesFolder)
{
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(folder.front(), '/');
    EXPECT_TRUE(FileExists(folder + "platform_core_test"));

    SetProgramFolderForTests("/tmp/fake\\inst");
    EXPECT_EQ(ProgramFolder(), "/tmp/fake/inst/");
    EXPECT_EQ(ProgramFile("Devices\\Devices.dat"), "/tmp/fake/inst/Devices/Devices.dat");
    SetProgramFolderForTests("");
    EXPECT_EQ(ProgramFolder(), folder);
}

class PathsOnDisk : public TempDirTest {};

TEST_F(PathsOnDisk, FindFileCaseInsensitiveResolvesEachComponent)
{
    WriteRaw("ContestDefns/Contests.DAT", "x");
    WriteRaw("ContestDefns/Vindle/Vindle.def", "x");
    WriteRaw("Dup/a.txt", "x");
    WriteRaw("Dup/A.txt", "x");
    WriteRaw("exact.txt", "x");
    struct Case {
        const char* query;
        const char* found;  // relative to the temp folder; "" when none
    };
    const Case cases[] = {
        {"exact.txt", "exact.txt"},
        {"EXACT.TXT", "exact.txt"},
        {"contestdefns/contests.dat", "ContestDefns/Contests.DAT"},
        {"CONTESTDEFNS\\VINDLE\\vindle.DEF", "ContestDefns/Vindle/Vindle.def"},
        {"ContestDefns/vindle", "ContestDefns/Vindle"},
        {"Dup/a.TXT", "Dup/A.txt"},  // several matches: the smallest name, so that the answer is stable
        {"Dup/a.txt", "Dup/a.txt"},  // the exact name wins
        {"ContestDefns/missing.dat", ""},
        {"Nowhere/Contests.dat", ""},
        {"exact.txt/below", ""},
    };
    for (const auto& c : cases) {
        const std::string expected = *c.found ? Path(c.found) : std::string();
        EXPECT_EQ(FindFileCaseInsensitive(dir_ + "\\" + c.query), expected) << c.query;
    }
    EXPECT_EQ(FindFileCaseInsensitive(""), "");
}

TEST_F(PathsOnDisk, ExistsAndForceDirectories)
{
    WriteRaw("file.txt", "x");
    EXPECT_TRUE(FileExists(Path("file.txt")));
    EXPECT_FALSE(FileExists(dir_));
    EXPECT_TRUE(DirectoryExists(dir_));
    EXPECT_FALSE(DirectoryExists(Path("file.txt")));
    EXPECT_FALSE(FileExists(Path("missing")));

    EXPECT_TRUE(ForceDirectories(Path("Devices\\GPS\\GPS_Logs")));
    EXPECT_TRUE(DirectoryExists(Path("Devices/GPS/GPS_Logs")));
    EXPECT_TRUE(ForceDirectories(Path("Devices/GPS/GPS_Logs/")));
    EXPECT_FALSE(ForceDirectories(Path("file.txt/sub")));
}

class FilesTest : public TempDirTest {};

TEST_F(FilesTest, FileIsReadable)
{
    WriteRaw("TovraClient.ini", "A=1");
    WriteRaw("empty.txt", "");
    EXPECT_TRUE(FileIsReadable(Path("TovraClient.ini")));
    EXPECT_TRUE(FileIsReadable(Path("empty.txt")));
    EXPECT_FALSE(FileIsReadable(Path("missing.ini")));
    EXPECT_FALSE(FileIsReadable(dir_));
    EXPECT_FALSE(FileIsReadable(""));
    if (geteuid() != 0) {  // root reads anything
        WriteRaw("locked.ini", "A=1");
        ASSERT_EQ(chmod(Path("locked.ini").c_str(), 0), 0);
        EXPECT_FALSE(FileIsReadable(Path("locked.ini")));
    }
}

TEST_F(FilesTest, AppendLineAddsWholeLines)
{
    ASSERT_TRUE(AppendLine(Path("TovraClient.act"), "OPEN_INI"));
    ASSERT_TRUE(AppendLine(Path("TovraClient.act"), ""));
    ASSERT_TRUE(AppendLine(Path("TovraClient.act"), "OPEN_RESTART"));
    EXPECT_EQ(ReadRaw("TovraClient.act"), "OPEN_INI\n\nOPEN_RESTART\n");
    EXPECT_FALSE(AppendLine(Path("missing/x.log"), "x"));
    EXPECT_FALSE(AppendLine(dir_, "x"));
}

TEST_F(FilesTest, WriteFileAtomicReplacesWholeAndLeavesNoTemporaryFile)
{
    WriteRaw("TovraClient.rst", std::string(10000, 'o'));
    ASSERT_EQ(chmod(Path("TovraClient.rst").c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomic(Path("TovraClient.rst"), "new\n"));
    EXPECT_EQ(ReadRaw("TovraClient.rst"), "new\n");
    struct stat st {};
    ASSERT_EQ(stat(Path("TovraClient.rst").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    ASSERT_TRUE(WriteFileAtomic(Path("fresh.txt"), std::string("a\0b", 3)));
    EXPECT_EQ(FileSizeOf(Path("fresh.txt")), 3);
    std::string back;
    ASSERT_TRUE(ReadFileText(Path("fresh.txt"), back));
    EXPECT_EQ(back, std::string("a\0b", 3));
    EXPECT_EQ(EntryCount(), 2u);

    EXPECT_FALSE(WriteFileAtomic(Path("missing/x.rst"), "x"));
    EXPECT_FALSE(WriteFileAtomic("", "x"));
    // Renaming over a folder fails; the temporary file is cleaned up and the folder stays.
    ASSERT_TRUE(ForceDirectories(Path("adir")));
    EXPECT_FALSE(WriteFileAtomic(Path("adir"), "x"));
    EXPECT_TRUE(DirectoryExists(Path("adir")));
    EXPECT_EQ(EntryCount(), 3u);
}

TEST_F(FilesTest, ReadCopyRenameDeleteAndSize)
{
    std::string text = "kept";
    EXPECT_FALSE(ReadFileText(Path("missing"), text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(ReadFileText(dir_, text));
    EXPECT_EQ(FileSizeOf(Path("missing")), -1);
    EXPECT_EQ(FileSizeOf(dir_), -1);

    WriteRaw("TovraClient_B.RST", "BACKUP=1\n");
    WriteRaw("TovraClient.rst", "BROKEN");
    EXPECT_FALSE(CopyFileTo(Path("TovraClient_B.RST"), Path("TovraClient.rst"), true));
    EXPECT_EQ(ReadRaw("TovraClient.rst"), "BROKEN");
    EXPECT_TRUE(CopyFileTo(Path("TovraClient_B.RST"), Path("TovraClient.rst"), false));
    EXPECT_EQ(ReadRaw("TovraClient.rst"), "BACKUP=1\n");
    EXPECT_TRUE(CopyFileTo(Path("TovraClient_B.RST"), Path("copy.rst"), true));
    EXPECT_EQ(ReadRaw("copy.rst"), "BACKUP=1\n");
    EXPECT_FALSE(CopyFileTo(Path("missing"), Path("other.rst"), false));
    EXPECT_FALSE(FileExists(Path("other.rst")));

    EXPECT_TRUE(RenameFileTo(Path("copy.rst"), Path("renamed.rst")));
    EXPECT_FALSE(FileExists(Path("copy.rst")));
    EXPECT_EQ(FileSizeOf(Path("renamed.rst")), 9);
    EXPECT_FALSE(RenameFileTo(Path("copy.rst"), Path("again.rst")));
    EXPECT_TRUE(DeleteFileAt(Path("renamed.rst")));
    EXPECT_FALSE(DeleteFileAt(Path("renamed.rst")));
}

}  // namespace
