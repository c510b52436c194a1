// The worked calls indexed by their pieces for the similar-calls search.
#include "client/logging/SimilarCalls.h"

#include <algorithm>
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
}  // namespace

void TSimilarCallIndex::Reserve(size_t calls) {
    if (calls <= starts_.size()) return;
    starts_.reserve(calls);
    if (calls * 2 > slots_.size()) Refile(calls);
}

void TSimilarCallIndex::Refile(size_t calls) {
    slots_.assign(OpenTableSize(calls, 64, 1, 2), 0);
    for (uint32_t id = 0; id < starts_.size(); ++id) IndexId(id);
}

void TSimilarCallIndex::Clear() {
    std::vector<char>().swap(text_);
    std::vector<char>().swap(upperText_);
    std::vector<uint32_t>().swap(starts_);
    std::vector<uint32_t>().swap(slots_);
    std::vector<TPiece>().swap(pieces_);
    pieceCount_ = 0;
    std::deque<TChunk>().swap(chunks_);
}

size_t TSimilarCallIndex::PieceSlot(uint32_t key) const {
    size_t at = OpenTableHome(key, pieces_.size());
    while (pieces_[at].Key != 0 && pieces_[at].Key != key) at = OpenTableNext(at, pieces_.size());
    return at;
}

const TSimilarCallIndex::TPiece* TSimilarCallIndex::FindPiece(uint32_t key) const {
    if (pieces_.empty()) return nullptr;
    const TPiece& piece = pieces_[PieceSlot(key)];
    return piece.Key == key ? &piece : nullptr;
}

void TSimilarCallIndex::AddToPiece(uint32_t key, uint32_t id) {
    if ((pieceCount_ + 1) * 4 > pieces_.size() * 3) {
        std::vector<TPiece> old(OpenTableSize(pieceCount_ + 1, 64, 3, 4));
        old.swap(pieces_);
        for (const TPiece& piece : old)
            if (piece.Key != 0) pieces_[PieceSlot(piece.Key)] = piece;
    }
    TPiece& piece = pieces_[PieceSlot(key)];
    if (piece.Key == 0) {
        piece.Key = key;
        ++pieceCount_;
    }
    // A call holds a piece once, however often the piece appears in it.
    if (piece.Count > 0 && piece.Last == id) return;
    uint32_t step = piece.Count > 0 ? id - piece.Last : id + 1;
    uint8_t bytes[5];
    size_t length = 0;
    do {
        bytes[length] = static_cast<uint8_t>(step & 0x7f);
        step >>= 7;
        if (step != 0) bytes[length] |= 0x80;
        ++length;
    } while (step != 0);
    if (piece.Tail == 0 || piece.TailUsed + length > kChunkBytes) {
        chunks_.push_back(TChunk{});
        const auto chunk = static_cast<uint32_t>(chunks_.size());
        if (piece.Tail != 0) chunks_[piece.Tail - 1].Next = chunk;
        else piece.Head = chunk;
        piece.Tail = chunk;
        piece.TailUsed = 0;
    }
    std::copy(bytes, bytes + length, chunks_[piece.Tail - 1].Steps + piece.TailUsed);
    piece.TailUsed += static_cast<uint32_t>(length);
    piece.Last = id;
    ++piece.Count;
}

template <class F>
void TSimilarCallIndex::ForEachId(const TPiece& piece, F f) const {
    uint32_t id = ~uint32_t{0};
    for (uint32_t chunk = piece.Head; chunk != 0; chunk = chunks_[chunk - 1].Next) {
        const uint8_t* steps = chunks_[chunk - 1].Steps;
        for (size_t at = 0; at < kChunkBytes && steps[at] != 0;) {
            uint32_t step = 0;
            for (unsigned shift = 0;; shift += 7) {
                const uint8_t byte = steps[at++];
                step |= static_cast<uint32_t>(byte & 0x7f) << shift;
                if ((byte & 0x80) == 0) break;
            }
            id += step;
            f(id);
        }
    }
}

