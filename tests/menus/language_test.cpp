// Languages: the choice on the menu, the translated labels, Arabic shaping, the one manager
// of the run, and language files that cannot be used.

#include "menu_scenes.h"
#include "menus/language_labels.h"
#include "menus/language_manager.h"
#include "platform/text/bidi.h"
#include "platform/ui/text.h"

namespace zd::test {
namespace {

using Languages = MenuScenes;

// Each case starts with no language stored, picks one on the languages panel and then reads labels
// on panels that open after the click. The German row expects "LEVEL 23", the same as the English
// one, so an unchanged word there is no sign of a missed translation.
TEST_F(Languages, APickedLanguageShowsOnTheLabelsActivatedAfterwards) {
    const struct {
        int language;
        const char* play;
        const char* level_23;
    } cases[] = {{1, "PLAY", "LEVEL 23"},
                 {2, "JOUER", "NIVEAU 23"},
                 {4, "SPIELEN", "LEVEL 23"},
                 {5, "العب", "المرحلة 23"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The case before stored its language; an empty store makes the languages panel come up
        // again.
        auto fresh = PrefsStore::in_memory();
        engine.set_service<PrefsStore>(fresh.get());
        // With 23 levels unlocked the one-by-one view opens on page 23, whose name is checked
        // below.
        prefs::set_int(engine, "levels_unlocked", 23);
        load("main_menu");
        ASSERT_TRUE(shown("Canvas/LanguagesPanel"));
        click("Canvas/LanguagesPanel/Language" + std::to_string(c.language));
        EXPECT_EQ(prefs::get_int(engine, "language_selected"), c.language);
        EXPECT_TRUE(shown("Canvas/MainPanel"));
        // Arabic arrives shaped: letters joined, in the order they are drawn.
        const bool arabic = c.language == Language_Changer_Manager::kArabic;
        const auto expect = [&](const std::string& t) {
            return arabic ? text::shape_for_display(t) : t;
        };
        EXPECT_EQ(text("Canvas/MainPanel/PlayButton/Label"), expect(c.play));
        // This holds in both directions: Arabic must be shaped, and the other languages must not
        // be.
        EXPECT_EQ(arabic, is_shaped_arabic(text("Canvas/MainPanel/PlayButton/Label")));
        click("Canvas/MainPanel/PlayButton");
        at("Canvas/LevelSelectionPanel/TabOneByOne").set_active(true);  // hidden on the desktop
        click("Canvas/LevelSelectionPanel/TabOneByOne");
        EXPECT_EQ(text("Canvas/LevelSelectionPanel/OneByOne/Page23/Name"), expect(c.level_23));
        // The engine holds only a plain pointer to the store, so the fixture's own goes back in
        // before the local one dies at the end of this round.
        engine.set_service<PrefsStore>(store.get());
        engine.destroy_all();
    }
}

TEST_F(Languages, ALaterManagerRemovesItselfAndTheFirstServesTheRun) {
    prefs::set_int(engine, "language_selected", 2);
    load("main_menu");
    Language_Changer_Manager* first = Language_Changer_Manager::Instance(engine);
    ASSERT_TRUE(first);
    EXPECT_TRUE(engine.run_wide<Language_Changer_Manager>().objCreated);
    load("1");
    // A frame passes before the managers are counted, so that the later one has had time to remove
    // itself.
    run(1);
    EXPECT_EQ(Language_Changer_Manager::Instance(engine), first);
    EXPECT_EQ(engine.find_objects_of_type<Language_Changer_Manager>(true).size(), 1u);
    // The label belongs to the scene loaded second, yet it is French: the manager made in the menu
    // still serves it.
    EXPECT_EQ(text("Canvas/TurntablePanel/Go/Label"), "SUIVANT");
    EXPECT_EQ(first->lang_dictionary.at(2), "French");
}

// Each file fails in its own way: a broken closing tag, a wrong root element, an ID that is no
// number, and no content at all. The outcome must be the same for all: empty dictionaries, and
// GetText falling back to the key itself, or to "Undefined" in a development build.
TEST_F(Languages, AnUnusableLanguageFileLeavesTheDictionariesEmpty) {
    const struct {
        const char* name;
        const char* xml;
    } files[] = {
        {"not XML", "<Language ID=\"1\" LANG=\"English\"><text key=\"PLAY\">PLAY</tex>"},
        {"another root", "<Lang ID=\"1\" LANG=\"English\"><text key=\"PLAY\">PLAY</text></Lang>"},
        {"no number",
         "<Language ID=\"one\" LANG=\"English\"><text key=\"PLAY\">PLAY</text></Language>"},
        {"empty", ""},
    };
    // Language 1 matches the slot the file is put in below, so a failure comes from the file's
    // content and not from the choice.
    prefs::set_int(engine, "language_selected", 1);
    for (bool dev : {false, true}) {
        app.set_dev_build(dev);
        for (const auto& f : files) {
            SCOPED_TRACE(testing::Message() << f.name << (dev ? " (development build)" : ""));
            // The holder is created detached so that the file list can be filled in before
            // activation, when the manager reads it.
            Object* holder = engine.create_detached("LanguageManager");
            auto* manager = holder->add_component<Language_Changer_Manager>();
            Asset<LanguageFile> broken;
            broken.name = "lang/broken.xml";
            broken.ptr = std::make_shared<LanguageFile>(LanguageFile{"lang/broken.xml", f.xml});
            manager->languageFiles = {Asset<LanguageFile>{}, broken};
            engine.attach(holder, nullptr);
            engine.activate_tree(holder);
            EXPECT_TRUE(manager->lang_dictionary.empty());
            EXPECT_TRUE(manager->key_text_dictionary.empty());
            EXPECT_EQ(manager->GetText("PLAY"), dev ? "Undefined" : "PLAY");
            // The manager must be gone before the next round makes its own, because a later
            // manager removes itself while the first one lives.
            engine.destroy(holder);
            run(1);
        }
    }
}

// A label of megabytes (laid out on every scene load) is cut, at a character's start.
TEST_F(Languages, AHugeLabelIsCutToTheLimit) {
    std::string huge;
    // That is 10,485,760 characters of two bytes each, about 20 MB of label.
    for (int i = 0; i < (10 << 20); ++i) huge += "é";
    prefs::set_int(engine, "language_selected", 1);
    Object* holder = engine.create_detached("LanguageManager");
    auto* manager = holder->add_component<Language_Changer_Manager>();
    Asset<LanguageFile> file;
    file.name = "lang/huge.xml";
    // The "x" makes the byte count odd, so the limit falls inside an "é": 3 + 2 × 2046 = 4095, and
    // one more would end at 4097. A cut at the bare limit would leave half a character.
    file.ptr = std::make_shared<LanguageFile>(LanguageFile{
        "lang/huge.xml", "<Language ID=\"1\" LANG=\"English\"><text key=\"PLAY\">Çx" + huge +
                             "</text><text key=\"GO\">GO</text></Language>"});
    manager->languageFiles = {Asset<LanguageFile>{}, file};
    engine.attach(holder, nullptr);
    engine.activate_tree(holder);
    const std::string play = manager->GetText("PLAY");
    // "Çx" takes 3 bytes and every "é" 2: the last whole one ends at byte 4095.
    EXPECT_EQ(play.size(), Language_Changer_Manager::kMaxLabelBytes - 1);
    EXPECT_EQ(play.substr(0, 5), "Çxé");
    EXPECT_EQ(play.substr(play.size() - 2), "é");
    // The key after the huge label is still read, so the cut shortens that one text and not the
    // rest of the file.
    EXPECT_EQ(manager->GetText("GO"), "GO");
}

TEST_F(Languages, EveryLanguageFileCoversTheSameKeys) {
    prefs::set_int(engine, "language_selected", 1);
    load("main_menu");
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance(engine);
    ASSERT_TRUE(manager);
    // This is a copy, not a reference, because the manager's dictionary is filled anew at every
    // change of language below.
    const auto english = manager->key_text_dictionary;
    // Without this, empty dictionaries would agree with each other and the test would pass on
    // nothing.
    EXPECT_GT(english.size(), 100u);
    for (int language = 2; language <= 5; ++language) {
        SCOPED_TRACE(language);
        prefs::set_int(engine, "language_selected", language);
        manager->language_has_been_changed();
        EXPECT_EQ(manager->lang_dictionary.count(language), 1u);
        // Equal sizes together with every English key being present mean that the key sets are
        // identical, with no extra keys either.
        ASSERT_EQ(manager->key_text_dictionary.size(), english.size());
        for (const auto& [key, text] : english)
            EXPECT_EQ(manager->key_text_dictionary.count(key), 1u) << key;
    }
    // Every label of the menu that is translated has its key in the files.
    for (auto* label : engine.find_objects_of_type<Langauge_Changer_UI_Text>(true))
        EXPECT_EQ(
            english.count(label->save_orignal_word ? label->temp : text(label->object().path())),
            1u)
            << label->object().path();
}

}  // namespace
}  // namespace zd::test
