// A record is kept within its content before the game uses it: what a real game can leave stays as it is, every
// number out of range is put back in range and said once per member.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "game/core/SaveBounds.h"

namespace rollworks {
namespace {

// Two sets: the first with builds of 7 and 5 pieces, the second with one build of 3; 20 balls per build, merges of 2.
SaveLimits TwoSets() {
    // Indices count from zero, so the highest piece indices these builds allow are 6 and 4 in the
    // first set and 2 in the second.
    SaveLimits limits;
    limits.piecesPerBuild = {{7, 5}, {3}};
    limits.ballsPerBuild = 20;
    limits.ballsPerMerge = 2;
    // Reaching level 10 takes nine merges in a row, so at two balls a merge one top ball stands
    // for 2^9 = 512 balls of the first level.
    limits.ballLevels = 10;
    return limits;
}

BallsInBuild Balls(std::int32_t lvl1, std::int32_t lvl10) {
    // The dictionary sits behind a pointer that a new BallsInBuild already fills, so it can be
    // written to at once.
    BallsInBuild b;
    (*b.ballTypesInBuildDictionary)[BallType::Lvl1] = lvl1;
    (*b.ballTypesInBuildDictionary)[BallType::Lvl10] = lvl10;
    return b;
}

// As far as play takes a record: every list at the longest the full-total growth makes it, every value at its top.
PlayerData FullyPlayed() {
    PlayerData p;
    p.currentScore = 3.5e9f;
    p.currentSetIndex = 1;
    p.currentBuildIndex = 0;
    // The first set has two builds, so its highest unlocked index is 1; the second has one, so 0.
    // The third entry belongs to no set: growth can leave such extras, and they hold zero.
    p.buildCompletedOnSets = {1, 0, 0};
    p.buildPiecesIndexes = {{6, 4, 0}, {2}, {}};
    p.ballsInSetsList.resize(3);
    p.ballsInSetsList[0].ballsInBuildsList = {Balls(20, 20), Balls(0, 20), Balls(1, 0)};
    p.ballsInSetsList[1].ballsInBuildsList = {Balls(20, 0)};
    *p.accumulatedGPSInBuildsList = {12.5f, 0.0f};
    // That is 10241: twenty top-level balls at 512 first-level balls each, plus one.
    p.ballsCount = 1 * (20 * 512 + 1);
    p.mergeCount = 1 * (20 * 512 + 1);
    return p;
}

TEST(SaveBounds, WhatPlayLeavesIsKeptAsItIs) {
    PlayerData p = FullyPlayed();
    const SaveLimits limits = TwoSets();
    EXPECT_TRUE(KeepWithinLimits(p, &limits).empty());
    // Built again rather than copied from p: the dictionaries and the income list are held through
    // pointers, so a copy could share them and be compared with itself.
    const PlayerData original = FullyPlayed();
    EXPECT_EQ(p.buildCompletedOnSets, original.buildCompletedOnSets);
    EXPECT_EQ(p.buildPiecesIndexes, original.buildPiecesIndexes);
    EXPECT_EQ(p.ballsInSetsList[0].ballsInBuildsList.size(), 3u);
    EXPECT_EQ(*p.ballsInSetsList[0].ballsInBuildsList[0].ballTypesInBuildDictionary,
              *original.ballsInSetsList[0].ballsInBuildsList[0].ballTypesInBuildDictionary);
    EXPECT_EQ(p.ballsCount, original.ballsCount);
    EXPECT_EQ(*p.accumulatedGPSInBuildsList, *original.accumulatedGPSInBuildsList);
}

// A row of the table: damage spoils one thing in a fully played record, and kept tells whether the
// corrected record holds the expected value.
struct Case {
    const char* name;
    std::function<void(PlayerData&)> damage;
    std::function<bool(const PlayerData&)> kept;
    const char* member;  // named in the one line said
};

// Corrections differ by kind. A current set or build index out of range goes back to 0, even when
// it is just past the end, as with set index 2 of two sets. Unlocked builds, piece indices, ball
// counts and counters go to the nearest bound: 2^30 unlocked builds become 1, and a negative count
// becomes 0.
const Case kCases[] = {
    {"money below zero", [](PlayerData& p) { p.currentScore = -1e30f; },
     [](const PlayerData& p) { return p.currentScore == 0; }, "currentScore"},
    {"set index past the sets", [](PlayerData& p) { p.currentSetIndex = 2; },
     [](const PlayerData& p) { return p.currentSetIndex == 0 && p.currentBuildIndex == 0; }, "currentSetIndex"},
    {"negative set index", [](PlayerData& p) { p.currentSetIndex = -1; },
     [](const PlayerData& p) { return p.currentSetIndex == 0; }, "currentSetIndex"},
    {"build index past the current set's builds", [](PlayerData& p) { p.currentBuildIndex = 1; },
     [](const PlayerData& p) { return p.currentBuildIndex == 0; }, "currentBuildIndex"},
    {"unlocked build 2^30", [](PlayerData& p) { p.buildCompletedOnSets[0] = 1 << 30; },
     [](const PlayerData& p) { return p.buildCompletedOnSets[0] == 1; }, "buildCompletedOnSets"},
    {"unlocked build below zero past the sets", [](PlayerData& p) { p.buildCompletedOnSets[2] = -5; },
     [](const PlayerData& p) { return p.buildCompletedOnSets[2] == 0; }, "buildCompletedOnSets"},
    {"a list of sets longer than growth makes", [](PlayerData& p) { p.buildCompletedOnSets.resize(100000, 0); },
     [](const PlayerData& p) {
         // The list is cut to twice the number of sets, 2 * 2 = 4, and its leading entries
         // survive. Growth appends the full total only to a list shorter than that total, so it
         // stays under this bound: one entry plus two makes three.
         return p.buildCompletedOnSets == std::vector<std::int32_t>{1, 0, 0, 0};
     },
     "buildCompletedOnSets"},
    {"piece index past the build's pieces", [](PlayerData& p) { p.buildPiecesIndexes[0][1] = INT_MAX; },
     [](const PlayerData& p) { return p.buildPiecesIndexes[0][1] == 4; }, "buildPiecesIndexes"},
    {"a set's piece list longer than growth makes", [](PlayerData& p) { p.buildPiecesIndexes[1].resize(9, 0); },
     [](const PlayerData& p) { return p.buildPiecesIndexes[1].size() == 2; }, "buildPiecesIndexes"},
    {"ball count 2^31-1",
     [](PlayerData& p) {
         (*p.ballsInSetsList[1].ballsInBuildsList[0].ballTypesInBuildDictionary)[BallType::Lvl1] = INT_MAX;
     },
     [](const PlayerData& p) {
         // Indexing works on a const record because the const stops at the pointer and does not
         // reach the dictionary behind it.
         return (*p.ballsInSetsList[1].ballsInBuildsList[0].ballTypesInBuildDictionary)[BallType::Lvl1] == 20;
     },
     "ballsInSetsList"},
    {"negative ball count",
     [](PlayerData& p) {
         (*p.ballsInSetsList[0].ballsInBuildsList[1].ballTypesInBuildDictionary)[BallType::Lvl10] = -3;
     },
     [](const PlayerData& p) {
         return (*p.ballsInSetsList[0].ballsInBuildsList[1].ballTypesInBuildDictionary)[BallType::Lvl10] == 0;
     },
     "ballsInSetsList"},
    {"balls of more builds than growth makes", [](PlayerData& p) { p.ballsInSetsList[1].ballsInBuildsList.resize(50); },
     [](const PlayerData& p) { return p.ballsInSetsList[1].ballsInBuildsList.size() == 2; }, "ballsInSetsList"},
    {"add-ball counter 2^31-1", [](PlayerData& p) { p.ballsCount = INT_MAX; },
     [](const PlayerData& p) { return p.ballsCount == 20 * 512 + 1; }, "ballsCount"},
    {"merge counter below zero", [](PlayerData& p) { p.mergeCount = INT_MIN; },
     [](const PlayerData& p) { return p.mergeCount == 0; }, "mergeCount"},
    {"income below zero", [](PlayerData& p) { (*p.accumulatedGPSInBuildsList)[1] = -4; },
     [](const PlayerData& p) { return (*p.accumulatedGPSInBuildsList)[1] == 0; }, "accumulatedGPSInBuildsList"},
};

TEST(SaveBounds, EachValueOutOfRangeIsPutInRangeAndSaidOnce) {
    const SaveLimits limits = TwoSets();
    for (const Case& c : kCases) {
        // A fresh record for each row, so that no damage carries over and exactly one line can be
        // expected.
        PlayerData p = FullyPlayed();
        c.damage(p);
        const std::vector<std::string> said = KeepWithinLimits(p, &limits);
        EXPECT_TRUE(c.kept(p)) << c.name;
        ASSERT_EQ(said.size(), 1u) << c.name;
        EXPECT_NE(said[0].find(c.member), std::string::npos) << c.name << ": " << said[0];
        // The second pass must find nothing: a correction may not leave another value out of
        // range, as a reset set index would if the build index did not fit the new set.
        EXPECT_TRUE(KeepWithinLimits(p, &limits).empty()) << c.name << ": said again";
    }
}

TEST(SaveBounds, ManyValuesOfOneMemberAreSaidInOneLine) {
    PlayerData p = FullyPlayed();
    // Three piece indices are negative, spread over both sets, and they still share one line
    // because they belong to one member.
    p.buildPiecesIndexes = {{-1, -1}, {-1}};
    const SaveLimits limits = TwoSets();
    const std::vector<std::string> said = KeepWithinLimits(p, &limits);
    ASSERT_EQ(said.size(), 1u);
    // One of the three values is spelled out, which leaves 3 - 1 = 2 to be counted.
    EXPECT_NE(said[0].find("2 more"), std::string::npos) << said[0];
}

TEST(SaveBounds, WithoutContentOnlySignsAndCountersAreKept) {
    PlayerData p;
    p.currentSetIndex = 40;
    p.buildCompletedOnSets = {9};
    p.currentScore = -2;
    p.ballsCount = INT_MAX;
    // The two lines are for the negative money and the oversized counter. Null limits mean there
    // is no content to compare with, so set index 40 and unlocked build 9 pass unchanged.
    EXPECT_EQ(KeepWithinLimits(p, nullptr).size(), 2u);
    EXPECT_EQ(p.currentSetIndex, 40);
    EXPECT_EQ(p.buildCompletedOnSets[0], 9);
    EXPECT_EQ(p.currentScore, 0);
    // Without content the counter has a fixed ceiling of 2^30, about half of what the type holds,
    // so counting on from there does not overflow at once.
    EXPECT_EQ(p.ballsCount, 1 << 30);
}

}  // namespace
}  // namespace rollworks
