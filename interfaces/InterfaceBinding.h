// The host's side of a module interface: one entry per export name, bound by name through the
// platform loader, a missing-exports list in table order, and one call operation per export that
// calls the module when the entry is bound and otherwise gives the table's neutral answer.
// Each interface's binding class is generated from its table by TOVRA_DEFINE_BINDING.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/InterfaceMacros.h"

namespace tovra::interfaces {

// A caller buffer of Capacity characters plus the terminator, zero-filled. Exports that write a
// fixed number of characters whatever length they are given take one of these, so the host can
// never hand them less room than they write.
template <int32_t Capacity>
class TModuleBuffer {
 public:
  static_assert(Capacity > 0);
  TModuleBuffer() { std::memset(data_, 0, sizeof data_); }
  explicit TModuleBuffer(std::string_view text) : TModuleBuffer() { Set(text); }
  char* Data() { return data_; }
  const char* Data() const { return data_; }
  static constexpr int32_t Length() { return Capacity; }
  // The text up to the terminator; the last byte is always a terminator, whatever the module did.
  std::string Text() const { return std::string(data_, strnlen(data_, Capacity)); }
  void Set(std::string_view text) {
    const size_t n = std::min<size_t>(text.size(), Capacity);
    std::memcpy(data_, text.data(), n);
    data_[n] = '\0';
  }

 private:
  char data_[Capacity + 1];
};

// A view of a caller buffer that holds at least Minimum characters plus the terminator; made only
// from a TModuleBuffer or an array that is large enough, so the check happens at compile time.
template <int32_t Minimum>
class TMinBufferRef {
 public:
  template <int32_t Capacity>
    requires(Capacity >= Minimum)
  TMinBufferRef(TModuleBuffer<Capacity>& buffer) : data_(buffer.Data()), capacity_(Capacity) {}
  template <size_t Bytes>
    requires(Bytes >= static_cast<size_t>(Minimum) + 1)
  TMinBufferRef(char (&array)[Bytes]) : data_(array), capacity_(static_cast<int32_t>(Bytes - 1)) {}
  char* Data() const { return data_; }
  int32_t Capacity() const { return capacity_; }

 private:
  char* data_;
  int32_t capacity_;
};

// A length that goes with fixed-size buffers: the binding never passes more than the minimum,
// so a module honouring it cannot write past the buffer either.
inline int32_t ClampLength(int32_t length, int32_t minimum) {
  return std::clamp<int32_t>(length, 0, minimum);
}

// Bounded copy used by neutral answers: at most length characters, always terminated.
inline void PutText(char* buffer, int32_t length, std::string_view text) {
  if (buffer == nullptr || length < 0) return;
  const size_t n = std::min<size_t>(text.size(), static_cast<size_t>(length));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}
template <int32_t Minimum>
void PutText(const TMinBufferRef<Minimum>& buffer, std::string_view text) {
  PutText(buffer.Data(), buffer.Capacity() < Minimum ? buffer.Capacity() : Minimum, text);
}

// The answer for a county without QSOs on a band: the county text followed by ",0,0,0", the whole
// at most 20 characters (a county text of 20 characters leaves no room for the suffix).
inline std::string CountyWithoutQsos(std::string_view county) {
  std::string text(county.substr(0, 20));
  text += ",0,0,0";
  if (text.size() > 20) text.resize(20);
  return text;
}
template <int32_t Minimum>
void PutCountyWithoutQsos(const TMinBufferRef<Minimum>& buffer, const char* county) {
  PutText(buffer, CountyWithoutQsos(county != nullptr ? county : ""));
}

struct TExportOverride {
  const char* Name;
  const char* Text;
};

class TExportBinding {
 public:
  using TReporter = std::function<void(const std::string& message)>;
  using TLookup = std::function<void*(const char* name)>;

  TExportBinding(const TExportBinding&) = delete;
  TExportBinding& operator=(const TExportBinding&) = delete;

