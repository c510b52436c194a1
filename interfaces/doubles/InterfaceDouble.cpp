// A test double of one module interface, generated from the interface's table: every export writes
// one journal line with its input arguments and answers from a KEY=VALUE file that the test owns.
// The same source is built once per double; the family is chosen by a compile definition and the
// exports each variant keeps by its linker export list.
//
//   TOVRA_STUB_JOURNAL  file to which every call appends "<double>|<EXPORT>|name=value|..." (inputs)
//   TOVRA_STUB_ANSWERS  KEY=VALUE file read at every call:
//                         EXPORT.param=value      answer written to an output argument
//                         EXPORT.param@N=value    the same only when the first integer argument is N
//                         EXPORT.param@N,M=value  ... and the second integer argument is M
//                         EXPORT.param@TEXT=value for an export without integer arguments: only
//                                                 when its first text argument is TEXT
//                         EXPORT=value            the function's own result
//
// Events handed to the double are remembered; StubSignalEvent("EXPORT.param") or
// ("EXPORT.param@N") signals one of them. The keyer double keeps a speed per keyer: CHANGESPEED and
// StubSetKeyerSpeed change it and signal the keyer's event when it changes; GETSPEED answers it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#if defined(TOVRA_DOUBLE_CONTEST)
#include "interfaces/ContestExports.h"
#define TOVRA_DOUBLE_TABLES(X) TOVRA_CONTEST_EXPORTS(X) TOVRA_CONTEST_MODULE_EXPORTS(X)
#elif defined(TOVRA_DOUBLE_CALLDATABASE)
#include "interfaces/CallDatabaseExports.h"
#define TOVRA_DOUBLE_TABLES(X) TOVRA_CALLDB_EXPORTS(X) TOVRA_CALLDB_MODULE_EXPORTS(X)
#elif defined(TOVRA_DOUBLE_RADIO)
#include "interfaces/RadioExports.h"
#define TOVRA_DOUBLE_TABLES(X) TOVRA_RADIO_EXPORTS(X) TOVRA_RADIO_MODULE_EXPORTS(X)
#elif defined(TOVRA_DOUBLE_KEYER)
#include "interfaces/KeyerExports.h"
#define TOVRA_DOUBLE_TABLES(X) TOVRA_KEYER_EXPORTS(X) TOVRA_KEYER_MODULE_EXPORTS(X)
#elif defined(TOVRA_DOUBLE_SPOT)
#include "interfaces/SpotExports.h"
#define TOVRA_DOUBLE_TABLES(X) TOVRA_SPOT_EXPORTS(X) TOVRA_SPOT_MODULE_EXPORTS(X)
#elif defined(TOVRA_DOUBLE_GPS)
#include "interfaces/GpsExports.h"
#define TOVRA_DOUBLE_TABLES(X) TOVRA_GPS_EXPORTS(X) TOVRA_GPS_MODULE_EXPORTS(X)
#elif defined(TOVRA_DOUBLE_SUMMARY)
#include "interfaces/SummaryExports.h"
#define TOVRA_DOUBLE_TABLES(X) TOVRA_SUMMARY_EXPORTS(X) TOVRA_SUMMARY_MODULE_EXPORTS(X)
#else
#error "choose the interface family of the double"
#endif

#ifndef TOVRA_DOUBLE_TAG
#define TOVRA_DOUBLE_TAG "double"
#endif

