// Reads JSON values into reflected fields of every kind: plain values, vectors, quaternions
// (Euler degrees or x, y, z, w), colours ("#rrggbb[aa]" or numbers), enumerations by name,
// fixed arrays and growable lists, nested records, references and signal bindings (through
// SceneFileLinks). The scene loader uses it, and so can an inspector that edits a field.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/SceneFileLinks.h"

namespace rollworks {

class FieldReader {
public:
    explicit FieldReader(SceneFileLinks& links) : links_(links) {}

    // Reads one value into `field`, named `path` in messages ("triggers[0].eventID").
    bool Read(const nlohmann::json& value, const FieldRef& field, const std::string& path);
    // Reads an object of named values into the fields it names; an unknown name is an error.
    bool ReadFields(const nlohmann::json& object, const FieldList& fields, const std::string& path);

    // After a failed read: what was wrong, and the path of the field it was wrong in.
    const std::string& error() const { return error_; }
    const std::string& errorField() const { return errorField_; }

private:
    bool Fail(const std::string& path, std::string message);
    bool ReadNumbers(const nlohmann::json& value, float* out, std::size_t count, const std::string& path);
    bool ReadQuat(const nlohmann::json& value, glm::quat& out, const std::string& path);
    bool ReadColor(const nlohmann::json& value, Color& out, const std::string& path);
    bool ReadEnum(const nlohmann::json& value, const FieldRef& field, const std::string& path);
    bool ReadList(const nlohmann::json& value, const FieldRef& field, const std::string& path);

    SceneFileLinks& links_;
    std::string error_;
    std::string errorField_;
};

}  // namespace rollworks
