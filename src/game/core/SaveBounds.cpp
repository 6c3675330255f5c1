/*
 * Pulls the numbers of a save record back into ranges the game's content can produce, and returns
 * one line of text per record member it had to change. Negative money and gains become zero first.
 * When the content's sizes are given, lists are shortened and indices and counters are held to
 * bounds computed from those sizes; otherwise counters and ball counts get a fixed cap.
 * Corrections are made in place and noted in one shared collector, whose lines are built at the
 * end.
 */
#include "game/core/SaveBounds.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "game/balls/BallType.h"

namespace rollworks {

namespace {

// Far above any count a game reaches, and far enough below the largest 32-bit value that the counters'
// increments can never overflow.
constexpr std::int64_t kCounterCap = std::int64_t{1} << 30;

// The changes made to one record, one entry per saved member: the first change in full, the rest counted.
class Changes {
public:
    // The limits are 64-bit so that a bound computed from the content compares without wrapping.
    // The result still fits 32 bits: a value above `hi` means `hi` is below a 32-bit number. The
    // note comes before the assignment because it quotes the old value.
    void Clamp(const std::string& member, const std::string& at, std::int32_t& value, std::int64_t lo,
               std::int64_t hi) {
        if (value >= lo && value <= hi) return;
        const auto kept = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, lo, hi));
        Note(member, member + at + " = " + std::to_string(value) + " is outside " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ": " + std::to_string(kept) + " is used");
        value = kept;
    }

    // An index outside its items becomes 0: the first item stands in, as the progression shows it.
    void Index(const std::string& member, std::int32_t& value, std::size_t count) {
        // Zero passes even when `count` is 0, since it is also the replacement and a note would
        // report no change.
        if (value == 0 || (value > 0 && static_cast<std::size_t>(value) < count)) return;
        Note(member, member + " = " + std::to_string(value) + " names none of the content's " + std::to_string(count) +
                         ": 0 is used");
        value = 0;
    }

    template <class T>
    void Cut(const std::string& member, const std::string& at, std::vector<T>& list, std::size_t most) {
        if (list.size() <= most) return;
        Note(member, member + at + " holds " + std::to_string(list.size()) + " entries, more than the content's " +
                         std::to_string(most) + ": the first " + std::to_string(most) + " are kept");
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(most), list.end());
    }

    // Groups by member, not by position: counts of -1, -2 and -3 in ballsInSetsList quote only the
    // first and leave `more` at 2, so a badly damaged record still gives a short report.
    void Note(const std::string& member, std::string first) {
        for (Entry& e : entries_) {
            if (e.member == member) {
                ++e.more;
                return;
            }
        }
        entries_.push_back({member, std::move(first), 0});
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const Entry& e : entries_) {
            lines.push_back(
                "the save's " + e.first +
                (e.more ? " (and " + std::to_string(e.more) + (e.more == 1 ? " more such value)" : " more such values)")
                        : ""));
        }
        return lines;
    }

private:
    struct Entry {
        std::string member;
        std::string first;
        int more;
    };
    std::vector<Entry> entries_;
};

// Stream output drops trailing zeros: -0.5 reads "-0.5", where std::to_string would give
// "-0.500000".
std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string At(std::size_t i) {
    return "[" + std::to_string(i) + "]";
}
std::string At(std::size_t i, std::size_t j) {
    return At(i) + At(j);
}

// The content's sizes, with the largest set and build standing in for entries past the content.
class Content {
public:
    // Only a reference to the limits is kept, so they must outlive this object.
    explicit Content(const SaveLimits& limits) : limits_(limits) {
        for (const auto& builds : limits.piecesPerBuild) {
            mostBuilds_ = std::max(mostBuilds_, builds.size());
            for (int pieces : builds) mostPieces_ = std::max(mostPieces_, pieces);
        }
    }

    std::size_t Sets() const { return limits_.piecesPerBuild.size(); }
    std::size_t Builds(std::size_t set) const {
        return set < Sets() ? limits_.piecesPerBuild[set].size() : mostBuilds_;
    }
    // Past the content the largest piece count of all builds applies, so spare list entries are
    // bounded too.
    int Pieces(std::size_t set, std::size_t build) const {
        return set < Sets() && build < Builds(set) ? limits_.piecesPerBuild[set][build] : mostPieces_;
    }
    // The highest value an index into `count` items may hold; 0 for none, where 0 is what the game reads.
    static std::int64_t Last(std::size_t count) { return count > 0 ? static_cast<std::int64_t>(count) - 1 : 0; }

    std::int64_t BallsPerLevel() const { return limits_.ballsPerBuild > 0 ? limits_.ballsPerBuild : kCounterCap; }

    // Each purchase adds one first-level ball and each merge of n balls leaves one ball of n times their worth,
    // so a build can take at most the limit times n^(levels - 1) purchases; each build also starts with a ball.
    std::int64_t Purchases(std::size_t set) const {
        // With a limit of 10, merges of 3, 3 levels and 4 builds, `worth` goes 10, 30, 90 and the
        // result is 4 * (90 + 1) = 364.
        if (limits_.ballsPerBuild <= 0) return kCounterCap;
        std::int64_t worth = limits_.ballsPerBuild;
        // Stopping at the cap keeps `worth` within 64 bits: it is below 2^30 before each
        // multiplication by a 32-bit factor.
        for (int level = 1; level < limits_.ballLevels && worth < kCounterCap; ++level)
            worth *= std::max(limits_.ballsPerMerge, 1);
        return std::min(kCounterCap, static_cast<std::int64_t>(std::max<std::size_t>(Builds(set), 1)) * (worth + 1));
    }

private:
    const SaveLimits& limits_;
    std::size_t mostBuilds_ = 0;
    int mostPieces_ = 0;
};

