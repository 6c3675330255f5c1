// Runs the reference formatter tool and compares its JSON with ours.
#pragma once

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace rollworks::testing {

struct OracleRun {
    int exitCode = -1;
    std::string out;
};

inline std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// `mono EXE args...`, its standard output captured; its standard error goes to ours for diagnosis.
inline OracleRun RunOracle(const char* exe, const std::string& args) {
    OracleRun run;
    const std::string command = Quote(ROLLWORKS_MONO) + " " + Quote(exe) + " " + args;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The first difference between two dumps, or empty. Object members must come in the same order; numbers are
// compared as the 32-bit floats or integers they print, since the two sides format floats differently.
inline std::string FirstDifference(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b,
                                   const std::string& path = "$") {
    if (a.is_number() && b.is_number()) {
        const bool same = a.is_number_float() || b.is_number_float()
                              ? static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>())
                              : a.get<std::int64_t>() == b.get<std::int64_t>();
        return same ? "" : path + ": " + a.dump() + " vs " + b.dump();
    }
    if (a.type() != b.type() || a.size() != b.size()) return path + ": " + a.dump() + " vs " + b.dump();
    if (a.is_object()) {
        for (auto i = a.begin(), k = b.begin(); i != a.end(); ++i, ++k) {
            if (i.key() != k.key()) return path + ": member " + i.key() + " vs " + k.key();
            if (auto d = FirstDifference(i.value(), k.value(), path + "." + i.key()); !d.empty()) return d;
        }
        return "";
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (auto d = FirstDifference(a[i], b[i], path + "[" + std::to_string(i) + "]"); !d.empty()) return d;
        }
        return "";
    }
    return a == b ? "" : path + ": " + a.dump() + " vs " + b.dump();
}

class TempFolder {
public:
    TempFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("rollworks-interop-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace rollworks::testing
