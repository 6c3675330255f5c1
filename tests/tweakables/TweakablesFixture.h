// A data folder of its own with the balance file the test writes, and balls that ask the
// registry for their value: a level handler with an authored value beside its balancer.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/DataAssetFile.h"
#include "game/balls/BallTypeHandler.h"
#include "game/economy/BallTypeBalancer.h"
#include "game/economy/TweakablesManager.h"
#include "support/LoopFixture.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {

class TweakablesFixture : public LoopFixture {
protected:
    static constexpr int kAuthoredValue = 7;

    TweakablesFixture() { DataAssetFile::SetFolder(folder.path()); }
    void TearDown() override {
        LoopFixture::TearDown();
        DataAssetFile::SetFolder("assets");
        TweakablesManager::Instance = nullptr;
    }

    void WriteBalance(const std::string& text, const std::string& name = "data/tweakables.json") {
        const std::filesystem::path file = folder.path() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // A balance file whose only content is the ball table, given as its JSON list.
    void WriteBallTable(const std::string& entries) {
        WriteBalance(R"({"ballTypesAndValueTweaks": {"TypesAndValuesArray": )" + entries + "}}");
    }

    // Made inactive and then shown, so its creation hook runs after everything made before.
    TweakablesManager& MakeRegistry(bool loadValues = true) {
        Node& node = scene->CreateNode("Tweakables");
        node.SetActive(false);
        auto& registry = node.AddComponent<TweakablesManager>();
        registry.loadSavedTweakableValues = loadValues;
        node.SetActive(true);
        return registry;
    }
    BallTypeHandler& MakeBall(BallType level) {
        Node& node = scene->CreateNode("Ball");
        node.SetActive(false);
        auto& handler = node.AddComponent<BallTypeHandler>();
        handler.ballType = level;
        handler.value = kAuthoredValue;
        node.AddComponent<BallTypeBalancer>().typeHandler = &handler;
        node.SetActive(true);
        return handler;
    }

    SaveFolder folder;
};

}  // namespace rollworks::testing
