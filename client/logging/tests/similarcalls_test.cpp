// The worked calls' index answers the similar-calls question as a walk over every call would.
#include <gtest/gtest.h>

#include <algorithm>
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
