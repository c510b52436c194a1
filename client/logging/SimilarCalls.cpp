// The worked calls indexed by their pieces for the similar-calls search.
#include "client/logging/SimilarCalls.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/core/OpenTable.h"
#include "platform/core/TextUtil.h"

namespace {
size_t HashOf(std::string_view upper) { return std::hash<std::string_view>()(upper); }

// Room for n more: the texts and lists of a long log grow by an eighth at a time instead of
// doubling, so that they keep little room spare once the log is read.
template <class Container>
void MakeRoom(Container& c, size_t n) {
    if (c.size() + n > c.capacity()) c.reserve(c.size() + n + c.size() / 8);
}

uint32_t ReadWord(const uint8_t* at) {
    uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

void WriteWord(uint8_t* at, uint32_t word) { std::memcpy(at, &word, sizeof word); }
}  // namespace

// ==== the calls' texts

size_t TSimilarCallIndex::Length(uint32_t id) const {
    if (lengths_[id] != kLongLength) return lengths_[id];
    const auto it = std::lower_bound(longLengths_.begin(), longLengths_.end(), uint64_t{id} << 32);
    return static_cast<uint32_t>(*it);
}

size_t TSimilarCallIndex::Start(uint32_t id) const {
    const uint32_t first = id / kGroupCalls * kGroupCalls;
    size_t start = groupStarts_[id / kGroupCalls];
    if (!longLengths_.empty()) {
        for (uint32_t before = first; before < id; ++before) start += Length(before);
        return start;
    }
    // The lengths before the call in its group, eight at a time: lengths_ holds whole groups.
    const uint32_t before = id - first;
    uint64_t words[2];
    std::memcpy(words, lengths_.data() + first, sizeof words);
    for (uint32_t w = 0; w < 2; ++w) {
        const uint32_t bytes = std::min<uint32_t>(before > 8 * w ? before - 8 * w : 0, 8);
        uint64_t word = bytes == 8 ? words[w] : words[w] & ((uint64_t{1} << (8 * bytes)) - 1);
        word = (word & 0x00ff00ff00ff00ffull) + ((word >> 8) & 0x00ff00ff00ff00ffull);  // four sums of two
        start += (word * 0x0001000100010001ull) >> 48;
    }
    return start;
}

std::string_view TSimilarCallIndex::Upper(uint32_t id) const {
    return std::string_view(upperText_.data() + Start(id), Length(id));
}

std::string_view TSimilarCallIndex::AsAdded(uint32_t id) const {
    if (text_.empty()) return Upper(id);
    return std::string_view(text_.data() + Start(id), Length(id));
}

template <class F>
void TSimilarCallIndex::ForEachUpper(F f) const {
    size_t start = 0;
    for (uint32_t id = 0; id < calls_; ++id) {
        const size_t length = Length(id);
        f(id, std::string_view(upperText_.data() + start, length));
        start += length;
    }
}

// ==== the pieces' lists

const std::array<uint32_t, TSimilarCallIndex::kClasses>& TSimilarCallIndex::ClassBytes() {
    // Four bytes, then about a quarter more at each class (a list keeps a tenth of its room
    // spare on average), the last classes doubling so that any list fits.
    static const std::array<uint32_t, kClasses> bytes = [] {
        std::array<uint32_t, kClasses> b{};
        uint64_t size = 4;
        for (size_t c = 0; c < kClasses; ++c) {
            b[c] = static_cast<uint32_t>(std::min<uint64_t>(size, uint64_t{1} << 30));
            size = c + 1 < 48 ? std::max(size + 4, (size * 5 / 4 + 3) / 4 * 4) : size * 2;
        }
        return b;
    }();
    return bytes;
}

uint32_t TSimilarCallIndex::HeadBytes(uint32_t sizeClass) {
    return ClassBytes()[sizeClass] >= kCountedBytes ? 8 : 4;
}

uint32_t TSimilarCallIndex::ListBytes(uint32_t sizeClass) { return HeadBytes(sizeClass) + ClassBytes()[sizeClass]; }

uint32_t TSimilarCallIndex::ListUsed(uint32_t at, uint32_t sizeClass) const {
    const uint32_t bytes = ClassBytes()[sizeClass];
    if (bytes >= kCountedBytes) return ReadWord(lists_.data() + at + 4);
    // A binary search for the first unused byte, without branches on the bytes: the first unused
    // byte lies in [first, first + length].
    const uint8_t* steps = lists_.data() + at + HeadBytes(sizeClass);
    const uint8_t* first = steps;
    for (uint32_t length = bytes; length > 1;) {
        const uint32_t half = length / 2;
        first = first[half - 1] != 0 ? first + half : first;
        length -= half;
    }
    return static_cast<uint32_t>(first - steps) + (first[0] != 0 ? 1 : 0);
}

void TSimilarCallIndex::ListRoom(size_t more) {
    if (lists_.size() + more <= lists_.capacity()) return;
    // The lists are copied where they would be for more room: the free rooms are left out then,
    // when they are worth it.
    if (freeBytes_ * 16 <= lists_.size()) {
        MakeRoom(lists_, more);
        return;
    }
    const size_t live = lists_.size() - freeBytes_;
    std::vector<uint8_t> moved;
    moved.reserve(live + more + live / 8);
    moved.resize(live);
    uint32_t to = 0;
    for (TPiece& piece : pieces_)
        if (piece.Key != 0 && !(piece.Ref & kSingle)) {
            const uint32_t bytes = ListBytes(piece.Key >> kKeyBits);
            std::memcpy(moved.data() + to, lists_.data() + piece.Ref, bytes);
            piece.Ref = to;
            to += bytes;
        }
    lists_.swap(moved);
    freeLists_.fill(0);
    freeBytes_ = 0;
}

uint32_t TSimilarCallIndex::NewList(uint32_t sizeClass) {
    const uint32_t bytes = ListBytes(sizeClass);
    if (freeLists_[sizeClass] != 0) {
        const uint32_t at = freeLists_[sizeClass] - 1;
        freeLists_[sizeClass] = ReadWord(lists_.data() + at);
        freeBytes_ -= bytes;
        std::memset(lists_.data() + at, 0, bytes);
        return at;
    }
    ListRoom(bytes);
    const auto at = static_cast<uint32_t>(lists_.size());
    lists_.resize(lists_.size() + bytes, 0);
    return at;
}

void TSimilarCallIndex::FreeList(uint32_t at, uint32_t sizeClass) {
    WriteWord(lists_.data() + at, freeLists_[sizeClass]);
    freeLists_[sizeClass] = at + 1;
    freeBytes_ += ListBytes(sizeClass);
}

uint32_t TSimilarCallIndex::StepBytes(uint32_t step) {
    uint32_t length = 1;
    while (step >= 0x80) {
        step >>= 7;
        ++length;
    }
    return length;
}

uint32_t TSimilarCallIndex::WriteStep(uint8_t* to, uint32_t step) {
    uint32_t length = 0;
    do {
        to[length] = static_cast<uint8_t>(step & 0x7f);
        step >>= 7;
        if (step != 0) to[length] |= 0x80;
        ++length;
    } while (step != 0);
    return length;
}

uint32_t TSimilarCallIndex::Weight(const TPiece& piece) const {
    if (piece.Ref & kSingle) return 0;
    return ListUsed(piece.Ref, piece.Key >> kKeyBits);
}

template <class F>
void TSimilarCallIndex::ForEachId(const TPiece& piece, F f) const {
    if (piece.Ref & kSingle) {
        f(piece.Ref & ~kSingle);
        return;
    }
    const uint32_t sizeClass = piece.Key >> kKeyBits;
    const uint8_t* list = lists_.data() + piece.Ref;
    const uint8_t* steps = list + HeadBytes(sizeClass);
    uint32_t id = ReadWord(list);
    if (!f(id)) return;
    for (size_t end = ListUsed(piece.Ref, sizeClass); end > 0;) {
        // A step's last byte has its high bit clear, the step's other bytes before it have it set.
        size_t begin = end - 1;
        while (begin > 0 && (steps[begin - 1] & 0x80) != 0) --begin;
        uint32_t step = 0;
        for (size_t at = end; at-- > begin;) step = (step << 7) | (steps[at] & 0x7f);
        id -= step;
        if (!f(id)) return;
        end = begin;
    }
}

size_t TSimilarCallIndex::PieceSlot(uint32_t key) const {
    size_t at = OpenTableHome(key, pieces_.size());
    while (pieces_[at].Key != 0 && (pieces_[at].Key & kKeyMask) != key) at = OpenTableNext(at, pieces_.size());
    return at;
}

const TSimilarCallIndex::TPiece* TSimilarCallIndex::FindPiece(uint32_t key) const {
    if (pieces_.empty()) return nullptr;
    const TPiece& piece = pieces_[PieceSlot(key)];
    return piece.Key != 0 ? &piece : nullptr;
}

void TSimilarCallIndex::MakePieceRoom(size_t pieces) {
    if (pieces * 4 <= pieces_.size() * 3) return;
    std::vector<TPiece> old(OpenTableSize(pieces, 64, 3, 4));
    old.swap(pieces_);
    for (const TPiece& piece : old)
        if (piece.Key != 0) pieces_[PieceSlot(piece.Key & kKeyMask)] = piece;
}

void TSimilarCallIndex::AddToPiece(size_t slot, uint32_t key, uint32_t id) {
    TPiece& piece = pieces_[slot];
    if (piece.Key == 0) {
        piece.Key = key;
        piece.Ref = kSingle | id;
        ++pieceCount_;
        return;
    }
    // A call holds a piece once, however often the piece appears in it.
    uint32_t last, used = 0, sizeClass = piece.Key >> kKeyBits;
    if (piece.Ref & kSingle) {
        last = piece.Ref & ~kSingle;
        if (last == id) return;
        piece.Ref = NewList(0);
        sizeClass = 0;
    } else {
        last = ReadWord(lists_.data() + piece.Ref);
        if (last == id) return;
        used = ListUsed(piece.Ref, sizeClass);
    }
    uint8_t bytes[5];
    const uint32_t length = WriteStep(bytes, id - last);
    if (used + length > ClassBytes()[sizeClass]) {
        uint32_t grown = sizeClass + 1;
        while (used + length > ClassBytes()[grown]) ++grown;
        // Room first, which may move the lists: the list's place is read after it.
        if (freeLists_[grown] == 0) ListRoom(ListBytes(grown));
        const uint32_t from = piece.Ref + HeadBytes(sizeClass);
        if (piece.Ref + ListBytes(sizeClass) == lists_.size()) {
            // The last list grows where it is, its steps moved on past a longer head.
            lists_.resize(piece.Ref + ListBytes(grown), 0);
            std::memmove(lists_.data() + piece.Ref + HeadBytes(grown), lists_.data() + from, used);
        } else {
            const uint32_t to = NewList(grown);
            std::memcpy(lists_.data() + to + HeadBytes(grown), lists_.data() + from, used);
            FreeList(piece.Ref, sizeClass);
            piece.Ref = to;
        }
        sizeClass = grown;
    }
    uint8_t* list = lists_.data() + piece.Ref;
    std::memcpy(list + HeadBytes(sizeClass) + used, bytes, length);
    WriteWord(list, id);
    if (ClassBytes()[sizeClass] >= kCountedBytes) WriteWord(list + 4, used + length);
    piece.Key = (piece.Key & kKeyMask) | (sizeClass << kKeyBits);
}

uint32_t TSimilarCallIndex::PieceKey(std::string_view piece) {
    uint32_t key = static_cast<uint32_t>(piece.size());
    for (char c : piece) key = (key << 8) | static_cast<unsigned char>(c);
    return key;
}

// ==== the calls

void TSimilarCallIndex::Reserve(size_t calls) {
    if (calls <= calls_) return;
    lengths_.reserve((calls + kGroupCalls - 1) / kGroupCalls * kGroupCalls);
    groupStarts_.reserve((calls + kGroupCalls - 1) / kGroupCalls);
    if (calls_ == 0 && pendingSlots_.empty()) RefilePending(calls);
}

void TSimilarCallIndex::RefilePending(size_t calls) {
    pendingSlots_.assign(OpenTableSize(calls, 64, 1, 2), 0);
    for (uint32_t id = 0; id < calls_; ++id) {
        size_t at = OpenTableHome(HashOf(Upper(id)), pendingSlots_.size());
        while (pendingSlots_[at] != 0) at = OpenTableNext(at, pendingSlots_.size());
        pendingSlots_[at] = id + 1;
    }
}

int64_t TSimilarCallIndex::PendingIdOf(std::string_view upper) const {
    for (size_t at = OpenTableHome(HashOf(upper), pendingSlots_.size());; at = OpenTableNext(at, pendingSlots_.size())) {
        if (pendingSlots_[at] == 0) return -1;
        if (Upper(pendingSlots_[at] - 1) == upper) return pendingSlots_[at] - 1;
    }
}

void TSimilarCallIndex::Complete() {
    if (pendingSlots_.empty()) return;
    std::vector<uint32_t>().swap(pendingSlots_);
    // Each piece's calls counted and its list's steps measured first, so that every list is made
    // once in the size it needs: first the last call number seen and the step bytes (single
    // calls keep 0), then, over the same slots, the last number written and the bytes used.
    std::vector<uint64_t> seen;
    const auto pieceSlots = [](std::string_view text, auto f) {  // f with each piece key of the text
        for (size_t n = 2; n <= 3; ++n)
            for (size_t at = 0; at + n <= text.size(); ++at) f(PieceKey(text.substr(at, n)));
    };
    ForEachUpper([&](uint32_t id, std::string_view text) {
        const size_t pieces = text.size() >= 2 ? 2 * text.size() - 3 : 0;
        if ((pieceCount_ + pieces) * 4 > pieces_.size() * 3) {
            // The table grows with what is counted of each piece.
            std::vector<TPiece> old(OpenTableSize(pieceCount_ + pieces, 64, 3, 4));
            std::vector<uint64_t> oldSeen(old.size());
            old.swap(pieces_);
            oldSeen.swap(seen);
            for (size_t slot = 0; slot < old.size(); ++slot)
                if (old[slot].Key != 0) {
                    const size_t to = PieceSlot(old[slot].Key);
                    pieces_[to] = old[slot];
                    seen[to] = oldSeen[slot];
                }
        }
        pieceSlots(text, [&](uint32_t key) {
            const size_t slot = PieceSlot(key);
            if (pieces_[slot].Key == 0) {
                pieces_[slot].Key = key;
                pieces_[slot].Ref = kSingle | id;
                seen[slot] = uint64_t{id} << 32;
                ++pieceCount_;
                return;
            }
            const auto last = static_cast<uint32_t>(seen[slot] >> 32);
            if (last == id) return;
            seen[slot] = uint64_t{id} << 32 | (static_cast<uint32_t>(seen[slot]) + StepBytes(id - last));
        });
    });
    size_t total = 0;
    for (size_t slot = 0; slot < pieces_.size(); ++slot) {
        const auto bytes = static_cast<uint32_t>(seen[slot]);
        if (pieces_[slot].Key == 0 || bytes == 0) continue;
        uint32_t sizeClass = 0;
        while (ClassBytes()[sizeClass] < bytes) ++sizeClass;
        pieces_[slot].Key |= sizeClass << kKeyBits;
        pieces_[slot].Ref = static_cast<uint32_t>(total);
        total += ListBytes(sizeClass);
    }
    // With the room ahead that a growth would give, so that the QSOs logged after the read do not
    // copy every list at once and leave the old room behind.
    lists_.reserve(total + total / 8);
    lists_.assign(total, 0);
    std::fill(seen.begin(), seen.end(), 0);  // now the last number written + 1 (0 none yet) and the bytes used
    ForEachUpper([&](uint32_t id, std::string_view text) {
        pieceSlots(text, [&](uint32_t key) {
            const size_t slot = PieceSlot(key);
            TPiece& piece = pieces_[slot];
            if (piece.Ref & kSingle) return;
            const uint32_t sizeClass = piece.Key >> kKeyBits;
            const auto used = static_cast<uint32_t>(seen[slot]);
            uint8_t* list = lists_.data() + piece.Ref;
            if ((seen[slot] >> 32) == 0) {  // the list's first call, with no step before it
                seen[slot] = (uint64_t{id} + 1) << 32;
                WriteWord(list, id);
                return;
            }
            const auto last = static_cast<uint32_t>(seen[slot] >> 32) - 1;
            if (last == id) return;
            const uint32_t length = WriteStep(list + HeadBytes(sizeClass) + used, id - last);
            seen[slot] = (uint64_t{id} + 1) << 32 | (used + length);
            WriteWord(list, id);
            if (ClassBytes()[sizeClass] >= kCountedBytes) WriteWord(list + 4, used + length);
        });
    });
}

void TSimilarCallIndex::Clear() {
    std::vector<char>().swap(text_);
    std::vector<char>().swap(upperText_);
    std::vector<uint32_t>().swap(groupStarts_);
    std::vector<uint8_t>().swap(lengths_);
    calls_ = 0;
    std::vector<uint64_t>().swap(longLengths_);
    std::vector<uint64_t>().swap(shortCalls_);
    std::vector<TPiece>().swap(pieces_);
    pieceCount_ = 0;
    std::vector<uint8_t>().swap(lists_);
    freeLists_.fill(0);
    freeBytes_ = 0;
    std::vector<uint32_t>().swap(pendingSlots_);
}

int64_t TSimilarCallIndex::IdOf(std::string_view upper, const TPiece* const* trigrams, const uint32_t* weights) const {
    if (upper.size() <= kShortCall) {
        const uint64_t key = uint64_t{PieceKey(upper)} << 32;
        const auto it = std::lower_bound(shortCalls_.begin(), shortCalls_.end(), key);
        if (it == shortCalls_.end() || (*it >> 32) != (key >> 32)) return -1;
        return static_cast<uint32_t>(*it);
    }
    size_t rarest = 0;
    for (size_t at = 0; at + 3 <= upper.size(); ++at) {
        if (trigrams[at] == nullptr) return -1;
        if (weights[at] < weights[rarest]) rarest = at;
    }
    int64_t found = -1;
    ForEachId(*trigrams[rarest], [&](uint32_t id) {
        if (Length(id) == upper.size() && Upper(id) == upper) found = id;
        return found < 0;
    });
    return found;
}

uint32_t TSimilarCallIndex::AddText(const std::string& asAdded, const std::string& upper) {
    const auto id = static_cast<uint32_t>(calls_++);
    if (id % kGroupCalls == 0) {
        MakeRoom(groupStarts_, 1);
        groupStarts_.push_back(static_cast<uint32_t>(upperText_.size()));
        MakeRoom(lengths_, kGroupCalls);
        lengths_.resize(lengths_.size() + kGroupCalls, 0);
    }
    lengths_[id] = static_cast<uint8_t>(std::min<size_t>(upper.size(), kLongLength));
    if (upper.size() >= kLongLength) longLengths_.push_back(uint64_t{id} << 32 | upper.size());
    if (upper.size() <= kShortCall) {
        const uint64_t entry = uint64_t{PieceKey(upper)} << 32 | id;
        shortCalls_.insert(std::lower_bound(shortCalls_.begin(), shortCalls_.end(), entry), entry);
    }
    // Upper-casing keeps the length of these texts, so one offset serves both; a text it would
    // change in length is held in upper case both times. The calls as added are kept apart only
    // from the first one that upper-casing changes: until then they are the upper-case text.
    const std::string_view kept = asAdded.size() == upper.size() ? std::string_view(asAdded) : std::string_view(upper);
    if (!text_.empty() || kept != upper) {
        if (text_.empty()) text_ = upperText_;
        MakeRoom(text_, kept.size());
        text_.insert(text_.end(), kept.begin(), kept.end());
    }
    MakeRoom(upperText_, upper.size());
    upperText_.insert(upperText_.end(), upper.begin(), upper.end());
    return id;
}

void TSimilarCallIndex::Add(const std::string& call) {
    const std::string asAdded = TrimRight(call);
    const std::string upper = UpperCase(asAdded);
    if (upper.empty()) return;
    if (!pendingSlots_.empty()) {
        // A log read whole: the call's text now, its pieces when the whole log is in.
        if (PendingIdOf(upper) >= 0) return;
        if ((calls_ + 1) * 2 > pendingSlots_.size()) RefilePending(calls_ + 1);
        const uint32_t id = AddText(asAdded, upper);
        size_t at = OpenTableHome(HashOf(upper), pendingSlots_.size());
        while (pendingSlots_[at] != 0) at = OpenTableNext(at, pendingSlots_.size());
        pendingSlots_[at] = id + 1;
        return;
    }
    // The call's pieces, the two-character ones first, each looked up once: the three-character
    // ones find a call already held, and a piece's slot is where the call is added to it.
    const std::string_view text(upper);
    const size_t bigrams = text.size() - 1, pieces = bigrams + (text.size() >= 3 ? text.size() - 2 : 0);
    MakePieceRoom(pieceCount_ + pieces);
    // On the stack for a call of up to 17 characters.
    constexpr size_t kKept = 32;
    size_t slotsKept[kKept];
    const TPiece* trigramsKept[kKept];
    uint32_t weightsKept[kKept];
    std::vector<size_t> slotsMore;
    std::vector<const TPiece*> trigramsMore;
    std::vector<uint32_t> weightsMore;
    if (pieces > kKept) {
        slotsMore.resize(pieces);
        trigramsMore.resize(pieces);
        weightsMore.resize(pieces);
    }
    size_t* slots = pieces > kKept ? slotsMore.data() : slotsKept;
    const TPiece** trigrams = pieces > kKept ? trigramsMore.data() : trigramsKept;
    uint32_t* weights = pieces > kKept ? weightsMore.data() : weightsKept;
    for (size_t at = 0; at < pieces; ++at) {
        const size_t n = at < bigrams ? 2 : 3;
        slots[at] = PieceSlot(PieceKey(text.substr(at < bigrams ? at : at - bigrams, n)));
        if (n == 3) {
            const TPiece& piece = pieces_[slots[at]];
            trigrams[at - bigrams] = piece.Key != 0 ? &piece : nullptr;
            weights[at - bigrams] = piece.Key != 0 ? Weight(piece) : 0;
        }
    }
    if (IdOf(text, trigrams, weights) >= 0) return;
    const uint32_t id = AddText(asAdded, upper);
    for (size_t at = 0; at < pieces; ++at) {
        const uint32_t key = PieceKey(text.substr(at < bigrams ? at : at - bigrams, at < bigrams ? 2 : 3));
        // A slot looked up free may since have taken another new piece of this call.
        if ((pieces_[slots[at]].Key & kKeyMask) != key) slots[at] = PieceSlot(key);
        AddToPiece(slots[at], key, id);
    }
}

void TSimilarCallIndex::AddContaining(std::string_view pattern, std::vector<uint32_t>& found) const {
    // A pattern of two characters or more: its rarest piece names every candidate.
    const size_t n = pattern.size() >= 3 ? 3 : 2;
    if (pattern.size() < n || !pendingSlots_.empty()) {  // (calls not filed yet are walked)
        ForEachUpper([&](uint32_t id, std::string_view upper) {
            if (upper.find(pattern) != std::string_view::npos) found.push_back(id);
        });
        return;
    }
    const TPiece* rarest = nullptr;
    uint32_t rarestWeight = 0;
    for (size_t at = 0; at + n <= pattern.size(); ++at) {
        const TPiece* piece = FindPiece(PieceKey(pattern.substr(at, n)));
        if (piece == nullptr) return;
        const uint32_t weight = Weight(*piece);
        if (rarest == nullptr || weight < rarestWeight) {
            rarest = piece;
            rarestWeight = weight;
        }
    }
    // The last added first: both callers put the numbers in their own order.
    ForEachId(*rarest, [&](uint32_t id) {
        if (Length(id) >= pattern.size() && Upper(id).find(pattern) != std::string_view::npos) found.push_back(id);
        return true;
    });
}

std::vector<std::string> TSimilarCallIndex::Find(const std::string& pattern) const {
    std::vector<uint32_t> found;
    // Calls that contain the pattern (a pattern of one character names none this way).
    if (pattern.size() >= 2) AddContaining(pattern, found);
    // Calls contained in the pattern: each piece of the pattern looked up whole, through the
    // pattern's three-character pieces, each looked up once.
    // One entry for every place of the pattern, so that a piece's entries are there wherever it begins
    // (places less than three from the end hold none).
    std::vector<const TPiece*> trigrams(pattern.size(), nullptr);
    std::vector<uint32_t> weights(pattern.size(), 0);
    for (size_t at = 0; at + 3 <= pattern.size(); ++at) {
        trigrams[at] = FindPiece(PieceKey(std::string_view(pattern).substr(at, 3)));
        weights[at] = trigrams[at] != nullptr ? Weight(*trigrams[at]) : 0;
    }
    for (size_t at = 0; at < pattern.size(); ++at)
        for (size_t length = 1; at + length <= pattern.size(); ++length) {
            const std::string_view piece = std::string_view(pattern).substr(at, length);
            const int64_t call =
                pendingSlots_.empty() ? IdOf(piece, trigrams.data() + at, weights.data() + at) : PendingIdOf(piece);
            if (call >= 0) found.push_back(static_cast<uint32_t>(call));
        }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::string> calls;
    calls.reserve(found.size());
    for (uint32_t id : found) calls.emplace_back(AsAdded(id));
    return calls;
}

std::vector<std::string> TSimilarCallIndex::Containing(const std::string& pattern) const {
    std::vector<uint32_t> found;
    AddContaining(pattern, found);
    std::vector<std::string> calls;
    calls.reserve(found.size());
    for (uint32_t id : found) calls.emplace_back(AsAdded(id));
    std::sort(calls.begin(), calls.end(),
              [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
    return calls;
}

