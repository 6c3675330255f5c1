// The two-lane lap build the long lap runs play on: two paths forking from one start, the main
// one ending in a swirl and the second rolling on without slowing down, four pieces with a gate
// each, a ground whose ends are falls, an entrance onto the base's return path and an ending
// that picks one of the two paths at random.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "game/track/BaseCollider.h"
#include "track/TrackFixture.h"

namespace rollworks::testing {

class LapTrackTest : public TrackTest {
protected:
    // The build on `root`; with `rimEntrances` the basin's other rims are entrances too, so a
    // ball knocked backwards or sideways is taken onto the return path instead of rolling away.
    void MakeLapTrack(Node& root, bool rimEntrances) {
        build = &root.AddComponent<Build>();
        // Both paths leave (0, deck, 3) and turn out to their own lane, z = 0 and z = 6.
        const glm::vec3 along{3, 0, 0};
        for (int p = 0; p < 2; ++p) {
            const float lane = 6.0f * static_cast<float>(p);
            PathOwner& path = CurvedPath(*scene, "Path" + std::to_string(p),
                                         {{{0, kDeck, 3}, -along, {3, 0, (lane - 3) / 3}},
                                          {{8, kDeck, lane}, -along, along},
                                          {{40, kDeck, lane}, -along * 3.0f, along * 3.0f}});
            path.node().SetParent(&root);
            paths.push_back(&path);
            Node& end = root.CreateChild("End" + std::to_string(p));
            end.AddComponent<BoxCollider>().SetSize({1, 5, 4});
            end.GetComponent<BoxCollider>()->SetTrigger(true);
            ends.push_back(&end.AddComponent<EndPathCollider>());
            build->pathsAndPiecesList.push_back({p, path, *ends.back(), {}, nullptr});
        }
        ends[0]->outlooksSwirl = true;
        // Pieces in placement order: main (on the shared start, so every lap passes its gate),
        // second, main, second (not placed).
        Node& pieces = root.CreateChild("Pieces");
        const std::vector<int> pathOf{0, 1, 0, 1};
        const std::vector<float> multipliers{1, 1.5f, 2, 3};
        const std::vector<std::vector<glm::vec3>> frags{{{0.5f, kDeck + 1, 3}, {1, kDeck + 1, 3}, {1.5f, kDeck + 1, 3}},
                                                        {{3, kDeck + 1, 6}, {6, kDeck + 1, 6}, {9, kDeck + 1, 6}},
                                                        {{12, kDeck + 1, 0}, {15, kDeck + 1, 0}, {18, kDeck + 1, 0}},
                                                        {{12, kDeck + 1, 6}, {15, kDeck + 1, 6}, {18, kDeck + 1, 6}}};
        for (std::size_t i = 0; i < pathOf.size(); ++i) {
            BuildPiece& piece = MakePiece(pieces, "Piece" + std::to_string(i), frags[i], multipliers[i]);
            piece.noSlowDownOnEndCollider = pathOf[i] == 1;
            BoxCollider* gateBox = piece.gainCollider->node().GetComponent<BoxCollider>();
            gateBox->SetSize({1, 5, 4});  // tall enough for a ball that sags below its path
            gates.push_back(&piece.gainCollider->node().AddComponent<GatePasses>());
            build->piecesArray.emplace_back(piece);
            build->pathsAndPiecesList[static_cast<std::size_t>(pathOf[i])].piecesArray.emplace_back(piece);
        }
        // The base: a ground under everything, the return path from the far wall back up to
        // the start, the wall that puts balls onto it, and the ending that sends them up again.
        Node& ground = scene->CreateNode("Ground");
        ground.SetWorldPosition({12, 0, 3});
        ground.AddComponent<MeshCollider>().SetMesh({{-30, 0, -30}, {-30, 0, 30}, {30, 0, 30}, {30, 0, -30}},
                                                    {0, 1, 2, 0, 2, 3});
        BaseVolume(*scene, BaseCollider::GROUND_TAG, {12, 0.4f, 3}, {60, 0.8f, 60});
        PathOwner& back = CurvedPath(*scene, "Return",
                                     {{{36, 0.25f, 3}, {3, 0, 0}, {-3, 0, 0}},
                                      {{8, 0.25f, 3}, {3, 0, 0}, {-3, 0, 0}},
                                      {{-1, kDeck, 3}, {3, 0, 0}, {-3, 0, 0}}});
        BaseVolume(*scene, BaseCollider::ENTRANCE_TAG, {33, 1.5f, 3}, {2, 3, 60}).pathOwner = back;
        if (rimEntrances) {
            const std::vector<std::pair<glm::vec3, glm::vec3>> rims{
                {{-8, 1.5f, 3}, {2, 3, 22}}, {{12.5f, 1.5f, -8}, {43, 3, 2}}, {{12.5f, 1.5f, 14}, {43, 3, 2}}};
            for (const auto& [center, size] : rims)
                BaseVolume(*scene, BaseCollider::ENTRANCE_TAG, center, size).pathOwner = back;
        }
        BaseCollider& ending = BaseVolume(*scene, BaseCollider::ENDING_TAG, {-0.5f, kDeck, 3}, {3, 3, 4});
        ending.pathOwner = *paths[0];
        ending.pathOwner2 = *paths[1];
        ending.randomizePaths = true;
    }

    // A ball tuned for the lap build: its body, collider, type and steering.
    static Ball& MakeLapBall(Node& node) {
        RigidBody& body = node.AddComponent<RigidBody>();
        node.AddComponent<SphereCollider>().SetRadius(0.25f);
        BallTypeHandler& handler = node.AddComponent<BallTypeHandler>();
        Ball& ball = node.AddComponent<Ball>();
        ball.rb = body;
        ball.typeHandler = handler;
        ball.speed = 5;
        ball.maxSwirlVelocity = 8;
        ball.minSwirlVelocity = 3;
        ball.swirlDamping = 4;
        ball.maxFallVelocity = 4;
        ball.pathSwitchSpeed = 10;
        return ball;
    }

    Build* build = nullptr;
    std::vector<PathOwner*> paths;
    std::vector<EndPathCollider*> ends;
    std::vector<GatePasses*> gates;
};

}  // namespace rollworks::testing
