// The tools menu's "Prepare Summary Sheet": the year and multiplier counts appended to the summary data
// file, then one run of the summary sheet module over the contest's log.
#pragma once

namespace vindle {

void PrepareSummarySheet();

}  // namespace vindle
