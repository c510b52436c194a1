// The results dialogs put into the module's waiting seams when it loads: the county details grid of
// SHOWCOUNTYDETAILS.
#include "contests/vindle/Scoring.h"
#include "contests/vindle/results/Countydetails.h"

namespace vindle {
namespace {
const bool installed = [] {
    SetCountyDetailsViewer(ShowCountyDetails);
    return true;
}();
}  // namespace
}  // namespace vindle
