// The page's address query as command-line words, so the page takes the same options as the
// command line: "?autoplay&seconds=600&speed=max&seed=1" reads as
// "--autoplay --seconds 600 --speed max --seed 1". Options that name files on the machine
// are the command line's alone: from an address they are refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rollworks {

struct QueryArguments {
    std::vector<std::string> words;
    std::string error;  // empty when the query is good
};

// `query` with or without its leading '?'; '+' and %XX decode as in a form.
QueryArguments ArgumentsFromQuery(std::string_view query);

}  // namespace rollworks
