// A small game built in code for behaviour tests: actor types for players, bullets,
// fragments, boxes and buttons, the real behaviour records of assets/data/behaviors.xml,
// and scenes that each test fills with actors and behaviours before it starts the engine.
#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"

namespace mw::btest {

// Attributes are given as text, so tests write these ids as strings: {"Bullet Type", "2"} means
// kBullet and "3" means kFragment.
enum Type { kPlayer = 1, kBullet = 2, kFragment = 3, kExplosion = 4, kBox = 5, kButton = 6 };
// Codes passed to keyDown and keyUp; start() ties each one to the control name that a behaviour's
// attribute can mention, such as "fire".
enum Key { kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kFire = 32 };

// The first animation in the list becomes the default one, so the order of `anims` matters; with
// an empty list defaultAnimation is left untouched.
inline std::shared_ptr<ActorType> makeType(int id, const std::string& name, double w, double h,
                                           std::vector<std::string> anims = {}) {
    auto t = std::make_shared<ActorType>();
    t->id = id;
    t->name = name;
    t->label = name;
    t->width = w;
    t->height = h;
    t->animations = std::move(anims);
    if (!t->animations.empty()) t->defaultAnimation = t->animations.front();
    return t;
}

// The behaviour records exactly as the game data declares them.
inline std::map<int, BehaviorDef> behaviourRecords() {
    std::map<int, BehaviorDef> out;
    pugi::xml_document doc;
    const std::string path = std::string(MW_SOURCE_DIR) + "/assets/data/behaviors.xml";
    // ASSERT is not possible in a function that returns a value, so a failed load is only recorded
    // here and the result is an empty map.
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    for (auto b : doc.child("behaviors").children("behavior")) {
        BehaviorDef d;
        d.id = b.attribute("id").as_int();
        d.name = b.attribute("name").value();
        d.className = b.attribute("class").value();
        d.actorType = std::string(b.attribute("type").value()) == "actor";
        for (auto a : b.children("attribute"))
            d.attributes.push_back({a.attribute("name").value(), *parseAttrKind(a.attribute("kind").value())});
        out[d.id] = d;
    }
    return out;
}

// Builds a fresh, independent set of data on each call. Tests that start several engines in a loop
// assign it to data_ again, because place() and sceneBehaviour() only ever append.
inline GameData behaviourData() {
    GameData d;
    d.initScene = 1;
    d.groups = {{0, "Actors"}};
    d.actorTypes[kPlayer] = makeType(kPlayer, "Player", 24, 48,
                                     {"Right Idle", "Left Idle", "Walk Right", "Walk Left", "Up", "Up Idle",
                                      "Down", "Down Idle", "Fly Up Left"});
    d.actorTypes[kBullet] = makeType(kBullet, "Bullet", 8, 8);
    d.actorTypes[kFragment] = makeType(kFragment, "Fragment", 4, 6);
    d.actorTypes[kExplosion] = makeType(kExplosion, "Explosion", 16, 10);
    d.actorTypes[kBox] = makeType(kBox, "Box", 20, 20, {"Start", "Animation 0", "Animation 1"});
    d.actorTypes[kButton] = makeType(kButton, "Button", 40, 20,
                                     {"Start", "Normal", "Pressed", "Hover", "On Normal", "On Pressed", "On Hover"});
    auto music = std::make_shared<SoundRef>();
    music->id = 8;
    music->music = true;
    music->durationMs = 5000;
    d.sounds[8] = music;
    auto font = std::make_shared<FontRef>();
    font->id = 23;
    d.fonts[23] = font;
    d.behaviors = behaviourRecords();
    // Two scenes, so that a test can switch from one to the other; they have no size set, and
    // tests that depend on one set it before start().
    for (int id : {1, 2}) {
        SceneDef s;
        s.id = id;
        s.name = "Scene " + std::to_string(id);
        s.hasLayout = true;
        d.scenes[id] = s;
        d.sceneOrder.push_back(id);
    }
    return d;
}

using Attrs = std::vector<std::pair<std::string, std::string>>;

// Order of use: change data_ through scene(), sceneBehaviour() and place(), call start(), then
// drive the engine with input and steps(). The accessors below start() dereference engine_, which
// is null until then.
class BehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerBehaviours();
        Log::setEcho(false);
        Log::clear();
        data_ = behaviourData();
    }
    void TearDown() override {
        // The engine goes while echo is still off, so anything it logs on its way out stays quiet
        // too.
        engine_.reset();
        Log::setEcho(true);
    }

    // operator[] creates an empty scene for an id that behaviourData() did not set up; only 1 and
    // 2 exist beforehand.
    SceneDef& scene(int id = 1) { return data_.scenes[id]; }
    void sceneBehaviour(const std::string& name, Attrs attrs = {}, int sceneId = 1, bool enabled = true) {
        scene(sceneId).behaviors.push_back({name, enabled, std::move(attrs)});
    }
    // Places actor n; `behaviour` empty places a bare actor.
    void place(int n, int type, double x, double y, const std::string& behaviour = {}, Attrs attrs = {},
               int sceneId = 1, bool enabled = true) {
        ActorPlacement p;
        p.number = n;
        p.type = type;
        p.x = x;
        p.y = y;
        if (!behaviour.empty()) p.behaviors.push_back({behaviour, enabled, std::move(attrs)});
        scene(sceneId).actors.push_back(p);
    }

    // Exactly these keys held, the others of the four directions up.
    void hold(std::initializer_list<int> keys) {
        // Releasing all four first makes the result independent of earlier calls; the fire key is
        // not touched.
        for (int k : {kLeft, kRight, kUp, kDown}) engine_->input().keyUp(k);
        for (int k : keys) engine_->input().keyDown(k);
    }

    // Can be called repeatedly in one test. The new engine is built before the assignment destroys
    // the old one, and both use the same platform_, whose clock is not set back.
    Engine& start(int sceneId = 1) {
        engine_ = std::make_unique<Engine>(data_, &platform_);
        engine_->startUp(nullptr);
        engine_->input().defineControl("left", {kLeft});
        engine_->input().defineControl("right", {kRight});
        engine_->input().defineControl("up", {kUp});
        engine_->input().defineControl("down", {kDown});
        engine_->input().defineControl("fire", {kFire});
        // Controls and seed are set before the scene is entered, so behaviours find them from
        // their first step and random draws repeat from run to run. ExplodeOnDeath rebuilds its
        // expected values from this same 7.
        engine_->seedRandom(7);
        engine_->startAt(sceneId);
        return *engine_;
    }
    void steps(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Engine and platform clock move by the same amount, so the two never drift apart; the
            // first frame runs before the clock has advanced.
            engine_->frame(Engine::kStepMs);
            platform_.advance(Engine::kStepMs);
        }
    }
    ActorPtr actor(int n) { return engine_->getActor(n); }

    // Finds the behaviour by its display name and gives access to its public fields. A wrong T
    // throws std::bad_cast and a missing name throws runtime_error, so either mistake fails the
    // test.
    template <class T>
    T& of(int n, const std::string& name) {
        for (const auto& b : actor(n)->behaviors())
            if (b->name == name) return dynamic_cast<T&>(*b->script);
        throw std::runtime_error("no behaviour " + name);
    }
    template <class T>
    T& ofScene(const std::string& name) {
        auto b = engine_->sceneBehavior(name);
        if (!b) throw std::runtime_error("no scene behaviour " + name);
        return dynamic_cast<T&>(*b->script);
    }
    std::vector<ActorPtr> ofType(int type) { return engine_->getActorsOfType(engine_->getActorType(type)); }

    GameData data_;
    // Declared before engine_, which holds its address, so that it is destroyed after the engine.
    HeadlessPlatform platform_;
    std::unique_ptr<Engine> engine_;
};

// Packs several values into the single list Value that a message's arguments travel in.
inline Value args(std::initializer_list<Value> items) { return Value::newList(ValueList(items)); }

}  // namespace mw::btest
