#include "content/BuildGeometry.h"

#include <algorithm>
#include <iostream>
#include <set>

#include "content/SideBySide.h"
#include "engine/core/Node.h"
#include "engine/core/Platform.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshLibrary.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {
namespace {

// Whether `build` is shown in a scene whose current set is `current` (nullptr without a set
// manager): when it belongs to that set or to none.
bool OnShow(const Build& build, const Set* current) {
    const Set* owner = build.node().GetComponentInParent<Set>();
    return !current || !owner || owner == current;
}

const Set* CurrentSet(const Scene& scene) {
    const LevelSetManager* sets = scene.FindFirst<LevelSetManager>(true);
    return sets ? sets->SavedSet() : nullptr;
}

}  // namespace

BuildGeometry::~BuildGeometry() {
    if (job_.valid()) job_.wait();
}

void BuildGeometry::Keep(const std::string& templateName, BuildLayout layout, std::vector<std::string> meshNames,
                         std::vector<std::string> colliderPaths) {
    for (const std::string& mesh : meshNames) templateOfMesh_[mesh] = templateName;
    entries_[templateName] = Entry{std::move(layout), std::move(meshNames), std::move(colliderPaths), false};
}

bool BuildGeometry::IsMade(std::string_view templateName) const {
    const auto found = entries_.find(templateName);
    return found != entries_.end() && found->second.made;
}

std::string BuildGeometry::TemplateOf(const Node& build) const {
    std::vector<MeshHolder*> holders;
    build.GetComponentsInChildren(holders, true);
    for (const MeshHolder* holder : holders)
        if (const auto found = templateOfMesh_.find(holder->mesh); found != templateOfMesh_.end()) return found->second;
    return "";
}

void BuildGeometry::Prepare(Scene& scene) {
    // Geometry still being made for the scene before goes in first, and out below if unshown.
    Finish();
    hidden_.clear();
    std::set<std::string, std::less<>> shown;
    const Set* current = CurrentSet(scene);
    for (Build* build : scene.FindAll<Build>(true)) {
        std::string name = TemplateOf(build->node());
        const auto entry = entries_.find(name);
        if (entry == entries_.end()) continue;
        if (!OnShow(*build, current)) {
            // Copied from its template while that still had its surfaces.
            ClearSurfaces(build->node(), entry->second.colliderPaths);
            const Set* owner = build->node().GetComponentInParent<Set>();
            hidden_.push_back({name, build->node(), owner->node()});
            continue;
        }
        if (!entry->second.made) waiting_.push_back({name, build->node(), build->node()});
        shown.insert(std::move(name));
    }
    bool released = false;
    for (auto& [name, entry] : entries_) {
        if (entry.made && !shown.contains(name)) {
            Release(name, entry);
            released = true;
        }
    }
    // The freed meshes leave whole pages free in the heap; they go back to the system.
    if (released) ReturnFreeMemory();
    Start(shown);
}

void BuildGeometry::Start(const std::set<std::string, std::less<>>& templateNames) {
    std::vector<std::pair<std::string, BuildLayout>> wanted;
    for (const std::string& name : templateNames)
        if (!IsMade(name)) wanted.emplace_back(name, entries_.find(name)->second.layout);
    if (wanted.empty()) return;
    job_ = std::async(BesideLaunch(), [wanted = std::move(wanted)] {
        std::vector<Made> made(wanted.size());
        RunSideBySide(wanted.size(), [&](std::size_t i) {
            made[i].templateName = wanted[i].first;
            made[i].error = WriteBuildTemplate(wanted[i].second, wanted[i].first, made[i].geometry);
        });
        return made;
    });
}

void BuildGeometry::Finish() {
    if (job_.valid()) Apply(job_.get());
}

void BuildGeometry::FinishIfDue() {
    const auto shown = [](const Waiting& each) { return each.shownWith && each.shownWith->activeInHierarchy(); };
    if (std::any_of(hidden_.begin(), hidden_.end(), shown)) {
        // Another set shown after all (the frame of a set change, before the scene is loaded
        // again with it): its builds' geometry is made now, and is there for the next scene.
        Finish();
        std::set<std::string, std::less<>> wanted;
        for (const Waiting& each : hidden_) {
            if (!shown(each)) continue;
            wanted.insert(each.templateName);
            waiting_.push_back(each);
        }
        std::erase_if(hidden_, shown);
        Start(wanted);
    }
    // Handed over before the first frame's hooks, whatever the helper threads' speed: hooks
    // that see a build (a piece copied for the drag pad fits its box to the mesh) see it whole,
    // and a run plays the same on every machine.
    Finish();
}

void BuildGeometry::Release(const std::string& templateName, Entry& entry) {
    for (const std::string& mesh : entry.meshNames) MeshLibrary::Remove(mesh);
    if (Node* root = templates_.Get(templateName).root) ClearSurfaces(*root, entry.colliderPaths);
    entry.made = false;
}

void BuildGeometry::Apply(std::vector<Made> made) {
    for (Made& each : made) {
        if (!each.error.empty()) {
            // The layout loaded as a template at start; its build stays without geometry.
            std::cerr << "rollworks: " << each.error << "\n";
            continue;
        }
        for (NamedMesh& mesh : each.geometry.meshes)
            if (std::string why = MeshLibrary::Add(mesh.name, std::move(mesh.mesh)); !why.empty())
                std::cerr << "rollworks: " << why << "\n";
        for (const Waiting& waiting : waiting_)
            if (waiting.build && waiting.templateName == each.templateName)
                ApplySurfaces(*waiting.build, each.geometry.surfaces);
        if (Node* root = templates_.Get(each.templateName).root)
            ApplySurfaces(*root, std::move(each.geometry.surfaces));
        entries_.find(each.templateName)->second.made = true;
    }
    waiting_.clear();
    // The helper threads' heaps keep the free space of the making (parsed paths, JSON, spare
    // room) between what they made: those pages go back.
    ReturnFreeMemory();
}

}  // namespace rollworks
