/*
 * Turns the frame's raw pointer input into widget events for one press at a time. PointerDown
 * hit-tests the scene and fixes the press, click and drag receivers by walking up from the hit
 * node; PointerMoved and PointerUp then send to those receivers wherever the pointer has gone.
 * data_ is the event record shared by the whole press, and Reset clears it together with the
 * receivers. Handlers are looked up again at each send, since components can be disabled or
 * destroyed during a press.
 */
#include "engine/ui/UiEventSystem.h"

#include <glm/geometric.hpp>
#include <initializer_list>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace rollworks {

namespace {

// May leave handler set when it returns false, so use it after a true result alone. A component
// that is not a Behaviour skips the enabled check.
bool Handles(const Component& component, PointerEventType type, PointerHandler*& handler) {
    handler = dynamic_cast<PointerHandler*>(const_cast<Component*>(&component));
    if (!handler || component.IsDestroyed()) return false;
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    if (behaviour && !behaviour->isActiveAndEnabled()) return false;
    return handler->HandlesPointerEvent(type);
}

bool NodeHandles(const Node& node, std::initializer_list<PointerEventType> types) {
    PointerHandler* handler = nullptr;
    for (const auto& component : node.components())
        for (PointerEventType type : types)
            if (Handles(*component, type, handler)) return true;
    return false;
}

// The nearest node from `from` upwards with an enabled handler of one of `types`.
Node* FindReceiver(Node* from, std::initializer_list<PointerEventType> types) {
    for (Node* node = from; node; node = node->parent())
        if (!node->IsDestroyed() && NodeHandles(*node, types)) return node;
    return nullptr;
}

void Send(const Ref<Node>& receiver, PointerEventType type, PointerEventData& data) {
    Node* node = receiver.get();
    // Receivers are chosen at press time and may be deactivated before the release; they then get
    // nothing.
    if (!node || !node->activeInHierarchy()) return;
    // Handlers may add or destroy components while they run; walk a snapshot of references.
    std::vector<Ref<Component>> handlers;
    for (const auto& component : node->components()) handlers.emplace_back(component.get());
    for (const Ref<Component>& ref : handlers) {
        PointerHandler* handler = nullptr;
        // Checked again for each entry because an earlier handler may have destroyed or disabled
        // this one.
        if (Component* component = ref.get(); component && Handles(*component, type, handler))
            handler->OnPointerEvent(type, data);
    }
}

Node* TopNodeAt(const Scene& scene, glm::vec2 point) {
    const std::vector<Graphic*> hits = UiEventSystem::RaycastAll(scene, point);
    return hits.empty() ? nullptr : &hits.front()->node();
}

}  // namespace

void UiEventSystem::OnInput() {
    Scene* scene = Scene::Active();
    if (!scene) return;
    for (const InputEvent& event : Input::FrameEvents()) {
        switch (event.kind) {
            case InputEvent::Kind::PointerDown:
                // Movement still pending here belongs to the previous press, so it is sent before
                // that state is replaced.
                PointerMoved(*scene);
                PointerDown(*scene, event.position);
                break;
            case InputEvent::Kind::PointerMove:
                position_ = event.position;
                // Movement counts while a press is held; a later move overwrites position_, and
                // what is pending goes out at the next press, release or end of the loop.
                moved_ = down_;
                break;
            case InputEvent::Kind::PointerUp:
                position_ = event.position;
                moved_ = down_;
                // Sent first so that a drag reaches its final position before PointerUp ends it.
                PointerMoved(*scene);
                PointerUp(*scene, event.position);
                break;
            default:
                break;
        }
    }
    PointerMoved(*scene);
}

void UiEventSystem::OnLateUpdate() {
    Scene* scene = Scene::Active();
    if (!scene) return;
    for (Canvas* canvas : Canvas::InDrawOrder(*scene)) canvas->UpdateLayout(Input::ScreenSize());
}

// Drops the press without sending PointerUp or EndDrag.
void UiEventSystem::OnSceneUnloading(Scene&) {
    Reset();
}

