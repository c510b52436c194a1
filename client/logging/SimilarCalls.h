// The worked calls by their two- and three-letter pieces, so that the calls near a typed pattern are
// found per keystroke without walking every worked call.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TSimilarCallIndex {
public:
    void Clear();
    // A call of the worked-calls list; a call already held is ignored.
    void Add(const std::string& call);
    size_t Size() const { return calls_.size(); }
    // The calls (as added) that contain the upper-case pattern or are contained in it.
    std::vector<std::string> Find(const std::string& pattern) const;

private:
    std::vector<std::string> calls_, upper_;
    std::unordered_map<std::string, std::vector<uint32_t>> grams_;  // piece -> calls holding it
    std::unordered_map<std::string, uint32_t> ids_;                 // upper-case call -> its number
};
