/*
 * Copies the collision objects of a running `PhysicsWorld` into a separate Bullet world and steps
 * that world alone. The constructor does all the copying: first the layer table, gravity and
 * solver iterations, then object by object, noting each moving body's starting state and the
 * lowest static point. `Frame` uses those notes to put fallen bodies back. Shapes that are shared
 * rather than copied still belong to the game, so they must outlive the mirror.
 */
#include "app/bench/RawPhysicsMirror.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace rollworks {
namespace {

// Size of the pair table on both sides; `LayerOf` clamps to it, so a copy's user index is a valid
// row and column.
constexpr int kLayers = 32;

// The game's layer pairs, and only pairs with a dynamic body in them: nothing else moves here.
struct LayerFilter : btOverlapFilterCallback {
    bool collides[kLayers][kLayers] = {};
    // Takes the place of Bullet's own group and mask test once installed. It reads the layer from
    // each object's user index, which therefore has to be set before the object is added to the
    // world.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!collides[a->getUserIndex()][b->getUserIndex()]) return false;
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }
};

// The state a moving body had when copied. `body` is only borrowed: `World::objects` owns it.
struct Respawn {
    btRigidBody* body;
    btTransform placement;
    btVector3 velocity;
    btVector3 spin;
};

int LayerOf(const btCollisionObject& object) {
    return std::clamp(PhysicsWorld::LayerOf(object), 0, kLayers - 1);
}

}  // namespace

struct RawPhysicsMirror::World {
    // A moving body's own copy of its shape: the game may rebuild or free a ball's shape (a
    // ball destroyed, the lap-measuring ball replaced) while the copy still rolls here.
    btCollisionShape* CopyShape(const btCollisionShape& from) {
        std::unique_ptr<btCollisionShape> copy;
        if (const auto* compound = dynamic_cast<const btCompoundShape*>(&from)) {
            auto parts = std::make_unique<btCompoundShape>();
            // Bullet's compound keeps plain pointers to its children, so each child copy is owned
            // by `shapes`, as the compound itself is.
            for (int c = 0; c < compound->getNumChildShapes(); ++c)
                parts->addChildShape(compound->getChildTransform(c), CopyShape(*compound->getChildShape(c)));
            copy = std::move(parts);
        } else if (const auto* sphere = dynamic_cast<const btSphereShape*>(&from)) {
            // This is the radius before scaling, because the scaling is applied below: 0.5 with a
            // scale of 2 gives 1, while starting from the scaled radius would give 2.
            copy = std::make_unique<btSphereShape>(sphere->getImplicitShapeDimensions().x());
        } else if (const auto* box = dynamic_cast<const btBoxShape*>(&from)) {
            copy = std::make_unique<btBoxShape>(box->getHalfExtentsWithoutMargin());
        } else {
            // Other kinds of shape are handed back as they are and do not enter `shapes`, so this
            // world never frees them.
            return const_cast<btCollisionShape*>(&from);
        }
        copy->setLocalScaling(from.getLocalScaling());
        copy->setMargin(from.getMargin());
        shapes.push_back(std::move(copy));
        return shapes.back().get();
    }

    // Members are destroyed in reverse order, so `world` goes before the solver, broadphase,
    // dispatcher and configuration it points to, and `objects` go before the `shapes` they use.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    LayerFilter filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<Respawn> dynamic;
    float floor = std::numeric_limits<float>::max();
    float carried = 0;
    long respawns = 0;
    int others = 0;

    // The objects are destroyed before `world` is, so they are taken out first; otherwise the
    // world's destructor would walk over freed objects.
    ~World() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
};