// Without content the list lengths stay as they are and only the counts are clamped. A null map
// can be skipped because SaveAndLoadManager creates it on first use.
void KeepBalls(PlayerData& r, const Content* content, Changes& changes) {
    const std::int64_t most = content ? content->BallsPerLevel() : kCounterCap;
    for (std::size_t s = 0; s < r.ballsInSetsList.size(); ++s) {
        auto& builds = r.ballsInSetsList[s].ballsInBuildsList;
        if (content) changes.Cut("ballsInSetsList", At(s), builds, 2 * content->Builds(s));
        for (std::size_t b = 0; b < builds.size(); ++b) {
            if (!builds[b].ballTypesInBuildDictionary) continue;
            for (auto& [level, count] : *builds[b].ballTypesInBuildDictionary)
                changes.Clamp("ballsInSetsList", At(s, b) + "[" + std::string(BallTypeName(level)) + "]", count, 0,
                              most);
        }
    }
}

void KeepProgress(PlayerData& r, const Content& content, Changes& changes) {
    const std::size_t sets = content.Sets();
    // Twice the content's count is allowed because loading appends the full total to a short list:
    // with 5 sets, a list of 4 grows to 9 and must survive the next check. Cutting comes before
    // the clamps so that dropped entries are not reported one by one.
    changes.Cut("buildCompletedOnSets", "", r.buildCompletedOnSets, 2 * sets);
    changes.Cut("buildPiecesIndexes", "", r.buildPiecesIndexes, 2 * sets);
    changes.Cut("ballsInSetsList", "", r.ballsInSetsList, 2 * sets);
    for (std::size_t s = 0; s < r.buildCompletedOnSets.size(); ++s)
        changes.Clamp("buildCompletedOnSets", At(s), r.buildCompletedOnSets[s], 0, Content::Last(content.Builds(s)));
    for (std::size_t s = 0; s < r.buildPiecesIndexes.size(); ++s) {
        auto& builds = r.buildPiecesIndexes[s];
        changes.Cut("buildPiecesIndexes", At(s), builds, 2 * content.Builds(s));
        for (std::size_t b = 0; b < builds.size(); ++b) {
            // A build of 4 pieces allows 0 to 3. A negative piece count is raised to 0 before the
            // cast, which would otherwise turn it into an enormous bound.
            changes.Clamp("buildPiecesIndexes", At(s, b), builds[b], 0,
                          Content::Last(static_cast<std::size_t>(std::max(content.Pieces(s, b), 0))));
        }
    }
    // The set index is settled first, because the checks below take their build count and purchase
    // limit from the set it names.
    changes.Index("currentSetIndex", r.currentSetIndex, sets);
    const auto set = static_cast<std::size_t>(r.currentSetIndex);
    changes.Index("currentBuildIndex", r.currentBuildIndex, content.Builds(set));
    if (r.accumulatedGPSInBuildsList) {
        changes.Cut("accumulatedGPSInBuildsList", "", *r.accumulatedGPSInBuildsList, 2 * content.Builds(set));
    }
    changes.Clamp("ballsCount", "", r.ballsCount, 0, content.Purchases(set));
    changes.Clamp("mergeCount", "", r.mergeCount, 0, content.Purchases(set));
}

}  // namespace

std::vector<std::string> KeepWithinLimits(PlayerData& record, const SaveLimits* limits) {
    Changes changes;
    if (record.currentScore < 0) {
        changes.Note("currentScore", "currentScore = " + Number(record.currentScore) + " is below zero: 0 is used");
        record.currentScore = 0;
    }
    if (record.accumulatedGPSInBuildsList) {
        for (std::size_t b = 0; b < record.accumulatedGPSInBuildsList->size(); ++b) {
            float& gain = (*record.accumulatedGPSInBuildsList)[b];
            if (gain >= 0) continue;
            changes.Note("accumulatedGPSInBuildsList",
                         "accumulatedGPSInBuildsList" + At(b) + " = " + Number(gain) + " is below zero: 0 is used");
            gain = 0;
        }
    }
    static const SaveLimits kNoContent;
    const bool known = limits && !limits->piecesPerBuild.empty();
    const Content content(known ? *limits : kNoContent);
    // Empty content counts as unknown: with zero sets the list limits would be 0, and KeepProgress
    // would erase the player's progress.
    if (known) {
        KeepProgress(record, content, changes);
    } else {
        changes.Clamp("ballsCount", "", record.ballsCount, 0, kCounterCap);
        changes.Clamp("mergeCount", "", record.mergeCount, 0, kCounterCap);
    }
    KeepBalls(record, known ? &content : nullptr, changes);
    return changes.Lines();
}

}  // namespace rollworks
