// The QSO entry area's making and its way to the rest of the core; it sits in the core library, since
// the core is made of it (its operations are in client/logging/Appunit_entry.cpp).
#include "client/core/Entryfacade.h"

#include "client/core/Appunit.h"
#include "client/logging/Enterkeyprocess.h"

TEntryFacade::TEntryFacade() = default;

TEntryFacade::~TEntryFacade() = default;

TTovraClientApp& TEntryFacade::Core() { return static_cast<TTovraClientApp&>(*this); }
const TTovraClientApp& TEntryFacade::Core() const { return static_cast<const TTovraClientApp&>(*this); }
