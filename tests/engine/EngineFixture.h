// A small game built in code for engine tests: two actor types, three scenes, and a scene
// sheet whose init the test supplies, played on the headless platform.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "platform/headless/HeadlessPlatform.h"

namespace mw::test {

// Registers a class of scene sheet whose instances run `init`, under a name of its own, so
// that no two engines share one; answers its full name.
template <class Sheet>
std::string registerSheetClass(const std::string& prefix, typename Sheet::Init init) {
    static int made = 0;
    const std::string name = prefix + std::to_string(++made);
    Registry::instance().add(name, [init = std::move(init)](Engine* e, ActorPtr) -> std::shared_ptr<Script> {
        return std::make_shared<Sheet>(e, init);
    });
    return name;
}

// The scene sheet of the fixture scenes: the test decides what init registers. Each init is a
// class of its own that the game data names, so that no two engines share one.
class ProgSheet : public SceneScript {
public:
    using Init = std::function<void(ProgSheet&)>;
    ProgSheet(Engine* e, Init init) : SceneScript(e), init_(std::move(init)) {}
    void init() override {
        if (init_) init_(*this);
    }
    // Registers a sheet class whose instances run `init`; answers its full name.
    static std::string classFor(Init init) {
        return registerSheetClass<ProgSheet>("scripts.ProgSheet", std::move(init));
    }
    // Every scene of `d` gets a sheet that runs `init`; answers the sheet's name in the scene.
    static std::string useIn(GameData& d, Init init) {
        const std::string full = classFor(std::move(init));
        for (auto& [id, s] : d.scenes) s.events = full;
        return full.substr(std::string("scripts.").size());
    }

private:
    Init init_;
};

// A scene behaviour with one block and one attribute, for the message route.
class Counter : public SceneScript {
public:
    Counter(Engine* e, ActorPtr) : SceneScript(e) {
        attribute("Count", "_Count", &count, 0.0);
        attribute("Name", "_Name", &name, std::nullopt);
        addMessage("_customBlock_Add", [this](const ListPtr& args) {
            requireArgs(args, "_customBlock_Add");
            count += argNumber(args, 0);
            return Value::boxNumber(count);
        });
        addMessage("_customBlock_Get", [this](const ListPtr&) { return Value::boxNumber(count); });
    }
    double count = 0;
    OptText name;
};

inline GameData fixtureData() {
    GameData d;
    d.root = "";
    d.initScene = 1;
    d.groups = {{0, "Actors"}, {1, "Things"}};
    d.collidingGroups = {{0, 1}};
    auto box = std::make_shared<ActorType>();
    box->id = 1;
    box->name = "Box";
    box->label = "Box";
    box->width = 20;
    box->height = 20;
    box->animations = {"Animation 0", "Animation 1"};
    d.actorTypes[1] = box;
    auto deco = std::make_shared<ActorType>();
    deco->id = 2;
    deco->name = "Deco";
    deco->physicsMode = 2;
    d.actorTypes[2] = deco;
    auto pausable = std::make_shared<ActorType>();
    pausable->id = 3;
    pausable->name = "Pausable";
    pausable->pausable = true;
    d.actorTypes[3] = pausable;
    auto snd = std::make_shared<SoundRef>();
    snd->id = 7;
    snd->durationMs = 500;
    d.sounds[7] = snd;
    auto loop = std::make_shared<SoundRef>();
    loop->id = 8;
    loop->music = true;
    loop->durationMs = 2000;
    d.sounds[8] = loop;
    BehaviorDef counter;
    counter.id = 50;
    counter.name = "Counter";
    counter.className = "scripts.TestCounter";
    counter.actorType = false;
    counter.attributes = {{"Count", AttrKind::Number}, {"Name", AttrKind::Text}};
    d.behaviors[50] = counter;
    for (int id : {1, 2, 3}) {
        SceneDef s;
        s.id = id;
        s.name = "Scene " + std::to_string(id);
        s.hasLayout = true;
        s.behaviors.push_back({"Counter", true, {{"Count", "5"}}});
        ActorPlacement a;
        a.number = 10;
        a.type = 1;
        a.x = 100;
        a.y = 100;
        s.actors.push_back(a);
        ActorPlacement b = a;
        b.number = 11;
        b.x = 300;
        s.actors.push_back(b);
        ActorPlacement c = a;
        c.number = 12;
        c.type = 3;
        c.x = 200;
        c.y = 200;
        s.actors.push_back(c);
        RegionPlacement r;
        r.number = 0;
        r.x = 0;
        r.y = 0;
        r.width = 50;
        r.height = 50;
        r.label = "Door";
        s.regions.push_back(r);
        d.scenes[id] = s;
        d.sceneOrder.push_back(id);
    }
    d.scenes[2].width = 960;  // a wide scene for the camera
    return d;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerScript<Counter>("scripts.TestCounter");
        dir_ = std::filesystem::temp_directory_path() /
               ("mw-engine-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        platform_ = std::make_unique<HeadlessPlatform>(dir_.string());
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dir_);
        Log::setEcho(true);
    }
    Engine& start(int scene, ProgSheet::Init init = nullptr) {
        GameData d = fixtureData();
        sheet_ = ProgSheet::useIn(d, std::move(init));
        engine_ = std::make_unique<Engine>(std::move(d), platform_.get());
        engine_->startUp(nullptr);
        engine_->input().defineControl("left", {37});
        engine_->input().defineControl("right", {39});
        engine_->startAt(scene);
        return *engine_;
    }
    // Like start(), on data the test has made or changed first.
    Engine& startWith(GameData d, int scene, ProgSheet::Init init = nullptr) {
        sheet_ = ProgSheet::useIn(d, std::move(init));
        engine_ = std::make_unique<Engine>(std::move(d), platform_.get());
        engine_->startUp(nullptr);
        engine_->startAt(scene);
        return *engine_;
    }
    // Runs n 10 ms steps through the frame loop, moving the platform's clock along.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->frame(Engine::kStepMs);
            platform_->advance(Engine::kStepMs);
        }
    }
    // The same for t milliseconds (a part step counts as a whole one).
    void ms(double t) {
        for (double done = 0; done < t; done += Engine::kStepMs) {
            engine_->frame(Engine::kStepMs);
            platform_->advance(Engine::kStepMs);
        }
    }
    // The pointer moved to (x, y), pressed and released there, a step between each.
    void tapAt(double x, double y) {
        engine_->input().pointerMove(x, y);
        ms(10);
        engine_->input().pointerDown(x, y);
        ms(10);
        engine_->input().pointerUp(x, y);
        ms(10);
    }
    std::filesystem::path dir_;
    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<Engine> engine_;
    std::string sheet_;  // the name of the scene sheet of the engine started last
};

}  // namespace mw::test
