#pragma once
// Labels that show the current language: each remembers its own first text as the key and
// shows the translation of that key every time it is activated.

#include <string>

#include "platform/core/engine.h"

namespace zd {

class TranslatedLabel : public Behaviour {
    ZD_COMPONENT(TranslatedLabel, Behaviour)
public:
    static void describe(Describe<TranslatedLabel>& d);

    std::string temp;
    bool save_orignal_word = false;

    void on_enable() override;

protected:
    // The key a label's first text stands for.
    virtual std::string key_of(const std::string& text) const = 0;
};

class Langauge_Changer_UI_Text : public TranslatedLabel {
    ZD_COMPONENT(Langauge_Changer_UI_Text, TranslatedLabel)
public:
    static void describe(Describe<Langauge_Changer_UI_Text>&) {}

protected:
    std::string key_of(const std::string& text) const override { return text; }
};

// A level label: the scene gives it the number, the key is "LEVEL " and that number.
class language_changer_for_numbers : public TranslatedLabel {
    ZD_COMPONENT(language_changer_for_numbers, TranslatedLabel)
public:
    static void describe(Describe<language_changer_for_numbers>&) {}

protected:
    std::string key_of(const std::string& text) const override { return "LEVEL " + text; }
};

}  // namespace zd
