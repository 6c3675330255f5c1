// Amounts read off the labels as the game writes them.
#include <gtest/gtest.h>

#include "app/autoplay/ShownAmount.h"

namespace rollworks {
namespace {

TEST(ShownAmountTest, ReadsPricesAndMoneyAsShown) {
    // An empty `amount` means the text holds no number to read, while "FREE" is a real amount of
    // 0. A comma counts as a decimal mark: "$2,25 M" is 2250000.
    const struct {
        const char* text;
        std::optional<double> amount;
    } cases[] = {
        {"$12", 12}, {"$0", 0}, {"$1.50 K", 1500}, {"$2,25 M", 2250000}, {"$999", 999},      {"3.5B", 3.5e9},
        {"MAX", {}}, {"", {}},  {"$", {}},         {"$7.", 7},           {"<b>$40</b>", 40}, {"$1.05 K", 1050},
        {"FREE", 0},
    };
    for (const auto& c : cases) {
        const std::optional<double> read = ReadShownAmount(c.text);
        ASSERT_EQ(read.has_value(), c.amount.has_value()) << c.text;
        if (read) {
            // The tolerance grows with the amount: 1e-6 at 0, about 2.25 at 2250000.
            EXPECT_NEAR(*read, *c.amount, 1e-6 * (1 + *c.amount)) << c.text;
        }
    }
}

}  // namespace
}  // namespace rollworks
