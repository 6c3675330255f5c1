/*
 * Mirrors enabled bodies and colliders into a Bullet world, steps it and reports new trigger
 * overlaps. Add, Remove and Changed edit bookkeeping entries and raise dirty flags;
 * ResolveStructure later turns those flags into Bullet objects, colliders before bodies.
 * OnSimulate copies the nodes into Bullet, steps, and writes dynamic bodies back; OnAfterSimulate
 * then compares the step's overlaps with those of the step before. Raycast runs the same node sync
 * first, so a query can rebuild objects too. User pointers on the Bullet objects lead from
 * contacts and hits back to the components.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriggerSphereBox.h"

namespace rollworks {
namespace {

// Each constructor puts its own world here and keeps the earlier one in previous_.
PhysicsWorld* current = nullptr;

// Surfaces meet with the average of their friction and of their bounciness.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

PhysicsEntry* EntryOf(const btCollisionObject* object) {
    // The cast relies on both places that set a user pointer storing a PhysicsEntry*, not a
    // pointer to the derived entry.
    return object ? static_cast<PhysicsEntry*>(object->getUserPointer()) : nullptr;
}

bool MovesWithABody(const PhysicsEntry& e) {
    return e.kind == PhysicsEntry::Kind::Body || static_cast<const ColliderEntry&>(e).body != nullptr;
}
bool IsDynamic(const PhysicsEntry& e) {
    return e.kind == PhysicsEntry::Kind::Body && !static_cast<const BodyEntry&>(e).kinematic;
}
bool IsTrigger(const PhysicsEntry& e) {
    return e.kind == PhysicsEntry::Kind::Collider && static_cast<const ColliderEntry&>(e).collider->isTrigger();
}

// The collider behind a hit or a contact on `entry`; `part` is the child of a compound shape.
Collider* ColliderOf(const PhysicsEntry* entry, int part) {
    if (!entry) return nullptr;
    if (entry->kind == PhysicsEntry::Kind::Collider) return static_cast<const ColliderEntry*>(entry)->collider;
    const auto* body = static_cast<const BodyEntry*>(entry);
    if (body->colliders.empty()) return nullptr;
    // Without a compound the body has one collider as its shape, so the part index says nothing
    // and the first collider is the answer.
    if (!body->compound || part < 0 || part >= static_cast<int>(body->colliders.size()))
        return body->colliders.front()->collider;
    return body->colliders[static_cast<std::size_t>(part)]->collider;
}

// Drag as Bullet's damping: Bullet scales the velocity by (1 - damping)^dt per step, the
// engine's drag by 1 / (1 + drag * dt); the two agree for the step they were computed for.
btScalar DragToDamping(float drag, float dt) {
    // Written as negated comparisons so that NaN also ends up as no damping.
    if (!(drag > 0) || !(dt > 0)) return 0;
    const double factor = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    // Raising to 1/dt undoes the power Bullet applies per step. Drag 1 at dt 0.02 gives a factor
    // of 0.9804, to the 50th power 0.3715, so damping is 0.6285; Bullet's 0.3715^0.02 is 0.9804
    // again.
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(factor, 1.0 / dt), 0.0, 1.0));
}

// Where a collider's shape sits in the world. The scale only moves the centre offset: the shape
// has its own scale built in, and a Bullet transform carries none.
btTransform PlacementOf(const Node& node, glm::vec3 center, glm::vec3 scale) {
    const glm::quat rotation = node.worldRotation();
    const glm::vec3 position = node.worldPosition() + rotation * (scale * center);
    return btTransform(ToBt(rotation), ToBt(position));
}

// Layers, and only pairs where something moves: a dynamic body, or a trigger moving with a
// body (two statics, or two kinematic solids, never need a contact).
struct PairFilter : btOverlapFilterCallback {
    const CollisionMatrix* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsEntry* a = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsEntry* b = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // This reads the layers stored in the entries, not those of the nodes, so a layer change
        // takes effect once SyncFromNodes has copied it and refreshed the proxy.
        if (!a || !b || !matrix->Collides(a->layer, b->layer)) return false;
        for (const PhysicsEntry* e : {a, b})
            if (e->kind == PhysicsEntry::Kind::Body && !static_cast<const BodyEntry*>(e)->hasShape) return false;
        // A dynamic body meets whatever its layer allows. Failing that, one side must be a trigger
        // and one side must move with a body, so a trigger on a static node still notices a
        // kinematic body.
        if (IsDynamic(*a) || IsDynamic(*b)) return true;
        return (IsTrigger(*a) || IsTrigger(*b)) && (MovesWithABody(*a) || MovesWithABody(*b));
    }
};

// Keeps the nearest hit whose collider passes the layer mask and the trigger choice.
struct NearestHit : btCollisionWorld::RayResultCallback {
    std::uint32_t mask = 0;
    bool hitTriggers = false;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    bool Accepts(const Collider* c) const {
        return c && (hitTriggers || !c->isTrigger()) && ((mask >> c->node().layer()) & 1u);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsEntry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!e) return false;
        // A body is let through unchecked, because its compound can mix colliders from nodes on
        // different layers. addSingleResult tests the child that was really hit.
        return e->kind == PhysicsEntry::Kind::Body || Accepts(static_cast<const ColliderEntry*>(e)->collider);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet reports the child's index in m_triangleIndex. For a mesh it
        // is a triangle number, which ColliderOf ignores since a mesh has an entry of its own.
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOf(EntryOf(r.m_collisionObject), part);
        // Returning the old fraction leaves the ray at its current length, so a rejected collider
        // does not hide an accepted one behind it.
        if (!Accepts(c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms, 4.4 MB that are
// all written at start; a build in play has a few hundred pairs at most, and pairs past a pool's
// size are allocated one by one.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

// Member order matters: the world takes pointers to the four members above it, so they must be
// built before it and destroyed after it.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    TriggerSphereBox triggerSphereBox;
};

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()), previous_(current) {
    // These two callbacks are Bullet globals, shared by every world in the process rather than set
    // per world.
    gCalculateCombinedFrictionCallback = AverageFriction;
    gCalculateCombinedRestitutionCallback = AverageRestitution;
    // The filter keeps a pointer to matrix_, so SetCollisionMatrix can assign new contents without
    // installing the filter again.
    bullet_->filter.matrix = &matrix_;
    bullet_->triggerSphereBox.Install(bullet_->dispatcher, bullet_->configuration);
    bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
    // Static objects are placed by hand when their nodes move; only moving ones need fresh
    // bounds every step.
    bullet_->world.setForceUpdateAllAabbs(false);
    bullet_->world.setGravity(ToBt(gravity_));
    current = this;
    // Picks up components that were enabled before this world existed. Add passes over those that
    // already have an entry, and the Bullet objects are only made at the next sync.
    if (Scene* scene = Scene::Active()) {
        for (RigidBody* body : scene->FindAll<RigidBody>())
            if (body->isActiveAndEnabled()) Add(*body);
        for (Collider* collider : scene->FindAll<Collider>())
            if (collider->isActiveAndEnabled()) Add(*collider);
    }
}

// Objects leave the Bullet world before the entries that own them are freed, and each component's
// entry_ is cleared so that it no longer counts as simulated.
PhysicsWorld::~PhysicsWorld() {
    for (auto& entry : colliders_) {
        if (entry->object) bullet_->world.removeCollisionObject(entry->object.get());
        entry->collider->entry_ = nullptr;
    }
    for (auto& entry : bodies_) {
        RemoveFromWorld(*entry);
        entry->body->entry_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
    if (current == this) current = previous_;
}

PhysicsWorld* PhysicsWorld::Current() {
    return current;
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    bullet_->world.setGravity(ToBt(gravity));
    // Bullet gives the world's gravity to awake bodies only; sleeping ones need it too.
    for (auto& entry : bodies_) ApplyGravity(*entry);
}

int PhysicsWorld::solverIterations() const {
    return bullet_->world.getSolverInfo().m_numIterations;
}

void PhysicsWorld::SetSolverIterations(int iterations) {
    // Zero or a negative count becomes 1, and anything above 1000 becomes 1000.
    bullet_->world.getSolverInfo().m_numIterations = std::clamp(iterations, 1, 1000);
}

void PhysicsWorld::SetCollisionMatrix(const CollisionMatrix& matrix) {
    matrix_ = matrix;
    // Bullet asks the filter only when a pair forms, so pairs found under the old matrix would
    // live on. The flag makes ResolveStructure form them all anew.
    refilter_ = true;
}

// ---- Registration ------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    // A collider that already has an entry is left alone, so adding twice is harmless. A new entry
    // starts with needsResolve and shapeDirty set and gets its Bullet object at the next
    // ResolveStructure.
    if (collider.entry_) return;
    auto entry = std::make_unique<ColliderEntry>(*this, collider);
    collider.entry_ = entry.get();
    colliders_.push_back(std::move(entry));
    structureDirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderEntry* entry = collider.entry_;
    if (!entry) return;
    // Must come before the entry is erased below: the entry owns the shape that a body or a
    // standalone object still points at.
    Detach(*entry);
    // The pairs hold plain pointers, so they go with the collider. As a result, a collider that is
    // removed and added again while still overlapping counts as a new entry.
    std::erase_if(overlapping_, [&](const TriggerPair& p) { return p.a == &collider || p.b == &collider; });
    collider.entry_ = nullptr;
    std::erase_if(colliders_, [&](const auto& owned) { return owned.get() == entry; });
}

void PhysicsWorld::Changed(Collider& collider, bool shape) {
    ColliderEntry* entry = collider.entry_;
    if (!entry) return;
    entry->needsResolve = true;
    // An earlier request to rebuild the shape is kept when a later change does not need one.
    // Without `shape`, the collider is only attached again, with its existing shape.
    entry->shapeDirty = entry->shapeDirty || shape;
    structureDirty_ = true;
}

void PhysicsWorld::Add(RigidBody& body) {
    if (body.entry_) return;
    auto entry = std::make_unique<BodyEntry>(*this, body);
    body.entry_ = entry.get();
    bodies_.push_back(std::move(entry));
    // Colliders below it may now belong to it rather than to a body further up.
    std::vector<Collider*> below;
    body.node().GetComponentsInChildren(below, true);
    for (Collider* collider : below)
        if (collider->entry_) collider->entry_->needsResolve = true;
    structureDirty_ = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
    BodyEntry* entry = body.entry_;
    if (!entry) return;
    // Goes by the body pointer rather than the body's own list, because triggers and meshes moving
    // with the body are not in that list. At the next resolve they find a body further up or
    // become static.
    for (auto& collider : colliders_) {
        if (collider->body != entry) continue;
        // Detach reads the collider's body pointer, so that pointer is cleared only afterwards.
        Detach(*collider);
        collider->body = nullptr;
        collider->needsResolve = true;
        structureDirty_ = true;
    }
    RemoveFromWorld(*entry);
    body.entry_ = nullptr;
    std::erase_if(bodies_, [&](const auto& owned) { return owned.get() == entry; });
}

void PhysicsWorld::Changed(RigidBody& body) {
    if (!body.entry_) return;
    body.entry_->shapeDirty = true;
    // The body stays out of the world until ResolveStructure rebuilds it. Its Bullet object is
    // kept, and its velocity with it.
    RemoveFromWorld(*body.entry_);
    structureDirty_ = true;
}

// ---- Structure ---------------------------------------------------------------------------

void PhysicsWorld::RemoveFromWorld(BodyEntry& entry) {
    // The flag makes repeated calls harmless; several paths take the same body out before one
    // rebuild puts it back.
    if (entry.inWorld) bullet_->world.removeRigidBody(entry.bt.get());
    entry.inWorld = false;
}

// Unhooks a collider from Bullet, either out of its body's shape or by dropping its standalone
// object. The entry and its shape stay, so Resolve can attach them again.
void PhysicsWorld::Detach(ColliderEntry& entry) {
    if (entry.partOfBody && entry.body) {
        // The body's shape still points at this collider's: take the body out first.
        RemoveFromWorld(*entry.body);
        std::erase(entry.body->colliders, &entry);
        entry.body->shapeDirty = true;
        structureDirty_ = true;
    }
    entry.partOfBody = false;
    if (entry.object) {
        bullet_->world.removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
}

void PhysicsWorld::ResolveStructure() {
    if (refilter_) {
        refilter_ = false;
        btCollisionObjectArray& objects = bullet_->world.getCollisionObjectArray();
        // Refreshing recreates the object's broadphase proxy, which drops its pairs and sends new
        // ones through the filter.
        for (int i = 0; i < objects.size(); ++i) bullet_->world.refreshBroadphaseProxy(objects[i]);
    }
    if (!structureDirty_) return;
    // Cleared before the loops, since Detach may set it again while they run; that costs only
    // another scan next time.
    structureDirty_ = false;
    // Colliders go first: resolving one changes a body's collider list and marks that body dirty,
    // and the second loop then rebuilds each such body once, however many colliders joined it.
    for (auto& entry : colliders_)
        if (entry->needsResolve) Resolve(*entry);
    for (auto& entry : bodies_)
        if (entry->shapeDirty) RebuildBody(*entry);
}

void PhysicsWorld::RebuildShape(ColliderEntry& entry) {
    // The scale is remembered because it is built into the shape: SyncFromNodes compares it with
    // the node's to see when a new shape is needed.
    entry.scale = entry.collider->node().lossyScale();
    entry.shape = entry.collider->MakeShape(entry.scale);
    entry.shapeDirty = false;
}

void PhysicsWorld::Resolve(ColliderEntry& entry) {
    entry.needsResolve = false;
    // Comes before the shape is rebuilt, so that no Bullet object still uses the shape being
    // replaced.
    Detach(entry);
    if (entry.shapeDirty) RebuildShape(entry);
    // The nearest simulated body on the way up; a disabled one does not hold colliders.
    BodyEntry* body = nullptr;
    for (Node* node = &entry.collider->node(); !body && node; node = node->parent())
        if (RigidBody* candidate = node->GetComponent<RigidBody>();
            candidate && candidate->entry_ && candidate->entry_->world == this)
            body = candidate->entry_;
    // Set for triggers and meshes too, although they do not join the body's shape. It makes their
    // standalone object kinematic and lets PairFilter see that they move.
    entry.body = body;
    entry.layer = entry.collider->node().layer();
    if (body && !entry.collider->isTrigger() && entry.collider->CanJoinBody()) {
        entry.partOfBody = true;
        body->colliders.push_back(&entry);
        body->shapeDirty = true;
        // Taken out now because its shape is about to change; the body loop in ResolveStructure
        // puts it back.
        RemoveFromWorld(*body);
    } else {
        CreateStandalone(entry);
    }
}

void PhysicsWorld::CreateStandalone(ColliderEntry& entry) {
    if (!entry.shape.shape) return;  // nothing to collide with
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(entry.shape.shape.get());
    int flags = entry.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // A trigger still produces contacts but no push. CollectOverlaps finds triggers by this same
    // flag.
    if (entry.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Static objects sleep: Bullet then skips their bounds, which are refreshed by hand when
    // their node moves. Ones moving with a body are kept awake.
    object->forceActivationState(entry.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object->setFriction(entry.collider->material().friction);
    object->setRestitution(entry.collider->material().bounciness);
    // The cast to the base is needed because the pointer is stored as void* and EntryOf reads it
    // back as a PhysicsEntry*.
    object->setUserPointer(static_cast<PhysicsEntry*>(&entry));
    const Node& node = entry.collider->node();
    object->setWorldTransform(PlacementOf(node, entry.collider->center(), entry.scale));
    entry.lastMatrix = node.worldMatrix();
    entry.object = std::move(object);
    // Bullet's own group and mask are left wide open, so that PairFilter alone decides by layer.
    bullet_->world.addCollisionObject(entry.object.get(), btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
}

// Takes the body out, chooses its shape, creates or updates the Bullet body and puts it back.
// Afterwards the entry's collider list matches the shape and shapeDirty is clear.
void PhysicsWorld::RebuildBody(BodyEntry& entry) {
    RemoveFromWorld(entry);
    RigidBody& body = *entry.body;
    const Node& node = body.node();
    entry.kinematic = body.isKinematic();
    entry.scale = node.lossyScale();
    entry.layer = node.layer();

    // One collider centred on the body's own node is the body's shape itself; anything else is
    // a compound of the colliders placed relative to the body.
    btCollisionShape* shape = nullptr;
    entry.compound.reset();
    std::vector<ColliderEntry*> solid;
    for (ColliderEntry* c : entry.colliders)
        if (c->shape.shape) solid.push_back(c);
    // Colliders without a shape drop out, so that position i in the list is child i of the
    // compound, which ColliderOf depends on. They return through Resolve once they change.
    entry.colliders = solid;
    entry.hasShape = !solid.empty();
    if (solid.size() == 1 && &solid[0]->collider->node() == &node && solid[0]->collider->center() == glm::vec3(0)) {
        shape = solid[0]->shape.shape.get();
    } else if (!solid.empty()) {
        // The argument turns on Bullet's bounding tree over the children: 8 colliders are tested
        // one by one, 9 get a tree.
        entry.compound = std::make_unique<btCompoundShape>(solid.size() > 8);
        const glm::quat bodyRotation = node.worldRotation();
        const glm::vec3 bodyPosition = node.worldPosition();
        for (ColliderEntry* c : solid) {
            const Node& cn = c->collider->node();
            const btTransform world = PlacementOf(cn, c->collider->center(), c->scale);
            const glm::quat inverse = glm::inverse(bodyRotation);
            // Only position and rotation are made relative, as the children already carry their
            // own scale. With an unrotated body at x = 1, a collider centred at x = 3 lands at 2.
            const glm::vec3 local = inverse * (ToGlm(world.getOrigin()) - bodyPosition);
            entry.compound->addChildShape(btTransform(ToBt(inverse * cn.worldRotation()), ToBt(local)),
                                          c->shape.shape.get());
        }
        shape = entry.compound.get();
    } else {
        // Bullet needs some shape even for a body without colliders. This one never touches
        // anything, because hasShape is false and PairFilter then refuses the pair.
        if (!entry.placeholder) entry.placeholder = std::make_unique<btSphereShape>(btScalar(0.01));
        shape = entry.placeholder.get();
    }

    float mass = body.mass();
    if (!(mass > 0) || !std::isfinite(mass)) mass = 1;  // a dynamic body needs a positive mass
    btVector3 inertia(0, 0, 0);
    if (!entry.kinematic) shape->calculateLocalInertia(mass, inertia);
    const btTransform placement(ToBt(node.worldRotation()), ToBt(node.worldPosition()));
    if (!entry.bt) {
        // Bullet treats mass 0 as immovable by forces, which is what a kinematic body needs.
        entry.bt = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(entry.kinematic ? 0 : mass, nullptr, shape, inertia));
        entry.bt->setUserPointer(static_cast<PhysicsEntry*>(&entry));
        entry.bt->setWorldTransform(placement);
        entry.bt->setInterpolationWorldTransform(placement);
        // The component's stored velocities are used only when the Bullet body is first made. A
        // later rebuild keeps the speed that body already has.
        entry.bt->setLinearVelocity(ToBt(body.velocity_));
        entry.bt->setAngularVelocity(ToBt(body.angularVelocity_));
    } else {
        entry.bt->setCollisionShape(shape);
        entry.bt->setMassProps(entry.kinematic ? 0 : mass, inertia);
        // setMassProps changes only the local inertia; this brings the world-space tensor into
        // line with it.
        entry.bt->updateInertiaTensor();
    }
    int flags = entry.bt->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (entry.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // A kinematic body follows its target from where it is now, without a jump in speed.
        entry.motion.target = entry.bt->getWorldTransform();
        entry.bt->setInterpolationWorldTransform(entry.motion.target);
        // Bullet reads the motion state's transform as soon as it is set, so the target has to be
        // filled in first.
        entry.bt->setMotionState(&entry.motion);
        entry.bt->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Dynamic bodies need no motion state: WriteToNodes reads their transforms directly.
        entry.bt->setMotionState(nullptr);
        entry.bt->forceActivationState(ACTIVE_TAG);
        entry.bt->activate(true);
    }
    entry.bt->setCollisionFlags(flags);
    if (!solid.empty()) {
        // Bullet keeps one friction and one restitution per object, so the first solid collider's
        // material stands for the whole body.
        entry.bt->setFriction(solid[0]->collider->material().friction);
        entry.bt->setRestitution(solid[0]->collider->material().bounciness);
    }
    entry.lastMatrix = node.worldMatrix();
    // No real step equals -1, so the next ApplyDrag is sure to set the damping.
    entry.appliedStep = -1;
    bullet_->world.addRigidBody(entry.bt.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    entry.inWorld = true;
    // Runs after addRigidBody, which gives a dynamic body the world's gravity unless the disable
    // flag is already set.
    ApplyGravity(entry);
    entry.shapeDirty = false;
}

void PhysicsWorld::ApplyGravity(BodyEntry& entry) {
    // A body not built yet gets its gravity from RebuildBody.
    if (!entry.bt) return;
    const bool use = entry.body->useGravity();
    int flags = entry.bt->getFlags();
    // The flag keeps Bullet from handing the world's gravity back to this body when the world's
    // value changes or the body is added again.
    flags = use ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY;
    entry.bt->setFlags(flags);
    entry.bt->setGravity(use ? ToBt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::ApplyDrag(BodyEntry& entry, float dt) {
    const RigidBody& body = *entry.body;
    // The step length is part of the comparison because the damping for a given drag depends on
    // it.
    if (entry.appliedStep == dt && entry.appliedDrag == body.drag() && entry.appliedAngularDrag == body.angularDrag())
        return;
    entry.appliedStep = dt;
    entry.appliedDrag = body.drag();
    entry.appliedAngularDrag = body.angularDrag();
    entry.bt->setDamping(DragToDamping(body.drag(), dt), DragToDamping(body.angularDrag(), dt));
}

void PhysicsWorld::UpdateAabb(BodyEntry& entry) {
    if (entry.inWorld) bullet_->world.updateSingleAabb(entry.bt.get());
}

// ---- Stepping ----------------------------------------------------------------------------

void PhysicsWorld::SyncFromNodes(float dt) {
    // A destroyed component leaves before its disable hook runs at the end of the frame.
    for (std::size_t i = 0; i < colliders_.size();)
        if (colliders_[i]->collider->IsDestroyed() || !colliders_[i]->collider->node().activeInHierarchy())
            Remove(*colliders_[i]->collider);
        else
            ++i;
    // Remove erases the entry and the next one slides into its place, so the index advances only
    // when nothing was removed.
    for (std::size_t i = 0; i < bodies_.size();)
        if (bodies_[i]->body->IsDestroyed() || !bodies_[i]->body->node().activeInHierarchy())
            Remove(*bodies_[i]->body);
        else
            ++i;
    // Comes after the removals, so nothing is rebuilt for a component that is leaving, and before
    // the loops below, which need the Bullet objects.
    ResolveStructure();

    for (auto& owned : bodies_) {
        BodyEntry& entry = *owned;
        if (!entry.bt) continue;
        const Node& node = entry.body->node();
        if (node.layer() != entry.layer) {
            entry.layer = node.layer();
            if (entry.inWorld) bullet_->world.refreshBroadphaseProxy(entry.bt.get());
        }
        // A sync for a ray query passes 0 and leaves the damping of the last step alone.
        if (dt > 0) ApplyDrag(entry, dt);
        const glm::mat4& matrix = node.worldMatrix();
        // WriteToNodes records the matrix it produced, so a difference here means that something
        // other than the simulation moved the node.
        if (matrix == entry.lastMatrix) continue;
        entry.lastMatrix = matrix;
        if (node.lossyScale() != entry.scale) {
            for (ColliderEntry* c : entry.colliders) RebuildShape(*c);
            RebuildBody(entry);
            continue;
        }
        const btTransform placement(ToBt(node.worldRotation()), ToBt(node.worldPosition()));
        if (entry.kinematic) {
            // The interpolation transform stays at the old place, and Bullet takes the speed from
            // the gap: 0.1 units in a step of 0.02 seconds is 5 units per second. The world
            // transform is set as well, so that rays before the step meet the body where its node
            // is.
            entry.motion.target = placement;
            entry.bt->setWorldTransform(placement);
        } else {
            // Code moved the node of a dynamic body: the body jumps there, keeping its speed.
            entry.bt->setWorldTransform(placement);
            entry.bt->setInterpolationWorldTransform(placement);
            entry.bt->activate(true);
        }
        UpdateAabb(entry);
    }
    for (auto& owned : colliders_) {
        ColliderEntry& entry = *owned;
        // Colliders that are part of a body's shape have no object of their own and are placed
        // through the body.
        if (!entry.object) continue;
        const Node& node = entry.collider->node();
        if (node.layer() != entry.layer) {
            entry.layer = node.layer();
            bullet_->world.refreshBroadphaseProxy(entry.object.get());
        }
        const glm::mat4& matrix = node.worldMatrix();
        if (matrix == entry.lastMatrix) continue;
        if (node.lossyScale() != entry.scale) {
            // The order matters: the object leaves the world before its shape is replaced, and
            // CreateStandalone then makes a new one and records the node's matrix.
            Detach(entry);
            RebuildShape(entry);
            CreateStandalone(entry);
            continue;
        }
        entry.lastMatrix = matrix;
        entry.object->setWorldTransform(PlacementOf(node, entry.collider->center(), entry.scale));
        bullet_->world.updateSingleAabb(entry.object.get());
    }
}

void PhysicsWorld::WriteToNodes() {
    for (auto& owned : bodies_) {
        BodyEntry& entry = *owned;
        // Kinematic bodies follow their nodes, so nothing is written back for them, and sleeping
        // bodies are passed over.
        if (!entry.inWorld || entry.kinematic || !entry.bt->isActive()) continue;
        const btTransform& placement = entry.bt->getWorldTransform();
        Node& node = entry.body->node();
        node.SetWorldPosition(ToGlm(placement.getOrigin()));
        node.SetWorldRotation(ToGlm(placement.getRotation()));
        // Recorded after both writes; otherwise the next sync would take the simulation's own move
        // for one made by code and wake the body.
        entry.lastMatrix = node.worldMatrix();
    }
}

const btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() const {
    return bullet_->world;
}

int PhysicsWorld::LayerOf(const btCollisionObject& object) {
    const PhysicsEntry* entry = EntryOf(&object);
    return entry ? entry->layer : 0;
}

void PhysicsWorld::OnSimulate(float dt) {
    // Zero, negative, infinite and NaN steps do nothing, not even a sync.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    SyncFromNodes(dt);
    // With 0 substeps Bullet advances once by exactly dt, without saving up time or interpolating.
    bullet_->world.stepSimulation(dt, 0);
    WriteToNodes();
}

// ---- Trigger entries ---------------------------------------------------------------------

void PhysicsWorld::CollectOverlaps(std::vector<TriggerPair>& out) const {
    out.clear();
    btDispatcher& dispatcher = const_cast<btCollisionDispatcher&>(bullet_->dispatcher);
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        const int responseless = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // Manifolds between two solid objects are skipped early; at least one side has to be a
        // trigger.
        if (!(o0->getCollisionFlags() & responseless) && !(o1->getCollisionFlags() & responseless)) continue;
        const PhysicsEntry* e0 = EntryOf(o0);
        const PhysicsEntry* e1 = EntryOf(o1);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > 0) continue;  // near, not overlapping
            Collider* a = ColliderOf(e0, point.m_index0);
            Collider* b = ColliderOf(e1, point.m_index1);
            if (!a || !b || a == b || (!a->isTrigger() && !b->isTrigger())) continue;
            // Bullet may list the two sides in either order. Putting the lower id first gives a
            // pair one form, so ids 7 and 3 always become 3 and 7.
            if (b->id() < a->id()) std::swap(a, b);
            out.push_back({a, b, a->id(), b->id()});
        }
    }
    // A pair with four contact points was added four times and is reduced to one. The sorted order
    // is also what set_difference and binary_search in OnAfterSimulate require.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void PhysicsWorld::OnAfterSimulate() {
    CollectOverlaps(scratch_);
    std::vector<TriggerPair> entered;
    // Keeps pairs that are new in this step: with A and B before and B and C now, only C is
    // reported.
    std::set_difference(scratch_.begin(), scratch_.end(), overlapping_.begin(), overlapping_.end(),
                        std::back_inserter(entered));
    // Swapped before any hook runs, so that a Remove called from a hook erases its pairs from the
    // current list.
    overlapping_.swap(scratch_);
    for (const TriggerPair& pair : entered) {
        // An earlier entry's hooks may have disabled or destroyed either collider.
        Ref<Collider> a(pair.a), b(pair.b);
        auto present = [&] { return a && b && a->IsSimulated() && b->IsSimulated(); };
        // The search catches a collider that a hook disabled and enabled again: it is present, but
        // Remove has dropped its pair, and a later step reports it if the overlap lasts.
        if (!std::binary_search(overlapping_.begin(), overlapping_.end(), pair) || !present()) continue;
        Deliver(*a, *b);
        // Checked again because the first delivery may have removed either collider.
        if (present()) Deliver(*b, *a);
    }
}

void PhysicsWorld::Deliver(Collider& receiver, Collider& other) {
    // The receivers are gathered first, from the collider's own node only, so hooks that add or
    // remove components cannot disturb the loop that calls them.
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& component : receiver.node().components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
            if (!behaviour->IsDestroyed() && behaviour->isActiveAndEnabled()) behaviours.emplace_back(behaviour);
    Ref<Collider> otherRef(other);
    for (const Ref<Behaviour>& behaviour : behaviours) {
        // Checked before each call, since an earlier hook may have disabled this behaviour or
        // removed the other collider.
        if (!behaviour || !behaviour->isActiveAndEnabled() || !otherRef || !otherRef->IsSimulated()) continue;
        behaviour->OnTriggerEntry(other);
    }
}

// ---- Queries -----------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                bool hitTriggers, bool hitBackFaces) {
    const float length = glm::length(ray.direction);
    // The direction need not have unit length, but a zero or non-finite one cannot be normalised
    // and gives no hit. The negated comparisons also turn NaN away.
    if (!(length > 1e-12f) || !std::isfinite(length) || !(maxDistance > 0)) return std::nullopt;
    const glm::vec3 origin = ray.origin;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return std::nullopt;
    // An infinite maxDistance is cut down here, so the hit fraction below is a share of reach, not
    // of maxDistance.
    const float reach = std::min(maxDistance, kMaxRayDistance);
    const glm::vec3 end = origin + ray.direction / length * reach;
    // Brings in nodes moved since the last step, so the ray meets them where they are now.
    SyncFromNodes(0);
    NearestHit callback;
    callback.mask = layerMask;
    callback.hitTriggers = hitTriggers;
    // The flag concerns triangles, so it matters for mesh colliders.
    callback.m_flags = hitBackFaces ? 0u : static_cast<unsigned>(btTriangleRaycastCallback::kF_FilterBackfaces);
    bullet_->world.rayTest(ToBt(origin), ToBt(end), callback);
    if (!callback.collider) return std::nullopt;
    RaycastHit hit;
    hit.collider = callback.collider;
    // A fraction of 0.25 on a reach of 40 is a distance of 10.
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = origin + ray.direction / length * hit.distance;
    hit.normal = glm::normalize(ToGlm(callback.normal));
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    return Raycast(ray, maxDistance, layerMask, queriesHitTriggers_, queriesHitBackFaces_);
}

}  // namespace rollworks
