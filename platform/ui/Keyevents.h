// Qt key events in the form the key handlers of the windows take them: the virtual-key code, the
// shift state and the character.
#pragma once

#include <QString>
#include <Qt>

#include <cstdint>
#include <string_view>

#include "platform/ui/Keycodes.h"

// The virtual-key code of a Qt key: the keypad digits and the keypad plus by the keypad flag,
// letters and top-row digits as their upper-case characters; 0 for a key the handlers never test.
uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

// The character a key press types as the key handlers see it: Enter 13, Ctrl+Enter 10, Escape 27,
// Backspace 8; none (0) with Alt held or for a key that types nothing.
char CharacterOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
// Keys of the dispatch that no menu shortcut may take: the function keys, Insert, the page keys,
// Space and Enter.
bool IsDispatchKey(uint16_t code);
