// The worked calls' index answers the similar-calls question as a walk over every call would.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "client/logging/SimilarCalls.h"

namespace {

TEST(SimilarCallIndexTest, FindsWhatAWalkOverEveryCallFinds) {
    std::vector<std::string> calls = {"W1AW", "w1awx", "KW1AWZ", "AW", "W1AX", "W1AWXYZ", "K1ZZ", "K1Z", "W1AW/M"};
    for (int i = 0; i < 300; ++i) calls.push_back("K" + std::to_string(i % 10) + static_cast<char>('A' + i % 26) +
                                                  static_cast<char>('A' + (i / 26) % 26));
    // A piece held by hundreds of calls, so that its list of calls is long.
    for (int i = 0; i < 400; ++i)
        calls.push_back("N7Q" + std::string(1, static_cast<char>('A' + i % 26)) + static_cast<char>('A' + i / 26));
    // A piece held by calls far apart in the order added, in pairs, so that the steps between
    // them take one and two bytes by turns and fill their chunks to different lengths.
    for (int i = 0; i < 4000; ++i) calls.push_back("F" + std::to_string(i) + (i % 150 < 2 ? "ZQZ" : ""));
    TSimilarCallIndex index;
    for (const std::string& call : calls) index.Add(call);
    index.Add("W1AW");  // held once
    EXPECT_EQ(index.Size(), calls.size());

    for (const std::string pattern : {"W1AW", "AW", "K1Z", "K1ZZZ", "W1AWXYZ", "1A", "KW1AWZQ", "QQQ", "K5F", "N7Q", "7Q", "N7QZP", "ZQZ", "1ZQ"}) {
        SCOPED_TRACE(pattern);
        std::vector<std::string> walked;
        for (const std::string& call : calls) {
            std::string upper = call;
            std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
            if (upper.find(pattern) != std::string::npos || pattern.find(upper) != std::string::npos)
                walked.push_back(call);
        }
        std::vector<std::string> found = index.Find(pattern);
        std::sort(found.begin(), found.end());
        std::sort(walked.begin(), walked.end());
        EXPECT_EQ(found, walked);
    }

    // The list's own reading: the calls holding a piece, in sorted order without case, for any
    // length of piece; an empty one gives every call.
    const auto sortedWithoutCase = [](std::vector<std::string> list) {
        std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
            std::string ua = a, ub = b;
            std::transform(ua.begin(), ua.end(), ua.begin(), ::toupper);
            std::transform(ub.begin(), ub.end(), ub.begin(), ::toupper);
            return ua < ub;
        });
        return list;
    };
    for (const std::string pattern : {"", "Z", "/", "AW", "1AW", "W1AWX", "K5F", "QQQ", "7Q", "N7QC", "ZQZ"}) {
        SCOPED_TRACE("containing " + pattern);
        std::vector<std::string> walked;
        for (const std::string& call : calls) {
            std::string upper = call;
            std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
            if (upper.find(pattern) != std::string::npos) walked.push_back(call);
        }
        EXPECT_EQ(index.Containing(pattern), sortedWithoutCase(walked));
    }
    EXPECT_EQ(index.Calls(), sortedWithoutCase(calls));

    index.Clear();
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_TRUE(index.Find("W1AW").empty());
    index.Add("w1aw ");
    EXPECT_EQ(index.Find("W1AW"), std::vector<std::string>{"w1aw"});
}

}  // namespace

// The calls as a walk over them would answer: Find in the order added, Containing in sorted order
// without case, each call once however often it was added.
class TWalkedCalls {
public:
    void Add(std::string call) {
        while (!call.empty() && (call.back() == ' ' || call.back() == '\t')) call.pop_back();
        if (call.empty()) return;
        const std::string upper = Upper(call);
        if (!held_.insert(upper).second) return;
        calls_.push_back(call);
        uppers_.push_back(upper);
    }
    std::vector<std::string> Find(const std::string& pattern) const {
        std::vector<std::string> found;
        for (size_t i = 0; i < calls_.size(); ++i)
            if ((pattern.size() >= 2 && uppers_[i].find(pattern) != std::string::npos) ||
                pattern.find(uppers_[i]) != std::string::npos)
                found.push_back(calls_[i]);
        return found;
    }
    std::vector<std::string> Containing(const std::string& pattern) const {
        std::vector<size_t> found;
        for (size_t i = 0; i < calls_.size(); ++i)
            if (uppers_[i].find(pattern) != std::string::npos) found.push_back(i);
        std::sort(found.begin(), found.end(), [&](size_t a, size_t b) { return uppers_[a] < uppers_[b]; });
        std::vector<std::string> calls;
        for (size_t i : found) calls.push_back(calls_[i]);
        return calls;
    }
    size_t Size() const { return calls_.size(); }
    const std::vector<std::string>& InOrderAdded() const { return calls_; }

private:
    static std::string Upper(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), ::toupper);
        return text;
    }
    std::vector<std::string> calls_, uppers_;
    std::set<std::string> held_;
};

