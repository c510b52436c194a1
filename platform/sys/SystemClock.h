// Setting the computer's clock (from the GPS or a time service). Without the right to do so the
// call reports failure; it never pretends to have set the clock.
#pragma once

#include <functional>

#include "platform/core/DateTime.h"

// Sets the system clock to utc (to the millisecond). False when the system refuses.
bool SetSystemClockUtc(TDateTime utc);
// Tests record instead of setting the clock; an empty hook restores the real call.
void SetSystemClockHookForTests(std::function<bool(TDateTime)> hook);
