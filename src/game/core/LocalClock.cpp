#include "game/core/LocalClock.h"

#include <ctime>

namespace rollworks {

nrbf::DateTime LocalNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // Local kind carries wall-clock ticks: the offset from UTC is folded in, as the run time does.
    const std::int64_t seconds = static_cast<std::int64_t>(now.tv_sec) + local.tm_gmtoff;
    return {nrbf::DateTime::kUnixEpochTicks + seconds * nrbf::DateTime::kTicksPerSecond + now.tv_nsec / 100,
            nrbf::DateTimeKind::Local};
}

}  // namespace rollworks
