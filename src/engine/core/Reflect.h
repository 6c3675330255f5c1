// Reflection: every component lists its authored fields and bindable methods once, in
// Reflect(Fields&). That one list serves loading scene and template files, remapping
// references when a subtree is cloned, and the debug inspector.
//
//     void BallSpawnManager::Reflect(Fields& f) {
//         f("ballTemplates", ballTemplates);
//         f("maxBallsAllowed", maxBallsAllowed);
//         f.Method("BE_SpawnBall", &BallSpawnManager::BE_SpawnBall);
//     }
//
// A field is seen through a FieldRef: its kind, its storage and, for the composite kinds, an
// accessor that knows the C++ type. Visitors (the scene loader, the cloner, the inspector)
// implement Fields and switch on the kind.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace rollworks {

class Fields;
class Component;
class Node;

enum class FieldKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Enum,
    Ref,
    List,
    Record,
    Signal
};

// One plain value passed to a bound method or carried by a signal binding.
using PlainValue = std::variant<std::monostate, bool, int, float, std::string>;

struct FieldRef;

// Enumerations are read and written by name. Declare the names once per enumeration with
// ROLLWORKS_ENUM_NAMES(Type, "First", "Second", ...), values counting from 0.
template <class E>
struct EnumNames;  // specialised by ROLLWORKS_ENUM_NAMES

struct EnumAccess {
    std::span<const std::string_view> names;
    int (*get)(const void* storage);
    void (*set)(void* storage, int value);
};

struct ListAccess {
    bool fixedSize;  // std::array: the length is part of the type
    std::size_t (*size)(const void* storage);
    void (*resize)(void* storage, std::size_t size);
    FieldRef (*element)(void* storage, std::size_t index);
};

struct RefAccess {
    // Whether `object` may be stored in this reference (the right node or component type).
    bool (*accepts)(const Object* object);
    // The referenced kind: a node, or a component type.
    bool targetsNode;
};

struct RecordAccess {
    void (*reflect)(void* storage, Fields& fields);
};

// What scene data binds to a signal: a method of a component on a node, with an optional
// authored argument.
struct SignalAccess {
    // Adds a persistent listener that calls `invoke`. Returns false when the signal's
    // arguments cannot be given to that kind of method.
    bool (*bind)(void* storage, std::function<void(const PlainValue& signalArgument)> invoke);
    // The kind of the signal's own first argument (monostate when it has none), so a method
    // without an authored argument may receive it.
    PlainValue signalArgument;
};

struct FieldRef {
    FieldKind kind;
    void* storage;
    const EnumAccess* enumAccess = nullptr;
    const ListAccess* listAccess = nullptr;
    const RefAccess* refAccess = nullptr;
    const RecordAccess* recordAccess = nullptr;
    const SignalAccess* signalAccess = nullptr;

    template <class T>
    T& As() const {
        return *static_cast<T*>(storage);
    }
};

// A reflected method that scene data (buttons, animation events) may call.
struct MethodRef {
    // The argument the method takes: monostate for none, otherwise the type of the value.
    PlainValue parameter;
    std::function<void(Component& target, const PlainValue& argument)> invoke;
};

template <class T>
FieldRef MakeFieldRef(T& value);

class Fields {
public:
    virtual ~Fields() = default;

    template <class T>
    void operator()(std::string_view name, T& value) {
        Field(name, MakeFieldRef(value));
    }

