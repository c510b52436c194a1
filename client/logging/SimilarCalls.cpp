// The worked calls indexed by their pieces for the similar-calls search.
#include "client/logging/SimilarCalls.h"

#include <algorithm>

#include "platform/core/TextUtil.h"

void TSimilarCallIndex::Clear() {
    calls_.clear();
    upper_.clear();
    grams_.clear();
    ids_.clear();
}

void TSimilarCallIndex::Add(const std::string& call) {
    const std::string upper = UpperCase(TrimRight(call));
    if (upper.empty() || !ids_.emplace(upper, static_cast<uint32_t>(calls_.size())).second) return;
    const auto id = static_cast<uint32_t>(calls_.size());
    calls_.push_back(TrimRight(call));
    upper_.push_back(upper);
    for (size_t n = 2; n <= 3; ++n)
        for (size_t at = 0; at + n <= upper.size(); ++at) {
            std::vector<uint32_t>& posting = grams_[upper.substr(at, n)];
            if (posting.empty() || posting.back() != id) posting.push_back(id);
        }
}

std::vector<std::string> TSimilarCallIndex::Find(const std::string& pattern) const {
    std::vector<uint32_t> found;
    // Calls that contain the pattern: the pattern's rarest piece names every candidate.
    const size_t n = pattern.size() >= 3 ? 3 : 2;
    if (pattern.size() >= n) {
        const std::vector<uint32_t>* rarest = nullptr;
        for (size_t at = 0; at + n <= pattern.size(); ++at) {
            const auto posting = grams_.find(pattern.substr(at, n));
            if (posting == grams_.end()) {
                rarest = nullptr;
                break;
            }
            if (rarest == nullptr || posting->second.size() < rarest->size()) rarest = &posting->second;
        }
        if (rarest != nullptr)
            for (uint32_t id : *rarest)
                if (upper_[id].find(pattern) != std::string::npos) found.push_back(id);
    }
    // Calls contained in the pattern: each piece of the pattern looked up whole.
    for (size_t at = 0; at < pattern.size(); ++at)
        for (size_t length = 1; at + length <= pattern.size(); ++length) {
            const auto call = ids_.find(pattern.substr(at, length));
            if (call != ids_.end()) found.push_back(call->second);
        }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::string> calls;
    calls.reserve(found.size());
    for (uint32_t id : found) calls.push_back(calls_[id]);
    return calls;
}
