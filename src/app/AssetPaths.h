// Where the game's content lives: $ROLLWORKS_ASSETS when set, otherwise the first "assets"
// folder found beside the executable or up to four folders above it (an installed game, a
// build tree), otherwise the assets of the sources the game was built from, otherwise
// "assets" in the working folder. Assets made at build time (the
// synthesised sounds) live apart, in Generated(): $ROLLWORKS_GENERATED when set, otherwise the
// build tree's "generated" folder; clip names are looked up in Root() first, then there.
#pragma once

#include <string>

namespace rollworks {

class AssetPaths {
public:
    static std::string Root();
    static std::string Scene(const std::string& name) { return Root() + "/scenes/" + name + ".json"; }
    static std::string Templates() { return Root() + "/templates"; }
    static std::string Generated();
};

}  // namespace rollworks
