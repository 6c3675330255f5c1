// The files a run writes later (the screenshot, the plot at the end of an auto-play run, the
// soak report), tried before the game starts, so a run that could never write them ends at
// once with the reason instead of after its minutes of play (or, for the soak report, never).
#pragma once

#include <string>

namespace rollworks {

struct Options;

// Empty when each file the options name can be written; otherwise one line such as
// "cannot write the plot /x/run.svg: No such file or directory". A file that was not there
// is not left behind by the check.
std::string CheckOutputFiles(const Options& options);

}  // namespace rollworks
