// Weak references between objects: game code stores Ref<T>, never raw pointers, so that
// "if (highlightedPiece)" is false once the piece has been destroyed.
#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace rollworks {

// The type-erased part of a reference, which reflection and cloning work with.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* object) : handle_(object ? object->handle() : ObjectHandle{}) {}

    Object* GetObject() const { return Object::Resolve(handle_); }
    void SetObject(Object* object) { handle_ = object ? object->handle() : ObjectHandle{}; }
    ObjectHandle handle() const { return handle_; }

private:
    ObjectHandle handle_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(AsObject(object)) {}
    Ref(T& object) : RefBase(AsObject(&object)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : RefBase(AsObject(static_cast<T*>(other.get()))) {}

    // The object, or nullptr once it is destroyed. Only a T can have been stored, so the
    // down-cast is exact.
    T* get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    static Object* AsObject(T* object) { return object ? static_cast<Object*>(object) : nullptr; }
};

}  // namespace rollworks
