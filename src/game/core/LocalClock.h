// The current local wall-clock time in the saved date-and-time form.
#pragma once

#include "nrbf/DateTime.h"

namespace rollworks {

nrbf::DateTime LocalNow();

}  // namespace rollworks
