// The worked calls by their two- and three-letter pieces, so that the calls near a typed pattern are
// found per keystroke without walking every worked call.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class TSimilarCallIndex {
public:
    void Clear();
    // Room for this many calls in all, where the caller knows how many come (a log read whole).
    void Reserve(size_t calls);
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
    // Makes the slots for `calls` calls, every held call filed again.
    void Refile(size_t calls);
    std::string_view AsAdded(uint32_t id) const;
    // The number of the upper-case call, -1 when it is not held.
    int64_t IdOf(std::string_view upper) const;
    void IndexId(uint32_t id);
    static uint32_t PieceKey(std::string_view piece);  // a piece of 2 or 3 characters as a number
    // The numbers of the calls that contain the upper-case pattern.
    void AddContaining(std::string_view pattern, std::vector<uint32_t>& found) const;

    // The calls that hold a piece, in the order added: a chain of small chunks, so that the
    // thousands of pieces that a few calls hold each cost a chunk and no list of their own. A chunk
    // holds the steps from each call number to the next (the first from -1), each in 7-bit groups,
    // low group first, the high bit set on every group but the last: a common piece's calls lie
    // close together and take a byte each. A step never spans two chunks, and a step is never 0, so
    // a chunk's unused bytes read as 0 and end it.
    static constexpr size_t kChunkBytes = 28;
    struct TChunk {
        uint8_t Steps[kChunkBytes];
        uint32_t Next;  // the next chunk's number + 1, 0 none
    };
    struct TPiece {
        uint32_t Key = 0;  // 0 for a free slot; a piece's key is never 0
        uint32_t Count = 0;
        uint32_t Head = 0, Tail = 0;  // chunk numbers + 1
        uint32_t Last = 0;            // the last call number added, when Count > 0
        uint32_t TailUsed = 0;        // bytes used in the tail chunk
    };
    // Calls f with each call number of the piece, in the order added.
    template <class F>
    void ForEachId(const TPiece& piece, F f) const;
    const TPiece* FindPiece(uint32_t key) const;
    // The slot of the piece, or the free slot where it would go.
    size_t PieceSlot(uint32_t key) const;
    void AddToPiece(uint32_t key, uint32_t id);

    // text_ empty while every call as added is its upper case. Vectors, whose room grows as asked,
    // where a string's would double.
    std::vector<char> text_, upperText_;
    std::vector<uint32_t> starts_;  // where each call begins; its end is the next start
    std::vector<uint32_t> slots_;   // open addressing over the calls: id + 1, 0 free
    std::vector<TPiece> pieces_;    // open addressing over the pieces, at most three quarters full
    size_t pieceCount_ = 0;
    std::deque<TChunk> chunks_;
};
