// The registry of named visual effects: any behaviour plays an effect by its cue name, at a
// world position or where it stands, and stops it; a name that is not registered does
// nothing.
#pragma once

#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/feedback/FX.h"

namespace rollworks {

class FXManager : public Singleton<FXManager> {
public:
    std::vector<FX> effects;
    // The effects by name, filled at creation; the first effect of a repeated name is kept.
    std::map<std::string, FX, std::less<>> fxDictionary;

    // Moves the effect's node to `position` (its rotation stays), switches it on and plays it.
    void PlayEffect(const std::string& name, const glm::vec3& position);
    // Switches the effect's node on and plays it where it stands.
    void PlayEffect(const std::string& name);
    void StopEffect(const std::string& name);

    void OnCreate() override;
    void Reflect(Fields& f) override;

private:
    const FX* Find(const std::string& name) const;
};

}  // namespace rollworks
