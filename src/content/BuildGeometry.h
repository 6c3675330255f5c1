// The meshes and collision surfaces of the builds, made only for the builds a scene has on
// show: the builds of the current set (of every set when the scene has no set manager), or of
// any build outside a set. A build's geometry is made from its layout on helper threads (one
// per build) from the moment its scene is loaded, handed over before that scene's first frame,
// and goes again with the next scene that does not show it. A build is never drawn or collided
// with before its geometry is there: a set shown in the frame of a set change, before the scene
// is loaded again with it, has its builds' geometry made in that frame.
#pragma once

#include <future>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/BuildLayout.h"
#include "content/BuildTemplateWriter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateLibrary.h"

namespace rollworks {

class Node;

class BuildGeometry : public FrameSystem {
public:
    explicit BuildGeometry(TemplateLibrary& templates) : templates_(templates) {}
    ~BuildGeometry() override;
    BuildGeometry(const BuildGeometry&) = delete;
    BuildGeometry& operator=(const BuildGeometry&) = delete;

    // The build template `templateName` (already in the library, without geometry), whose
    // geometry `layout` makes: meshes of these names and surfaces for these colliders.
    void Keep(const std::string& templateName, BuildLayout layout, std::vector<std::string> meshNames,
              std::vector<std::string> colliderPaths);

    // For a scene just loaded, before its first frame: the geometry of builds it does not show
    // goes (the scene before it is gone), that of the builds it shows is started.
    void Prepare(Scene& scene);
    // Waits for the geometry being made and hands it to the mesh library, the templates and
    // the builds of the scene.
    void Finish();

    // Whether the template's meshes and surfaces are there now.
    bool IsMade(std::string_view templateName) const;
    // The build template whose copy `build` is (the node of its Build), or "".
    std::string TemplateOf(const Node& build) const;

    void OnInput() override { FinishIfDue(); }
    void OnSimulate(float) override { FinishIfDue(); }
    void OnLateUpdate() override { FinishIfDue(); }

private:
    struct Entry {
        BuildLayout layout;
        std::vector<std::string> meshNames;
        std::vector<std::string> colliderPaths;
        bool made = false;
    };
    struct Made {
        std::string templateName;
        std::string error;
        BuildTemplate geometry;
    };
    struct Waiting {
        std::string templateName;
        Ref<Node> build;
        // Active when the build is (or is about to be) shown: the build's own node, or the
        // node of the set it belongs to.
        Ref<Node> shownWith;
    };

    // Finishes what is being made, and makes the geometry of builds shown without it.
    void FinishIfDue();
    // Makes the geometry of those templates that have none on a helper thread.
    void Start(const std::set<std::string, std::less<>>& templateNames);
    void Release(const std::string& templateName, Entry& entry);
    void Apply(std::vector<Made> made);

    TemplateLibrary& templates_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::string, std::string, std::less<>> templateOfMesh_;
    std::future<std::vector<Made>> job_;
    // The builds of the scene whose geometry is being made, and those it does not show.
    std::vector<Waiting> waiting_;
    std::vector<Waiting> hidden_;
};

}  // namespace rollworks
