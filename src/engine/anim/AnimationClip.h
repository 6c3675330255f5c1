// A key-framed animation: curves of local position, rotation and scale and the active flag of
// nodes named by paths relative to the animated node ("" is that node), and events at times
// that call a reflected method. Authored as JSON:
//
//   {"length": 2, "loop": false,
//    "curves": [{"path": "Lid", "property": "position", "interpolation": "smooth",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.5, "value": [0, 1, 0]}]},
//               {"path": "Lid", "property": "rotation", "keys": [{"time": 0, "value": [0, 90, 0]}]},
//               {"path": "Knife", "property": "active", "keys": [{"time": 0, "value": true}]}],
//    "events": [{"time": 1.9, "method": "KEYFRAME_OpenBoxFinished"}]}
//
// Rotations are Euler angles in degrees (as Node::SetLocalEulerAngles takes them) and blend
// along the shortest arc. "smooth" eases in and out of every key; "linear" is the default. The
// active flag steps at its keys. The length defaults to the last key or event time.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"

namespace rollworks {

class AnimationClip {
public:
    enum class Property { Position, Rotation, Scale, Active };
    enum class Interpolation { Linear, Smooth };

    struct Key {
        float time = 0;
        glm::vec3 vector{0, 0, 0};  // position, scale
        glm::quat rotation{1, 0, 0, 0};
        bool active = true;
    };
    struct Curve {
        std::string path;
        Property property = Property::Position;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<Key> keys;  // sorted by time, at least one
    };
    struct Event {
        float time = 0;
        std::string method;
        PlainValue argument;  // none, or a bool, number or text given to the method
    };

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<Event> events;  // sorted by time

    // Reads a clip; on failure returns nullptr and sets `error` to a message naming `fileName`
    // and the field at fault.
    static std::shared_ptr<const AnimationClip> Parse(std::string_view json, const std::string& fileName,
                                                      std::string& error);
    static std::shared_ptr<const AnimationClip> Load(const std::string& path, std::string& error);

    // The curve's value at `time`, clamped to its first and last keys.
    static Key Sample(const Curve& curve, float time);
};

}  // namespace rollworks