namespace {

std::mutex gMutex;
std::map<std::string, int32_t> gEvents;       // "EXPORT.param" and "EXPORT.param@N" -> event
std::map<int32_t, int32_t> gKeyerSpeeds;      // keyer number -> speed

void SignalFd(int32_t fd) {
  if (fd < 0) return;
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t written = write(fd, &one, sizeof one);
}

std::map<std::string, std::string> ReadAnswers() {
  std::map<std::string, std::string> answers;
  const char* path = std::getenv("TOVRA_STUB_ANSWERS");
  if (path == nullptr) return answers;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t equals = line.find('=');
    if (equals != std::string::npos) answers[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return answers;
}

void AppendJournal(const std::string& line) {
  const char* path = std::getenv("TOVRA_STUB_JOURNAL");
  if (path == nullptr) return;
  const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  [[maybe_unused]] ssize_t written = write(fd, line.data(), line.size());
  close(fd);
}

void SetKeyerSpeed(int32_t keyer, int32_t speed) {
  auto known = gKeyerSpeeds.find(keyer);
  if (known != gKeyerSpeeds.end() && known->second == speed) return;
  gKeyerSpeeds[keyer] = speed;
  auto event = gEvents.find("CONNECTKEYER.event@" + std::to_string(keyer));
  if (event != gEvents.end()) SignalFd(event->second);
}

// One call of an export: collects the arguments in declared order, then journals and answers.
class TCall {
 public:
  explicit TCall(const char* name) : name_(name), line_(std::string(TOVRA_DOUBLE_TAG "|") + name) {}

  void Int(const char* param, int32_t value) {
    Input(param, std::to_string(value));
    ints_[param] = value;
    intArgs_.push_back(value);
  }
  void Flag(const char* param, uint8_t value) { Input(param, std::to_string(value)); }
  void Real(const char* param, float value) { Input(param, std::to_string(value)); }
  void Char(const char* param, char value) { Input(param, std::string(1, value)); }
  void Text(const char* param, const char* value) {
    Input(param, value != nullptr ? value : "");
    if (texts_.empty()) texts_.push_back(value != nullptr ? value : "");
  }
  void Event(const char* param, int32_t fd) {
    Input(param, std::to_string(fd));
    events_.emplace_back(param, fd);
  }
  void Length(const char* param, int32_t value) {
    Input(param, std::to_string(value));
    if (value >= 0 && (smallestLength_ < 0 || value < smallestLength_)) smallestLength_ = value;
  }
  void OutInt(const char* param, int32_t* target) { Output(param, 'i', target, 0); }
  void OutShort(const char* param, int16_t* target) { Output(param, 's', target, 0); }
  void OutFlag(const char* param, uint8_t* target) { Output(param, 'b', target, 0); }
  void OutReal(const char* param, float* target) { Output(param, 'f', target, 0); }
  void OutBuffer(const char* param, char* target) { Output(param, 't', target, -1); }
  void OutFixed(const char* param, char* target, int32_t capacity) { Output(param, 't', target, capacity); }

  template <class TResult>
  TResult Finish() {
    std::lock_guard<std::mutex> lock(gMutex);
    AppendJournal(line_ + "\n");
    for (const auto& [param, fd] : events_) {
      gEvents[name_ + "." + param] = fd;
      if (!intArgs_.empty()) gEvents[name_ + "." + param + "@" + std::to_string(intArgs_[0])] = fd;
    }
    const std::map<std::string, std::string> answers = ReadAnswers();
    for (const TOutput& out : outputs_) {
      const std::string* value = Lookup(answers, name_ + "." + out.Param);
      if (value != nullptr) Write(out, *value);
    }
    if (name_ == "CHANGESPEED" && ints_.count("keyer") && ints_.count("speed"))
      SetKeyerSpeed(ints_["keyer"], ints_["speed"]);
    if (name_ == "GETSPEED" && ints_.count("keyer") && gKeyerSpeeds.count(ints_["keyer"]))
      for (const TOutput& out : outputs_)
        if (out.Kind == 'i') *static_cast<int32_t*>(out.Target) = gKeyerSpeeds[ints_["keyer"]];
    if constexpr (std::is_void_v<TResult>) {
      return;
    } else {
      const std::string* value = Lookup(answers, name_);
      return value != nullptr ? static_cast<TResult>(std::strtol(value->c_str(), nullptr, 10)) : TResult{};
    }
  }

 private:
  struct TOutput {
    std::string Param;
    char Kind;
    void* Target;
    int32_t Capacity;  // -1: the smallest length argument of the call
  };

  void Input(const char* param, const std::string& value) {
    line_ += "|";
    line_ += param;
    line_ += "=";
    line_ += value;
  }
  void Output(const char* param, char kind, void* target, int32_t capacity) {
    outputs_.push_back({param, kind, target, capacity});
  }
  const std::string* Lookup(const std::map<std::string, std::string>& answers, const std::string& key) const {
    // The most specific key first: the first two integer arguments, then the first.
    std::vector<std::string> keys;
    if (intArgs_.size() >= 2) keys.push_back(key + "@" + std::to_string(intArgs_[0]) + "," + std::to_string(intArgs_[1]));
    if (!intArgs_.empty()) keys.push_back(key + "@" + std::to_string(intArgs_[0]));
    if (intArgs_.empty() && !texts_.empty()) keys.push_back(key + "@" + texts_[0]);
    for (const std::string& specificKey : keys) {
      auto specific = answers.find(specificKey);
      if (specific != answers.end()) return &specific->second;
    }
    auto general = answers.find(key);
    return general != answers.end() ? &general->second : nullptr;
  }
  void Write(const TOutput& out, const std::string& value) const {
    if (out.Target == nullptr) return;
    switch (out.Kind) {
      case 'i': *static_cast<int32_t*>(out.Target) = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10)); break;
      case 's': *static_cast<int16_t*>(out.Target) = static_cast<int16_t>(std::strtol(value.c_str(), nullptr, 10)); break;
      case 'b': *static_cast<uint8_t*>(out.Target) = static_cast<uint8_t>(std::strtol(value.c_str(), nullptr, 10)); break;
      case 'f': *static_cast<float*>(out.Target) = std::strtof(value.c_str(), nullptr); break;
      case 't': {
        const int32_t capacity = out.Capacity >= 0 ? out.Capacity : smallestLength_;
        if (capacity < 0) return;
        const size_t n = std::min<size_t>(value.size(), static_cast<size_t>(capacity));
        std::memcpy(out.Target, value.data(), n);
        static_cast<char*>(out.Target)[n] = '\0';
        break;
      }
    }
  }

