// A small game built in code around the actor sheets: the sheet types with their collision
// groups, a wide test scene whose actors each test places, and the scenes the sheets switch to.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorSheet.h"
#include "common/Registration.h"
#include "engine/Engine.h"
#include "tests/engine/EngineFixture.h"

namespace mw::test {

constexpr int kTestScene = 1;
constexpr int kOther = 900;       // a plain actor type of the players' group
constexpr int kOtherEnemy = 901;  // a plain actor type of the enemies' group

// The walking scenes' release idiom: every release of the pointer lets go of both controls.
class ReleasingScene : public SceneScript {
public:
    ReleasingScene(Engine* e, ActorPtr) : SceneScript(e) {}
    void init() override {
        addMouseReleasedListener([this] {
            simulateKeyRelease("left");
            simulateKeyRelease("right");
        });
    }
};

inline GameData sheetData(const std::vector<ActorPlacement>& actors, const std::string& sceneEvents) {
    GameData d;
    d.initScene = kTestScene;
    // players 0, hazards 1, player bullets 2, enemies 3, interface 4
    d.groups = {{0, "Players"}, {1, "Hazards"}, {2, "PlayerBullets"}, {3, "Enemies"}, {4, "Interface"}};
    d.collidingGroups = {{0, 1}, {2, 3}};
    struct T {
        int id, group;
        double w, h;
    };
    // as in the game's data: bodies for the player, the planes, the hazards and the bullets,
    // which touch without pushing
    auto body = [](int id) {
        using namespace actors::type;
        for (int b : {Player, PlayerPlane, FallingObstacle, EnemyBullet, PlayerBullet, EnemyPlane, KnockBackHazard,
                      ChasingDog, BoulderHazard})
            if (b == id) return true;
        return false;
    };
    auto sensor = [](int id) {
        using namespace actors::type;
        return id == FallingObstacle || id == EnemyBullet || id == PlayerBullet || id == KnockBackHazard ||
               id == ChasingDog || id == BoulderHazard;
    };
    const T types[] = {
        {actors::type::Player, 0, 32, 80},          {actors::type::PlayerPlane, 0, 64, 32},
        {actors::type::FallingObstacle, 1, 32, 32}, {actors::type::EnemyBullet, 1, 8, 8},
        {actors::type::PlayerBullet, 2, 8, 8},      {actors::type::EnemyPlane, 3, 64, 32},
        {actors::type::KnockBackHazard, 1, 48, 96}, {actors::type::ChasingDog, 1, 64, 40},
        {actors::type::BoulderHazard, 1, 48, 48},   {actors::type::LeftArrowButton, 4, 56, 56},
        {actors::type::RightArrowButton, 4, 56, 56}, {actors::type::MapButton, 4, 76, 40},
        {actors::type::MenuButton, 4, 64, 32},      {actors::type::SoundButton, 4, 48, 48},
        {actors::type::HudPiece526, 4, 64, 64},     {actors::type::HudPiece452, 4, 120, 40},
        {actors::type::HudPiece15, 4, 480, 40},     {actors::type::HudPiece147, 4, 96, 32},
        {actors::type::HudPiece137, 4, 96, 32},     {actors::type::HudPiece178, 4, 64, 64},
        {actors::type::CameraTarget, 4, 16, 16},    {actors::type::ShrinkingPiece, 4, 128, 128},
        {kOther, 0, 32, 32},                        {kOtherEnemy, 3, 64, 32},
    };
    for (const T& t : types) {
        auto a = std::make_shared<ActorType>();
        a->id = t.id;
        a->name = "Type" + std::to_string(t.id);
        a->width = t.w;
        a->height = t.h;
        a->group = t.group;
        a->physicsMode = body(t.id) ? 0 : 1;
        a->sensor = sensor(t.id);
        if (t.id < kOther) {
            a->eventSnippetId = 10000 + t.id;
            BehaviorDef b;
            b.id = a->eventSnippetId;
            b.name = actors::sheetClass(t.id);
            b.className = actors::sheetFullName(t.id);
            b.actorType = true;
            d.behaviors[b.id] = b;
        }
        d.actorTypes[t.id] = a;
    }
    for (int id : {365, 436, 636, 728, 729}) {
        auto s = std::make_shared<SoundRef>();
        s->id = id;
        s->durationMs = 1000;
        d.sounds[id] = s;
    }
    SceneDef s;
    s.id = kTestScene;
    s.name = "Test street";
    s.hasLayout = true;
    s.width = 1440;
    s.events = sceneEvents;
    s.actors = actors;
    d.scenes[s.id] = s;
    d.sceneOrder.push_back(s.id);
    for (int id : {31, 35, 36, 45, 61, 100}) {
        SceneDef t;
        t.id = id;
        t.name = "Scene " + std::to_string(id);
        d.scenes[id] = t;
        d.sceneOrder.push_back(id);
    }
    return d;
}

inline ActorPlacement place(int n, int type, double x, double y) {
    ActorPlacement p;
    p.number = n;
    p.type = type;
    p.x = x;
    p.y = y;
    return p;
}

// The engine tests' harness (temporary save folder, fake platform, quiet log, steps) with
// the game's registrations on top.
class SheetTest : public EngineTest {
protected:
    void SetUp() override {
        registerGame();
        registerScript<ReleasingScene>("scripts.TestReleasingScene");
        EngineTest::SetUp();
    }
    // Starts the test scene with these actors; `edit` may change the data first.
    Engine& start(const std::vector<ActorPlacement>& actors, const std::string& sceneEvents = "",
                  const std::function<void(GameData&)>& edit = nullptr, const std::function<void(Engine&)>& before = nullptr) {
        GameData d = sheetData(actors, sceneEvents);
        if (edit) edit(d);
        engine_ = std::make_unique<Engine>(std::move(d), platform_.get());
        engine_->startUp(nullptr);
        engine_->input().defineControl("left", {37});
        engine_->input().defineControl("right", {39});
        if (before) before(*engine_);
        engine_->startAt(kTestScene);
        return *engine_;
    }
    int playedCount(int sound) const {
        int n = 0;
        for (const auto& p : engine_->channels().played())
            if (p.soundId == sound) ++n;
        return n;
    }
};

}  // namespace mw::test
