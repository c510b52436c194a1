// TStringList: sorting, duplicates, lookups, name=value pairs, delimited texts and text files.
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"

namespace {

using Strings = std::vector<std::string>;

Strings Items(const TStringList& list)
{
    return Strings(list.begin(), list.end());
}

TStringList ListOf(const Strings& items)
{
    TStringList list;
    for (const auto& s : items) list.Add(s);
    return list;
}

TEST(TStringList, SortedAddHonoursDuplicates)
{
    struct Case {
        const char* name;
        TDuplicates duplicates;
        bool caseSensitive;
        Strings expected;
        std::vector<int> indexes;  // what each Add answered
    };
    const Strings input = {"b", "A", "a", "C", "B", "A"};
    const Case cases[] = {
        {"ignore keeps the first", dupIgnore, false, {"A", "b", "C"}, {0, 0, 0, 2, 1, 0}},
        {"accept keeps arrival order among equals", dupAccept, false, {"A", "a", "A", "b", "B", "C"}, {0, 0, 1, 3, 3, 2}},
        {"error refuses", dupError, false, {"A", "b", "C"}, {0, 0, -1, 2, -1, -1}},
        {"case-sensitive is byte order", dupIgnore, true, {"A", "B", "C", "a", "b"}, {0, 0, 1, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(c.duplicates);
        list.SetCaseSensitive(c.caseSensitive);
        std::vector<int> indexes;
        for (const auto& s : input) {
            indexes.push_back(list.Add(s));
            EXPECT_EQ(list.LastAddFailed(), indexes.back() < 0) << c.name << ' ' << s;
        }
        EXPECT_EQ(Items(list), c.expected) << c.name;
        EXPECT_EQ(indexes, c.indexes) << c.name;
    }
}

// A long run of adds in any order, with equal strings of other cases, read back between the adds at
// times: the list, each add's answer and the objects stay as a list sorted at every add would have them.
TEST(TStringList, ManyAddsGiveTheOrderAndIndexesOfOneSortedInsertEach)
{
    for (TDuplicates duplicates : {dupIgnore, dupAccept, dupError}) {
        SCOPED_TRACE(static_cast<int>(duplicates));
        TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(duplicates);
        std::vector<std::pair<std::string, intptr_t>> model;  // what one sorted insert per add gives
        for (int i = 0; i < 5000; ++i) {
            const unsigned v = static_cast<unsigned>(i) * 2654435761u;
            std::string s = "K" + std::to_string(v % 1500);
            if (i % 3 == 0) s = LowerCase(s);
            const auto less = [](const auto& a, const std::string& b) { return CompareTextAscii(a.first, b) < 0; };
            const auto lower = std::lower_bound(model.begin(), model.end(), s, less);
            const bool present = lower != model.end() && CompareTextAscii(lower->first, s) == 0;
            int expected = static_cast<int>(lower - model.begin());
            if (present && duplicates == dupError) expected = -1;
            if (!present || duplicates == dupAccept) {
                auto upper = std::upper_bound(model.begin(), model.end(), s, [](const std::string& a, const auto& b) {
                    return CompareTextAscii(a, b.first) < 0;
                });
                expected = static_cast<int>(upper - model.begin());
                model.insert(upper, {s, i});
            }
            ASSERT_EQ(list.AddObject(s, reinterpret_cast<void*>(static_cast<intptr_t>(i))), expected) << i;
            if (i % 997 == 0) ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
            if (i % 1009 == 0) ASSERT_EQ(list.IndexOf(s), list.Find(s, expected) ? expected : -1);
        }
        ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
        for (size_t k = 0; k < model.size(); ++k) {
            ASSERT_EQ(list[static_cast<int>(k)], model[k].first) << k;
            ASSERT_EQ(list.Objects(static_cast<int>(k)), reinterpret_cast<void*>(model[k].second)) << k;
        }
    }
}

TEST(TStringList, FindGivesIndexOrInsertionPoint)
{
    TStringList list;
    list.SetSorted(true);
    for (const char* s : {"KA", "kc", "KE", "KE"}) list.Add(s);
    ASSERT_EQ(Items(list), (Strings{"KA", "kc", "KE"}));
    struct Case {
        const char* key;
        bool found;
        int index;
    };
    const Case cases[] = {{"K", false, 0}, {"ka", true, 0}, {"KB", false, 1}, {"KC", true, 1},
                          {"kd", false, 2}, {"ke", true, 2}, {"KZ", false, 3}, {"", false, 0}};
    for (const auto& c : cases) {
        int index = -5;
        EXPECT_EQ(list.Find(c.key, index), c.found) << c.key;
        EXPECT_EQ(index, c.index) << c.key;
        EXPECT_EQ(list.IndexOf(c.key), c.found ? c.index : -1) << c.key;
    }
}

TEST(TStringList, FindWithAcceptedDuplicatesGivesTheFirst)
{
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(dupAccept);
    int tags[4];
    list.AddObject("x", &tags[0]);
    list.AddObject("a", &tags[1]);
    list.AddObject("X", &tags[2]);
    list.AddObject("x", &tags[3]);
    int index = -1;
    ASSERT_TRUE(list.Find("X", index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(list.Objects(1), &tags[0]);
    EXPECT_EQ(list.Objects(2), &tags[2]);
    EXPECT_EQ(list.Objects(3), &tags[3]);
}

TEST(TStringList, UnsortedListKeepsOrderAndEveryDuplicate)
{
    TStringList list = ListOf({"b", "a", "B", "a"});
    EXPECT_EQ(Items(list), (Strings{"b", "a", "B", "a"}));
    EXPECT_EQ(list.IndexOf("A"), 1);
    int index = -1;
    EXPECT_TRUE(list.Find("B", index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(list.Find("c", index));
    EXPECT_EQ(list.IndexOf("c"), -1);

    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("B"), 2);

    EXPECT_TRUE(list.Insert(0, "first"));
    EXPECT_FALSE(list.Insert(9, "beyond"));
    list.Delete(list.Count() - 1);
    list.Exchange(0, 1);
    list.Move(0, 3);
    EXPECT_EQ(Items(list), (Strings{"first", "a", "B", "b"}));

    // Indexes out of range neither crash nor change anything.
    EXPECT_EQ(list[99], "");
    EXPECT_EQ(list.Strings(-1), "");
    EXPECT_EQ(list.Objects(4), nullptr);
    list.Delete(-1);
    list.Delete(4);
    list.Put(4, "x");
    list.PutObject(-1, &list);
    list.Exchange(0, 4);
    list.Move(4, 0);
    EXPECT_EQ(Items(list), (Strings{"first", "a", "B", "b"}));
}

TEST(TStringList, CopiesAreIndependentAndAddStringsMerges)
{
    int tag = 0;
    TStringList a = ListOf({"c", "a"});
    a.PutObject(0, &tag);
    TStringList b = a;
    b.Put(0, "changed");
    b.Add("d");
    EXPECT_EQ(Items(a), (Strings{"c", "a"}));
    EXPECT_EQ(Items(b), (Strings{"changed", "a", "d"}));
    EXPECT_EQ(b.Objects(0), &tag);

    TStringList sorted;
    sorted.SetSorted(true);
    sorted.Add("B");
    sorted.AddStrings(a);
    sorted.AddStrings(b);
    sorted.AddStrings(sorted);  // adding itself to a dupIgnore list changes nothing
    EXPECT_EQ(Items(sorted), (Strings{"a", "B", "c", "changed", "d"}));
    EXPECT_EQ(sorted.Objects(sorted.IndexOf("c")), &tag);

    a.AddStrings(a);
    EXPECT_EQ(Items(a), (Strings{"c", "a", "c", "a"}));
    TStringList moved = std::move(a);
    EXPECT_EQ(moved.Count(), 4);
    a = moved;
    EXPECT_EQ(a.Count(), 4);
    a = ListOf({"z"});
    EXPECT_EQ(Items(a), (Strings{"z"}));
}

TEST(TStringList, SortingKeepsObjectsWithTheirStrings)
{
    int one = 1, two = 2, three = 3;
    TStringList list;
    list.AddObject("c", &three);
    list.AddObject("a", &one);
    list.AddObject("B", &two);
    list.SetSorted(true);
    ASSERT_EQ(Items(list), (Strings{"a", "B", "c"}));
    EXPECT_EQ(list.Objects(0), &one);
    EXPECT_EQ(list.Objects(1), &two);
    EXPECT_EQ(list.Objects(2), &three);
    EXPECT_EQ(list.IndexOfObject(&three), 2);

    EXPECT_FALSE(list.Insert(0, "z"));  // would break the order
    list.Put(0, "d");                   // moves to its sorted place, object and all
    EXPECT_EQ(Items(list), (Strings{"B", "c", "d"}));
    EXPECT_EQ(list.Objects(2), &one);
}

TEST(TStringList, CustomSortIsStableAndLeavesSortedListsAlone)
{
    TStringList list = ListOf({"ccc", "a", "bb", "dd", "e"});
    list.CustomSort([](const TStringList& l, int i, int j) {
        return static_cast<int>(l[i].size()) - static_cast<int>(l[j].size());
    });
    EXPECT_EQ(Items(list), (Strings{"a", "e", "bb", "dd", "ccc"}));

    TStringList sorted = ListOf({"b", "a"});
    sorted.SetSorted(true);
    sorted.CustomSort([](const TStringList&, int i, int j) { return j - i; });
    EXPECT_EQ(Items(sorted), (Strings{"a", "b"}));
}

TEST(TStringList, ValuesSplitAtTheFirstEquals)
{
    TStringList list = ListOf({"CALL=K1ABC", "url=http://x/?a=b&c=d", "EMPTY=", "NOEQUALS", "call=second", "=nameless"});
    struct Case {
        const char* name;
        const char* value;
        int index;
    };
    const Case cases[] = {
        {"call", "K1ABC", 0},           // the first of a repeated name
        {"URL", "http://x/?a=b&c=d", 1},
        {"Empty", "", 2},
        {"NOEQUALS", "", -1},
        {"missing", "", -1},
        {"", "nameless", 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.Values(c.name), c.value) << c.name;
        EXPECT_EQ(list.IndexOfName(c.name), c.index) << c.name;
    }
    EXPECT_EQ(list.Names(1), "url");
    EXPECT_EQ(list.ValueFromIndex(1), "http://x/?a=b&c=d");
    EXPECT_EQ(list.Names(3), "");
    EXPECT_EQ(list.ValueFromIndex(3), "");

    list.SetValue("Call", "W9XYZ");  // replaces in place, with the name as given
    list.SetValue("URL", "");        // an empty value removes the pair
    list.SetValue("NEW", "a=b");
    EXPECT_EQ(Items(list), (Strings{"Call=W9XYZ", "EMPTY=", "NOEQUALS", "call=second", "=nameless", "NEW=a=b"}));
    EXPECT_EQ(list.Values("new"), "a=b");
}

TEST(TStringList, CommaTextQuotesWhatWouldNotSurvive)
{
    struct Case {
        Strings items;
        const char* text;
    };
    const Case cases[] = {
        {{"a", "b"}, "a,b"},
        {{"a b", "c"}, "\"a b\",c"},
        {{"x,y"}, "\"x,y\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"tab\there"}, "\"tab\there\""},
        {{""}, "\"\""},
        {{"a", "", "b"}, "a,,b"},
        {{}, ""},
        {{"K1ABC", "599", "MA"}, "K1ABC,599,MA"},
    };
    for (const auto& c : cases) {
        TStringList list = ListOf(c.items);
        EXPECT_EQ(list.CommaText(), c.text);
        TStringList back;
        back.SetCommaText(list.CommaText());
        EXPECT_EQ(Items(back), c.items) << c.text;
    }
}

TEST(TStringList, SetCommaTextSplitsAtCommasAndBlanks)
{
    struct Case {
        const char* text;
        Strings items;
    };
    const Case cases[] = {
        {"a, b ,c", {"a", "b", "c"}},
        {"a b", {"a", "b"}},  // without StrictDelimiter a blank separates too
        {"  lead", {"lead"}},
        {"\"a b\",c", {"a b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",a", {"", "a"}},
        {"", {}},
        {"   ", {}},
        {"\"x\"\"y\"", {"x\"y"}},
        {"\"open", {"open"}},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.Add("old");
        list.SetCommaText(c.text);
        EXPECT_EQ(Items(list), c.items) << '[' << c.text << ']';
    }
}

TEST(TStringList, DelimitedTextWithStrictDelimiter)
{
    struct Case {
        char delimiter;
        bool strict;
        const char* text;
        Strings items;
        const char* written;
    };
    const Case cases[] = {
        {';', true, "a b;c", {"a b", "c"}, "a b;c"},
        {';', true, " a; b", {" a", " b"}, " a; b"},
        {';', true, "\"x;y\";z", {"x;y", "z"}, "\"x;y\";z"},
        {';', true, "a;;", {"a", "", ""}, "a;;"},
        {';', false, "a b;c", {"a", "b", "c"}, "a;b;c"},
        {'|', true, "K1ABC|599 MA|", {"K1ABC", "599 MA", ""}, "K1ABC|599 MA|"},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetDelimiter(c.delimiter);
        list.SetStrictDelimiter(c.strict);
        list.SetDelimitedText(c.text);
        EXPECT_EQ(Items(list), c.items) << c.text;
        EXPECT_EQ(list.DelimitedText(), c.written) << c.text;
    }
    TStringList quoted;
    quoted.SetQuoteChar('\'');
    quoted.SetDelimitedText("'a b',c");
    EXPECT_EQ(Items(quoted), (Strings{"a b", "c"}));
    EXPECT_EQ(quoted.DelimitedText(), "'a b',c");
}

TEST(TStringList, SetTextSplitsEveryLineEnd)
{
    struct Case {
        const char* text;
        Strings lines;
    };
    const Case cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n", {""}},
        {"", {}},
        {"last line without end", {"last line without end"}},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(Items(list), c.lines);
    }
    EXPECT_EQ(ListOf({"a", "", "b"}).Text(), "a\n\nb\n");
}

TEST(TStringList, SortedSetTextSortsAndDropsDuplicates)
{
    TStringList list;
    list.SetSorted(true);
    std::string text;
    for (int i = 0; i < 500; ++i) text += "W" + std::to_string((i * 7919) % 250) + "\r\n";
    list.SetText(text);
    ASSERT_EQ(list.Count(), 250);
    for (int i = 1; i < list.Count(); ++i) EXPECT_LT(CompareTextAscii(list[i - 1], list[i]), 0);
    list.SetDuplicates(dupError);
    list.SetText("b\na\nB");
    EXPECT_EQ(Items(list), (Strings{"a", "b"}));
    EXPECT_TRUE(list.LastAddFailed());
}

class TStringListFiles : public TempDirTest {};

TEST_F(TStringListFiles, LoadReadsCrLfAndLongLinesAndSaveWritesLf)
{
    const std::string longLine(200000, 'x');
    WriteRaw("in.txt", "first\r\n" + longLine + "\r\nthird\nfourth");
    TStringList list;
    ASSERT_TRUE(list.LoadFromFile(Path("in.txt")));
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[0], "first");
    EXPECT_EQ(list[1], longLine);
    EXPECT_EQ(list[2], "third");
    EXPECT_EQ(list[3], "fourth");

    list.Delete(1);
    ASSERT_TRUE(list.SaveToFile(Path("out.txt")));
    EXPECT_EQ(ReadRaw("out.txt"), "first\nthird\nfourth\n");
}

TEST_F(TStringListFiles, LoadAndSaveFailuresAreReported)
{
    TStringList list = ListOf({"keep"});
    EXPECT_FALSE(list.LoadFromFile(Path("missing.txt")));
    EXPECT_FALSE(list.LoadFromFile(dir_));
    EXPECT_FALSE(list.SaveToFile(Path("no/such/folder/out.txt")));
    EXPECT_EQ(Items(list), (Strings{"keep"}));  // a failed load leaves the list as it was

    WriteRaw("empty.txt", "");
    ASSERT_TRUE(list.LoadFromFile(Path("empty.txt")));
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
