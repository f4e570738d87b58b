#pragma once
// The run-wide language manager: loads the chosen language file (an XML document of key and
// text pairs) and answers translations. The first manager created serves the whole run; any
// later one removes itself.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/translator.h"

namespace zd {

// The text of a language file under assets/, read when the scene data names it.
struct LanguageFile {
    std::string name;
    std::string xml;
};
// Makes Asset<LanguageFile> fields read their files from the assets folder.
void register_language_file_loader();

class Language_Changer_Manager : public Behaviour, public Translator {
    ZD_COMPONENT(Language_Changer_Manager, Behaviour)
public:
    static void describe(Describe<Language_Changer_Manager>& d);

    static constexpr int kArabic = 5;  // its texts are shaped before they are shown
    static constexpr std::size_t kMaxLabelBytes = 4096;

    struct RunWide {  // one set per run: engine().run_wide<Language_Changer_Manager>()
        Ref<Language_Changer_Manager> instance;
        bool objCreated = false;
    };
    static Language_Changer_Manager* Instance(const Engine& engine) {
        return engine.run_wide<Language_Changer_Manager>().instance.get();
    }

    std::vector<Asset<LanguageFile>> languageFiles;  // index i: language number i
    int Current_Language_Number = 0;
    std::map<int, std::string> lang_dictionary;
    std::map<std::string, std::string, std::less<>> key_text_dictionary;

    std::string GetText(std::string key);
    void language_has_been_changed();
    std::string translate(std::string_view key) override { return GetText(std::string(key)); }

    void awake() override;
    void on_destroy() override;

private:
    void load();
    bool parse(const LanguageFile& file);
    static bool cut_label(std::string& text);  // true when it was cut to kMaxLabelBytes
};

}  // namespace zd
