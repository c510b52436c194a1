// The host's binding of the contest interface, generated from ContestTable.h: bind by name, list the
// missing names, and call each export or give its neutral answer.
#pragma once

#include "interfaces/InterfaceBinding.h"
#include "interfaces/ContestTable.h"

namespace tovra::interfaces {
TOVRA_DEFINE_BINDING(TContestBindingTable, TOVRA_CONTEST);

// The earlier form of an export, called through the entry bound under its name.
#define TV_B_EARLIER_CALL(NAME, RESULT, PARAMS, NEUTRAL)                      \
  RESULT Earlier##NAME(TV_H_PARAMS(PARAMS)) {                                 \
    using TvFunction = RESULT (*)(TV_PARAMS_C(PARAMS));                       \
    if (void* tvEntry = Entry(k##NAME))                                        \
      return reinterpret_cast<TvFunction>(tvEntry)(TV_H_ARGS(PARAMS));          \
    ReportMissing(k##NAME);                                                  \
    NEUTRAL                                                                  \
  }

// The contest binding as the host uses it. A module built for the earlier interface (it exports neither
// SETQSOPTSADDERS nor SETSTATESELECTFILE) is called with the earlier forms of LOGQSO and
// PARSESTRTOCHECKATINDEX; its LOGQSO gives one line when it logged the QSO.
class TContestBinding : public TContestBindingTable {
 public:
  bool EarlierInterface() const {
    return BoundCount() > 0 && !Has(kSETQSOPTSADDERS) && !Has(kSETSTATESELECTFILE);
  }

  void LOGQSO(const char* stamp, const char* entry, TMinBufferRef<200> logLine, TMinBufferRef<200> csvLine,
              TMinBufferRef<200> networkMessage, uint8_t dupe, uint8_t* ok, int32_t length, uint8_t sendAndLog,
              int32_t* count, int32_t index) {
    if (!EarlierInterface()) {
      TContestBindingTable::LOGQSO(stamp, entry, logLine, csvLine, networkMessage, dupe, ok, length, sendAndLog, count,
                                   index);
      return;
    }
    EarlierLOGQSO(stamp, entry, logLine, csvLine, networkMessage, dupe, ok, length);
    if (count) *count = ok && *ok ? 1 : 0;
  }

  void PARSESTRTOCHECKATINDEX(int32_t check, const char* text, char* buffer, int32_t length, uint8_t flag) {
    if (!EarlierInterface()) return TContestBindingTable::PARSESTRTOCHECKATINDEX(check, text, buffer, length, flag);
    EarlierPARSESTRTOCHECKATINDEX(check, text, buffer, length);
  }

 private:
  TOVRA_CONTEST_EARLIER_EXPORTS(TV_B_EARLIER_CALL)
};

#undef TV_B_EARLIER_CALL
}  // namespace tovra::interfaces
