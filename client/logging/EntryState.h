// What the entry lines know between two keys: the analysis of the typed call (dupe, new multiplier), the
// spot windows and calls sent while entering, and the check grid's column roles. The logging, the
// message senders and the commands read it; the window holds one, `Entry`.
#pragma once

#include <string>

#include "platform/core/DateTime.h"

struct TEntryState {
  TDateTime LastEntryChange;
  bool EntryIsDupe = false, EntryHasNewMult = false, LeftSpotWindowInUse = false, RightSpotWindowInUse = false;
  bool CallAlreadySent = false, DatabaseTriggerSend = false, SendWhileEnteringArmed = false;
  bool SendCallWhileEnteringSetting = false, CountySymbolWarningsOff = false;
  bool MessageTemplateMode = false;
  int QslMessageChoice = 0;
  std::string LastLoggedCall, CallAndMessageText;
  // Check-grid column roles (-1 none).
  int CallColumn = -1, NameColumn = -1, LocationColumn = -1, RstColumn = -1, NumberColumn = -1;
};
