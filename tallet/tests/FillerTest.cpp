// The template filler: marked lines, keys without case, the last definition of a key, the underline.
#include <gtest/gtest.h>

#include "tallet/Sumryunit.h"
#include "tallet/tests/TalletSupport.h"

namespace tallet {
namespace {

using test::TScratch;

// Checks how TFormatString turns template lines into sheet lines, from small data files in a
// scratch folder. The filler loads KEY=value lines when it is built or reloaded. SetLine hands it
// a template line, and Fill must run before FilledLine is read, while Underline works from the set
// line alone.
struct TFillCase {
    const char* Name;
    const char* Line;
    const char* Filled;
};

TEST(TemplateFiller, FillsMarkedLinesFromTheLastDefinitionOfEachKey)
{
    TScratch scratch("filler");
    const std::string data = scratch.Write(
        "data.txt", "NAME=Bob\r\nName=Ann\r\nCITY=Paris\r\nno equals sign here\r\nEMPTY=\r\nCALL=W3DE\r\n"
                    "LONG=" + std::string(200, 'v') + "\r\n");
    TFormatString filler(data);
    // The 200 characters of the value use up the 160 underscores and still go in whole. Both
    // strings must outlive the table, which keeps bare c_str pointers.
    const std::string longLine = "<LONG>Value: ^" + std::string(160, '_') + " end\n";
    const std::string longFilled = "Value: " + std::string(200, 'v') + " end\n";
    // The results fit text segments and values taken in turn, with empty segments dropped. For
    // x<NAME>y^z the keys are x and NAME: y, nothing for x, z, then Ann. Ann also eats three of
    // the five underscores after its caret, which keeps the next column in place.
    const TFillCase cases[] = {
        {"plain line", "Just text\n", "Just text\n"},
        {"two values keep the columns", "<NAME,CITY>Name: ^_____ City: ^\n", "Name: Ann__ City: Paris\n"},
        {"key without case", "<Call>Call: ^\n", "Call: W3DE\n"},
        {"blank after a comma names no key", "<CALL, CITY>^ ^\n", " W3DE\n"},
        {"empty values leave the literal text", "<EMPTY,MISSING>A: ^ B: ^\n", "A:  B: \n"},
        {"only values fill to the line end", "<EMPTY>^\n", "\n"},
        {"open mark without close", "<NAME and no close ^\n", "<NAME and no close ^\n"},
        {"close mark without open", "NAME> ^\n", "NAME> ^\n"},
        {"keys beyond the segments are unused", "<NAME,CITY>Only ^", "Only Ann"},
        {"text before the mark is a key", "x<NAME>y^z", "yzAnn"},
        {"long lines are not cut", longLine.c_str(), longFilled.c_str()},
    };
    for (const TFillCase& c : cases) {
        filler.SetLine(c.Line);
        filler.Fill();
        EXPECT_EQ(filler.FilledLine(), c.Filled) << c.Name;
    }
}

TEST(TemplateFiller, UnderlinesTheLineThatNamesTheTag)
{
    TScratch scratch("underline");
    struct TCase {
        const char* Data;
        std::string Line;
        size_t Dashes;
    };
    const std::string longLine = "  Single Op Mobile" + std::string(120, ' ') + "\r\n";
    // The dashes count the line end too: 18 + 11 characters and a newline make 30, and 18 with
    // CRLF make 20. Blanks around the tag are dropped, but its case matters.
    const TCase cases[] = {
        {"ULINE_TAG=Single Op Mobile\n", "  Single Op Mobile   Multi Op\n", 30},
        {"ULINE_TAG=  Single Op Mobile \t\n", "  Single Op Mobile\r\n", 20},
        {"ULINE_TAG=Single Op Mobile\n", longLine, longLine.size()},
        {"ULINE_TAG=single op mobile\n", "  Single Op Mobile\n", 0},
        {"ULINE_TAG=   \n", "  Single Op Mobile\n", 0},
        {"OTHER=1\n", "  Single Op Mobile\n", 0},
    };
    for (const TCase& c : cases) {
        TFormatString filler(scratch.Write("data.txt", c.Data));
        filler.SetLine(c.Line);
        EXPECT_EQ(filler.Underline(), std::string(c.Dashes, '-')) << c.Data;
    }
}

TEST(TemplateFiller, ReloadSeesLinesAppendedSince)
{
    TScratch scratch("reload");
    const std::string data = scratch.Write("data.txt", "SCORE=1\n");
    TFormatString filler(data);
    // The filler has already read the file, so the next fill still gives 1.
    test::WriteAll(data, "SCORE=1\nSCORE=2\n");
    filler.SetLine("<SCORE>Score: ^\n");
    filler.Fill();
    EXPECT_EQ(filler.FilledLine(), "Score: 1\n");
    filler.Reload(data);
    filler.SetLine("<SCORE>Score: ^\n");
    filler.Fill();
    EXPECT_EQ(filler.FilledLine(), "Score: 2\n");
}

}  // namespace
}  // namespace tallet
