/*
 * Keeps one manager for the whole run and translates keys through it. awake() registers it as the
 * Translator service and calls load(), which picks the file at the saved language number and has
 * parse() fill two maps: language IDs and key-to-text pairs. GetText() answers from these maps, so
 * a new selection must be saved before language_has_been_changed() reloads them.
 */
#include "menus/language_manager.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "common/prefs.h"
#include "menus/menu_calls.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/text/bidi.h"

namespace zd {

void register_language_file_loader() {
    AssetLoaders::instance().set(typeid(LanguageFile), [](std::string_view name) {
        std::ifstream in(assets_dir() / std::string(name), std::ios::binary);
        // A file that cannot be opened yields a null pointer, not an exception.
        if (!in) return std::shared_ptr<const void>();
        std::ostringstream text;
        text << in.rdbuf();
        auto file = std::make_shared<LanguageFile>(LanguageFile{std::string(name), text.str()});
        return std::static_pointer_cast<const void>(std::shared_ptr<const LanguageFile>(file));
    });
}

void Language_Changer_Manager::describe(Describe<Language_Changer_Manager>& d) {
    d.ZD_RUN_WIDE(instance)
        .ZD_RUN_WIDE(objCreated)
        .ZD_FIELD(languageFiles)
        .ZD_FIELD(Current_Language_Number)
        .ZD_OP(GetText)
        .ZD_OP(language_has_been_changed);
}

void Language_Changer_Manager::awake() {
    auto& run = engine().run_wide<Language_Changer_Manager>();
    // A later manager destroys its own object and returns before touching the run-wide state, so
    // the first stays registered as instance and Translator.
    if (Language_Changer_Manager* first = run.instance.get(); first && first != this) {
        engine().destroy(&object());
        return;
    }
    run.instance = ref(this);
    engine().dont_destroy_on_load(&object());
    engine().set_service<Translator>(this);
    run.objCreated = true;
    load();
}

void Language_Changer_Manager::on_destroy() {
    // The test keeps a duplicate, which never registered, from clearing the service held by the
    // first manager.
    if (engine().service<Translator>() == this) engine().set_service<Translator>(nullptr);
}

void Language_Changer_Manager::language_has_been_changed() {
    load();
}

void Language_Changer_Manager::load() {
    Current_Language_Number = prefs::get_int(engine(), saved::language_selected);
    // Emptied before the range check, so that an invalid number or a null file cannot leave the
    // previous language's texts in place.
    lang_dictionary.clear();
    key_text_dictionary.clear();
    const auto index = static_cast<std::size_t>(Current_Language_Number);
    if (Current_Language_Number < 0 || index >= languageFiles.size()) return;
    const LanguageFile* file = languageFiles[index].get();
    if (file && !parse(*file)) {
        lang_dictionary.clear();
        key_text_dictionary.clear();
    }
}

// A file that is not a language document leaves the dictionaries empty: every label then
// shows its key and the game goes on.
bool Language_Changer_Manager::parse(const LanguageFile& file) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(file.xml.data(), file.xml.size());
    if (!parsed) {
        log_warning("language file " + file.name + ": " + parsed.description() + " at byte " +
                    std::to_string(parsed.offset));
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    const auto id = menus::parse_number(root.attribute("ID").as_string());
    if (std::string_view(root.name()) != "Language" || !id) {
        log_warning("language file " + file.name +
                    ": needs a root \"Language\" with a number \"ID\"");
        return false;
    }
    // GetText() looks up the saved number in this map, so a file's ID has to equal its index in
    // languageFiles for its texts to be shown.
    lang_dictionary[*id] = root.attribute("LANG").as_string();
    int cut = 0;
    for (const pugi::xml_node entry : root.children()) {
        if (entry.type() != pugi::node_element) continue;
        std::string text = entry.text().as_string();
        cut += cut_label(text);
        key_text_dictionary[entry.attribute("key").as_string()] = std::move(text);
    }
    if (cut > 0)
        log_warning("language file " + file.name + ": " + std::to_string(cut) +
                    " labels longer than " + std::to_string(kMaxLabelBytes) + " bytes were cut");
    return true;
}

// Every label is laid out (and, in Arabic, shaped) on each scene load: a label of megabytes
// would stall every load for seconds. No label of the game comes near the limit.
bool Language_Changer_Manager::cut_label(std::string& text) {
    if (text.size() <= kMaxLabelBytes) return false;
    // text[end] is the first byte to be dropped. While it is a UTF-8 continuation byte the cut
    // moves back: a three-byte character beginning at 4095 has a continuation byte at 4096, so end
    // becomes 4095 and the whole character goes.
    std::size_t end = kMaxLabelBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return true;
}

std::string Language_Changer_Manager::GetText(std::string key) {
    // The number is read afresh, but the maps change only in load(): a newly saved number finds no
    // translation until the reload.
    Current_Language_Number = prefs::get_int(engine(), saved::language_selected);
    auto entry = key_text_dictionary.find(key);
    if (lang_dictionary.count(Current_Language_Number) && entry != key_text_dictionary.end())
        return Current_Language_Number == kArabic ? text::shape_for_display(entry->second)
                                                  : entry->second;
    // A language with no file (none chosen yet, before the first menu) shows every key as it
    // is, in development builds too: the boot's texts read in English then.
    const auto index = static_cast<std::size_t>(Current_Language_Number);
    if (Current_Language_Number < 0 || index >= languageFiles.size() || !languageFiles[index].get())
        return key;
    // The language has a file here, but its ID or the key was not found; development builds make
    // that visible.
    return menus::dev_build(engine()) ? "Undefined" : key;
}

}  // namespace zd
