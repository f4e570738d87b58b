/*
 * Turns the label's text into a key once, then asks the run-wide manager for its translation.
 */
#include "menus/language_labels.h"

#include "menus/language_manager.h"
#include "menus/menu_calls.h"

namespace zd {

void TranslatedLabel::describe(Describe<TranslatedLabel>& d) {
    d.ZD_FIELD(temp)
        .ZD_FIELD(save_orignal_word);
}

void TranslatedLabel::on_enable() {
    // Later activations must not read the text again: by then it may be a translation.
    if (!save_orignal_word) {
        temp = key_of(menus::text(&object()));
        save_orignal_word = true;
    }
    if (auto* manager = Language_Changer_Manager::Instance(engine()))
        menus::set_text(&object(), manager->GetText(temp));
}

}  // namespace zd
