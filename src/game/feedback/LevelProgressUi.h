// The row of build indicators of the gameplay interface: one image per build of the current
// set, the builds complete so far (those before the furthest one unlocked) in the complete
// colour and the build on show in the open colour. It recolours on every change of the build on show and on every
// unlock.
#pragma once

#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace rollworks {

class Build;
class ButtonShowcaseInteractionManager;
class Image;
class LevelSetManager;
class Set;

class LevelProgressUi : public Behaviour {
public:
    // Only red, green and blue are used; an indicator is always fully opaque.
    Color openBuildColor = Color::White();
    Color completeBuildColor = Color::White();
    Ref<LevelSetManager> levelSetManager;
    Ref<ButtonShowcaseInteractionManager> buttonShowcaseInteractionManager;
    // One per build of the largest set, in build order; indicators of builds neither complete
    // nor on show have their authored colour.
    std::vector<Ref<Image>> imagesIndicators;
    // The saved highest unlocked build index of the current set, as last read.
    int completedBuildsCount = 0;
    int currentBuildIndex = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

    // A new build was unlocked and its count saved: recolour with the build on show unchanged.
    void ButtonShowcaseInteractionManager_onNewBuildUnlocked(Object* sender, const std::monostate& value);

private:
    void LevelSetManager_onInitialized(Set* set);
    void Set_onCurrentItemChanged(int index, float progress, Build* build);
    void UpdateCompletedBuilds();
    void UpdateCurrentBuild();
    void Paint(int index, const Color& color);

    Connection unlockedConnection_;
    // The indicators' authored colours, read before the first paint: a build that is neither
    // complete nor on show goes back to its own.
    std::vector<Color> authoredColors_;
};

}  // namespace rollworks
