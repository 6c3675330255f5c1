// The small game of the shared play scene, played by the auto-player: what it prints is kept.
#pragma once

#include <sstream>
#include <string>

#include "app/autoplay/AutoPlayer.h"
#include "support/PlaySceneFixture.h"

namespace rollworks::testing {

class PlaySceneTest : public PlaySceneFixture {
protected:
    // Plays `seconds` of 1/60 s frames with `player`; the lines it printed.
    std::string Play(AutoPlayer& player, float seconds) {
        Input::SetSource(&player.source());
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int frame = 0; frame < frames; ++frame) {
            player.BeforeFrame(scene, 1.0f / 60.0f);
            loop.Step(1.0f / 60.0f);
            player.AfterFrame(scene);
        }
        return lines.str();
    }

    std::ostringstream lines;
};

}  // namespace rollworks::testing