void ExpectSameAnswers(const TSimilarCallIndex& index, const TWalkedCalls& walked, const std::vector<std::string>& patterns) {
    ASSERT_EQ(index.Size(), walked.Size());
    for (const std::string& pattern : patterns) {
        SCOPED_TRACE("pattern " + pattern);
        EXPECT_EQ(index.Find(pattern), walked.Find(pattern));
        EXPECT_EQ(index.Containing(pattern), walked.Containing(pattern));
    }
}

// A piece's calls are kept in the piece itself while it has one, in a list from the second on;
// the steps between the calls' numbers take one, two or three bytes (from 128 and 16384 on), and
// lists grow and move as they fill. Each case adds calls that hold the piece "QZQ" at the given
// numbers, the others filler calls that hold none of its pieces, and asks at each count.
TEST(SimilarCallIndexTest, PiecesOfOneTwoAndManyCallsAtAnyDistance) {
    struct TCase {
        const char* name;
        std::vector<int> holders;  // the numbers of the calls that hold the piece, ascending
        int calls;
    };
    std::vector<TCase> cases = {
        {"one call", {0}, 3},
        {"one call, last", {5}, 6},
        {"two calls side by side", {0, 1}, 2},
        {"two calls 127 and 128 apart", {3, 130, 258}, 300},
        {"steps of 16383 and 16384", {1, 16384, 32768}, 32800},
        {"a step of three bytes first", {20000, 20001, 20129}, 20200},
        {"many calls side by side", {}, 0},
        {"many calls far apart", {}, 0},
    };
    for (int i = 0; i < 400; ++i) cases[6].holders.push_back(10 + i);
    cases[6].calls = 500;
    for (int i = 0; i < 300; ++i) cases[7].holders.push_back(i * 97 + (i % 3) * 150);
    cases[7].calls = 300 * 97 + 400;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSimilarCallIndex index;
        TWalkedCalls walked;
        size_t next = 0;
        std::vector<int> checkAt = {1, 2, 3, c.calls};
        for (int h : c.holders) checkAt.push_back(h + 1);
        for (int id = 0; id < c.calls; ++id) {
            // Filler calls of digits and "F", which share no piece with "QZQ" or its holders' tails.
            std::string call = "F" + std::to_string(id);
            if (next < c.holders.size() && c.holders[next] == id) {
                call = (id % 2 == 0 ? "QZQ" : "xqzq") + std::to_string(id);
                ++next;
            }
            index.Add(call);
            walked.Add(call);
            if (std::find(checkAt.begin(), checkAt.end(), id + 1) != checkAt.end() &&
                (id + 1 < 1000 || id + 1 == c.calls || id + 1 == c.holders.back() + 1))
                ExpectSameAnswers(index, walked, {"QZQ", "QZ", "ZQ", "XQZQ", "QZQ1", "F1", "QQ"});
        }
        const std::vector<std::string> patterns = {"QZQ", "QZ", "ZQ", "XQZQ", "QZQ" + std::to_string(c.holders.back()), "Q", ""};
        ExpectSameAnswers(index, walked, patterns);
        // The same calls read whole, their lists made at once, then one more call to each list.
        TSimilarCallIndex whole;
        whole.Reserve(static_cast<size_t>(c.calls));
        for (const std::string& call : walked.InOrderAdded()) whole.Add(call);
        whole.Complete();
        ExpectSameAnswers(whole, walked, patterns);
        whole.Add("QZQ-LAST");
        walked.Add("QZQ-LAST");
        ExpectSameAnswers(whole, walked, patterns);
    }
}

