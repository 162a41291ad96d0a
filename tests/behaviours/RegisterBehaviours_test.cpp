// Every behaviour record creates its registered class, and messages reach only enabled
// behaviours.
#include "tests/behaviours/BehaviourFixture.h"

#include "behaviours/Design_55_55_ScoreManager.h"
#include "engine/Registry.h"

namespace mw::btest {

// The behaviour record and its C++ class each list the same attributes. The test walks both lists
// side by side, so an attribute added, renamed or moved on one side alone fails here.
TEST(BehaviourRecords, EveryRecordCreatesItsClassWithItsAttributesInOrder) {
    registerBehaviours();
    std::map<int, BehaviorDef> records;
    // Records of other classes are left out; the count below is for the Design ones, and a new one
    // has to raise it.
    for (const auto& [id, rec] : behaviourRecords())
        if (rec.className.rfind("scripts.Design_", 0) == 0) records[id] = rec;
    ASSERT_EQ(records.size(), 24u);
    GameData d = behaviourData();
    HeadlessPlatform platform;
    Engine engine(d, &platform);
    auto owner = std::make_shared<Actor>(&engine, d.actorTypes[kBox], 1, "owner");
    for (const auto& [id, rec] : records) {
        SCOPED_TRACE(rec.className);
        // The id stands twice in the class name: the record with id 55 must begin with
        // scripts.Design_55_55_.
        EXPECT_EQ(rec.className.rfind("scripts.Design_" + std::to_string(id) + "_" + std::to_string(id) + "_", 0), 0u);
        // A scene behaviour is created without an owner. The cast below then checks that the class
        // agrees with the record's actorType.
        auto s = Registry::instance().create(rec.className, &engine, rec.actorType ? owner : nullptr);
        ASSERT_TRUE(s);
        EXPECT_EQ("scripts." + s->className(), rec.className);
        EXPECT_EQ(dynamic_cast<ActorScript*>(s.get()) != nullptr, rec.actorType);
        const auto& map = s->nameMap();
        // ASSERT leaves the test on a size mismatch, because the loop indexes both lists with the
        // same i.
        ASSERT_EQ(map.size(), rec.attributes.size());
        for (size_t i = 0; i < map.size(); ++i) {
            EXPECT_EQ(map[i].first, rec.attributes[i].name);
            EXPECT_TRUE(s->setAttribute(map[i].second, Value()));
        }
    }
}

class MessageRoute : public BehaviourTest {};

TEST_F(MessageRoute, DisabledMissingAndRefusedMessagesAnswerNull) {
    sceneBehaviour("Score Manager", {{"Persistent?", "true"}});
    Engine& e = start();
    EXPECT_TRUE(e.sayToScene("Score Manager", "_customBlock_GetScore", Value()) == Value(0));
    // The block answers null even when it runs, so the GetScore after it is the proof: 0 + 2 = 2.
    EXPECT_TRUE(e.sayToScene("Score Manager", "_customBlock_IncrementScore", args({Value(2)})).isNull());
    EXPECT_TRUE(e.sayToScene("Score Manager", "_customBlock_GetScore", Value()) == Value(2));

    // a block with parameters sent no list at all is refused and changes nothing
    EXPECT_TRUE(e.sayToScene("Score Manager", "_customBlock_IncrementScore", Value()).isNull());
    EXPECT_TRUE(Log::contains("_customBlock_IncrementScore: no argument list"));
    EXPECT_TRUE(e.sayToScene("Score Manager", "_customBlock_GetScore", Value()) == Value(2));

    EXPECT_TRUE(e.sayToScene("No Such Behaviour", "_customBlock_GetScore", Value()).isNull());
    EXPECT_TRUE(e.sayToScene("Score Manager", "_customBlock_NoSuchBlock", Value()).isNull());

    // The 5 sent while disabled must be dropped, not queued: after enabling, the score is 2 and
    // not 7.
    e.sceneBehavior("Score Manager")->enabled = false;
    EXPECT_TRUE(e.sayToScene("Score Manager", "_customBlock_GetScore", Value()).isNull());
    EXPECT_TRUE(e.sayToScene("Score Manager", "_customBlock_IncrementScore", args({Value(5)})).isNull());
    e.sceneBehavior("Score Manager")->enabled = true;
    EXPECT_TRUE(e.sayToScene("Score Manager", "_customBlock_GetScore", Value()) == Value(2));
}

TEST_F(MessageRoute, ActorMessagesToADisabledBehaviourAnswerNull) {
    place(1, kBox, 0, 0, "Inventory");
    start();
    // -1 comes from the running behaviour, so it can be told from the null of a disabled one.
    EXPECT_TRUE(actor(1)->say("Inventory", "_customBlock_GetAmount", args({Value("Key")})) == Value(-1));
    actor(1)->disableBehavior("Inventory");
    EXPECT_TRUE(actor(1)->say("Inventory", "_customBlock_GetAmount", args({Value("Key")})).isNull());
    EXPECT_TRUE(actor(1)->say("Pause Button", "_customEvent_Toggle", Value()).isNull());
}

}  // namespace mw::btest
