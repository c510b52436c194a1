// TShortText: a short text such as a QSO id or a call in 16 bytes, up to 15 characters held in
// place and a longer text on the heap. It reads as a view or a string; a long log keeps one or two
// for each QSO, where a string would take 32 bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class TShortText {
public:
    TShortText() = default;
    TShortText(std::string_view text) { Assign(text); }
    TShortText(const std::string& text) { Assign(text); }
    TShortText(const char* text) { Assign(text); }
    TShortText(const TShortText& other) { Assign(other.View()); }
    TShortText(TShortText&& other) noexcept : bytes_(other.bytes_) { other.bytes_ = {}; }
    TShortText& operator=(const TShortText& other) {
        if (this != &other) Assign(other.View());
        return *this;
    }
    TShortText& operator=(TShortText&& other) noexcept {
        if (this != &other) {
            Free();
            bytes_ = other.bytes_;
            other.bytes_ = {};
        }
        return *this;
    }
    TShortText& operator=(std::string_view text) { Assign(text); return *this; }
    TShortText& operator=(const std::string& text) { Assign(text); return *this; }
    TShortText& operator=(const char* text) { Assign(text); return *this; }
    ~TShortText() { Free(); }

    std::string_view View() const;
    operator std::string_view() const { return View(); }
    operator std::string() const { return std::string(View()); }
    std::string str() const { return std::string(View()); }
    bool empty() const { return size() == 0; }
    size_t size() const { return View().size(); }
    char back() const { return View().back(); }
    std::string substr(size_t at, size_t n = std::string::npos) const { return std::string(View().substr(at, n)); }
    size_t find_first_not_of(std::string_view set, size_t at = 0) const { return View().find_first_not_of(set, at); }

    friend bool operator==(const TShortText& a, const TShortText& b) { return a.View() == b.View(); }
    friend bool operator==(const TShortText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const TShortText& a, const std::string& b) { return a.View() == b; }
    friend bool operator==(const TShortText& a, const char* b) { return a.View() == b; }
    friend std::string operator+(const std::string& a, const TShortText& b) { return a + std::string(b.View()); }
    friend std::string operator+(const char* a, const TShortText& b) { return a + std::string(b.View()); }
    friend std::string operator+(const TShortText& a, const std::string& b) { return std::string(a.View()) + b; }
    friend std::string operator+(const TShortText& a, const char* b) { return std::string(a.View()) + b; }
    friend std::string& operator+=(std::string& a, const TShortText& b) { return a.append(b.View()); }

private:
    static constexpr size_t kInline = 15;
    static constexpr unsigned char kOnHeap = 0xff;
    void Assign(std::string_view text);
    void Free();
    // Bytes 0..14 the text and byte 15 its length; or, marked kOnHeap in byte 15, the text's address
    // and length in the first twelve bytes.
    struct { char b[16]; } bytes_{};
};

inline std::string_view TShortText::View() const {
    const auto tag = static_cast<unsigned char>(bytes_.b[kInline]);
    if (tag != kOnHeap) return {bytes_.b, tag};
    const char* text = nullptr;
    uint32_t length = 0;
    std::memcpy(&text, bytes_.b, sizeof text);
    std::memcpy(&length, bytes_.b + sizeof text, sizeof length);
    return {text, length};
}

inline void TShortText::Free() {
    if (static_cast<unsigned char>(bytes_.b[kInline]) != kOnHeap) return;
    char* text = nullptr;
    std::memcpy(&text, bytes_.b, sizeof text);
    delete[] text;
    bytes_ = {};
}

inline void TShortText::Assign(std::string_view text) {
    if (text.size() <= kInline) {
        // The text may lie in this object's own bytes: copied out before they change.
        char copy[kInline] = {};
        if (!text.empty()) std::memcpy(copy, text.data(), text.size());
        Free();
        std::memcpy(bytes_.b, copy, kInline);
        bytes_.b[kInline] = static_cast<char>(text.size());
        return;
    }
    char* held = new char[text.size()];
    std::memcpy(held, text.data(), text.size());
    Free();
    const auto length = static_cast<uint32_t>(text.size());
    std::memcpy(bytes_.b, &held, sizeof held);
    std::memcpy(bytes_.b + sizeof held, &length, sizeof length);
    bytes_.b[kInline] = static_cast<char>(kOnHeap);
}
