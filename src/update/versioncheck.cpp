#include "versioncheck.h"

#include "appconfig.h"

namespace update {

void CheckProgramVersion()
{
    if (appconfig::UpdateServer().isEmpty())
        return;
    // The download and comparison of Vdata.cck come with the online update.
}

void CheckKeywordListVersion()
{
    if (appconfig::UpdateServer().isEmpty())
        return;
    // The download and comparison of PHLC.cck come with the online update.
}

} // namespace update
