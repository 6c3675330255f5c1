// The parts every small game made in code for the play tests shares: the level sets and the
// ball templates. Each part makes its nodes in one fixed order, so the fixtures that use it
// keep the order (and so the hook order) they had when each wrote its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ball_motion/BallMotionFixture.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks::testing {

struct LevelSets {
    LevelSetManager* manager = nullptr;
    std::vector<Set*> sets;
};

// "Set 0", "Set 1", ...
inline std::vector<std::string> SetNames(int count) {
    std::vector<std::string> names;
    for (int s = 0; s < count; ++s) names.push_back("Set " + std::to_string(s));
    return names;
}

// "Sets": a level set manager that takes its sets from its children and waits for the test to
// initialise it, over one inactive set per name; `fill` puts each set's builds in before the
// next set is made.
inline LevelSets MakeLevelSets(Scene& scene, const std::vector<std::string>& names,
                               const std::function<void(Node& setNode, int index)>& fill = {}) {
    LevelSets made;
    Node& root = scene.CreateNode("Sets");
    made.manager = &root.AddComponent<LevelSetManager>();
    made.manager->getItemsFromChildren = true;
    made.manager->initOnStart = false;
    for (std::size_t s = 0; s < names.size(); ++s) {
        Node& setNode = root.CreateChild(names[s]);
        setNode.SetActive(false);
        Set& set = setNode.AddComponent<Set>();
        set.getItemsFromChildren = true;
        made.sets.push_back(&set);
        if (fill) fill(setNode, static_cast<int>(s));
    }
    return made;
}

struct BallTemplates {
    std::vector<Ref<Ball>> levels;
    Ball* measure = nullptr;
};

// One template per ball level ("Ball Lvl1" worth 10, "Ball Lvl2" worth 20, ...), each passed to
// `tune`, then the lap-measuring ball tagged `measureTag`, all in `templates`.
inline BallTemplates MakeBallTemplates(Scene& templates, const std::string& measureTag,
                                       const std::function<void(Ball&)>& tune = {}) {
    BallTemplates made;
    for (int level = 0; level < kBallTypeCount; ++level) {
        Ball& ball = MakeBall(templates, {0, 0, 0}, 10 * (level + 1), "Ball Lvl" + std::to_string(level + 1));
        ball.typeHandler->ballType = static_cast<BallType>(level);
        if (tune) tune(ball);
        made.levels.emplace_back(ball);
    }
    made.measure = &MakeBall(templates, {0, 0, 0}, 0, "Measure Ball");
    made.measure->node().SetTag(measureTag);
    return made;
}

}  // namespace rollworks::testing
