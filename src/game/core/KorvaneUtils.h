// Small stateless helpers the whole game leans on: the money text, actions delayed or held
// until a condition as timed tasks of a behaviour, a frame-rate independent interval,
// primitive shapes and pointer-event listeners on interface widgets.
#pragma once

#include <algorithm>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvent.h"

namespace rollworks {

class PointerEventTrigger;

class KorvaneUtils {
public:
    // Waits `delayBeforWholeActivation` seconds (scaled), then one item after another:
    // activates its node and punches that node's scale by `scale` for `scaleDuration` seconds
    // (10 swings, elasticity 1, out-sine), waiting `scaleDuration` before the next. At most
    // `count` items and never past the end of `array`; destroyed items are passed over.
    // `soundName` is accepted as the utility set has always taken it, and plays nothing.
    template <class T>
    static void SetActiveInSuccession(Behaviour& obj, float scaleDuration, glm::vec3 scale,
                                      const std::vector<Ref<T>>& array, int count, float delayBeforWholeActivation,
                                      [[maybe_unused]] std::string_view soundName) {
        obj.StartTask(ActivateInSuccession(array, scale, scaleDuration, count, delayBeforWholeActivation));
    }

    // The money text: "1.50 K" from 1000, "2.50 M" from 1000000 (always two decimals), and
    // below 1000 the value in `format` ("F0", "F2"). Uses the current locale's decimal separator.
    static std::string ConvertToKMValues(float val, std::string_view format);

    // After `delay` seconds of scaled time, calls `action` if the owner's node is still active.
    // Never calls it within this call, also not for a delay of 0.
    static void Delay(Behaviour& obj, float delay, std::function<void()> action);

    // Checks once per frame until the owner's node is inactive or `predicate` holds; then calls
    // `action` if the node is active.
    static void Until(Behaviour& obj, std::function<bool()> predicate, std::function<void()> action);

    // Meant for a frame hook: fires `action` (and resets the accumulator) once the accumulated
    // scaled time reaches `intervalMax`; the frame in which it fires adds no time.
    static void IntervalInUpdate(float& interval, float intervalMax, const std::function<void()>& action);

    // A new top-level node of the active scene named after the shape ("Sphere", "Cube", ...),
    // drawn as that primitive with the default material, at world `position` with local scale
    // (scale, scale, scale). nullptr when no scene is running.
    static Node* CreatePrimitive(const glm::vec3& position, PrimitiveType type, float scale);

    // Appends a new entry of `eventType` to the trigger with one listener that calls
    // `callback`; the trigger's earlier entries stay in place.
    static void AddEventTriggerListener(PointerEventTrigger& trigger, PointerEventType eventType,
                                        std::function<void(PointerEventData&)> callback);

private:
    template <class T>
    static Task ActivateInSuccession(std::vector<Ref<T>> array, glm::vec3 scale, float scaleDuration, int count,
                                     float delay) {
        co_await Seconds(delay);
        const int items = std::min(count, static_cast<int>(array.size()));
        for (int i = 0; i < items; ++i) {
            if (T* item = array[static_cast<std::size_t>(i)].get()) {
                item->node().SetActive(true);
                Tween::PunchScale(item->node(), scale, scaleDuration, 10, 1).SetEase(Ease::OutSine);
            }
            co_await Seconds(scaleDuration);
        }
    }
};

// Formats `value` with `decimals` digits after the separator, rounding halves away from zero
// on the exact binary value, with the current locale's decimal separator.
std::string FormatFixed(double value, int decimals);

// Formats `value` by a numeric format string: "F<n>" (fixed, n decimals, 2 when omitted) or
// anything else as the shortest text that reads back the same value.
std::string FormatNumber(float value, std::string_view format);

}  // namespace rollworks
