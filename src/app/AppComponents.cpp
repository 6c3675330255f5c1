/*
 * Runs the registration function of each engine and game module, then adds the app's own component
 * under the name "ShowcaseOrbit". It works once per process: a static flag turns later calls into
 * no-ops.
 */
#include "app/AppComponents.h"

#include "app/ShowcaseOrbit.h"
#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/camera/CameraModule.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/path/PathComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "game/balls/BallComponents.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/economy/EconomyComponents.h"
#include "game/economy/GainTextComponents.h"
#include "game/economy/PricingComponents.h"
#include "game/feedback/FeedbackComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/input/InputComponents.h"
#include "game/track/TrackComponents.h"

namespace rollworks {

void RegisterAllComponents() {
    static bool done = false;
    // Callers need not know whether registration has already happened, because a second call ends
    // here and no type is registered twice. The flag is a plain bool set before the work starts,
    // so calls must not overlap on different threads.
    if (done) return;
    done = true;
    RegisterPathComponents();
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterAudioComponents();
    RegisterCameraComponents();
    RegisterAnimComponents();
    RegisterCoreComponents();
    RegisterTrackComponents();
    RegisterBallComponents();
    RegisterEconomyComponents();
    RegisterGainTextComponents();
    RegisterPricingComponents();
    RegisterInputComponents();
    RegisterFlowComponents();
    RegisterFeedbackComponents();
    ComponentRegistry::Instance().Register<ShowcaseOrbit>("ShowcaseOrbit");
}

}  // namespace rollworks
