// The worked calls by their two- and three-letter pieces, so that the calls near a typed pattern are
// found per keystroke without walking every worked call.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TSimilarCallIndex {
public:
    void Clear();
    // Room for this many calls in all, where the caller knows how many come (a log read whole).
    // Reserved while empty, the index takes the calls' texts until Complete and then files their
    // pieces at once, each piece's list made in the size it needs; until then a search walks the
    // calls. Calls added after Complete are filed one by one.
    void Reserve(size_t calls);
    void Complete();
    // A call of the worked-calls list; a call already held is ignored.
    void Add(const std::string& call);
    size_t Size() const { return calls_; }
    // The calls (as added) that contain the upper-case pattern or are contained in it.
    std::vector<std::string> Find(const std::string& pattern) const;
    // The calls (as added) that contain the upper-case pattern, every call for an empty one, in the
    // order of a sorted list (letters compared without case).
    std::vector<std::string> Containing(const std::string& pattern) const;
    // Every call held, in the same order.
    std::vector<std::string> Calls() const { return Containing(""); }

private:
    // The calls live in two texts, as added and in upper case, each call at the same offset in
    // both; a call is its number. A call's offset is the offset of its group of 16 calls and the
    // lengths of the calls before it in the group, so that a call costs its text and a byte or so.
    static constexpr size_t kGroupCalls = 16;
    static constexpr uint8_t kLongLength = 255;  // the length is in longLengths_
    size_t Length(uint32_t id) const;
    size_t Start(uint32_t id) const;
    std::string_view Upper(uint32_t id) const;
    std::string_view AsAdded(uint32_t id) const;
    // Calls f with each call's number and upper-case text, in the order added, walking the texts.
    template <class F>
    void ForEachUpper(F f) const;

    // The pieces of a call are its two- and three-character texts. A piece's key is its text as a
    // number (26 bits at most); the piece slot keeps the size class of its list in the bits above.
    static constexpr uint32_t kKeyBits = 26;
    static constexpr uint32_t kKeyMask = (uint32_t{1} << kKeyBits) - 1;
    static uint32_t PieceKey(std::string_view piece);
    // A piece held by one call keeps the call's number in Ref with this bit; any other piece keeps
    // where its list begins in lists_.
    static constexpr uint32_t kSingle = uint32_t{1} << 31;
    struct TPiece {
        uint32_t Key = 0;  // the key and the list's size class; 0 for a free slot (a key is never 0)
        uint32_t Ref = 0;
    };
    // A piece's list of calls in lists_: the last call number added (4 bytes), then the steps
    // between the numbers in the order added, each in 7-bit groups, low group first, the high bit
    // set on every group but the last; the steps read back from the last number. A common piece's
    // calls lie close together and take a byte each. A step is never 0, so a used byte is never 0
    // and a list's unused bytes (all 0) begin where a binary search finds them; a list of 64 step
    // bytes or more keeps the count of its used bytes after its last number instead.
    // A list that fills moves to a list of the next size class, its old room kept for the next
    // list of that class; the list at the end of lists_ grows where it is. When lists_ needs more
    // room and a sixteenth of it is free rooms, the lists are copied together without them, so a
    // long log's lists keep little room unused however often they moved.
    static constexpr size_t kClasses = 64;
    static constexpr uint32_t kCountedBytes = 64;
    static const std::array<uint32_t, kClasses>& ClassBytes();  // the step bytes of each class
    static uint32_t HeadBytes(uint32_t sizeClass);
    static uint32_t ListBytes(uint32_t sizeClass);
    uint32_t ListUsed(uint32_t at, uint32_t sizeClass) const;
    uint32_t NewList(uint32_t sizeClass);
    void FreeList(uint32_t at, uint32_t sizeClass);
    // Room in lists_ for this many bytes more.
    void ListRoom(size_t more);
    // The number of bytes that the piece's calls take, a measure of how many they are.
    uint32_t Weight(const TPiece& piece) const;
    // Calls f with each call number of the piece, the last added first, while f returns true.
    template <class F>
    void ForEachId(const TPiece& piece, F f) const;
    const TPiece* FindPiece(uint32_t key) const;
    // The slot of the piece, or the free slot where it would go.
    size_t PieceSlot(uint32_t key) const;
    // Room for this many pieces, so that a slot stays the piece's while they are added.
    void MakePieceRoom(size_t pieces);
    // Adds the call to the piece in the slot (the free slot where the piece goes, for a new one).
    void AddToPiece(size_t slot, uint32_t key, uint32_t id);
    static uint32_t StepBytes(uint32_t step);
    static uint32_t WriteStep(uint8_t* to, uint32_t step);  // the bytes written
    // The call's texts at the next number, which it returns.
    uint32_t AddText(const std::string& asAdded, const std::string& upper);
    // Makes the slots of calls read whole for `calls` calls, every held call filed again.
    void RefilePending(size_t calls);
    int64_t PendingIdOf(std::string_view upper) const;

    // The number of the call whose upper case is `upper`, -1 when it is not held: a call of four
    // characters or more is found through the rarest of the three-character pieces given (the
    // pieces of its text, nullptr where a piece is not held, and their weights), a shorter one in
    // shortCalls_.
    static constexpr size_t kShortCall = 3;
    int64_t IdOf(std::string_view upper, const TPiece* const* trigrams, const uint32_t* weights) const;
    // The numbers of the calls that contain the upper-case pattern.
    void AddContaining(std::string_view pattern, std::vector<uint32_t>& found) const;

    // text_ empty while every call as added is its upper case. Vectors, whose room grows as asked,
    // where a string's would double.
    std::vector<char> text_, upperText_;
    std::vector<uint32_t> groupStarts_;  // where each group of calls begins
    size_t calls_ = 0;
    std::vector<uint8_t> lengths_;       // each call's length, kLongLength from 255 on; whole groups
    std::vector<uint64_t> longLengths_;  // call number << 32 | length, in call order
    std::vector<uint64_t> shortCalls_;   // the calls of up to kShortCall characters: key << 32 | number, sorted
    std::vector<TPiece> pieces_;         // open addressing over the pieces, at most three quarters full
    size_t pieceCount_ = 0;
    std::vector<uint8_t> lists_;
    std::array<uint32_t, kClasses> freeLists_{};  // a free list of each class: where + 1, 0 none
    size_t freeBytes_ = 0;                        // the bytes of the free lists' rooms
    // Until Complete, for a log read whole: open addressing over the calls (number + 1, 0 free),
    // at most half full; empty otherwise.
    std::vector<uint32_t> pendingSlots_;
};
