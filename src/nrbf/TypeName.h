// Type names without their library qualification, so that a type is recognised whatever library name and
// version wrote it: "List`1[[System.Int32, mscorlib, Version=4.0.0.0, ...]]" becomes "List`1[[System.Int32]]".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rollworks::nrbf {

// Nullopt for a name that is not well formed (unbalanced brackets, generic arguments nested too deeply).
std::optional<std::string> StripLibraryNames(std::string_view typeName);

}  // namespace rollworks::nrbf
