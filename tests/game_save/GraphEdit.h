// Small helpers to take a decoded save graph apart and change it, for tests of what the save mapping accepts.
#pragma once

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "nrbf/Graph.h"

namespace rollworks::testing {

inline nrbf::Value& Slot(nrbf::ClassObject& c, const std::string& member) {
    for (nrbf::Member& m : c.members) {
        if (m.name == member) return m.value;
    }
    throw std::out_of_range(c.name + " has no member " + member);
}

inline nrbf::ClassObject& Child(nrbf::ClassObject& c, const std::string& member) {
    return *std::get<nrbf::ClassPtr>(Slot(c, member));
}

// The i-th saved PlayerData of a SaveData graph.
inline nrbf::ClassObject& Player(nrbf::ClassObject& root, std::size_t i) {
    auto& pairs = std::get<nrbf::ArrayPtr>(Slot(Child(root, "saved_games"), "KeyValuePairs"));
    return Child(*std::get<nrbf::ClassPtr>(pairs->items.at(i)), "value");
}

// Every class instance reachable from `root`, each once.
inline void ForEachClass(const nrbf::ClassPtr& root, const std::function<void(nrbf::ClassObject&)>& f) {
    std::set<const void*> seen;
    std::function<void(const nrbf::Value&)> visit = [&](const nrbf::Value& v) {
        if (const auto* c = std::get_if<nrbf::ClassPtr>(&v); c && *c && seen.insert(c->get()).second) {
            f(**c);
            for (const nrbf::Member& m : (*c)->members) visit(m.value);
        } else if (const auto* a = std::get_if<nrbf::ArrayPtr>(&v); a && *a && seen.insert(a->get()).second) {
            for (const nrbf::Value& item : (*a)->items) visit(item);
        }
    };
    visit(root);
}

// Every type and library name of the graph passed through `rename`.
inline void RenameTypes(const nrbf::ClassPtr& root, const std::function<std::string(const std::string&)>& rename) {
    auto fix = [&](nrbf::TypeInfo& t) {
        t.className = rename(t.className);
        t.library = rename(t.library);
    };
    std::set<const void*> arrays;
    ForEachClass(root, [&](nrbf::ClassObject& c) {
        c.name = rename(c.name);
        c.library = rename(c.library);
        for (nrbf::Member& m : c.members) {
            fix(m.type);
            if (auto* a = std::get_if<nrbf::ArrayPtr>(&m.value); a && *a && arrays.insert(a->get()).second) {
                fix((*a)->itemType);
            }
        }
    });
}

inline std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
    return s;
}

}  // namespace rollworks::testing
