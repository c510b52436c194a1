// The worked calls by their two- and three-letter pieces, so that the calls near a typed pattern are
// found per keystroke without walking every worked call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TSimilarCallIndex {
public:
    void Clear();
    // A call of the worked-calls list; a call already held is ignored.
    void Add(const std::string& call);
    size_t Size() const { return starts_.size(); }
    // The calls (as added) that contain the upper-case pattern or are contained in it.
    std::vector<std::string> Find(const std::string& pattern) const;
    // The calls (as added) that contain the upper-case pattern, every call for an empty one, in the
    // order of a sorted list (letters compared without case).
    std::vector<std::string> Containing(const std::string& pattern) const;
    // Every call held, in the same order.
    std::vector<std::string> Calls() const { return Containing(""); }

private:
    // The calls live in two texts, as added and in upper case, each call at the same offset in
    // both; a call is its number. A long log's thousands of calls take a few bytes each.
    std::string_view Upper(uint32_t id) const;
    std::string_view AsAdded(uint32_t id) const;
    // The number of the upper-case call, -1 when it is not held.
    int64_t IdOf(std::string_view upper) const;
    void IndexId(uint32_t id);
    static uint32_t PieceKey(std::string_view piece);  // a piece of 2 or 3 characters as a number
    // The numbers of the calls that contain the upper-case pattern.
    void AddContaining(std::string_view pattern, std::vector<uint32_t>& found) const;

    std::string text_, upperText_;
    std::vector<uint32_t> starts_;                             // where each call begins; its end is the next start
    std::vector<uint32_t> slots_;                              // open addressing over the calls: id + 1, 0 free
    std::unordered_map<uint32_t, std::vector<uint32_t>> grams_;  // piece -> calls holding it
};
