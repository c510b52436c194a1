// The call database binding as the application core owns it; the contest host fills in loading
// the call database module and forwarding to it.
#pragma once

class TDupeData {
public:
    bool IsOpen() const { return false; }
};
