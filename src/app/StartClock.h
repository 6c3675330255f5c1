// How long the start took: the clock starts when main() begins, and the first frame reports it.
#pragma once

#include <iosfwd>

namespace rollworks {

void MarkProcessStart();
double MillisecondsSinceStart();
// "rollworks: first frame after N ms (...)": one line on `out`, the first time only.
void ReportFirstFrame(std::ostream& out, double contentLoadedAtMs);

}  // namespace rollworks
