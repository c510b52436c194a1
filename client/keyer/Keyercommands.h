// The keyer speed commands of the command layer: the Keyer menu and the keyer status popup run them,
// and the command key table can hold them for their tokens.
#pragma once

// The logging radio's internal keyer by its speed step when that side uses it, else the active keyer
// by its own step; then the speed displays follow.
void CmdIncrementSpeed();
void CmdDecrementSpeed();
// With an active keyer: toward the minimum when the speed is nearer the maximum, else the maximum.
void CmdToggleMaxMinSpeed();
// The maximum (minimum) when the speed is the preset speed, else back to the preset speed.
void CmdTogglePresetMaxSpeed();
void CmdTogglePresetMinSpeed();
