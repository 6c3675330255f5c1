// Reads an amount of money as the interface shows it ("$12", "$1.50 K", "3,25 M", "FREE", "MAX"): the
// auto-player compares prices and money the way a player reads them off the screen.
#pragma once

#include <optional>
#include <string_view>

namespace rollworks {

// The amount, or nothing when the text holds no number ("MAX", empty).
std::optional<double> ReadShownAmount(std::string_view text);

}  // namespace rollworks
