// The standing dialogs of TovraClient: each made the first time something names it (its menu item,
// key or caller), after the main window, then shown modally again and again, and freed when the main
// loop has ended. A dialog the operator never opens costs no memory.
//
// A dialog whose subsystem is not built yet is declared here as an empty form (STUB); a subsystem that
// builds its dialog writes its own unit, includes it below and turns its row into OWN. The program
// entry only calls CreateStandingForms and FreeStandingForms, so it never changes for a new dialog.
#pragma once

#include "client/commands/Assigncmd.h"       // keyboard commands: TfmAssignCmd
#include "client/commands/Assignkeys.h"      // keyboard commands: TfmAssignKeys
#include "client/commands/Keyemulationform.h" // keyboard commands: TfmKeyEmulation
#include "client/commands/Qsyconfigure.h"    // keyboard commands: TfmConfigureModeQsy
#include "client/contesthost/Newcontest.h"  // contest start: TfmNewContest
#include "client/core/Qsyrequest.h"         // contest start: TfmQSYRequest
#include "client/core/Finddevices.h"         // shell: TfmFindDevices
#include "client/core/Reorderunit.h"         // shell: TfmReorder
#include "client/core/Setuserid.h"           // shell: TfmSetUserID
#include "client/core/Bandedges.h"           // band edges: TfmRadioParms
#include "client/logging/Editqso.h"          // revising QSOs: TfmEditQso
#include "client/logging/Netforms.h"         // network: TfmReqLoadReconMsgs, TfmSendNote
#include "client/logging/Netunit.h"          // network: TfmNetwork
#include "client/logging/Finalizeunit.h"     // logging tools: TfmFinalizeLog, TfmSoapBox, TfmViewCabrillo
#include "client/logging/Logdialogs.h"       // logging tools: TfmWarn, TfmViewLog, TfmCallsWorked, TfmWarnExchange
#include "client/gps/Countyforms.h"        // county advisories: TfmGPSAdvisory, TfmWarnMsg, ...
#include "client/radio/Ports.h"            // radio: TfmPorts
#include "client/keyer/Keyerparms.h"        // keyer: TfmKeyerParms, TfmRadioKeyerParms
#include "client/keyer/Editmsg.h"           // messages: TfmEditMsg
#include "client/keyer/Audiorecord.h"       // voice recording: TfmAudioRecorder
#include "client/keyer/Setqrzschedule.h"    // QSO endings: TfmCQTQRZSchedule
#include "client/radio/Spotcon.h"          // radio: TfmSpotCon
#include "client/radio/Warnnofreq.h"       // radio: TfmWarnNoFreq
#include "client/radio/Manfreqmode.h"      // radio: TfmManFreqMode
#include "client/gps/Countyresults.h"      // GPS: TfmCountyResults
#include "client/gps/Selectgps.h"          // GPS: TfmSelectGPS
#include "client/gps/Multictyoper.h"       // GPS: TfmMultiCtyOper
#include "client/gps/Whereami.h"           // GPS: TfmWhereAm
#include "client/gps/Driverdisplay.h"      // GPS: TfmDriverDisplay
#include "client/core/Startunit.h"
#include "client/core/Wizard.h"
#include "platform/ui/Form.h"

#include <cstddef>
#include <functional>

// True from CreateStandingForms to FreeStandingForms: the time in which a standing dialog is made on
// first use.
bool StandingFormsOpen();
// Makes a form on the main thread (a caller on another thread waits for the hand-over).
void MakeStandingForm(const std::function<void()>& make);

// The reference of one standing dialog. It reads as the form's pointer; the form is made the first
// time the pointer is taken while the standing dialogs are open. A test may set it to a form of its
// own. Whether it is null is answered without making the form: a dialog that can be made is there.
template <typename T>
class TStandingForm {
 public:
  TStandingForm() = default;
  TStandingForm(const TStandingForm&) = delete;
  TStandingForm& operator=(const TStandingForm&) = delete;

  T* get() const {
    if (form_ == nullptr && !making_ && StandingFormsOpen()) {
      // While its own constructor runs, the dialog's reference is still empty.
      making_ = true;
      MakeStandingForm([this] {
        if (form_ == nullptr) form_ = new T(nullptr);
      });
      making_ = false;
    }
    return form_;
  }
  // The form when it has been made, never making it.
  T* Made() const { return form_; }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  TStandingForm& operator=(T* form) {
    form_ = form;
    return *this;
  }
  explicit operator bool() const { return form_ != nullptr || StandingFormsOpen(); }
  friend bool operator==(const TStandingForm& reference, std::nullptr_t) { return !reference; }
  // A form that has not been made yet is no form that a caller holds.
  friend bool operator==(const TStandingForm& reference, const QObject* form) {
    return form != nullptr && reference.form_ != nullptr && form == static_cast<const QObject*>(reference.form_);
  }

