/*
 * Turns JSON text into a clip and samples its curves at a given time. Load reads a file into
 * memory and hands the text to Parse, which runs ParseCurve and ParseEvent on each array entry.
 * These check fields through small helpers that throw a ClipError carrying the path of the bad
 * field, and Parse catches it and writes it into the error text. Keys and events leave the parser
 * sorted by time, which both Sample and the controller's event firing depend on.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/core/EulerAngles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>
#include <sstream>

namespace rollworks {

namespace {

using json = nlohmann::json;

// Thrown inside the parser only, turned into the error text at its boundary.
struct ClipError {
    std::string field;
    std::string what;
};

float Number(const json& node, const std::string& field) {
    if (!node.is_number()) throw ClipError{field, "expected a number"};
    const float value = node.get<float>();
    // Checked after narrowing to float, because a value such as 1e300 is valid JSON yet does not
    // fit a float and ends up infinite.
    if (!std::isfinite(value)) throw ClipError{field, "expected a finite number"};
    return value;
}

float KeyTime(const json& node, const std::string& field) {
    const float time = Number(node, field);
    if (time < 0) throw ClipError{field, "a time cannot be negative"};
    return time;
}

glm::vec3 Vector(const json& node, const std::string& field) {
    if (!node.is_array() || node.size() != 3) throw ClipError{field, "expected an array of three numbers"};
    return {Number(node[0], field + "[0]"), Number(node[1], field + "[1]"), Number(node[2], field + "[2]")};
}

// Returns a reference into `object`, so the result is usable only while the parsed document lives.
// The error names the full path, for example "curves[0].keys".
const json& Member(const json& object, const char* name, const std::string& field) {
    auto it = object.find(name);
    if (it == object.end()) throw ClipError{field + "." + name, "missing"};
    return *it;
}

AnimationClip::Curve ParseCurve(const json& node, const std::string& field) {
    if (!node.is_object()) throw ClipError{field, "expected an object"};
    AnimationClip::Curve curve;
    if (auto it = node.find("path"); it != node.end()) {
        if (!it->is_string()) throw ClipError{field + ".path", "expected a text"};
        curve.path = it->get<std::string>();
    }
    const json& property = Member(node, "property", field);
    const std::string name = property.is_string() ? property.get<std::string>() : "";
    if (name == "position")
        curve.property = AnimationClip::Property::Position;
    else if (name == "rotation")
        curve.property = AnimationClip::Property::Rotation;
    else if (name == "scale")
        curve.property = AnimationClip::Property::Scale;
    else if (name == "active")
        curve.property = AnimationClip::Property::Active;
    else
        throw ClipError{field + ".property", "expected position, rotation, scale or active"};
    if (auto it = node.find("interpolation"); it != node.end()) {
        // A value that is not text differs from both words and so ends in the same error as a
        // misspelt one.
        if (*it == "smooth")
            curve.interpolation = AnimationClip::Interpolation::Smooth;
        else if (*it != "linear")
            throw ClipError{field + ".interpolation", "expected linear or smooth"};
    }
    const json& keys = Member(node, "keys", field);
    // An empty array must be refused here: Parse takes the last key and Sample takes the first and
    // last without checking.
    if (!keys.is_array() || keys.empty()) throw ClipError{field + ".keys", "expected a non-empty array"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string at = field + ".keys[" + std::to_string(i) + "]";
        if (!keys[i].is_object()) throw ClipError{at, "expected an object"};
        AnimationClip::Key key;
        key.time = KeyTime(Member(keys[i], "time", at), at + ".time");
        const json& value = Member(keys[i], "value", at);
        // The property is read before the keys because it decides how each value is parsed. The
        // fields of a key that the property does not use keep their defaults.
        switch (curve.property) {
            case AnimationClip::Property::Position:
            case AnimationClip::Property::Scale:
                key.vector = Vector(value, at + ".value");
                break;
            case AnimationClip::Property::Rotation:
                key.rotation = FromEulerDegrees(Vector(value, at + ".value"));
                break;
            case AnimationClip::Property::Active:
                if (!value.is_boolean()) throw ClipError{at + ".value", "expected true or false"};
                key.active = value.get<bool>();
                break;
        }
        curve.keys.push_back(key);
    }
    // A stable sort keeps keys of equal time in file order, so two of them in mid-curve make a
    // jump: with A and then B both at time 1, the curve runs up to A and continues from B.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const AnimationClip::Key& a, const AnimationClip::Key& b) { return a.time < b.time; });
    return curve;
}

AnimationClip::Event ParseEvent(const json& node, const std::string& field) {
    if (!node.is_object()) throw ClipError{field, "expected an object"};
    AnimationClip::Event event;
    event.time = KeyTime(Member(node, "time", field), field + ".time");
    const json& method = Member(node, "method", field);
    if (!method.is_string() || method.get<std::string>().empty())
        throw ClipError{field + ".method", "expected a method name"};
    event.method = method.get<std::string>();
    if (auto it = node.find("argument"); it != node.end()) {
        // The integer test must come before the general number test, which integers pass too: 3 is
        // kept as an int, 3.0 becomes a float.
        if (it->is_boolean())
            event.argument = it->get<bool>();
        else if (it->is_number_integer())
            event.argument = it->get<int>();
        else if (it->is_number())
            event.argument = Number(*it, field + ".argument");
        else if (it->is_string())
            event.argument = it->get<std::string>();
        else
            throw ClipError{field + ".argument", "expected a bool, number or text"};
    }
    return event;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& fileName,
                                                          std::string& error) {
    // With exceptions switched off, malformed text yields a discarded value instead of a throw.
    const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = fileName + ": not valid JSON";
        return nullptr;
    }
    try {
        if (!root.is_object()) throw ClipError{"(top level)", "expected an object"};
        auto clip = std::make_shared<AnimationClip>();
        clip->name = fileName;
        // Collects the latest key or event time as the default length: a curve ending at 1.5 and
        // an event at 1.9 give 1.9. Taking each curve's last key is enough because ParseCurve has
        // sorted them. An explicit "length" replaces the result, even with a shorter one.
        float last = 0;
        if (auto it = root.find("curves"); it != root.end()) {
            if (!it->is_array()) throw ClipError{"curves", "expected an array"};
            for (std::size_t i = 0; i < it->size(); ++i) {
                clip->curves.push_back(ParseCurve((*it)[i], "curves[" + std::to_string(i) + "]"));
                last = std::max(last, clip->curves.back().keys.back().time);
            }
        }
        if (auto it = root.find("events"); it != root.end()) {
            if (!it->is_array()) throw ClipError{"events", "expected an array"};
            for (std::size_t i = 0; i < it->size(); ++i) {
                clip->events.push_back(ParseEvent((*it)[i], "events[" + std::to_string(i) + "]"));
                last = std::max(last, clip->events.back().time);
            }
            // The controller stops at the first event beyond its time span, so an unsorted list
            // would lose events. Events of equal time fire in file order.
            std::stable_sort(clip->events.begin(), clip->events.end(),
                             [](const Event& a, const Event& b) { return a.time < b.time; });
        }
        clip->length = last;
        if (auto it = root.find("length"); it != root.end()) clip->length = KeyTime(*it, "length");
        if (auto it = root.find("loop"); it != root.end()) {
            if (!it->is_boolean()) throw ClipError{"loop", "expected true or false"};
            clip->loop = it->get<bool>();
        }
        return clip;
    } catch (const ClipError& e) {
        error = fileName + ": " + e.field + ": " + e.what;
        return nullptr;
    }
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot open the file";
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    // The path serves as the clip's name and as the prefix of parse errors.
    return Parse(text.str(), path, error);
}

AnimationClip::Key AnimationClip::Sample(const Curve& curve, float time) {
    const std::vector<Key>& keys = curve.keys;
    // These two exits do the clamping and also ensure that the search below finds a key that is
    // neither the first nor past the end.
    if (time <= keys.front().time) return keys.front();
    if (time >= keys.back().time) return keys.back();
    // Finds the first key strictly later than `time`, so a.time <= time < b.time and the division
    // below is never by zero, even with duplicate times. For keys at 0, 1, 1, 2 and time 1, b is
    // the key at 2 and a the second key at 1.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    // A flag cannot blend, so the earlier key holds until the next one is reached.
    if (curve.property == Property::Active) return a;
    float t = (time - a.time) / (b.time - a.time);
    // The cubic is flat at both ends: 0.25 becomes about 0.156, 0.5 stays 0.5 and 0.75 becomes
    // about 0.844.
    if (curve.interpolation == Interpolation::Smooth) t = t * t * (3 - 2 * t);
    Key out = a;
    out.time = time;
    // Vector and rotation are both blended whatever the property is; the one not in use holds the
    // same default in both keys and comes out unchanged.
    out.vector = glm::mix(a.vector, b.vector, t);
    out.rotation = glm::slerp(a.rotation, b.rotation, t);
    return out;
}

}  // namespace rollworks
