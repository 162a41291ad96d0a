/*
 * Runs the inventory behaviour through its blocks and compares both the answers and the list that
 * remains. The inventory is a list of texts, each a name, a slash and an amount, which the blocks
 * search, rewrite and remove. Most rules are covered by a table of block sequences; separate tests
 * cover a call without arguments and the list shared with a game attribute, which carries it from
 * scene to scene.
 */
#include "tests/behaviours/BehaviourFixture.h"

#include <optional>

#include "behaviours/Design_56_56_Inventory.h"

namespace mw::btest {

class Inventory : public BehaviourTest {
protected:
    Value say(const std::string& block, ValueList a) {
        return actor(1)->say("Inventory", "_customBlock_" + block, Value::newList(std::move(a)));
    }
    // Reads the behaviour's own list as texts, so the exact spelling and order of the entries are
    // compared, not just the amounts.
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        for (const auto& v : *of<Design_56_56_Inventory>(1, "Inventory")._Inventory.list()) out.push_back(v.text());
        return out;
    }
};

TEST_F(Inventory, BlockSequences) {
    struct Op {
        const char* block;
        ValueList args;
        // Left empty where the block's answer is not checked, as for most calls that change the
        // list.
        std::optional<Value> answer;
    };
    struct Case {
        const char* name;
        // The starting "Inventory" text is split at the bars, so "Key/3|Gem/1" gives two entries.
        Attrs attrs;
        // Run in order on one inventory, each call working on what the last one left. With two
        // slots, A and B fill them, C is dropped, and A is still raised to 2.
        std::vector<Op> ops;
        std::vector<std::string> after;
    };
    using V = Value;
    // An amount over the maximum is cut down to it: 3 + 4 with "Key,5" ends at 5, and 99 is
    // answered for a name that is not listed. The last separator divides name from amount, so
    // "A/B/2" is two of "A/B" and "Gold, old,3" limits "Gold, old" to 3. GetAmount answers -1 for
    // an absent name but 0 for an entry without an amount. Positions lose their fraction, so 0.9
    // finds entry 0. The call without arguments adds "null/0", which is why the next GetAmount
    // answers 0 and not -1.
    const std::vector<Case> cases = {
        {"adding grows one entry", {},
         {{"AddItem", {V("Key"), V(1)}, {}}, {"AddItem", {V("Key"), V(2)}, {}}, {"AddItem", {V("Key"), V(0.5)}, {}},
          {"GetAmount", {V("Key")}, V(3.5)}},
         {"Key/3.5"}},
        {"a listed maximum caps", {{"Maximum Amount List", "Key,5"}, {"Inventory", "Key/3"}},
         {{"AddItem", {V("Key"), V(4)}, {}}, {"CheckMaximumAmount", {V("Key")}, V(true)},
          {"GetMaxCapacity", {V("Key")}, V(5)}, {"GetMaxCapacity", {V("Gem")}, V(99)}},
         {"Key/5"}},
        {"below the maximum nothing is raised", {{"Maximum Amount List", "Key,10"}, {"Inventory", "Key/1"}},
         {{"AddItem", {V("Key"), V(2)}, {}}},
         {"Key/3"}},
        {"the general maximum", {{"Limit Amount of Items?", "true"}, {"Maximum Amount", "10"}},
         {{"AddItem", {V("Coin"), V(15)}, {}}, {"CheckMaximumAmount", {V("Coin")}, V(true)}},
         {"Coin/10"}},
        {"slots refuse new items only", {{"Limit Inventory Slots?", "true"}, {"Maximum Slots", "2"}},
         {{"AddItem", {V("A"), V(1)}, {}}, {"AddItem", {V("B"), V(1)}, {}}, {"AddItem", {V("C"), V(1)}, {}},
          {"AddItem", {V("A"), V(1)}, {}}, {"InventoryFull", {}, V(true)}},
         {"A/2", "B/1"}},
        {"no slots at all", {{"Limit Inventory Slots?", "true"}},
         {{"InventoryFull", {}, V(true)}, {"AddItem", {V("A"), V(1)}, {}}},
         {}},
        {"an empty entry gets a second one", {{"Inventory", "Key/0"}},
         {{"AddItem", {V("Key"), V(1)}, {}}, {"InventoryFull", {}, V(false)}},
         {"Key/0", "Key/1"}},
        {"removing to zero drops the entry", {{"Inventory", "Key/3|Gem/1"}},
         {{"RemoveItem", {V("Key"), V(3)}, {}}, {"RemoveItem", {V("Ruby"), V(1)}, {}}},
         {"Gem/1"}},
        {"removing part", {{"Inventory", "Key/3"}}, {{"RemoveItem", {V("Key"), V(1)}, {}}}, {"Key/2"}},
        {"erasing", {{"Inventory", "Key/7|Gem/2"}},
         {{"EraseItem", {V("Key")}, {}}, {"EraseItem", {V("Ruby")}, {}}},
         {"Gem/2"}},
        {"amounts and positions", {{"Inventory", "Key/3|Map"}},
         {{"GetAmount", {V("Ruby")}, V(-1)}, {"GetAmount", {V("Map")}, V(0)}, {"GetItematIndex", {V(0)}, V("Key")},
          {"GetItematIndex", {V(0.9)}, V("Key")}, {"GetItematIndex", {V(5)}, V("null")},
          {"GetItematIndex", {V(-1)}, V("null")}, {"GetItematIndex", {V(1e300)}, V("null")}},
         {"Key/3", "Map"}},
        {"maximum texts compare letter for letter", {{"Maximum Amount List", "Key,5"}, {"Inventory", "Gem/1|Key/5.0"}},
         {{"CheckMaximumAmount", {V("Key")}, V(false)}, {"CheckMaximumAmount", {V("Ruby")}, V(false)}},
         {"Gem/1", "Key/5.0"}},
        {"names holding the separators keep their own entries",
         {{"Maximum Amount List", "Gold, old,3"}},
         {{"AddItem", {V("A/B"), V(1)}, {}}, {"AddItem", {V("A"), V(2)}, {}}, {"AddItem", {V("A/B"), V(1)}, {}},
          {"GetAmount", {V("A/B")}, V(2)}, {"GetAmount", {V("A")}, V(2)}, {"RemoveItem", {V("A"), V(2)}, {}},
          {"AddItem", {V("Gold, old"), V(5)}, {}}, {"GetMaxCapacity", {V("Gold, old")}, V(3)},
          {"GetItematIndex", {V(0)}, V("A/B")}},
         {"A/B/2", "Gold, old/3"}},
        {"the class-level search", {},
         {{"IndexofItem", {V("b"), Value::newList({V("a"), V("b")})}, V(1)},
          {"IndexofItem", {V(2), Value::newList({V("2"), V(2.0)})}, V(1)},
          {"IndexofItem", {V("z"), V("not a list")}, V(-1)}},
         {}},
        {"missing arguments read as no text and 0", {{"Inventory", "Key/1"}},
         {{"AddItem", {}, Value::null()}, {"GetAmount", {}, V(0)}},
         {"Key/1", "null/0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a new engine on fresh data, so no entry or limit carries over from the
        // case before.
        data_ = behaviourData();
        place(1, kBox, 0, 0, "Inventory", c.attrs);
        start();
        for (const auto& op : c.ops) {
            Value got = say(op.block, op.args);
            if (op.answer) {
                // Compared apart from the value, so that a number cannot pass for true or false.
                EXPECT_EQ(got.kind() == ValueKind::Bool, op.answer->kind() == ValueKind::Bool) << op.block;
                EXPECT_TRUE(got == *op.answer) << op.block << ": " << got.text();
            }
        }
        EXPECT_EQ(entries(), c.after);
    }
}

TEST_F(Inventory, WithoutAnArgumentListBlocksAreRefused) {
    place(1, kBox, 0, 0, "Inventory", {{"Inventory", "Key/1"}});
    start();
    EXPECT_TRUE(actor(1)->say("Inventory", "_customBlock_AddItem").isNull());
    EXPECT_TRUE(Log::contains("_customBlock_AddItem: no argument list"));
    // The refused call must leave the list as it was, without the "null/0" entry that an empty
    // argument list would add.
    EXPECT_EQ(entries(), std::vector<std::string>{"Key/1"});
}

TEST_F(Inventory, ASavedListIsSharedAndCarriesToTheNextScene) {
    const Attrs a = {{"Save Inventory?", "true"}, {"Inventory Game Attribute", "Bag"}};
    // The same actor number stands in both scenes with the same attribute name, so the second
    // behaviour loads what the first one saved.
    place(1, kBox, 0, 0, "Inventory", a, 1);
    place(1, kBox, 0, 0, "Inventory", a, 2);
    Engine& e = start(1);
    say("AddItem", {Value("Key"), Value(2)});
    Value bag = e.getGameAttribute("Bag");
    ASSERT_TRUE(bag.isList());
    // Compares the list objects, not their contents: the attribute and the behaviour hold the same
    // list, so a change made through one shows in the other.
    EXPECT_EQ(bag.list(), of<Design_56_56_Inventory>(1, "Inventory")._Inventory.list());
    // a removal saves even when nothing matched; an erase of an absent item does not
    e.setGameAttribute("Bag", Value("elsewhere"));
    say("EraseItem", {Value("Ruby")});
    EXPECT_TRUE(e.getGameAttribute("Bag") == Value("elsewhere"));
    // This save also puts the list back over the marker text, ready for scene 2 to load.
    say("RemoveItem", {Value("Ruby"), Value(1)});
    EXPECT_TRUE(e.getGameAttribute("Bag").isList());
    e.switchNow(2);
    // The two keys were added in scene 1 and arrive here through "Bag".
    EXPECT_TRUE(say("GetAmount", {Value("Key")}) == Value(2.0));
    // a game attribute that is no list gives an empty inventory
    e.setGameAttribute("Bag", Value(5));
    e.switchNow(1);
    EXPECT_TRUE(entries().empty());
}

}  // namespace mw::btest
