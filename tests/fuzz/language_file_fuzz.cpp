// Language files: any bytes given to the language manager leave it with a dictionary or with
// none, and every translation it then gives (Arabic shaping included) comes back without a
// crash.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/prefs.h"
#include "fuzz/fuzz_support.h"
#include "menus/language_manager.h"
#include "platform/services/app_services.h"
#include "platform/services/prefs_store.h"

namespace {

using zd::fuzz::require;

// Every run-wide piece the manager reaches, made once: it keeps itself for the whole run.
struct Rig {
    Rig() {
        zd::fuzz::quiet_log();
        engine.set_service<zd::PrefsStore>(store.get());
        engine.set_service<zd::AppServices>(&app);
        manager = engine.create_object("Language")->add_component<zd::Language_Changer_Manager>();
    }
    std::unique_ptr<zd::PrefsStore> store = zd::PrefsStore::in_memory();
    zd::AppServices app;
    zd::Engine engine;
    zd::Language_Changer_Manager* manager = nullptr;
};

// Bounds the work per input: a file of a hundred thousand keys is still one file.
constexpr std::size_t kKeysTranslated = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Rig rig;
    auto file = std::make_shared<zd::LanguageFile>(
        zd::LanguageFile{"fuzz.xml", std::string(reinterpret_cast<const char*>(data), size)});
    zd::Asset<zd::LanguageFile> asset;
    asset.name = file->name;
    asset.ptr = file;
    // The same file under every language number, so that the Arabic one is read too.
    rig.manager->languageFiles.assign(zd::Language_Changer_Manager::kArabic + 1, asset);

    for (int language : {1, zd::Language_Changer_Manager::kArabic}) {
        zd::prefs::set_int(rig.engine, "language_selected", language);
        rig.manager->language_has_been_changed();
        const auto dictionary = rig.manager->key_text_dictionary;
        require(rig.manager->lang_dictionary.size() <= 1, "one file gave several languages");
        std::size_t translated = 0;
        for (const auto& [key, text] : dictionary) {
            if (translated++ == kKeysTranslated) break;
            const std::string shown = rig.manager->GetText(key);
            if (language != zd::Language_Changer_Manager::kArabic &&
                rig.manager->lang_dictionary.count(language)) {
                require(shown == text, "a translation differs from its file");
            }
        }
        rig.manager->GetText("no such key in any file");
    }
    return 0;
}
