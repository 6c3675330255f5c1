// Sphere against box where either is a trigger: the exact closed-form test instead of the
// general convex one. A trigger only needs to know that the two overlap, and the general test
// searches for the penetration depth on every step a ball spends inside a gate or a volume,
// which was most of a busy build's physics time. Solid pairs keep the general test, so balls
// roll off boxes exactly as before. Internal to the physics module.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

namespace rollworks {

class TriggerSphereBox {
public:
    // Registers itself for both orders of the pair; it must outlive the dispatcher's use of it.
    void Install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);

private:
    struct Chooser : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* general = nullptr;
        btSphereBoxCollisionAlgorithm::CreateFunc exact;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };
    Chooser sphereBox_;
    Chooser boxSphere_;
};

}  // namespace rollworks
