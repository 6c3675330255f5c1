#include "app/bench/HotLoopCommand.h"

#include <cstdio>
#include <ostream>

#include "app/CommandLine.h"
#include "app/bench/HotLoop.h"

namespace rollworks {

int RunBenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 2 || args[1] != "hotloop") {
        err << "rollworks: usage: rollworks bench hotloop [--balls N] [--steps N]\n";
        return 2;
    }
    const HotLoopParseResult parsed = ParseHotLoopCommandLine({args.begin() + 2, args.end()});
    if (!parsed.error.empty()) {
        err << "rollworks: " << parsed.error << "\n";
        return 2;
    }
    std::vector<long> counts{10, 100, 1000};
    if (parsed.options.balls) counts = {*parsed.options.balls};
    for (const long balls : counts) {
        const HotLoopResult r = RunHotLoop(static_cast<int>(balls), parsed.options.steps);
        char line[160];
        std::snprintf(line, sizeof line,
                      "hotloop balls=%d steps=%ld us_per_ball_step=%.3f gates=%llu respawns=%llu path=%.1f\n", r.balls,
                      r.steps, r.microsPerBallStep, static_cast<unsigned long long>(r.gateEntries),
                      static_cast<unsigned long long>(r.respawns), r.pathLength);
        out << line;
    }
    return 0;
}

}  // namespace rollworks