  std::string name_;
  std::string line_;
  std::vector<int32_t> intArgs_;  // the integer arguments in declared order
  std::vector<std::string> texts_;  // the first text argument, when there is one
  int32_t smallestLength_ = -1;
  std::map<std::string, int32_t> ints_;
  std::vector<std::pair<std::string, int32_t>> events_;
  std::vector<TOutput> outputs_;
};

}  // namespace

#define TV_D_ADD(kind, name) TV_CAT(TV_D_, kind)(name)
#define TV_D_NONE(n)
#define TV_D_I32(n) tvCall.Int(#n, n);
#define TV_D_I32P(n) tvCall.OutInt(#n, n);
#define TV_D_I16P(n) tvCall.OutShort(#n, n);
#define TV_D_U8(n) tvCall.Flag(#n, n);
#define TV_D_U8P(n) tvCall.OutFlag(#n, n);
#define TV_D_F32(n) tvCall.Real(#n, n);
#define TV_D_F32P(n) tvCall.OutReal(#n, n);
#define TV_D_CH(n) tvCall.Char(#n, n);
#define TV_D_EVENT(n) tvCall.Event(#n, n);
#define TV_D_TEXT(n) tvCall.Text(#n, n);
#define TV_D_WTEXT(n) tvCall.Text(#n, n);
#define TV_D_BUF(n) tvCall.OutBuffer(#n, n);
#define TV_D_LEN(n) tvCall.Length(#n, n);
#define TV_D_BUF1(n) tvCall.OutFixed(#n, n, 1);
#define TV_D_BUF11(n) tvCall.OutFixed(#n, n, 11);
#define TV_D_BUF13(n) tvCall.OutFixed(#n, n, 13);
#define TV_D_BUF20(n) tvCall.OutFixed(#n, n, 20);
#define TV_D_BUF100(n) tvCall.OutFixed(#n, n, 100);
#define TV_D_BUF200(n) tvCall.OutFixed(#n, n, 200);
#define TV_D_BUF260(n) tvCall.OutFixed(#n, n, 260);
#define TV_D_BUF261(n) tvCall.OutFixed(#n, n, 261);
#define TV_D_LEN100(n) tvCall.Length(#n, n);
#define TV_D_LEN200(n) tvCall.Length(#n, n);

#define TV_D_DEFINE(NAME, RESULT, PARAMS, NEUTRAL) \
  extern "C" RESULT NAME(TV_PARAMS_C(PARAMS)) {    \
    TCall tvCall(#NAME);                             \
    TV_MAP(TV_D_ADD, TV_EMPTY, PARAMS)             \
    return tvCall.Finish<RESULT>();                  \
  }

TOVRA_DOUBLE_TABLES(TV_D_DEFINE)

// Test controls; each double's export list keeps only those that fit its family.
extern "C" TOVRA_EXPORT int32_t StubSignalEvent(const char* key) {
  std::lock_guard<std::mutex> lock(gMutex);
  auto event = gEvents.find(key != nullptr ? key : "");
  if (event == gEvents.end() || event->second < 0) return 0;
  SignalFd(event->second);
  return 1;
}

extern "C" TOVRA_EXPORT void StubSetKeyerSpeed(int32_t keyer, int32_t speed) {
  std::lock_guard<std::mutex> lock(gMutex);
  SetKeyerSpeed(keyer, speed);
}

#ifdef TOVRA_DOUBLE_WRONG_EXPORT
// A name that belongs to no interface, for the export check's own test.
extern "C" TOVRA_EXPORT void SETCONTESTTITLE(char* title) { (void)title; }
#endif
