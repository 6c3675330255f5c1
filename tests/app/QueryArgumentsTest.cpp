// The page's address query read as command-line words.
#include "app/web/QueryArguments.h"

#include <gtest/gtest.h>

namespace rollworks {
namespace {

using Words = std::vector<std::string>;

TEST(QueryArguments, ReadsFlagsAndValuesAsTheCommandLineWords) {
    const struct {
        const char* query;
        Words words;
    } cases[] = {
        {"", {}},
        {"?", {}},
        {"?autoplay&seconds=600&speed=max&seed=1", {"--autoplay", "--seconds", "600", "--speed", "max", "--seed", "1"}},
        {"autoplay", {"--autoplay"}},
        {"?bench=hotloop&balls=100", {"--bench", "hotloop", "--balls", "100"}},
        {"?scene=show%63ase&&x=a+b", {"--scene", "showcase", "--x", "a b"}},
        {"?seconds=#fragment", {"--seconds", ""}},
        {"?seed=1#autoplay", {"--seed", "1"}},
    };
    // Names gain two dashes and a value becomes its own word. In the showcase row %63 decodes to
    // c, the empty part between the two ampersands is skipped and the plus becomes a space;
    // anything from # on is dropped.
    for (const auto& c : cases) {
        const QueryArguments read = ArgumentsFromQuery(c.query);
        EXPECT_EQ(read.error, "") << c.query;
        EXPECT_EQ(read.words, c.words) << c.query;
    }
}

TEST(QueryArguments, RefusesOptionsThatNameFilesAndBadEscapes) {
    for (const char* query :
         {"?data-dir=/tmp", "?screenshot=/etc/x.png", "?autoplay&report=a.svg", "?autoplay&soak-report=x", "?seed=%zz",
          "?seed=%4", "?-seed=1", "?=1", "?data%2Ddir=/tmp"}) {
        // The last query spells its dash as %2D, so a name has to be decoded before it is compared
        // with the refused options.
        const QueryArguments read = ArgumentsFromQuery(query);
        EXPECT_NE(read.error, "") << query;
        // One bad part refuses the whole query: the valid autoplay before report=a.svg must not
        // come through either.
        EXPECT_TRUE(read.words.empty()) << query;
    }
}

}  // namespace
}  // namespace rollworks
