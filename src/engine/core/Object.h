// Base of every node and component: a name, a unique id and a weak-handle slot, so that
// references held by game code read as empty from the moment an object is destroyed.
#pragma once

#include <cstdint>
#include <string>

namespace rollworks {

// A slot in the handle table plus the generation it was issued with. A handle whose
// generation no longer matches its slot belongs to an object that is destroyed.
struct ObjectHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::uint64_t id() const { return id_; }
    ObjectHandle handle() const { return handle_; }

    // True once Destroy has been called: the object no longer counts as existing, although
    // its memory lives until the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

    // Resolves a handle to its object, or nullptr once that object is destroyed.
    static Object* Resolve(ObjectHandle handle);

protected:
    friend class Scene;
    // Marks the object destroyed and invalidates every handle to it.
    void MarkDestroyed();

private:
    std::string name_;
    std::uint64_t id_;
    ObjectHandle handle_;
    bool destroyed_ = false;
};

}  // namespace rollworks
