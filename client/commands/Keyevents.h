// Qt key events in the form the key handlers of the command layer take them: the virtual-key code
// and the shift state.
#pragma once

#include <Qt>

#include <cstdint>

#include "client/commands/Keynames.h"

// The virtual-key code of a Qt key: the keypad digits and the keypad plus by the keypad flag,
// letters and top-row digits as their upper-case characters; 0 for a key the handlers never test.
uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
