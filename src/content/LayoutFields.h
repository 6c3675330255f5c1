// Reads the values of a layout file's JSON with the path of every field kept, so that a wrong
// value is reported as "<file>: field 'pieces[3].path': <why>".
#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace rollworks {

// Thrown by LayoutFields and caught by the parser, which turns it into its one-line message.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LayoutFields {
public:
    LayoutFields(const nlohmann::json& value, std::string path) : value_(value), path_(std::move(path)) {}

    const nlohmann::json& value() const { return value_; }
    const std::string& path() const { return path_; }
    bool Has(const char* key) const { return value_.is_object() && value_.contains(key); }
    LayoutFields Field(const char* key) const;
    LayoutFields Item(std::size_t index) const;
    std::size_t Size() const;  // of a list; fails on anything else

    float Number() const;
    int Integer() const;
    bool Flag() const;
    std::string Text() const;
    glm::vec3 Vector() const;

    // The field if present, else the fallback.
    float Number(const char* key, float fallback) const { return Has(key) ? Field(key).Number() : fallback; }
    bool Flag(const char* key, bool fallback) const { return Has(key) ? Field(key).Flag() : fallback; }
    std::string Text(const char* key, const std::string& fallback) const {
        return Has(key) ? Field(key).Text() : fallback;
    }

    // Every key of this object must be one of `known`.
    void OnlyKeys(std::initializer_list<const char*> known) const;
    [[noreturn]] void Fail(const std::string& why) const;

private:
    const nlohmann::json& value_;
    std::string path_;
};

}  // namespace rollworks
