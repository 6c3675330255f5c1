/*
 * Plays the celebration of a finished set as one task: it dresses the panel for the next set, pops
 * it open with effect and sound, holds it, then moves the progression on. The button method starts
 * the task and a flag keeps it single. Disabling the behaviour cancels the task, and the
 * progression then stays where it is.
 */
#include "game/flow/SetCelebration.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/FXManager.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"
#include "game/track/SetLook.h"

namespace rollworks {

void SetCelebration::BTN_CelebrateSetComplete() {
    // A second press during the celebration is dropped, since a second task would move the
    // progression on twice.
    if (celebrating_ || !isActiveAndEnabled()) return;
    celebrating_ = true;
    task_ = StartTask(COR_Celebrate());
}

Task SetCelebration::COR_Celebrate() {
    // Comes before the panel is activated, so the panel appears with the next set's look already
    // in place.
    ShowNextSet();
    if (card) card->SetLocalScale(glm::vec3(0.6f));
    if (panel) panel->SetActive(true);
    if (FXManager::Instance) {
        if (effectAt)
            FXManager::Instance->PlayEffect(effect, effectAt->worldPosition());
        else
            FXManager::Instance->PlayEffect(effect);
    }
    if (AudioManager::Instance) AudioManager::Instance->Play(sound, true);
    // The panel pops open over a quarter of a second, then holds.
    constexpr float kPop = 0.25f;
    for (float t = 0; t < kPop;) {
        co_await NextFrame();
        t += Time::RealDelta();
        // Grows from 0.6 to 1: at t = 0.125 the scale is 0.8, and the cap stops a late last frame
        // from overshooting 1.
        if (card) card->SetLocalScale(glm::vec3(0.6f + 0.4f * std::min(t / kPop, 1.0f)));
    }
    // The duration includes the pop: 2 seconds leave a hold of 1.75, and anything under 0.25
    // leaves none.
    co_await RealSeconds(std::max(0.0f, duration - kPop));
    celebrating_ = false;
    // Moving on reloads the scene: nothing of this behaviour may run after it.
    if (LevelSetManager* sets = levelSetManager.get()) sets->MoveToNextItem();
}

void SetCelebration::ShowNextSet() {
    if (nextSetIcon && nextSetIconSource) nextSetIcon->sprite = nextSetIconSource->sprite;
    LevelSetManager* sets = levelSetManager.get();
    if (!sets || !nextSetSky) return;
    std::vector<Set*> all;
    sets->node().GetComponentsInChildren<Set>(all, true);
    // The size is the divisor below, so an empty list must leave here. With 3 sets, index 2 gives
    // 3 % 3 = 0.
    if (all.empty()) return;
    // After the last set the game starts over at the first.
    const std::size_t next = static_cast<std::size_t>(sets->GetCurrentItemIndex() + 1) % all.size();
    if (const SetLook* look = all[next]->node().GetComponent<SetLook>()) nextSetSky->color = look->sky;
}

void SetCelebration::OnDisable() {
    StopTask(task_);
    // A stopped task never reaches its own reset, and a flag left set would block every later
    // press.
    celebrating_ = false;
}

void SetCelebration::Reflect(Fields& f) {
    f("levelSetManager", levelSetManager);
    f("panel", panel);
    f("card", card);
    f("nextSetIcon", nextSetIcon);
    f("nextSetSky", nextSetSky);
    f("nextSetIconSource", nextSetIconSource);
    f("effectAt", effectAt);
    f("effect", effect);
    f("sound", sound);
    f("duration", duration);
    f.Method("BTN_CelebrateSetComplete", &SetCelebration::BTN_CelebrateSetComplete);
}

}  // namespace rollworks