    template <class C>
    void Method(std::string_view name, void (C::*method)()) {
        Method(name, MethodRef{std::monostate{}, [method](Component& target, const PlainValue&) {
                                   (static_cast<C&>(target).*method)();
                               }});
    }
    template <class C, class A>
    void Method(std::string_view name, void (C::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        static_assert(std::is_same_v<Arg, bool> || std::is_same_v<Arg, int> || std::is_same_v<Arg, float> ||
                          std::is_same_v<Arg, std::string>,
                      "bindable methods take no argument or one bool, int, float or text");
        Method(name, MethodRef{Arg{}, [method](Component& target, const PlainValue& argument) {
                                   if (const Arg* value = std::get_if<Arg>(&argument))
                                       (static_cast<C&>(target).*method)(*value);
                               }});
    }

    virtual void Field(std::string_view name, const FieldRef& field) = 0;
    virtual void Method(std::string_view, const MethodRef&) {}
};

// ---- Field traits ------------------------------------------------------------------------

namespace reflect_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsSignal : std::false_type {};
template <class... A>
struct IsSignal<Signal<A...>> : std::true_type {};

template <class T>
concept Reflectable = requires(T& t, Fields& f) {
    t.Reflect(f);
};

template <class E>
const EnumAccess* EnumAccessFor() {
    static const EnumAccess access{
        std::span<const std::string_view>(EnumNames<E>::names.data(), EnumNames<E>::names.size()),
        [](const void* s) { return static_cast<int>(*static_cast<const E*>(s)); },
        [](void* s, int v) { *static_cast<E*>(s) = static_cast<E>(v); }};
    return &access;
}

template <class L>
const ListAccess* ListAccessFor() {
    static const ListAccess access{IsArray<L>::value, [](const void* s) { return static_cast<const L*>(s)->size(); },
                                   [](void* s, std::size_t n) {
                                       if constexpr (IsVector<L>::value) static_cast<L*>(s)->resize(n);
                                   },
                                   [](void* s, std::size_t i) { return MakeFieldRef((*static_cast<L*>(s))[i]); }};
    return &access;
}

template <class T>
const RefAccess* RefAccessFor() {
    static const RefAccess access{[](const Object* o) { return o == nullptr || dynamic_cast<const T*>(o) != nullptr; },
                                  std::is_same_v<T, Node>};
    return &access;
}

template <class R>
const RecordAccess* RecordAccessFor() {
    static const RecordAccess access{[](void* s, Fields& f) { static_cast<R*>(s)->Reflect(f); }};
    return &access;
}

template <class... A>
const SignalAccess* SignalAccessFor() {
    using S = Signal<A...>;
    static const SignalAccess access{
        [](void* s, std::function<void(const PlainValue&)> invoke) {
            if constexpr (sizeof...(A) == 0) {
                static_cast<S*>(s)->AddPersistentListener([invoke] { invoke(std::monostate{}); });
                return true;
            } else if constexpr (sizeof...(A) == 1) {
                using First = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
                if constexpr (std::is_constructible_v<PlainValue, First>) {
                    static_cast<S*>(s)->AddPersistentListener([invoke](A... args) { invoke(PlainValue(args...)); });
                } else {
                    static_cast<S*>(s)->AddPersistentListener([invoke](A...) { invoke(std::monostate{}); });
                }
                return true;
            } else {
                static_cast<S*>(s)->AddPersistentListener([invoke](A...) { invoke(std::monostate{}); });
                return true;
            }
        },
        [] {
            if constexpr (sizeof...(A) == 1) {
                using First = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
                if constexpr (std::is_constructible_v<PlainValue, First>) return PlainValue(First{});
            }
            return PlainValue{};
        }()};
    return &access;
}

}  // namespace reflect_detail

template <class T>
FieldRef MakeFieldRef(T& value) {
    using namespace reflect_detail;
    void* storage = &value;
    if constexpr (std::is_same_v<T, bool>) {
        return {FieldKind::Bool, storage};
    } else if constexpr (std::is_same_v<T, int>) {
        return {FieldKind::Int, storage};
    } else if constexpr (std::is_same_v<T, float>) {
        return {FieldKind::Float, storage};
    } else if constexpr (std::is_same_v<T, double>) {
        return {FieldKind::Double, storage};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {FieldKind::String, storage};
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return {FieldKind::Vec2, storage};
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return {FieldKind::Vec3, storage};
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        return {FieldKind::Vec4, storage};
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        return {FieldKind::Quat, storage};
    } else if constexpr (std::is_same_v<T, Color>) {
        return {FieldKind::Color, storage};
    } else if constexpr (std::is_enum_v<T>) {
        return {FieldKind::Enum, storage, EnumAccessFor<T>()};
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        return {FieldKind::List, storage, nullptr, ListAccessFor<T>()};
    } else if constexpr (IsRef<T>::value) {
        return {FieldKind::Ref, storage, nullptr, nullptr, RefAccessFor<typename IsRef<T>::Target>()};
    } else if constexpr (IsSignal<T>::value) {
        return []<class... A>(Signal<A...>* s) {
            return FieldRef{FieldKind::Signal, s, nullptr, nullptr, nullptr, nullptr, SignalAccessFor<A...>()};
        }(&value);
    } else if constexpr (Reflectable<T>) {
        return {FieldKind::Record, storage, nullptr, nullptr, nullptr, RecordAccessFor<T>()};
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be reflected");
    }
}

}  // namespace rollworks

// Declares the names of an enumeration's values, in order from 0; use at namespace scope of
// rollworks (or fully qualified from outside it).
#define ROLLWORKS_ENUM_NAMES(Type, ...)                                               \
    template <>                                                                       \
    struct rollworks::EnumNames<Type> {                                               \
        static constexpr auto names = std::to_array<std::string_view>({__VA_ARGS__}); \
    }
