#include "app/GameSession.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "app/AppComponents.h"
#include "app/AssetPaths.h"
#include "content/GameContent.h"
#include "engine/anim/AnimationClipLibrary.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/DataAssetFile.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneFile.h"
#include "engine/services/Analytics.h"
#include "engine/services/JsonLinesAnalyticsBackend.h"
#include "game/core/SaveHealth.h"
#include "game/core/SaveSystem.h"
#include "game/core/SaveWriteLog.h"

namespace rollworks {

GameSession::GameSession() : templates_(AssetPaths::Templates()) {
    loop_.AddSystem(geometry_);
    loop_.AddSystem(systems_);
}

GameSession::~GameSession() {
    loop_.Shutdown();
    // The last saves (the scene's own, as it unloads) are on disk before the game ends.
    SaveSystem::FinishWrites();
    Analytics::SetBackend(nullptr);
}

bool GameSession::Start(const Options& options, std::string& error) {
    RegisterAllComponents();
    if (!options.dataDir.empty()) SaveSystem::SetDataFolder(options.dataDir);
    // Every save fault is said on stderr, once, in one write (the writer's thread says some).
    SaveHealth::SetSink([](const std::string& line) {
        const std::string text = "rollworks: " + line + "\n";
        if (::write(STDERR_FILENO, text.data(), text.size()) < 0) return;
    });
    // One game per data folder, before its save is read. A folder that cannot be locked yet (not
    // made, not writable) fails its writes, which say why, and the lock is tried again at each.
    const DataFolderLock::Outcome lock = SaveSystem::LockDataFolder();
    if (lock.status == DataFolderLock::Status::TakenByAnother) {
        error = lock.error;
        return false;
    }
    // A save costs the frame its encoding only; the disk's flushes happen beside the game. With
    // no helper threads (the browser) the write is at once, into memory, and persisted after.
    SaveSystem::SetBackgroundWrites(kHasHelperThreads);
    // Crash tests compare the file a killed game left with the journal of its completed writes.
    if (const char* journal = std::getenv(SaveWriteLog::ENVIRONMENT_VARIABLE); journal && *journal) {
        if (!SaveWriteLog::Open(journal)) std::cerr << "rollworks: cannot open the save journal " << journal << "\n";
    }
    const std::string assets = AssetPaths::Root();
    DataAssetFile::SetFolder(assets);
    AudioClipLibrary::SetRoots({assets, AssetPaths::Generated()});
    AnimationClipLibrary::SetRoot(assets);
    Analytics::SetBackend(std::make_unique<JsonLinesAnalyticsBackend>(SaveSystem::DataFolder()));
    error = LoadGameContent(assets, templates_, geometry_);
    if (!error.empty()) return false;
    // The layout helpers' heaps keep the free space of the expansion (file texts, parsed layouts,
    // spare room) between the meshes they made, for the whole run: those pages go back now.
    ReturnFreeMemory();
    sceneName_ = options.scene;
    std::unique_ptr<Scene> scene = BuildScene(error);
    if (!scene) return false;
    loop_.SetScene(std::move(scene));
    loop_.SetSceneFactory([this] {
        std::string why;
        std::unique_ptr<Scene> again = BuildScene(why);
        if (!again) {
            // The file loaded at start; if it broke since, the game goes on in an empty scene.
            std::cerr << "rollworks: " << why << "\n";
            again = std::make_unique<Scene>("Game");
            again->BeginLoad();
            again->EndLoad();
        }
        return again;
    });
    return true;
}

std::unique_ptr<Scene> GameSession::BuildScene(std::string& error) {
    auto scene = std::make_unique<Scene>(sceneName_.empty() ? "Game" : sceneName_);
    if (sceneName_.empty()) {
        scene->BeginLoad();
        scene->EndLoad();
        return scene;
    }
    // SetActive first: creation hooks that look for the active scene find this one.
    Scene::SetActive(scene.get());
    const SceneLoadResult result = SceneFile::Load(AssetPaths::Scene(sceneName_), *scene, templates_);
    if (!result.ok()) {
        error = result.error.ToString();
        Scene::SetActive(nullptr);
        return nullptr;
    }
    geometry_.Prepare(*scene);
    return scene;
}

}  // namespace rollworks