  int Count() const { return static_cast<int>(names_.size()); }
  const char* Name(int index) const { return names_[index]; }
  // The form the missing-exports list shows for the export.
  const char* ListedAs(int index) const { return listedAs_[index]; }
  // The message the host shows when it needs the export and the module lacks it ("" for none).
  const char* MissingMessage(int index) const { return messages_[index]; }
  int IndexOf(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
      if (name == names_[i]) return i;
    return -1;
  }

  // Looks every name up; true only when all were found. A missing name leaves its entry empty.
  bool BindWith(const TLookup& lookup) {
    bool all = true;
    for (int i = 0; i < Count(); ++i) {
      entries_[i] = lookup ? lookup(names_[i]) : nullptr;
      all = all && entries_[i] != nullptr;
    }
    return all;
  }
  // Binds through anything with the loader's GetProc(const char*) -> void*.
  template <class TModule>
  bool Bind(const TModule& module) {
    return BindWith([&module](const char* name) { return module.GetProc(name); });
  }
  void Clear() { std::fill(entries_.begin(), entries_.end(), nullptr); }

  bool Has(int index) const { return index >= 0 && index < Count() && entries_[index] != nullptr; }
  bool Has(std::string_view name) const { return Has(IndexOf(name)); }
  int BoundCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](void* p) { return p != nullptr; }));
  }
  // The listed forms of the empty entries, in table order.
  std::vector<std::string> MissingNames() const {
    std::vector<std::string> missing;
    for (int i = 0; i < Count(); ++i)
      if (entries_[i] == nullptr) missing.emplace_back(listedAs_[i]);
    return missing;
  }

  // Receives the message of a missing export each time a call operation finds it missing.
  void SetMissingReporter(TReporter reporter) { reporter_ = std::move(reporter); }

 protected:
  // listedAs and messages end with an entry whose name is null.
  template <size_t N>
  TExportBinding(const char* const (&names)[N], const TExportOverride* listedAs, const TExportOverride* messages)
      : names_(names, names + N), listedAs_(names, names + N), messages_(N, ""), entries_(N, nullptr) {
    for (const TExportOverride* o = listedAs; o->Name != nullptr; ++o)
      if (IndexOf(o->Name) >= 0) listedAs_[IndexOf(o->Name)] = o->Text;
    for (const TExportOverride* o = messages; o->Name != nullptr; ++o)
      if (IndexOf(o->Name) >= 0) messages_[IndexOf(o->Name)] = o->Text;
  }
  ~TExportBinding() = default;

  void* Entry(int index) const { return entries_[index]; }
  void ReportMissing(int index) const {
    if (reporter_ && messages_[index][0] != '\0') reporter_(messages_[index]);
  }

 private:
  std::vector<const char*> names_;
  std::vector<const char*> listedAs_;
  std::vector<const char*> messages_;
  std::vector<void*> entries_;
  TReporter reporter_;
};

}  // namespace tovra::interfaces

// Host-side parameter types and the arguments handed to the module.
#define TV_H_PARAMS(params) TV_MAP(TV_H_PARAM, TV_COMMA, params)
#define TV_H_PARAM(kind, name) TV_CAT(TV_H_, kind)(name)
#define TV_H_NONE(n)
#define TV_H_I32(n) int32_t n
#define TV_H_I32P(n) int32_t* n
#define TV_H_I16P(n) int16_t* n
#define TV_H_U8(n) uint8_t n
#define TV_H_U8P(n) uint8_t* n
#define TV_H_F32(n) float n
#define TV_H_F32P(n) float* n
#define TV_H_CH(n) char n
#define TV_H_EVENT(n) int32_t n
#define TV_H_TEXT(n) const char* n
#define TV_H_WTEXT(n) char* n
#define TV_H_BUF(n) char* n
#define TV_H_LEN(n) int32_t n
#define TV_H_BUF1(n) ::tovra::interfaces::TMinBufferRef<1> n
#define TV_H_BUF11(n) ::tovra::interfaces::TMinBufferRef<11> n
#define TV_H_BUF13(n) ::tovra::interfaces::TMinBufferRef<13> n
#define TV_H_BUF20(n) ::tovra::interfaces::TMinBufferRef<20> n
#define TV_H_BUF100(n) ::tovra::interfaces::TMinBufferRef<100> n
#define TV_H_BUF200(n) ::tovra::interfaces::TMinBufferRef<200> n
#define TV_H_BUF260(n) ::tovra::interfaces::TMinBufferRef<260> n
#define TV_H_BUF261(n) ::tovra::interfaces::TMinBufferRef<261> n
#define TV_H_LEN100(n) int32_t n
#define TV_H_LEN200(n) int32_t n

