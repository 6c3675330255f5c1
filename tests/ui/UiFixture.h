// A frame loop with the interface event system, a 1080 x 1920 window and helpers that build
// canvases and widgets.
#pragma once

#include <string>
#include <vector>

#include "engine/systems/StandardSystems.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {

// Lets interface tests drive widgets with simulated pointer input, one frame at a time. The
// constructor fixes the screen size and puts the interface systems into the loop; a test then
// builds a canvas, places rectangles under it and runs frames. Targets made by MakeLoggingTarget
// report into the shared log and deltas, which the test reads after its frames.
class UiFixture : public LoopFixture {
protected:
    UiFixture() {
        Input::SetScreenSize({1080, 1920});
        loop.AddSystem(systems);
    }
    void TearDown() override {
        // The base tears down while the systems are still in the loop. They must then leave it,
        // because systems is a member of this class and is destroyed before the members of the
        // base class.
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
    }

    Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
        Node& node = scene->CreateNode(name);
        node.AddComponent<UiRect>();
        Canvas& canvas = node.AddComponent<Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }
    // A fixed-size rectangle whose bottom-left corner sits at `corner` of its parent.
    Node& MakeRect(Node& parent, const std::string& name, glm::vec2 corner, glm::vec2 size) {
        Node& node = parent.CreateChild(name);
        UiRect& rect = node.AddComponent<UiRect>();
        // With both anchors on the parent's bottom-left corner, sizeDelta is the full size, and a
        // pivot of 0, 0 makes anchoredPosition the corner itself: {100, 100} with {400, 40} spans
        // 100 to 500 by 100 to 140.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = corner;
        rect.sizeDelta = size;
        return node;
    }
    Image& MakeImage(Node& parent, const std::string& name, glm::vec2 corner, glm::vec2 size) {
        return MakeRect(parent, name, corner, size).AddComponent<Image>();
    }
    // An image with a trigger that logs "<name>:<event>" for every pointer event type.
    PointerEventTrigger& MakeLoggingTarget(Node& parent, const std::string& name, glm::vec2 corner, glm::vec2 size) {
        Image& image = MakeImage(parent, name, corner, size);
        auto& trigger = image.node().AddComponent<PointerEventTrigger>();
        for (PointerEventType type :
             {PointerEventType::PointerDown, PointerEventType::PointerUp, PointerEventType::PointerClick,
              PointerEventType::BeginDrag, PointerEventType::Drag, PointerEventType::EndDrag}) {
            // Name and type are captured by value because the listener outlives this loop. One
            // event adds one entry to log and one to deltas, so equal indices belong together.
            trigger.AddEntry(type).callback.AddListener([this, name, type](PointerEventData& data) {
                log.push_back(name + ":" + std::string(EnumNames<PointerEventType>::names[static_cast<int>(type)]));
                deltas.push_back(data.delta);
            });
        }
        return trigger;
    }
    void Tap(glm::vec2 at) {
        input.PointerDown(at);
        input.PointerUp(at);
        Frames(1);
    }

    StandardSystems systems{kInterfaceEvents};
    // Refers into systems, so it must stay declared after it.
    UiEventSystem& events = systems.events();
    std::vector<std::string> log;
    std::vector<glm::vec2> deltas;
};

}  // namespace rollworks::testing
