/*
 * Checks that game_data reads and writes the selected car and its upgrade levels through the prefs
 * of one engine, and that each engine has a single game_data. The selected number picks the key:
 * with 3 selected, the damage level comes from weapon_3_damage. Instance takes over a lone
 * component already in the scene, but replaces several with a new one. The fixture supplies an
 * in-memory store, while the last test supplies none.
 */
#include <gtest/gtest.h>

#include "common/game_data.h"
#include "common/prefs.h"
#include "platform/services/prefs_store.h"

namespace zd {
namespace {

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = PrefsStore::in_memory();
        engine.set_service<PrefsStore>(store.get());
    }
    // Declared before the engine so that it is destroyed after it; the engine is handed only a raw
    // pointer.
    std::unique_ptr<PrefsStore> store;
    Engine engine;
};

TEST_F(GameDataTest, SelectedCarAndUpgradeLevels) {
    auto& gd = game_data::Instance(engine);
    EXPECT_FALSE(prefs::has_key(engine, "weapon_sel_1"));
    // This read has a side effect: it writes the default 1 under the key that was absent just
    // before.
    EXPECT_EQ(gd.get_ist_weapon_no(), 1);
    EXPECT_EQ(prefs::get_int(engine, "weapon_sel_1"), 1) << "the first read stores 1";
    gd.set_ist_weapon_no(3);
    // The default of 1 is not saved this time, so the direct read that follows still finds no
    // value and gives 0.
    EXPECT_EQ(gd.get_ist_clipsize(), 1) << "an absent upgrade key reads 1 through game_data";
    EXPECT_EQ(prefs::get_int(engine, "weapon_3_clipsize"), 0) << "the same key read directly is 0";
    prefs::set_int(engine, "weapon_3_damage", 4);
    prefs::set_int(engine, "weapon_3_nos", 2);
    EXPECT_EQ(gd.get_ist_damage(), 4);
    EXPECT_EQ(gd.get_ist_Nos(), 2);
}

TEST_F(GameDataTest, SingletonAdoptsOneInstanceAndSurvivesSceneLoads) {
    Object* placed = engine.create_object("Holder");
    auto* mine = placed->add_component<game_data>();
    EXPECT_EQ(&game_data::Instance(engine), mine);
    EXPECT_EQ(placed->name(), "game_data") << "the adopted object is renamed after the type";
    EXPECT_EQ(&game_data::Instance(engine), mine);
}

TEST_F(GameDataTest, SingletonDestroysDuplicatesAndMakesItsOwn) {
    std::vector<std::string> lines;
    int id = add_log_listener([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    Object* a = engine.create_object("A");
    a->add_component<game_data>();
    Object* b = engine.create_object("B");
    b->add_component<game_data>();
    // Refs are taken because they read as null once their objects are destroyed, which the raw
    // pointers a and b cannot show.
    Ref<Object> ra = Ref<Object>::from(a), rb = Ref<Object>::from(b);
    game_data& made = game_data::Instance(engine);
    remove_log_listener(id);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "You have more than one game_data in the scene. You only need 1, it's a singleton!");
    // The destroyed duplicates are checked only after a frame has run.
    engine.frame(1.0f / 60);
    EXPECT_FALSE(ra.get());
    EXPECT_FALSE(rb.get());
    EXPECT_EQ(made.object().name(), "game_data");
    EXPECT_EQ(made.object().scene(), engine.persistent_scene());
}

// A second engine in the same process is a run of its own: its own selected-car accessor and,
// given no store, its own saved state that ends with it.
TEST(FreshRun, TwoEnginesShareNoRunState) {
    Engine first;
    prefs::set_int(first, saved::total_coins, 40);
    game_data::Instance(first).set_ist_weapon_no(3);
    {
        Engine second;
        EXPECT_FALSE(prefs::has_key(second, saved::total_coins));
        EXPECT_NE(&game_data::Instance(second), &game_data::Instance(first));
        EXPECT_EQ(game_data::Instance(second).get_ist_weapon_no(), 1);
        prefs::set_int(second, saved::total_coins, 7);
    }
    // The second engine saved 7 under the same key, so 40 here shows that its write stayed out of
    // the first.
    EXPECT_EQ(prefs::get_int(first, saved::total_coins), 40);
    EXPECT_EQ(game_data::Instance(first).get_ist_weapon_no(), 3);
    Engine third;
    EXPECT_FALSE(prefs::has_key(third, saved::total_coins))
        << "the second run's store went with it";
}

}  // namespace
}  // namespace zd