#define TV_H_ARGS(params) TV_MAP(TV_H_ARG, TV_COMMA, params)
#define TV_H_ARG(kind, name) TV_CAT(TV_A_, kind)(name)
#define TV_A_NONE(n)
#define TV_A_I32(n) n
#define TV_A_I32P(n) n
#define TV_A_I16P(n) n
#define TV_A_U8(n) n
#define TV_A_U8P(n) n
#define TV_A_F32(n) n
#define TV_A_F32P(n) n
#define TV_A_CH(n) n
#define TV_A_EVENT(n) n
#define TV_A_TEXT(n) const_cast<char*>(n)
#define TV_A_WTEXT(n) n
#define TV_A_BUF(n) n
#define TV_A_LEN(n) n
#define TV_A_BUF1(n) n.Data()
#define TV_A_BUF11(n) n.Data()
#define TV_A_BUF13(n) n.Data()
#define TV_A_BUF20(n) n.Data()
#define TV_A_BUF100(n) n.Data()
#define TV_A_BUF200(n) n.Data()
#define TV_A_BUF260(n) n.Data()
#define TV_A_BUF261(n) n.Data()
#define TV_A_LEN100(n) ::tovra::interfaces::ClampLength(n, 100)
#define TV_A_LEN200(n) ::tovra::interfaces::ClampLength(n, 200)

#define TV_B_ENUM(NAME, RESULT, PARAMS, NEUTRAL) k##NAME,
#define TV_B_NAME(NAME, RESULT, PARAMS, NEUTRAL) #NAME,
#define TV_B_OVERRIDE(NAME, TEXT) {#NAME, TEXT},
#define TV_B_CALL(NAME, RESULT, PARAMS, NEUTRAL)                             \
  RESULT NAME(TV_H_PARAMS(PARAMS)) {                                         \
    using TvFunction = RESULT (*)(TV_PARAMS_C(PARAMS));                       \
    if (void* tvEntry = Entry(k##NAME))                                        \
      return reinterpret_cast<TvFunction>(tvEntry)(TV_H_ARGS(PARAMS));          \
    ReportMissing(k##NAME);                                                  \
    NEUTRAL                                                                  \
  }

// One binding class per interface: an enumerator kNAME per export (table order), the names, and
// one call operation per export, named after it.
#define TOVRA_DEFINE_BINDING(CLASS, PREFIX)                                                        \
  class CLASS : public ::tovra::interfaces::TExportBinding {                                       \
   public:                                                                                         \
    enum TExport : int { PREFIX##_EXPORTS(TV_B_ENUM) ExportCount };                                \
    static constexpr const char* kNames[] = {PREFIX##_EXPORTS(TV_B_NAME)};                         \
    static constexpr ::tovra::interfaces::TExportOverride kListedAs[] = {                          \
        PREFIX##_LISTED_AS(TV_B_OVERRIDE){nullptr, nullptr}};                                      \
    static constexpr ::tovra::interfaces::TExportOverride kMissingMessages[] = {                   \
        PREFIX##_MISSING_MESSAGES(TV_B_OVERRIDE){nullptr, nullptr}};                               \
    CLASS() : TExportBinding(kNames, kListedAs, kMissingMessages) {}                               \
    PREFIX##_EXPORTS(TV_B_CALL)                                                                    \
  }
