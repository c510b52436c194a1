// The worked calls by their two- and three-letter pieces, so that the calls near a typed pattern are
// found per keystroke without walking every worked call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

    // Piece -> the calls holding it, in the order added. A piece's list is a chain of chunks in one
    // pool of fixed blocks: chunk j holds 2^j numbers up to 64, then 64 each, after the pool offset
    // of the next chunk. So a list takes little more room than its numbers, a rare piece's list
    // a word or two, and nothing moves or is copied as the log grows.
    struct TPiece {
        uint32_t Key = 0;  // 0 free: a piece's key holds its length
        uint32_t Count = 0;
        uint32_t First = 0, Last = 0;  // pool offsets of the first and the last chunk
    };
    const TPiece* FindPiece(uint32_t key) const;
    TPiece& PieceOf(uint32_t key);
    void AddToPiece(TPiece& piece, uint32_t id);
    uint32_t& PoolAt(uint32_t offset) { return blocks_[offset >> kBlockBits][offset & (kBlockWords - 1)]; }
    uint32_t PoolAt(uint32_t offset) const { return blocks_[offset >> kBlockBits][offset & (kBlockWords - 1)]; }
    template <class F>
    void ForEachId(const TPiece& piece, F f) const;

    static constexpr uint32_t kBlockBits = 14, kBlockWords = 1u << kBlockBits;
    std::string text_, upperText_;
    std::vector<uint32_t> starts_;  // where each call begins; its end is the next start
    std::vector<uint32_t> slots_;   // open addressing over the calls: id + 1, 0 free
    std::vector<TPiece> pieces_;    // open addressing over the pieces, at most three quarters full
    size_t pieceCount_ = 0;
    std::vector<std::unique_ptr<uint32_t[]>> blocks_;
    uint32_t poolUsed_ = 1;  // offset of the next free word; offset 0 stays unused ("no chunk")
};