 private:
  mutable T* form_ = nullptr;
  mutable bool making_ = false;
};

// OWN(class, form name): declared in its own unit; STUB(class, form name): declared below.
#define TOVRA_STANDING_FORMS(OWN, STUB)      \
  OWN(TfmStart, fmStart)                     \
  OWN(TfmNetwork, fmNetwork)                 \
  OWN(TfmSendNote, fmSendNote)               \
  OWN(TfmSpotCon, fmSpotCon)                 \
  OWN(TfmPorts, fmPorts)                     \
  OWN(TfmKeyerParms, fmKeyerParms)          \
  OWN(TfmNewContest, fmNewContest)           \
  OWN(TfmWarn, fmWarn)                      \
  OWN(TfmReorder, fmReorder)                 \
  OWN(TfmQSYRequest, fmQSYRequest)           \
  OWN(TfmEditQso, fmEditQso)                 \
  OWN(TfmViewLog, fmViewLog)                 \
  OWN(TfmAssignCmd, fmAssignCmd)             \
  OWN(TfmWhereAm, fmWhereAm)                 \
  OWN(TfmSoapBox, fmSoapBox)                \
  OWN(TfmFinalizeLog, fmFinalizeLog)        \
  OWN(TfmGPSAdvisory, fmGPSAdvisory)         \
  OWN(TfmSetUserID, fmSetUserID)             \
  OWN(TfmWarnMsg, fmWarnMsg)                 \
  OWN(TfmRadioParms, fmRadioParms)           \
  OWN(TfmPhoneticCues, fmPhoneticCues)       \
  OWN(TfmCountyChange, fmCountyChange)       \
  OWN(TfmCallsWorked, fmCallsWorked)        \
  OWN(TfmKeyEmulation, fmKeyEmulation)      \
  OWN(TfmWizard, fmWizard)                   \
  OWN(TfmEditMsg, fmEditMsg)                \
  OWN(TfmWarnNoFreq, fmWarnNoFreq)           \
  OWN(TfmManFreqMode, fmManFreqMode)         \
  OWN(TfmAudioRecorder, fmAudioRecorder)    \
  OWN(TfmSelectGPS, fmSelectGPS)             \
  OWN(TfmMultiCtyOper, fmMultiCtyOper)       \
  OWN(TfmReqLoadReconMsgs, fmReqLoadReconMsgs) \
  OWN(TfmAssignKeys, fmAssignKeys)          \
  OWN(TfmCQTQRZSchedule, fmCQTQRZSchedule)  \
  OWN(TfmFindDevices, fmFindDevices)         \
  OWN(TfmViewCabrillo, fmViewCabrillo)      \
  OWN(TfmWarnExchange, fmWarnExchange)      \
  OWN(TfmCountyResults, fmCountyResults)     \
  OWN(TfmRadioKeyerParms, fmRadioKeyerParms) \
  OWN(TfmDriverDisplay, fmDriverDisplay)     \
  OWN(TfmConfigureModeQsy, fmConfigureModeQsy)

// An empty dialog until its subsystem gives it its controls.
#define TOVRA_DECLARE_STUB_FORM(Class, name)          \
  class Class : public TForm {                        \
   public:                                            \
    explicit Class(QWidget* owner = nullptr);         \
  };
#define TOVRA_NO_DECLARATION(Class, name)
TOVRA_STANDING_FORMS(TOVRA_NO_DECLARATION, TOVRA_DECLARE_STUB_FORM)
#undef TOVRA_DECLARE_STUB_FORM

// One reference per standing dialog, usable from CreateStandingForms to FreeStandingForms.
#define TOVRA_DECLARE_FORM_REFERENCE(Class, name) extern TStandingForm<Class> name;
TOVRA_STANDING_FORMS(TOVRA_DECLARE_FORM_REFERENCE, TOVRA_DECLARE_FORM_REFERENCE)
#undef TOVRA_DECLARE_FORM_REFERENCE
#undef TOVRA_NO_DECLARATION

// Opens the standing dialogs (the main window exists already): from now on each is made on first use.
void CreateStandingForms();
// Closes them: frees those made, in the reverse order of the table, and clears the references.
void FreeStandingForms();
// The form names of the standing dialogs in creation order (as the table gives them).
const char* const* StandingFormNames(int& count);
