// Gives a node a text identity, and can keep one integer per identity in the saved record.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class UniqueID : public Behaviour {
public:
    std::string unique_id;  // authored

    // Every registered identity of the process; a later node with the same identity replaces
    // the earlier one.
    static inline std::unordered_map<std::string, Ref<UniqueID>> dict_id;

    void OnCreate() override;
    void OnDestroy() override;
    void Reflect(Fields& f) override;

    void SetValue(int value);
    int GetValue() const;
    bool HasValue() const;

    static bool HasID(const std::string& id);
    static Node* GetByID(const std::string& id);
    // 11 to 16 characters drawn from letters and digits; no check against existing identities.
    static std::string GenerateUniqueID();
};

}  // namespace rollworks
