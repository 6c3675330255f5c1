#include "content/BuildLayouts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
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

}  // namespace

std::string ExpandBuildLayouts(const std::string& buildsFolder, TemplateLibrary& templates) {
    const std::filesystem::path folder(buildsFolder);
    for (const std::filesystem::path& file : LayoutFiles(folder)) {
        const std::string fileName = file.string();
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) return fileName + ": cannot read the file";
        BuildLayout layout;
        std::string error = ParseBuildLayout(fileName, text.str(), layout);
        if (!error.empty()) return error;
        std::filesystem::path relative = std::filesystem::relative(file, folder);
        relative.replace_extension();
        const std::string name = "builds/" + relative.generic_string();
        BuildTemplate made;
        error = WriteBuildTemplate(layout, name, made);
        if (!error.empty()) return error;
        const TemplateResult result = templates.Add(name, made.text);
        if (!result.ok()) return fileName + ": the expanded template does not load: " + result.error.ToString();
        if (const std::string missing = ApplySurfaces(*result.root, std::move(made.surfaces)); !missing.empty())
            return fileName + ": the expanded template has no collider at '" + missing + "'";
    }
    return "";
}

}  // namespace rollworks
