/*
 * Walks the balance asset and stops at the first value outside its limits. CheckBalanceRanges
 * chooses the fields and builds their paths, while a RangeCheck compares each value and fills the
 * caller's error on failure. The walk order decides which of several bad values is reported: set
 * levels, then box prices, then ball values. On success the error is left untouched.
 */
#include "game/economy/BalanceRanges.h"

#include <cmath>
#include <sstream>

#include "game/economy/TweakablesSO.h"

namespace rollworks {

namespace {

constexpr double kMostMoney = 1e9;
// Both ends are allowed: a factor of 1 keeps a price constant, and with nothing below 1 a purchase
// cannot lower the next price.
constexpr double kLeastFactor = 1, kMostFactor = 10;
constexpr std::size_t kMostEntries = 1000;

// Holds references to the file name and the error, so both must outlive it.
class RangeCheck {
public:
    RangeCheck(const std::string& file, SceneFileError& error) : file_(file), error_(error) {}

    // Both bounds count as inside; NaN and infinities are refused whatever the bounds.
    bool Within(const std::string& field, double value, double lo, double hi) {
        if (std::isfinite(value) && value >= lo && value <= hi) return true;
        std::ostringstream message;
        message << value << " is outside " << lo << " to " << hi;
        return Fail(field, message.str());
    }
    bool Money(const std::string& field, double value) { return Within(field, value, 0, kMostMoney); }
    bool Entries(const std::string& field, std::size_t count) {
        return count <= kMostEntries ||
               Fail(field, std::to_string(count) + " entries, more than " + std::to_string(kMostEntries));
    }
    // Each end is checked alone before the two are compared. Equal ends pass; 50 to 40 fails and
    // is reported on the max field.
    bool Range(const std::string& field, const MinWithMax& range) {
        if (!Money(field + ".min", range.min) || !Money(field + ".max", range.max)) return false;
        return range.max >= range.min ||
               Fail(field + ".max", std::to_string(range.max) + " is below min " + std::to_string(range.min));
    }
    bool Increase(const std::string& field, const StartAndIncrease& price) {
        return Money(field + ".startingPrice", price.startingPrice) &&
               Within(field + ".increasingValue", price.increasingValue, kLeastFactor, kMostFactor);
    }

private:
    // Clears the whole error first, so nothing from an earlier use remains, and returns false so
    // that a check can return its result directly.
    bool Fail(const std::string& field, const std::string& message) {
        error_ = {};
        error_.file = file_;
        error_.field = field;
        error_.message = message;
        return false;
    }

    const std::string& file_;
    SceneFileError& error_;
};

// The index is zero-based: "boxes" and 2 give "boxes[2]".
std::string At(const std::string& list, std::size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

}  // namespace

bool CheckBalanceRanges(const TweakablesSO& asset, const std::string& file, SceneFileError& error) {
    RangeCheck check(file, error);
    const auto& levels = asset.levelTweaks.LevelInGame();
    // The size is checked before the loop, so an oversized list is refused without visiting its
    // entries.
    if (!check.Entries("levelTweaks.LevelInGame", levels.size())) return false;
    for (std::size_t s = 0; s < levels.size(); ++s) {
        const std::string level = At("levelTweaks.LevelInGame", s);
        const LevelDataSo& data = levels[s];
        if (!check.Entries(level + ".setPieceBuilds", data.setPieceBuilds.size())) return false;
        for (std::size_t b = 0; b < data.setPieceBuilds.size(); ++b)
            if (!check.Range(At(level + ".setPieceBuilds", b) + ".addBricks", data.setPieceBuilds[b].addBricks))
                return false;
        if (!check.Range(level + ".newBuild", data.newBuild) || !check.Increase(level + ".addBalls", data.addBalls) ||
            !check.Increase(level + ".merge", data.merge))
            return false;
    }
    const auto& boxes = asset.newBoxesPrices.NewBoxesPricing();
    if (!check.Entries("newBoxesPrices.NewBoxesPricing", boxes.size())) return false;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (!check.Money(At("newBoxesPrices.NewBoxesPricing", i), boxes[i])) return false;
    const auto& values = asset.ballTypesAndValueTweaks.TypesAndValuesArray();
    if (!check.Entries("ballTypesAndValueTweaks.TypesAndValuesArray", values.size())) return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!check.Money(At("ballTypesAndValueTweaks.TypesAndValuesArray", i) + ".value", values[i].value))
            return false;
    return true;
}

}  // namespace rollworks
