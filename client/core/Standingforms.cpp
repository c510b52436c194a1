// Creation and release of the standing dialogs, walking the one table of Standingforms.h.
#include "client/core/Standingforms.h"

#include <iterator>

#include "client/core/Tovraclientmain.h"
#include "platform/sys/Thread.h"

#define TOVRA_DEFINE_STUB_FORM(Class, name) \
  Class::Class(QWidget* owner) : TForm(owner) { setObjectName(#name); }
#define TOVRA_NOTHING(Class, name)
TOVRA_STANDING_FORMS(TOVRA_NOTHING, TOVRA_DEFINE_STUB_FORM)
#undef TOVRA_DEFINE_STUB_FORM

#define TOVRA_DEFINE_FORM_REFERENCE(Class, name) TStandingForm<Class> name;
TOVRA_STANDING_FORMS(TOVRA_DEFINE_FORM_REFERENCE, TOVRA_DEFINE_FORM_REFERENCE)
#undef TOVRA_DEFINE_FORM_REFERENCE
#undef TOVRA_NOTHING

namespace {
bool standingFormsOpen = false;
}  // namespace

bool StandingFormsOpen() { return standingFormsOpen; }

void MakeStandingForm(const std::function<void()>& make) {
  // A form is a widget: only the main thread makes one.
  if (IsMainThread())
    make();
  else
    SynchronizeWithMainThread(make);
}

void CreateStandingForms() {
  // Each dialog becomes a window of its own when first used; the entry frees them after the loop,
  // while the core still lives.
  standingFormsOpen = true;
  // What the window reaches through hooks of a dialog's own finds the dialog when it runs.
  if (fmTovraClientMain != nullptr) TfmMultiCtyOper::InstallWindowHooks(*fmTovraClientMain);
}

namespace {
template <typename T>
void FreeForm(TStandingForm<T>& reference) {
  delete reference.Made();
  reference = nullptr;
}
}  // namespace

void FreeStandingForms() {
  // Nothing is made any more; then the table in reverse: a dialog created later may refer to an
  // earlier one while it goes.
  standingFormsOpen = false;
  using TFree = void (*)();
  static const TFree kFrees[] = {
#define TOVRA_FREE_FORM(Class, name) [] { FreeForm(name); },
      TOVRA_STANDING_FORMS(TOVRA_FREE_FORM, TOVRA_FREE_FORM)
#undef TOVRA_FREE_FORM
  };
  for (int i = static_cast<int>(std::size(kFrees)) - 1; i >= 0; --i) kFrees[i]();
  ForgetKeptWizard();
}

const char* const* StandingFormNames(int& count) {
  static const char* const kNames[] = {
#define TOVRA_FORM_NAME(Class, name) #name,
      TOVRA_STANDING_FORMS(TOVRA_FORM_NAME, TOVRA_FORM_NAME)
#undef TOVRA_FORM_NAME
  };
  count = static_cast<int>(std::size(kNames));
  return kNames;
}
