// KEY=VALUE settings files: keys without case, the value is everything after the first "=" (so an
// "=" inside a value survives), START_OF_<X>=YES .. END_OF_<X>=YES sections, and a writer that
// replaces a file atomically.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TStringList.h"

class TSettingsFile {
public:
    // Reads the file (CR LF or LF); false when it can't be read (the settings are then empty).
    bool Load(const std::string& path);
    bool LoadFromList(const TStringList& lines);
    bool LoadFromText(std::string_view text);
    void Clear();

    // The configuration and restart files ignore a line with nothing after its "=", so that it keeps
    // the earlier value. Set before loading; off by default (an empty value is a value).
    void SetIgnoreEmptyValues(bool ignore) { ignoreEmptyValues_ = ignore; }

    bool Has(std::string_view key) const;
    // The last value given for key (a later line overrides an earlier one), else def.
    std::string Get(std::string_view key, const std::string& def = "") const;
    // Only "YES" (any case) is true; a missing key gives def.
    bool GetBool(std::string_view key, bool def = false) const;
    // The leading integer of the value (blanks and a sign before it allowed: "12abc" gives 12);
    // def when the key is missing or the value does not start with a number in range.
    int GetInt(std::string_view key, int def = 0) const;
    // The whole value (blanks around it allowed) as a decimal number with "."; def otherwise.
    double GetDouble(std::string_view key, double def = 0.0) const;
    // Every value of a repeated key, in file order.
    std::vector<std::string> GetAll(std::string_view key) const;

    // The raw lines between START_OF_<name>=YES and END_OF_<name>=YES (first such section);
    // empty when there is no such section or it is not closed.
    std::vector<std::string> Section(std::string_view name) const;
    // True when the file has a START_OF_<name>=YES line followed by END_OF_<name>=YES.
    bool HasSection(std::string_view name) const;
    // True when the last line that is not empty equals markerLine, compared without case; a blank
    // after the marker makes it a different line.
    bool EndsWithMarker(std::string_view markerLine) const;

    // Every line as read, in order.
    const std::vector<std::string>& Lines() const { return lines_; }

    // Splits a line at its first "="; false when there is none.
    static bool SplitLine(std::string_view line, std::string& key, std::string& value);

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    void Index();
    int FindLast(std::string_view key) const;

    std::vector<std::string> lines_;
    std::vector<Entry> entries_;     // file order
    std::vector<int> sortedIndex_;   // entries_ indexes ordered by key (without case), then file order
    bool ignoreEmptyValues_ = false;
};

class TSettingsWriter {
public:
    void Add(std::string_view key, std::string_view value);
    void AddBool(std::string_view key, bool value);  // YES / NO
    void AddInt(std::string_view key, long long value);
    void BeginSection(std::string_view name);        // START_OF_<name>=YES
    void EndSection(std::string_view name);          // END_OF_<name>=YES
    void AddLine(std::string_view raw);
    void Clear() { text_.clear(); }

    const std::string& Text() const { return text_; }
    // Temporary file in the same folder, fsync, rename over path. Every line ends with LF; a file
    // whose last line must stand without a line end passes endWithLineEnd = false.
    bool SaveAtomic(const std::string& path, bool endWithLineEnd = true) const;

private:
    std::string text_;
};
