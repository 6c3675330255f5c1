// The ranges a balance value must lie in for the game to be playable: prices and incomes from zero to a billion,
// price factors from 1 to 10, price ranges whose end is not below their start, and lists of at most a thousand
// sets, builds, boxes or ball levels. A value beyond them is an authoring slip or a damaged file, refused at load.
#pragma once

#include <string>

#include "engine/core/SceneFileError.h"

namespace rollworks {

class TweakablesSO;

// False with `error` naming `file` and the field of the first value out of range.
bool CheckBalanceRanges(const TweakablesSO& asset, const std::string& file, SceneFileError& error);

}  // namespace rollworks