// Short calls (of one to three characters) are found inside a longer pattern; long calls (from
// 255 characters on) keep their length apart and leave the calls after them where they are;
// calls added twice, in another case or with spaces after them, are held once.
TEST(SimilarCallIndexTest, ShortLongAndRepeatedCalls) {
    const std::string longCall(300, 'L'), call255 = std::string(254, 'M') + "N", call254(254, 'P');
    const std::vector<std::string> calls = {"A",     "k1",   "K1Z",   "W1AW", "w1aw ", "W1AW\t", "K1",  longCall,
                                            "K2XX",  call255, "a",   call254, "N8ZZ", "ZZ",     "K1Z",  "W1AWK1"};
    TSimilarCallIndex index;
    TWalkedCalls walked;
    for (const std::string& call : calls) {
        index.Add(call);
        walked.Add(call);
    }
    ExpectSameAnswers(index, walked,
                      {"", "A", "K1", "K1Z", "XK1ZY", "W1AWK1", "K2XX", "N8ZZZ", "LLL", std::string(301, 'L'), longCall,
                       "MMN", call255, call254 + "P", "ZZ"});
    EXPECT_EQ(index.Calls(), walked.Containing(""));
}

// A cleared index holds nothing, and filled again answers as a new one does, also after growing
// through many list sizes (calls of a small alphabet, so that pieces are shared by many).
TEST(SimilarCallIndexTest, ClearedAndFilledAgainAnswersAsNew) {
    std::vector<std::string> calls;
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int i = 0; i < 30000; ++i) {
        std::string call = std::string(1, "KNW"[next() % 3]) + std::to_string(next() % 10);
        for (unsigned k = 0, length = 2 + next() % 3; k < length; ++k) call += static_cast<char>('A' + next() % 6);
        calls.push_back(call);
    }
    const std::vector<std::string> patterns = {"K1", "K1AB", "ABC", "W9FFF", "N0ABCD", "CAB", "EE", "K1ABCDE", "A"};
    TSimilarCallIndex index;
    for (const char* call : {"W1AW", "K1ABC", "N8ZZ"}) index.Add(call);
    index.Clear();
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_TRUE(index.Calls().empty());
    EXPECT_TRUE(index.Find("W1AW").empty());
    // Read whole (the calls filed at Complete, answered before it too), then added one by one.
    TWalkedCalls walked;
    index.Reserve(25000);
    for (size_t i = 0; i < calls.size(); ++i) {
        if (i == 20000) index.Complete();
        index.Add(calls[i]);
        walked.Add(calls[i]);
        if (i == 0 || i == 99 || i == 4999 || i == 19999 || i == 20000 || i == 20001) ExpectSameAnswers(index, walked, patterns);
    }
    ExpectSameAnswers(index, walked, patterns);
    index.Complete();  // nothing waits
    ExpectSameAnswers(index, walked, patterns);
    index.Clear();
    TSimilarCallIndex fresh;
    for (size_t i = 0; i < 2000; ++i) {
        index.Add(calls[i]);
        fresh.Add(calls[i]);
    }
    for (const std::string& pattern : patterns) {
        SCOPED_TRACE("again " + pattern);
        EXPECT_EQ(index.Find(pattern), fresh.Find(pattern));
        EXPECT_EQ(index.Containing(pattern), fresh.Containing(pattern));
    }
}

// Calls that share one piece and no other (their other characters are bytes above 127, each
// used once), so that the piece's list is the last one in the index's room all the while it
// grows, past the size from which a list keeps the count of its bytes.
TEST(SimilarCallIndexTest, OneSharedPieceGrowingAlone) {
    TSimilarCallIndex index;
    TWalkedCalls walked;
    for (int i = 0; i < 120; ++i) {
        const std::string call = std::string(1, static_cast<char>(0x80 + i)) + "QZ" + static_cast<char>(0xff - i);
        index.Add(call);
        walked.Add(call);
        if (i < 3 || i % 7 == 0) ExpectSameAnswers(index, walked, {"QZ", call, call.substr(1), "XQZ"});
    }
    ExpectSameAnswers(index, walked, {"QZ", "Q", ""});
}
