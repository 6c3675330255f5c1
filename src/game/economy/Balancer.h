// Base of the balancers: each sits next to one consumer of the balance data, asks the registry
// for the record kind it understands in its creation hook (also for balls made during play)
// and pushes the values into its consumer. Without a registry or a record the consumer keeps
// its authored values.
#pragma once

#include <memory>
#include <typeindex>

#include "engine/core/Behaviour.h"
#include "game/economy/TweakedValues.h"

namespace rollworks {

class TweakablesManager;

class Balancer : public Behaviour {
public:
    // The record received, or nothing.
    std::shared_ptr<const TweakedValues> tweakedValues;

    // After the registry (-2), before every other behaviour.
    int ExecutionOrder() const override { return -1; }
    void OnCreate() override;

    // Pushes the received record into the consumer.
    virtual void LoadTweakedValues() = 0;
    // The record kind this balancer asks for.
    virtual std::type_index GetTweakedValuesType() const = 0;

    static TweakablesManager* GetTweakablesManager();
    // The received record as kind T, or nothing when it is not one.
    template <class T>
    std::shared_ptr<const T> GetTweakedValues() const {
        return std::dynamic_pointer_cast<const T>(tweakedValues);
    }
};

}  // namespace rollworks