std::string_view TSimilarCallIndex::Upper(uint32_t id) const {
    const size_t end = id + 1 < starts_.size() ? starts_[id + 1] : upperText_.size();
    return std::string_view(upperText_.data() + starts_[id], end - starts_[id]);
}

std::string_view TSimilarCallIndex::AsAdded(uint32_t id) const {
    if (text_.empty()) return Upper(id);
    const size_t end = id + 1 < starts_.size() ? starts_[id + 1] : text_.size();
    return std::string_view(text_.data() + starts_[id], end - starts_[id]);
}

int64_t TSimilarCallIndex::IdOf(std::string_view upper) const {
    if (slots_.empty()) return -1;
    for (size_t at = OpenTableHome(HashOf(upper), slots_.size());; at = OpenTableNext(at, slots_.size())) {
        if (slots_[at] == 0) return -1;
        if (Upper(slots_[at] - 1) == upper) return slots_[at] - 1;
    }
}

void TSimilarCallIndex::IndexId(uint32_t id) {
    size_t at = OpenTableHome(HashOf(Upper(id)), slots_.size());
    while (slots_[at] != 0) at = OpenTableNext(at, slots_.size());
    slots_[at] = id + 1;
}

uint32_t TSimilarCallIndex::PieceKey(std::string_view piece) {
    uint32_t key = static_cast<uint32_t>(piece.size());
    for (char c : piece) key = (key << 8) | static_cast<unsigned char>(c);
    return key;
}

void TSimilarCallIndex::Add(const std::string& call) {
    const std::string asAdded = TrimRight(call);
    const std::string upper = UpperCase(asAdded);
    if (upper.empty() || IdOf(upper) >= 0) return;
    // Kept at most half full, so that a look-up ends after a few slots.
    if ((starts_.size() + 1) * 2 > slots_.size()) Refile(starts_.size() + 1);
    const auto id = static_cast<uint32_t>(starts_.size());
    MakeRoom(starts_, 1);
    starts_.push_back(static_cast<uint32_t>(upperText_.size()));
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
    IndexId(id);
    for (size_t n = 2; n <= 3; ++n)
        for (size_t at = 0; at + n <= upper.size(); ++at) AddToPiece(PieceKey(std::string_view(upper).substr(at, n)), id);
}

void TSimilarCallIndex::AddContaining(std::string_view pattern, std::vector<uint32_t>& found) const {
    // A pattern of two characters or more: its rarest piece names every candidate.
    const size_t n = pattern.size() >= 3 ? 3 : 2;
    if (pattern.size() < n) {
        for (uint32_t id = 0; id < starts_.size(); ++id)
            if (Upper(id).find(pattern) != std::string_view::npos) found.push_back(id);
        return;
    }
    const TPiece* rarest = nullptr;
    for (size_t at = 0; at + n <= pattern.size(); ++at) {
        const TPiece* piece = FindPiece(PieceKey(pattern.substr(at, n)));
        if (piece == nullptr) return;
        if (rarest == nullptr || piece->Count < rarest->Count) rarest = piece;
    }
    ForEachId(*rarest, [&](uint32_t id) {
        if (Upper(id).find(pattern) != std::string_view::npos) found.push_back(id);
    });
}

std::vector<std::string> TSimilarCallIndex::Find(const std::string& pattern) const {
    std::vector<uint32_t> found;
    // Calls that contain the pattern (a pattern of one character names none this way).
    if (pattern.size() >= 2) AddContaining(pattern, found);
    // Calls contained in the pattern: each piece of the pattern looked up whole.
    for (size_t at = 0; at < pattern.size(); ++at)
        for (size_t length = 1; at + length <= pattern.size(); ++length) {
            const int64_t call = IdOf(std::string_view(pattern).substr(at, length));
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
