// What the fuzz targets share: a scratch folder of their own per process (a reader that takes a path
// gets the input as a file there), a message sink that answers every box silently, and the reads in
// which a port or socket hands a stream over.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/core/Paths.h"
#include "platform/ui/Messages.h"

namespace fuzz {

// Removed when the process ends normally; a crash leaves it for the post-mortem.
inline const std::string& Scratch() {
    // Never destroyed, so that the clean-up at exit still finds it.
    static const std::string* folder = [] {
        const char* shm = "/dev/shm";
        const char* tmp = std::getenv("TMPDIR");
        std::string base = access(shm, W_OK) == 0 ? shm : (tmp && *tmp ? tmp : "/tmp");
        auto* pattern = new std::string(base + "/tovra-fuzz-XXXXXX");
        if (!mkdtemp(pattern->data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Scratch(), ignored);
        });
        return pattern;
    }();
    return *folder;
}

inline std::string InScratch(std::string_view name) { return Scratch() + "/" + std::string(name); }

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void WriteFile(const std::string& path, std::string_view text) {
    WriteFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Every file and folder in the scratch folder goes, so that one input never sees another's files.
inline void ClearScratch() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Scratch(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Boxes get their default answer and print nothing: a fuzzer shows millions of them.
class TQuietSink : public IMessageSink {
public:
    TMsgResult Show(const TMessageRequest& request) override { return request.Default; }
};

inline void QuietMessages() {
    static TQuietSink sink;
    SetMessageSink(&sink);
}

// An empty scratch folder as the program folder, for readers that find their files through it.
inline void EmptyProgramFolder() {
    QuietMessages();
    ClearScratch();
    SetProgramFolderForTests(Scratch() + "/");
}

// A stream as a port or socket hands it over, in reads chosen by one byte of the input: 0 gives the
// whole stream in one read (records joined); any other value n gives reads of 1 to n bytes, their
// lengths following a small generator seeded by n, so that one input always splits the same way and a
// record may be cut anywhere, even byte by byte.
inline void InReads(uint8_t most, const uint8_t* data, size_t size,
                    const std::function<void(const uint8_t*, size_t)>& read) {
    if (most == 0) {
        if (size > 0) read(data, size);
        return;
    }
    uint32_t state = most * 2654435761u;
    while (size > 0) {
        state = state * 1103515245u + 12345u;
        const size_t length = std::min<size_t>(size, 1 + (state >> 16) % most);
        read(data, length);
        data += length, size -= length;
    }
}

// The same with the input's first byte choosing the reads and the rest as the stream.
inline void InReads(const uint8_t* data, size_t size, const std::function<void(const uint8_t*, size_t)>& read) {
    if (size > 0) InReads(data[0], data + 1, size - 1, read);
}

// One choice of the input (a model, a mode): its first byte, taken off; 0 when the input is empty.
inline uint8_t TakeByte(const uint8_t*& data, size_t& size) {
    if (size == 0) return 0;
    --size;
    return *data++;
}

}  // namespace fuzz
