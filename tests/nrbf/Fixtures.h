// Sample saves written by the run time's own formatter (tools/nrbf-oracle), kept under tests/nrbf/fixtures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace rollworks::testing {

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(ROLLWORKS_SOURCE_DIR) / "tests" / "nrbf" / "fixtures" / name;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Brace initialisation still picks the iterator-range constructor, as a stream iterator cannot
    // become a byte. A file that fails to open yields an empty vector, not an error, so callers
    // that need content must check for it.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> Fixture(const std::string& name) {
    return ReadBytes(FixturePath(name));
}

inline const std::vector<std::string>& FixtureNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = {"empty.data", "first_write.data", "rich.data",
                                                   "legacy_library.data"};
    return names;
}

}  // namespace rollworks::testing
