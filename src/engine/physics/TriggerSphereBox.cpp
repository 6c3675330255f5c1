/*
 * Puts a chooser in front of Bullet's sphere-box algorithms, which decides each time the
 * dispatcher asks for a new one. Install takes the general create functions from the configuration
 * and registers one chooser for each order of the pair. The dispatcher holds pointers to these
 * members, not copies.
 */
#include "engine/physics/TriggerSphereBox.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

namespace rollworks {

void TriggerSphereBox::Install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration) {
    // Must be set before a solid pair meets, because the chooser calls through `general` without a
    // null check.
    sphereBox_.general = configuration.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    boxSphere_.general = configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE);
    // The exact algorithm takes the sphere first unless told the pair is swapped.
    boxSphere_.exact.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
}

btCollisionAlgorithm* TriggerSphereBox::Chooser::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                          const btCollisionObjectWrapper* a,
                                                                          const btCollisionObjectWrapper* b) {
    // The flags of both objects are merged, so one trigger in the pair is enough to select the
    // exact test.
    const int flags = a->getCollisionObject()->getCollisionFlags() | b->getCollisionObject()->getCollisionFlags();
    if (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) return exact.CreateCollisionAlgorithm(info, a, b);
    return general->CreateCollisionAlgorithm(info, a, b);
}

}  // namespace rollworks
