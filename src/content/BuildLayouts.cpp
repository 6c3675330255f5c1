#include "content/BuildLayouts.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "content/BuildLayoutParser.h"
#include "content/BuildTemplateWriter.h"

namespace rollworks {
namespace {

std::vector<std::filesystem::path> LayoutFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    for (std::filesystem::recursive_directory_iterator it(folder, ignored), end; !ignored && it != end;
         it.increment(ignored))
        if (it->is_regular_file(ignored) && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// One layout file read, parsed and written out as template text: work that touches nothing
// shared, so the files are made side by side.
struct Expansion {
    std::string fileName;
    std::string name;
    std::string error;
    BuildTemplate made;
};

Expansion Expand(const std::filesystem::path& file, const std::filesystem::path& folder) {
    Expansion out;
    out.fileName = file.string();
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        out.error = out.fileName + ": cannot read the file";
        return out;
    }
    BuildLayout layout;
    out.error = ParseBuildLayout(out.fileName, text.str(), layout);
    if (!out.error.empty()) return out;
    std::filesystem::path relative = std::filesystem::relative(file, folder);
    relative.replace_extension();
    out.name = "builds/" + relative.generic_string();
    out.error = WriteBuildTemplate(layout, out.name, out.made);
    return out;
}

// Every file expanded, in the order of `files`, on up to one thread per core.
std::vector<Expansion> ExpandAll(const std::vector<std::filesystem::path>& files, const std::filesystem::path& folder) {
    std::vector<Expansion> done(files.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) done[i] = Expand(files[i], folder);
    };
    const std::size_t threads = std::min<std::size_t>(files.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
    return done;
}

}  // namespace

std::string ExpandBuildLayouts(const std::string& buildsFolder, TemplateLibrary& templates) {
    const std::filesystem::path folder(buildsFolder);
    // Templates are added one by one in file order, so the first failing file is the one named.
    for (Expansion& each : ExpandAll(LayoutFiles(folder), folder)) {
        if (!each.error.empty()) return each.error;
        const TemplateResult result = templates.Add(each.name, each.made.text);
        if (!result.ok()) return each.fileName + ": the expanded template does not load: " + result.error.ToString();
        if (const std::string missing = ApplySurfaces(*result.root, std::move(each.made.surfaces)); !missing.empty())
            return each.fileName + ": the expanded template has no collider at '" + missing + "'";
    }
    return "";
}

}  // namespace rollworks