void UiEventSystem::PointerDown(Scene& scene, glm::vec2 position) {
    // A second press without a release (a lost release from the window) ends the first one.
    if (down_) PointerUp(scene, position_);
    Reset();
    down_ = true;
    position_ = lastSent_ = position;
    data_.position = data_.pressPosition = position;
    Node* hit = TopNodeAt(scene, position);
    data_.hoveredNode = hit;

    Node* press = FindReceiver(hit, {PointerEventType::PointerDown});
    Node* click = FindReceiver(hit, {PointerEventType::PointerClick});
    // With no PointerDown handler at or above the hit, the click node stands in as the pressed
    // one, so it can still receive PointerUp and be named in data_.pressNode.
    pressReceiver_ = press ? press : click;
    clickReceiver_ = click;
    dragReceiver_ = FindReceiver(hit, {PointerEventType::BeginDrag, PointerEventType::Drag, PointerEventType::EndDrag});
    eligibleForClick_ = true;
    data_.pressNode = pressReceiver_;
    Send(pressReceiver_, PointerEventType::PointerDown, data_);
}

void UiEventSystem::PointerMoved(Scene& scene) {
    if (!moved_ || !down_) return;
    moved_ = false;
    if (position_ == lastSent_) return;
    data_.delta = position_ - lastSent_;
    lastSent_ = position_;
    data_.position = position_;
    data_.hoveredNode = TopNodeAt(scene, position_);
    if (!dragReceiver_) return;
    if (!data_.dragging) {
        // The distance is measured from the press. With a threshold of 10 and a press at x = 100,
        // a move sent at 106 starts nothing; the next one at 112 is 12 away and begins the drag,
        // with a delta of 6 because lastSent_ had already advanced.
        if (glm::distance(position_, data_.pressPosition) < dragThreshold) return;
        data_.dragging = true;
        Send(dragReceiver_, PointerEventType::BeginDrag, data_);
        // When one node takes both roles it keeps the press, and can still be clicked when the
        // drag ends over it.
        if (pressReceiver_ != dragReceiver_) {
            // The drag takes the press over: the pressed widget lets go and gets no click.
            Send(pressReceiver_, PointerEventType::PointerUp, data_);
            pressReceiver_ = {};
            eligibleForClick_ = false;
        }
    }
    Send(dragReceiver_, PointerEventType::Drag, data_);
}

void UiEventSystem::PointerUp(Scene& scene, glm::vec2 position) {
    if (!down_) return;
    data_.position = position;
    data_.delta = {0, 0};
    Node* hit = TopNodeAt(scene, position);
    data_.hoveredNode = hit;
    Send(pressReceiver_, PointerEventType::PointerUp, data_);
    // The release must lead up to the same click node as the press: sliding to another child of
    // one button still clicks, sliding off the button does not.
    if (eligibleForClick_ && clickReceiver_ && FindReceiver(hit, {PointerEventType::PointerClick}) == clickReceiver_)
        Send(clickReceiver_, PointerEventType::PointerClick, data_);
    if (data_.dragging) Send(dragReceiver_, PointerEventType::EndDrag, data_);
    Reset();
}

// position_ and lastSent_ keep their values; PointerDown sets both before the next press uses
// them.
void UiEventSystem::Reset() {
    down_ = false;
    moved_ = false;
    data_ = PointerEventData{};
    pressReceiver_ = {};
    clickReceiver_ = {};
    dragReceiver_ = {};
    eligibleForClick_ = false;
}

std::vector<Graphic*> UiEventSystem::RaycastAll(const Scene& scene, glm::vec2 screenPoint) {
    std::vector<Graphic*> graphics = Canvas::LayoutAndCollect(scene);
    std::vector<Graphic*> hits;
    // Walked backwards so that the graphic collected last comes first, where TopNodeAt picks it.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->rect()->screenBox().Contains(screenPoint)) hits.push_back(*it);
    return hits;
}

bool UiEventSystem::IsPointOverInterface(glm::vec2 screenPoint) {
    const Scene* scene = Scene::Active();
    return scene && !RaycastAll(*scene, screenPoint).empty();
}

bool UiEventSystem::IsPointerOverInterface() {
    return IsPointOverInterface(Input::PointerPosition());
}

}  // namespace rollworks
