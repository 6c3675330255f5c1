// Base of the single-instance managers: the static Instance is the most recently created T.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

template <class T>
class Singleton : public Behaviour {
public:
    // Empty before the first T's creation hook and once that T is destroyed.
    static inline Ref<T> Instance;

    // Deriving managers with a creation hook of their own call this first.
    void OnCreate() override { Instance = Ref<T>(static_cast<T*>(this)); }
};

}  // namespace rollworks
