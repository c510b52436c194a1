// Creation and release of the standing dialogs, walking the one table of Standingforms.h.
#include "client/core/Standingforms.h"

#include <iterator>

#define TOVRA_DEFINE_STUB_FORM(Class, name) \
  Class::Class(QWidget* owner) : TForm(owner) { setObjectName(#name); }
#define TOVRA_NOTHING(Class, name)
TOVRA_STANDING_FORMS(TOVRA_NOTHING, TOVRA_DEFINE_STUB_FORM)
#undef TOVRA_DEFINE_STUB_FORM

#define TOVRA_DEFINE_FORM_REFERENCE(Class, name) Class* name = nullptr;
TOVRA_STANDING_FORMS(TOVRA_DEFINE_FORM_REFERENCE, TOVRA_DEFINE_FORM_REFERENCE)
#undef TOVRA_DEFINE_FORM_REFERENCE
#undef TOVRA_NOTHING

void CreateStandingForms() {
  // Each dialog is a window of its own; the entry frees them after the loop, while the core still lives.
#define TOVRA_CREATE_FORM(Class, name) \
  if (name == nullptr) name = new Class(nullptr);
  TOVRA_STANDING_FORMS(TOVRA_CREATE_FORM, TOVRA_CREATE_FORM)
#undef TOVRA_CREATE_FORM
}

namespace {
template <typename T>
void FreeForm(T*& form) {
  delete form;
  form = nullptr;
}
}  // namespace

void FreeStandingForms() {
  // The table in reverse: a dialog created later may refer to an earlier one while it goes.
  using TFree = void (*)();
  static const TFree kFrees[] = {
#define TOVRA_FREE_FORM(Class, name) [] { FreeForm(name); },
      TOVRA_STANDING_FORMS(TOVRA_FREE_FORM, TOVRA_FREE_FORM)
#undef TOVRA_FREE_FORM
  };
  for (int i = static_cast<int>(std::size(kFrees)) - 1; i >= 0; --i) kFrees[i]();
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
