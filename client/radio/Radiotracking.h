// The radio sides' state that the listeners, the keyer side and the keyboard commands share without
// the radio strip: manual tracking and the health check's poll requests. Safe from any thread.
#pragma once

// Whether a side is tracked by hand; its listener then leaves the operator's values alone.
bool RadioSideTrackedByHand(int side);
// The health check's poll of a side, asked on the main thread and run by the side's listener on its
// own thread (with the radio's pauses); the driver's answers come back through the side's event.
void RequestRadioPoll(int side);
bool TakeRadioPollRequest(int side);