RawPhysicsMirror::RawPhysicsMirror(const PhysicsWorld& game) : world_(std::make_unique<World>()) {
    World& w = *world_;
    // Filled and installed before any object is added, because the broadphase may ask the filter
    // about pairs as soon as an object enters.
    for (int a = 0; a < kLayers; ++a)
        for (int b = 0; b < kLayers; ++b) w.filter.collides[a][b] = game.collisionMatrix().Collides(a, b);
    w.world.getPairCache()->setOverlapFilterCallback(&w.filter);
    // Only active objects get their bounds recomputed each step, so the static ones cost nothing
    // there.
    w.world.setForceUpdateAllAabbs(false);
    const btDiscreteDynamicsWorld& source = game.bulletWorld();
    w.world.setGravity(source.getGravity());
    w.world.getSolverInfo().m_numIterations = source.getSolverInfo().m_numIterations;

    const btCollisionObjectArray& all = source.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        const btCollisionObject& from = *all[i];
        const btRigidBody* body = btRigidBody::upcast(&from);
        // The build's meshes and gates stay while the build is current, and shapes are only
        // read during a step, so both worlds may hold those.
        btCollisionShape* shape = body && !body->isStaticOrKinematicObject()
                                      ? w.CopyShape(*from.getCollisionShape())
                                      : const_cast<btCollisionShape*>(from.getCollisionShape());
        std::unique_ptr<btCollisionObject> copy;
        if (body) {
            // Bullet stores the inverse mass: 0.5 gives a mass of 2, and 0 stays 0, which Bullet
            // takes as immovable.
            const btScalar mass = body->getInvMass() > 0 ? 1 / body->getInvMass() : 0;
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, body->getLocalInertia());
            // There is no motion state, so the body takes its placement from here.
            info.m_startWorldTransform = body->getWorldTransform();
            info.m_linearDamping = body->getLinearDamping();
            info.m_angularDamping = body->getAngularDamping();
            info.m_linearSleepingThreshold = body->getLinearSleepingThreshold();
            info.m_angularSleepingThreshold = body->getAngularSleepingThreshold();
            auto rigid = std::make_unique<btRigidBody>(info);
            rigid->setFlags(body->getFlags());
            rigid->setLinearFactor(body->getLinearFactor());
            rigid->setAngularFactor(body->getAngularFactor());
            rigid->setLinearVelocity(body->getLinearVelocity());
            rigid->setAngularVelocity(body->getAngularVelocity());
            rigid->setCcdMotionThreshold(body->getCcdMotionThreshold());
            rigid->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
            copy = std::move(rigid);
        } else {
            copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(shape);
            copy->setWorldTransform(from.getWorldTransform());
        }
        // Replaces the flags the constructor chose, carrying over static, kinematic and
        // no-contact-response. Adding to the world and the static tests below read them, so this
        // has to come first.
        copy->setCollisionFlags(from.getCollisionFlags());
        copy->setFriction(from.getFriction());
        copy->setRollingFriction(from.getRollingFriction());
        copy->setSpinningFriction(from.getSpinningFriction());
        copy->setRestitution(from.getRestitution());
        // A body asleep in the game starts asleep here too.
        copy->setActivationState(from.getActivationState());
        copy->setUserIndex(LayerOf(from));
        const btBroadphaseProxy* proxy = from.getBroadphaseHandle();
        const int group = proxy ? proxy->m_collisionFilterGroup : btBroadphaseProxy::DefaultFilter;
        const int mask = proxy ? proxy->m_collisionFilterMask : btBroadphaseProxy::AllFilter;
        if (auto* rigid = btRigidBody::upcast(copy.get())) {
            w.world.addRigidBody(rigid, group, mask);
            // The world hands every body its own gravity on adding; the game's is per body.
            rigid->setGravity(body->getGravity());
            if (!rigid->isStaticOrKinematicObject()) {
                w.dynamic.push_back(
                    {rigid, rigid->getWorldTransform(), rigid->getLinearVelocity(), rigid->getAngularVelocity()});
            } else {
                ++w.others;
            }
        } else {
            w.world.addCollisionObject(copy.get(), group, mask);
            ++w.others;
        }
        // Only objects that do not move by simulation set the floor. With lowest points at 2 and
        // -3 the floor is -3, whatever the balls do.
        if (copy->isStaticOrKinematicObject()) {
            btVector3 low, high;
            copy->getCollisionShape()->getAabb(copy->getWorldTransform(), low, high);
            w.floor = std::min(w.floor, static_cast<float>(low.y()));
        }
        w.objects.push_back(std::move(copy));
    }
    // Without any static or kinematic object the floor would stay at the largest float and every
    // body would count as fallen on each step.
    if (w.floor == std::numeric_limits<float>::max()) w.floor = 0;
}

RawPhysicsMirror::~RawPhysicsMirror() = default;

void RawPhysicsMirror::Frame(float frameSeconds, float fixedStep) {
    World& w = *world_;
    w.carried += frameSeconds;
    // With a step of 0.02, a frame of 0.05 takes two steps and carries about 0.01; a next frame of
    // 0.035 takes two more and carries about 0.005. `fixedStep` must be above zero, or the loop
    // would not end.
    while (w.carried >= fixedStep) {
        w.carried -= fixedStep;
        // Zero substeps makes Bullet take exactly one step of the given length, without its own
        // time accumulator, which would duplicate `carried`.
        w.world.stepSimulation(fixedStep, 0);
        for (Respawn& r : w.dynamic) {
            // One unit of slack below the floor: with a floor of -3 a body is put back once its
            // centre is under -4.
            if (r.body->getWorldTransform().getOrigin().y() >= w.floor - 1) continue;
            r.body->setWorldTransform(r.placement);
            r.body->setLinearVelocity(r.velocity);
            r.body->setAngularVelocity(r.spin);
            // Moving a body does not wake it, so one that had fallen asleep would hang at its
            // start.
            r.body->activate(true);
            ++w.respawns;
        }
    }
}

int RawPhysicsMirror::dynamicBodies() const {
    return static_cast<int>(world_->dynamic.size());
}
int RawPhysicsMirror::otherObjects() const {
    return world_->others;
}
long RawPhysicsMirror::respawns() const {
    return world_->respawns;
}

}  // namespace rollworks
