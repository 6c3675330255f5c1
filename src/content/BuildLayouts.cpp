/*
 * Finds the layout files under the builds folder, expands them side by side and then loads the
 * results one after another. Expanding works on data of its own, while loading changes the shared
 * template library and goes in sorted file order. One entry point also fills the colliders and
 * registers the meshes at once; the other hands the layout and the names to BuildGeometry instead.
 * Both stop at the first error and leave the templates added before it in the library.
 */
#include "content/BuildLayouts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "content/BuildGeometry.h"
#include "content/BuildLayoutParser.h"
#include "content/BuildTemplateWriter.h"
#include "content/SideBySide.h"
#include "engine/render/MeshLibrary.h"

namespace rollworks {
namespace {

std::vector<std::filesystem::path> LayoutFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    // A missing folder sets `ignored` at once, so the loop does not run and the result is an empty
    // list, not an error.
    for (std::filesystem::recursive_directory_iterator it(folder, ignored), end; !ignored && it != end;
         it.increment(ignored))
        if (it->is_regular_file(ignored) && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified; sorting makes the load order, and so the file named in an
    // error, repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// One layout file read, parsed and written out as template text: work that touches nothing
// shared, so the files are made side by side.
struct Expansion {
    std::string fileName;
    std::string name;
    std::string error;
    BuildLayout layout;
    BuildTemplate made;
};

Expansion Expand(const std::filesystem::path& file, const std::filesystem::path& folder, bool geometry) {
    Expansion out;
    out.fileName = file.string();
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // An empty file gets past this test, since reading nothing marks `text` as failed and not
    // `in`; the parser then rejects the empty text.
    if (!in) {
        out.error = out.fileName + ": cannot read the file";
        return out;
    }
    out.error = ParseBuildLayout(out.fileName, text.str(), out.layout);
    if (!out.error.empty()) return out;
    std::filesystem::path relative = std::filesystem::relative(file, folder);
    relative.replace_extension();
    // generic_string gives forward slashes on each platform: park/loop.json inside the folder
    // becomes builds/park/loop.
    out.name = "builds/" + relative.generic_string();
    out.error = WriteBuildTemplate(out.layout, out.name, out.made, geometry);
    return out;
}

// Every file expanded, in the order of `files`.
std::vector<Expansion> ExpandAll(const std::filesystem::path& folder, bool geometry) {
    const std::vector<std::filesystem::path> files = LayoutFiles(folder);
    std::vector<Expansion> done(files.size());
    // Each job writes to its own slot of a vector sized beforehand, so the jobs need no lock
    // between them.
    RunSideBySide(files.size(), [&](std::size_t i) { done[i] = Expand(files[i], folder, geometry); });
    return done;
}

// Templates are added one by one in file order, so the first failing file is the one named.
std::string AddTemplate(Expansion& each, TemplateLibrary& templates, Node*& root) {
    if (!each.error.empty()) return each.error;
    const TemplateResult result = templates.Add(each.name, each.made.text);
    if (!result.ok()) return each.fileName + ": the expanded template does not load: " + result.error.ToString();
    root = result.root;
    return "";
}

}  // namespace

std::string ExpandBuildLayouts(const std::string& buildsFolder, TemplateLibrary& templates) {
    for (Expansion& each : ExpandAll(buildsFolder, true)) {
        Node* root = nullptr;
        if (std::string error = AddTemplate(each, templates, root); !error.empty()) return error;
        // The surfaces go onto collider nodes of the tree that AddTemplate has just returned, so
        // this has to follow it.
        if (const std::string missing = ApplySurfaces(*root, std::move(each.made.surfaces)); !missing.empty())
            return each.fileName + ": the expanded template has no collider at '" + missing + "'";
        for (NamedMesh& mesh : each.made.meshes)
            if (std::string why = MeshLibrary::Add(mesh.name, std::move(mesh.mesh)); !why.empty())
                return each.fileName + ": " + why;
    }
    return "";
}

std::string ExpandBuildLayouts(const std::string& buildsFolder, TemplateLibrary& templates, BuildGeometry& geometry) {
    for (Expansion& each : ExpandAll(buildsFolder, false)) {
        Node* root = nullptr;
        if (std::string error = AddTemplate(each, templates, root); !error.empty()) return error;
        // The layout goes along because the geometry is still to be made from it; `each` must not
        // be used for it afterwards.
        geometry.Keep(each.name, std::move(each.layout), std::move(each.made.meshNames),
                      std::move(each.made.colliderPaths));
    }
    return "";
}

}  // namespace rollworks
