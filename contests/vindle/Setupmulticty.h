// A mobile station's multi-county operation: the counties it counts as operating from at once, how
// it sends their exchange, and an optional description of the operating point.
#pragma once

#include <string>
#include <vector>

namespace vindle {

struct TMultiCountyOperation {
    std::vector<std::string> Counties;  // full names, in the order they were put together
    int ExchangeType = 0;               // 0 a separate exchange per county, 1 one exchange with all
    bool Active = false;                // set up or initiated: the contest prefers multi-county operation
    std::string Label = "None provided", Latitude = "0.0", Longitude = "0.0";
};

// Lives while the module is loaded; the county list starts empty at every contest open.
TMultiCountyOperation& MultiCountyOperation();

}  // namespace vindle
