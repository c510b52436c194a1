// KEY=VALUE settings files: lookups without case, values holding "=", sections, end markers, writing.
#include "platform/core/SettingsFile.h"

#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"

namespace {

using Strings = std::vector<std::string>;

class SettingsFileTest : public TempDirTest {};

TEST_F(SettingsFileTest, ReadsCrLfFileWithoutCaseAndKeepsEqualsInValues)
{
    WriteRaw("TovraClient.ini",
             "CALL=K1ABC\r\n"
             "TOVRA_URL=http://example.org/page?a=1&b=2\r\n"
             "DEBUG_ON_OFF=on\r\n"
             "flag=yes\r\n"
             "FLAG2=Yes \r\n"
             "NUM=  42xyz\r\n"
             "NEG=-7\r\n"
             "BAD=x1\r\n"
             "THOLD=50.5\r\n"
             "BADFLOAT=50.5x\r\n"
             "just a remark line\r\n"
             "call=W1AW\r\n"
             " LEADING=blank key\r\n"
             "EXCH_INFO_FILE=a.txt\r\n"
             "exch_info_file=b.txt\r\n"
             "EMPTY=\r\n"
             "END_OF_RESTART_FILE=YES");
    TSettingsFile file;
    ASSERT_TRUE(file.Load(Path("TovraClient.ini")));

    struct Case {
        const char* key;
        bool has;
        const char* value;
    };
    const Case cases[] = {
        {"CALL", true, "W1AW"},  // a later line overrides an earlier one
        {"tovra_url", true, "http://example.org/page?a=1&b=2"},
        {"Flag2", true, "Yes "},  // blanks are not trimmed
        {"LEADING", false, "-"},
        {" leading", true, "blank key"},
        {"EMPTY", true, ""},
        {"just a remark line", false, "-"},
        {"MISSING", false, "-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(file.Has(c.key), c.has) << c.key;
        EXPECT_EQ(file.Get(c.key, "-"), c.value) << c.key;
    }

    EXPECT_TRUE(file.GetBool("FLAG"));
    EXPECT_FALSE(file.GetBool("FLAG2", true));  // only YES is true
    EXPECT_FALSE(file.GetBool("DEBUG_ON_OFF", true));
    EXPECT_TRUE(file.GetBool("MISSING", true));

    EXPECT_EQ(file.GetInt("NUM"), 42);  // the leading integer
    EXPECT_EQ(file.GetInt("NEG"), -7);
    EXPECT_EQ(file.GetInt("BAD", 3), 3);
    EXPECT_EQ(file.GetInt("MISSING", 9), 9);
    EXPECT_DOUBLE_EQ(file.GetDouble("THOLD", 0), 50.5);
    EXPECT_DOUBLE_EQ(file.GetDouble("BADFLOAT", 1.5), 1.5);
    EXPECT_DOUBLE_EQ(file.GetDouble("NEG", 0), -7.0);

    EXPECT_EQ(file.GetAll("Exch_Info_File"), (Strings{"a.txt", "b.txt"}));
    EXPECT_EQ(file.GetAll("CALL"), (Strings{"K1ABC", "W1AW"}));
    EXPECT_TRUE(file.GetAll("MISSING").empty());
    EXPECT_TRUE(file.EndsWithMarker("END_OF_RESTART_FILE=YES"));
    EXPECT_EQ(file.Lines().size(), 17u);
}

TEST_F(SettingsFileTest, IgnoringEmptyValuesKeepsTheEarlierValue)
{
    const char* text = "DEVICES_FILE=Mine.dat\nDEVICES_FILE=\nBACKUP_FILE=\n";
    TSettingsFile plain;
    plain.LoadFromText(text);
    EXPECT_EQ(plain.Get("DEVICES_FILE", "default"), "");
    EXPECT_TRUE(plain.Has("BACKUP_FILE"));

    TSettingsFile skipping;
    skipping.SetIgnoreEmptyValues(true);
    skipping.LoadFromText(text);
    EXPECT_EQ(skipping.Get("DEVICES_FILE", "default"), "Mine.dat");
    EXPECT_FALSE(skipping.Has("BACKUP_FILE"));
    EXPECT_EQ(skipping.Get("BACKUP_FILE", "a:\\mylog.bkp"), "a:\\mylog.bkp");
}

TEST(SettingsFile, CompleteOnlyWhenTheEndMarkerIsTheLastLine)
{
    struct Case {
        const char* text;
        bool complete;
    };
    const Case cases[] = {
        {"A=1\r\nEND_OF_RESTART_FILE=YES", true},
        {"A=1\nend_of_restart_file=yes", true},
        {"A=1\r\nEND_OF_RESTART_FILE=YES\r\n", true},
        {"A=1\r\nEND_OF_RESTART_FILE=YES\r\n\r\n", true},
        {"A=1\nEND_OF_RESTART_FILE=YES ", false},  // a blank makes it another line
        {"A=1\nEND_OF_RESTART_FILE=YES\n ", false},
        {"END_OF_RESTART_FILE=YES\nA=1", false},
        {"A=1\nB=2\n", false},  // the writer died before the marker
        {"", false},
        {"END_OF_RESTART_FILE=NO", false},
    };
    for (const auto& c : cases) {
        TSettingsFile file;
        file.LoadFromText(c.text);
        EXPECT_EQ(file.EndsWithMarker("END_OF_RESTART_FILE=YES"), c.complete) << '[' << c.text << ']';
    }
}

TEST(SettingsFile, SectionsAreTheLinesBetweenTheirMarkers)
{
    TSettingsFile file;
    file.LoadFromText(
        "A=1\n"
        "START_OF_RADIO=NO\n"
        "START_OF_RADIO=YES\n"
        "PORT=COM3\n"
        "\n"
        "BAUD=4800\n"
        "END_OF_RADIOS=YES\n"
        "end_of_radio=yes\n"
        "START_OF_KEYER=YES\n"
        "SPEED=30\n"
        "START_OF_EMPTY=YES\n"
        "END_OF_EMPTY=YES\n");
    struct Case {
        const char* name;
        bool has;
        Strings lines;
    };
    const Case cases[] = {
        {"Radio", true, {"PORT=COM3", "", "BAUD=4800", "END_OF_RADIOS=YES"}},
        {"KEYER", false, {}},  // never closed
        {"EMPTY", true, {}},
        {"GPS", false, {}},
        {"RADIOS", false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(file.HasSection(c.name), c.has) << c.name;
        EXPECT_EQ(file.Section(c.name), c.lines) << c.name;
    }
    // Sections do not hide their keys from the plain lookups.
    EXPECT_EQ(file.Get("PORT"), "COM3");
}

TEST(SettingsFile, LoadFromListAndMissingFile)
{
    TStringList list;
    list.Add("KEY=value=with=equals");
    list.Add("NOEQUALS");
    TSettingsFile file;
    ASSERT_TRUE(file.LoadFromList(list));
    EXPECT_EQ(file.Get("key"), "value=with=equals");

    EXPECT_FALSE(file.Load("/nonexistent/folder/TovraClient.ini"));
    EXPECT_FALSE(file.Has("KEY"));
    EXPECT_TRUE(file.Lines().empty());
}

TEST_F(SettingsFileTest, WriterRoundTripsAndReplacesAtomically)
{
    TSettingsWriter w;
    w.Add("CONTEST_NAME", "Vindle QSO Party");
    w.AddBool("IS_NETWORKED", true);
    w.AddBool("BACKUP_ENABLED", false);
    w.AddInt("NETWORK_PORT", 49201);
    w.Add("ONE_BY_ONE_MESSAGE", "DE=K1ABC");
    w.BeginSection("RADIO");
    w.Add("PORT", "COM3");
    w.EndSection("RADIO");
    w.AddLine("---------INFORMATION FOLLOWS --------");
    w.AddLine("");
    w.Add("END_OF_RESTART_FILE", "YES");

    WriteRaw("TovraClient.rst", "OLD=1\n");
    chmod(Path("TovraClient.rst").c_str(), 0600);
    ASSERT_TRUE(w.SaveAtomic(Path("TovraClient.rst"), false));
    const std::string expected =
        "CONTEST_NAME=Vindle QSO Party\nIS_NETWORKED=YES\nBACKUP_ENABLED=NO\nNETWORK_PORT=49201\n"
        "ONE_BY_ONE_MESSAGE=DE=K1ABC\nSTART_OF_RADIO=YES\nPORT=COM3\nEND_OF_RADIO=YES\n"
        "---------INFORMATION FOLLOWS --------\n\nEND_OF_RESTART_FILE=YES";
    EXPECT_EQ(ReadRaw("TovraClient.rst"), expected);
    EXPECT_EQ(EntryCount(), 1u);  // no temporary file left behind
    struct stat st {};
    ASSERT_EQ(stat(Path("TovraClient.rst").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    TSettingsFile back;
    ASSERT_TRUE(back.Load(Path("TovraClient.rst")));
    EXPECT_TRUE(back.EndsWithMarker("END_OF_RESTART_FILE=YES"));
    EXPECT_EQ(back.Get("ONE_BY_ONE_MESSAGE"), "DE=K1ABC");
    EXPECT_TRUE(back.GetBool("IS_NETWORKED"));
    EXPECT_FALSE(back.GetBool("BACKUP_ENABLED", true));
    EXPECT_EQ(back.GetInt("NETWORK_PORT"), 49201);
    EXPECT_EQ(back.Section("radio"), (Strings{"PORT=COM3"}));
    EXPECT_FALSE(back.Has("OLD"));

    ASSERT_TRUE(w.SaveAtomic(Path("with_end.rst")));
    EXPECT_EQ(ReadRaw("with_end.rst"), expected + "\n");

    EXPECT_FALSE(w.SaveAtomic(Path("missing/folder/x.rst")));
}

}  // namespace
