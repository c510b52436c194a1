// The multi-county operation's state and the exports through which the host reads it.
#include "contests/vindle/Setupmulticty.h"

#include "contests/vindle/ExportSupport.h"
#include "interfaces/ContestExports.h"

using namespace vindle;

TMultiCountyOperation& vindle::MultiCountyOperation()
{
    static TMultiCountyOperation operation;
    return operation;
}

void GETNUMMULTICOUNTYITEMS(int32_t* count)
{
    PutInt(count, static_cast<int32_t>(MultiCountyOperation().Counties.size()));
}

void GETMULTICOUNTYITEMATINDEX(int32_t index, char* buffer, int32_t length)
{
    const auto& counties = MultiCountyOperation().Counties;
    PutText(buffer, length,
            index >= 0 && index < static_cast<int32_t>(counties.size()) ? counties[static_cast<size_t>(index)] : "");
}

void GETMULTICOUNTYEXCHANGETYPE(int32_t* type) { PutInt(type, MultiCountyOperation().ExchangeType); }

void GETPREFERSMULTICOUNTYOPERATION(uint8_t* prefers) { PutFlag(prefers, MultiCountyOperation().Active); }

void GETMULTICOUNTYLOCATION(char* label, char* latitude, char* longitude, int32_t labelLength, int32_t latitudeLength,
                            int32_t longitudeLength)
{
    const TMultiCountyOperation& m = MultiCountyOperation();
    PutText(label, labelLength, m.Label);
    PutText(latitude, latitudeLength, m.Latitude);
    PutText(longitude, longitudeLength, m.Longitude);
}

void SETMULTICOUNTYLOCATION(char* label, char* latitude, char* longitude)
{
    TMultiCountyOperation& m = MultiCountyOperation();
    m.Label = TextArg(label).substr(0, 29);
    m.Latitude = TextArg(latitude).substr(0, 14);
    m.Longitude = TextArg(longitude).substr(0, 14);
}
