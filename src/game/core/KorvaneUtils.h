// Small stateless helpers the whole game leans on: the money text, actions delayed or held
// until a condition as timed tasks of a behaviour, a frame-rate independent interval and
// pointer-event listeners on interface widgets.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvent.h"

namespace rollworks {

class PointerEventTrigger;

class KorvaneUtils {
public:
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

    // Appends a new entry of `eventType` to the trigger with one listener that calls
    // `callback`; the trigger's earlier entries stay in place.
    static void AddEventTriggerListener(PointerEventTrigger& trigger, PointerEventType eventType,
                                        std::function<void(PointerEventData&)> callback);
};

// Formats `value` with `decimals` digits after the separator, rounding halves away from zero
// on the exact binary value, with the current locale's decimal separator.
std::string FormatFixed(double value, int decimals);

// Formats `value` by a numeric format string: "F<n>" (fixed, n decimals, 2 when omitted) or
// anything else as the shortest text that reads back the same value.
std::string FormatNumber(float value, std::string_view format);

}  // namespace rollworks
