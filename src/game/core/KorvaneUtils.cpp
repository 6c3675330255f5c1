/*
 * Turns numbers into display text and offers small helpers for delayed actions, timed updates,
 * primitive nodes and pointer events. FormatFixed picks one of two digit routines by the number of
 * decimals; both round halves away from zero and work on the magnitude with a '.', and it then
 * adds the locale's separator and the sign. FormatNumber and ConvertToKMValues build on it. Delay
 * and Until start a coroutine on the given behaviour, whose action runs only if the node is active
 * in the hierarchy when the wait ends.
 */
#include "game/core/KorvaneUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <locale>

#include "engine/core/Node.h"
#include "engine/core/NumberText.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/PointerEventTrigger.h"

namespace rollworks {
namespace {

char DecimalSeparator() {
    // A default-made std::locale is a copy of the global one, so a change of the global locale
    // shows from the next call on.
    return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
}

Task DelayTask(Behaviour* obj, float delay, std::function<void()> action) {
    co_await Seconds(delay);
    if (obj->node().activeInHierarchy()) action();
}

Task UntilTask(Behaviour* obj, std::function<bool()> predicate, std::function<void()> action) {
    // An inactive node ends the wait as well, so the check below has to tell the two endings
    // apart. The predicate may be captured by reference because it is the coroutine's own
    // parameter and lives in its frame across suspensions.
    co_await rollworks::Until([obj, &predicate] { return !obj->node().activeInHierarchy() || predicate(); });
    if (obj->node().activeInHierarchy()) action();
}

}  // namespace

namespace {

// The exact decimal expansion (glibc prints it; 1100 digits cover every double), rounded by
// the first digit past the cut. Slow, so only for more decimals than money texts use.
std::string ExactFixedDigits(double magnitude, int decimals) {
    // The largest double has 309 digits before the point; with the point, 1100 decimals and the
    // terminator that makes 1411 characters.
    static thread_local char exact[1500];
    std::snprintf(exact, sizeof exact, "%.1100f", magnitude);
    std::string digits(exact);
    const std::size_t point = digits.find('.');
    std::string all = digits.substr(0, point) + digits.substr(point + 1, static_cast<std::size_t>(decimals));
    // The digits are exact, so the first one cut off decides alone. With 4 decimals, 9.99997 gives
    // "99999" and a next digit above 5: the nines all turn to 0, a 1 goes in front, and the point
    // four places from the end makes "10.0000".
    if (digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0 && all[static_cast<std::size_t>(i)] == '9'; --i) all[static_cast<std::size_t>(i)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[static_cast<std::size_t>(i)];
    }
    if (decimals > 0) all.insert(all.size() - static_cast<std::size_t>(decimals), 1, '.');
    return all;
}

// glibc's "%.*f" rounds the exact value correctly but sends exact halves to the even digit;
// with at most three decimals the scaled value is exact in a long double, so an exact half is
// found cheaply and nudged away from zero first.
std::string FastFixedDigits(double magnitude, int decimals) {
    // Indexed by the number of decimals, so this routine takes 0 to 3 and nothing else.
    static constexpr long double kScale[] = {1, 10, 100, 1000};
    const long double scaled = static_cast<long double>(magnitude) * kScale[decimals];
    // 0.125 with 2 decimals scales to 12.5, an exact half; the next double above it prints as
    // "0.13" where 0.125 itself would give "0.12".
    if (scaled - std::floor(scaled) == 0.5L) magnitude = std::nextafter(magnitude, HUGE_VAL);
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, magnitude);
    return text;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // The upper bound also keeps the digit that ExactFixedDigits looks at past the cut well within
    // its 1100.
    decimals = std::clamp(decimals, 0, 99);
    std::string digits =
        decimals <= 3 ? FastFixedDigits(std::abs(value), decimals) : ExactFixedDigits(std::abs(value), decimals);
    // Tested on the rounded digits, so -0.001 with 2 decimals gives "0.00" without a minus sign.
    // It has to come before the separator is swapped, as it knows only '.'.
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    if (const std::size_t point = digits.find('.'); point != std::string::npos) digits[point] = DecimalSeparator();
    return (value < 0 && !zero) ? "-" + digits : digits;
}

std::string FormatNumber(float value, std::string_view format) {
    if (!format.empty() && (format[0] == 'F' || format[0] == 'f')) {
        int decimals = 2;
        if (format.size() > 1) {
            // from_chars leaves its target untouched when it finds no number, so "F" gives 2
            // decimals, "F1" gives 1 and "Fx" gives 0.
            decimals = 0;
            std::from_chars(format.data() + 1, format.data() + format.size(), decimals);
        }
        return FormatFixed(value, decimals);
    }
    std::string text = ShortestFloatText(value);
    if (const std::size_t point = text.find('.'); point != std::string::npos) text[point] = DecimalSeparator();
    return text;
}

std::string KorvaneUtils::ConvertToKMValues(float val, std::string_view format) {
    // 1234 gives "1.23 K" and 2500000 gives "2.50 M". The caller's format serves only values below
    // 1000, negative ones of any size included.
    if (val >= 1000.0f && val < 1000000.0f) return FormatFixed(static_cast<double>(val / 1000.0f), 2) + " K";
    if (val >= 1000000.0f) return FormatFixed(static_cast<double>(val / 1000000.0f), 2) + " M";
    return FormatNumber(val, format);
}

void KorvaneUtils::Delay(Behaviour& obj, float delay, std::function<void()> action) {
    obj.StartTask(DelayTask(&obj, delay, std::move(action)));
}

void KorvaneUtils::Until(Behaviour& obj, std::function<bool()> predicate, std::function<void()> action) {
    obj.StartTask(UntilTask(&obj, std::move(predicate), std::move(action)));
}

void KorvaneUtils::IntervalInUpdate(float& interval, float intervalMax, const std::function<void()>& action) {
    // The caller keeps `interval` between calls. From 0, with a maximum of 1 and 0.25 added per
    // call, four calls add up and the fifth runs the action; a start value at or above the maximum
    // runs it on the first call.
    if (interval >= intervalMax) {
        // Reset before the action, so a value that the action itself gives `interval` stays.
        interval = 0;
        action();
    } else {
        interval += Time::Delta();
    }
}

Node* KorvaneUtils::CreatePrimitive(const glm::vec3& position, PrimitiveType type, float scale) {
    Scene* scene = Scene::Active();
    // Without an active scene there is nowhere to put the node, so callers must expect null.
    if (!scene) return nullptr;
    // The enum's value is the index into its names, so both must keep the same order.
    Node& node = scene->CreateNode(std::string(EnumNames<PrimitiveType>::names[static_cast<int>(type)]));
    node.SetWorldPosition(position);
    node.SetLocalScale(glm::vec3(scale));
    node.AddComponent<MeshHolder>().mesh = PrimitiveMesh::LibraryName(type);
    node.AddComponent<MeshRenderer>();
    return &node;
}

void KorvaneUtils::AddEventTriggerListener(PointerEventTrigger& trigger, PointerEventType eventType,
                                           std::function<void(PointerEventData&)> callback) {
    trigger.AddEntry(eventType).callback.AddListener(std::move(callback));
}

}  // namespace rollworks
