/*
 * Downloads the cross-promotion material into slot lists that the house-ad views read:
 * interstitial pictures and links, a list of top games, and the native games' links, names and
 * icons. awake builds the addresses, sizes the lists and then starts the sequences, which fill
 * slots as answers arrive. Interstitial pictures come one per request, the first from awake and
 * later ones through check_more_inst_images. Native games wait for their list, because it supplies
 * their folder and file names. Filling starts at slot 1, so slot 0 stays empty. The picture number
 * and the count of arrived pictures are run-wide, shared beyond this component.
 */
#include "ads/get_data_from_server.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "ads/ads_platform.h"
#include "ads/country_lookup.h"
#include "ads/promo_fetch.h"
#include "ads/promo_text.h"
#include "platform/base/log.h"
#include "platform/services/settings.h"

namespace zd {
namespace {

constexpr const char* kNoName = "Enjoy New Game";

// Native entries become folder and file names on the server: only plain name characters,
// never a way out of the server's folder.
bool safe_path_part(std::string_view part) {
    // Single dots are allowed by the character test below, so two in a row have to be refused
    // separately.
    if (part.find("..") != std::string_view::npos) return false;
    return std::all_of(part.begin(), part.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-';
    });
}

// Gives null for a negative index or one past the end, which lets the getters answer with an empty
// value.
template <class T>
const T* slot(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)]
                                                       : nullptr;
}

// One more than the count, because slot 0 is not filled: 5 games need 6 entries, for indices 0 to
// 5. A negative count gives a single entry.
std::size_t slots(int count) {
    return static_cast<std::size_t>(std::max(count, 0)) + 1;
}

}  // namespace

void Get_Data_From_Server::describe(Describe<Get_Data_From_Server>& d) {
    d.ZD_FIELD(account_is)
        .ZD_FIELD(account_nature_is)
        .ZD_FIELD(screen_type_is)
        .ZD_FIELD(how_many_inst_games_have_to_fetch)
        .ZD_FIELD(total_inst_ads)
        .ZD_FIELD(total_native_ads)
        .ZD_FIELD(how_many_native_games_have_to_fetch)
        .ZD_FIELD(my_package_id)
        .ZD_FIELD(account_name_is)
        .ZD_FIELD(inst_images_account_string)
        .ZD_FIELD(inst_links_account_string)
        .ZD_FIELD(native_links_account_string)
        .ZD_FIELD(native_images_account_string)
        .ZD_FIELD(Inst_images)
        .ZD_FIELD(inst_links)
        .ZD_FIELD(top_new_games_links)
        .ZD_FIELD(native_game_id)
        .ZD_FIELD(native_game_id_part1)
        .ZD_FIELD(native_game_id_part2)
        .ZD_FIELD(native_links)
        .ZD_FIELD(native_names)
        .ZD_FIELD(native_images)
        .ZD_FIELD(NativeGamesDownloaded)
        .ZD_FIELD(dummy_inst_var)
        .ZD_RUN_WIDE(inst_random_no)
        .ZD_RUN_WIDE(inst_counter)
        .ZD_RUN_WIDE(native_random_no)
        .ZD_OP(get_inst_link)
        .ZD_OP(get_inst_image)
        .ZD_OP(get_me_random_inst_link)
        .ZD_OP(check_more_inst_images);
}

void Get_Data_From_Server::awake() {
    auto& run = engine().run_wide<Get_Data_From_Server>();
    // Must be set before apply_addresses, which builds it into the address of the native list.
    my_package_id = ads::own_package_id(engine());
    object().set_tag("ads_obj");
    apply_addresses();
    engine().dont_destroy_on_load(&object());

    // The lists are sized before any sequence starts. The sequences check their indices against
    // these sizes and never grow the lists, so an unsized list would stay empty.
    Inst_images.assign(slots(how_many_inst_games_have_to_fetch), {});
    inst_links.assign(Inst_images.size(), {});
    top_new_games_links.assign(slots(total_inst_ads), {});
    for (auto* list : {&native_game_id, &native_game_id_part1, &native_game_id_part2, &native_links,
                       &native_names})
        list->assign(slots(total_native_ads), {});
    native_images.assign(slots(total_native_ads), {});

    start_sequence(ads::look_up_country(engine()));
    start_sequence(download_native_list());
    start_sequence(download_top_new_games());
    // Drawn before download_inst_links starts, because that sequence reads it to line the links up
    // with the pictures.
    run.inst_random_no = engine().random().int_inclusive(1, total_inst_ads);
    inst_images_account_string += std::to_string(run.inst_random_no) + ".jpg";
    start_sequence(download_inst_links());
    start_inst_image_download();
}

// ---- addresses -------------------------------------------------------------------------------

std::string Get_Data_From_Server::base_address() const {
    // Without settings this is an empty string, and the addresses built on it consist of the
    // folder part alone.
    return ads::setting(engine(), account_nature_is == account_type::local_account
                                      ? "promo_base_local"
                                      : "promo_base_global");
}

// The picture folder follows the server kind in use; then the account table may change the
// kind, which the native list address already follows.
void Get_Data_From_Server::apply_addresses() {
    // Both interstitial addresses share this folder, so the links list read is the one for the
    // same screen orientation as the pictures.
    const std::string folder = screen_type_is == screen_type::landscape ? "inst/" : "potrait/inst/";
    inst_images_account_string = base_address() + folder;
    inst_links_account_string = base_address() + folder + "inst_links.html";

    static const Value no_table;
    const auto* settings = engine().service<Settings>();
    const Value& table = settings ? settings->get("promo_accounts") : no_table;
    // With no table, or an account number outside it, the account code and server kind stay as
    // they were.
    if (table.is_array() && account_is >= 0 &&
        static_cast<std::size_t>(account_is) < table.size()) {
        const Value& row = table[static_cast<std::size_t>(account_is)];
        account_name_is = row.value("code", std::string());
        // Any value other than "global", including a missing one, selects the local server. The
        // kind is stored in the field, so the next call builds the picture folder from it as well.
        account_nature_is = row.value("server", std::string()) == "global"
                                ? account_type::global_account
                                : account_type::local_account;
    }
    native_links_account_string = base_address() + my_package_id + "/links.html";
}

// ---- read by the views -----------------------------------------------------------------------

std::string Get_Data_From_Server::get_inst_link(int i) const {
    const std::string* link = slot(inst_links, i);
    return link ? *link : std::string();
}

Asset<Picture> Get_Data_From_Server::get_inst_image(int i) const {
    const Asset<Picture>* picture = slot(Inst_images, i);
    return picture ? *picture : Asset<Picture>();
}

std::string Get_Data_From_Server::get_me_random_inst_link() {
    // Slots 1 to last are drawn from; a list with nothing beyond slot 0 gives an empty string. So
    // does a drawn slot that has not been filled yet, and callers must expect that.
    const int last = static_cast<int>(top_new_games_links.size()) - 1;
    if (last < 1) return {};
    return top_new_games_links[static_cast<std::size_t>(engine().random().int_inclusive(1, last))];
}

// ---- interstitial pictures and links ---------------------------------------------------------

void Get_Data_From_Server::check_more_inst_images() {
    auto& run = engine().run_wide<Get_Data_From_Server>();
    // The file name is appended to the address below. Without this reset, names from earlier calls
    // would pile up in it.
    apply_addresses();  // back to the bare folder
    // Enough pictures have arrived, so no request is made; the address has still been reset.
    if (run.inst_counter >= how_many_inst_games_have_to_fetch) return;
    // Picture numbers run from 1 to total_inst_ads and wrap: with a total of 5, number 5 becomes 0
    // here and 1 on the next line.
    if (run.inst_random_no >= total_inst_ads) run.inst_random_no = 0;
    ++run.inst_random_no;
    inst_images_account_string += std::to_string(run.inst_random_no) + ".jpg";
    start_inst_image_download();
}

void Get_Data_From_Server::start_inst_image_download() {
    // The sequence takes the address by value, so resetting the member during the download does
    // not affect a request under way.
    start_sequence(download_inst_image(inst_images_account_string));
}

// Each picture that arrives takes the next slot, whichever number it was.
Sequence Get_Data_From_Server::download_inst_image(std::string url) {
    auto request = promo::get_picture(engine(), url);
    co_await wait_for(request);
    Asset<Picture> picture = promo::picture_answer(request.get());
    // A failed download leaves the counter alone, so the slot goes to the next picture that does
    // arrive.
    if (!picture) {
        log_debug("cross-promotion picture: " + promo::error_of(request.get()));
        co_return;
    }
    // The counters are run-wide values the driver and tests may set: a count below the first
    // slot starts again there, and none writes outside the list.
    int& inst_counter = engine().run_wide<Get_Data_From_Server>().inst_counter;
    inst_counter = std::max(inst_counter, 0);
    // The test keeps the increment from overflowing. The counter may pass the end of the list; the
    // picture is then counted but not stored.
    if (inst_counter < INT_MAX) ++inst_counter;
    if (inst_counter < static_cast<int>(Inst_images.size()))
        Inst_images[static_cast<std::size_t>(inst_counter)] = std::move(picture);
}

// The links are copied from the entry of the first picture requested on, wrapping like the
// pictures do, so slot s holds the link of the s-th picture.
Sequence Get_Data_From_Server::download_inst_links() {
    // Read before the wait, because check_more_inst_images may move the number on while the list
    // is being downloaded.
    const int first_picture = engine().run_wide<Get_Data_From_Server>().inst_random_no;
    auto request = promo::get_text(engine(), inst_links_account_string);
    co_await wait_for(request);
    const auto text = promo::text_answer(request.get());
    if (!text) co_return;
    const auto entries = promo::split_list(*text);
    const int count = static_cast<int>(entries.size());
    // Picture numbers start at 1 and entries at 0. With first picture 4 and a total of 5, k starts
    // at 3, so slots 1, 2 and 3 receive entries 3, 4 and 0, as long as that many links are wanted.
    int k = std::max(first_picture - 1, 0);
    if (entries.empty() || k > count) co_return;
    dummy_inst_var = std::max(dummy_inst_var, 0);
    // dummy_inst_var is the last slot filled. As a field it keeps its value after the sequence
    // ends.
    while (dummy_inst_var < how_many_inst_games_have_to_fetch) {
        if (k >= total_inst_ads) k = 0;
        if (k >= count) break;  // the list is shorter than expected
        // The list was sized in awake, so this bound holds even if the wanted number has been
        // raised since.
        if (dummy_inst_var + 1 >= static_cast<int>(inst_links.size())) break;
        ++dummy_inst_var;
        inst_links[static_cast<std::size_t>(dummy_inst_var)] = entries[static_cast<std::size_t>(k)];
        ++k;
    }
}

Sequence Get_Data_From_Server::download_top_new_games() {
    // Reads the same address as download_inst_links but cuts the text with split_commas, and keeps
    // the order of the list without wrapping.
    auto request = promo::get_text(engine(), inst_links_account_string);
    co_await wait_for(request);
    const auto text = promo::text_answer(request.get());
    if (!text) co_return;
    const auto entries = promo::split_commas(*text);
    // Entry 0 goes to slot 1. Entries beyond the list's size are dropped, and with a short answer
    // the remaining slots stay empty.
    for (std::size_t k = 1; k <= entries.size() && k < top_new_games_links.size(); ++k)
        top_new_games_links[k] = entries[k - 1];
}

// ---- native games ------------------------------------------------------------------------------

// A list shorter than the number of native games is not used: no native game is fetched.
Sequence Get_Data_From_Server::download_native_list() {
    auto request = promo::get_text(engine(), native_links_account_string);
    co_await wait_for(request);
    const auto text = promo::text_answer(request.get());
    if (!text) co_return;
    const auto entries = promo::split_list(*text);
    if (entries.empty() || static_cast<int>(entries.size()) < total_native_ads) co_return;
    for (std::size_t i = 1; i < native_game_id.size(); ++i) {
        native_game_id[i] = entries[i - 1];
        // The second part becomes the folder and the first the file name, in both the text and the
        // icon address.
        std::tie(native_game_id_part1[i], native_game_id_part2[i]) =
            promo::cut_native_entry(entries[i - 1]);
    }
    // Fetches the first two games. It must follow the loop above, because the sequence stops at
    // the first slot without an id.
    start_sequence(CallToDownloadNativeLinksAndNativeImages(2));
}

// May run on a view: it stops with its owner, and stops on its own if this component goes.
Sequence Get_Data_From_Server::CallToDownloadNativeLinksAndNativeImages(int count) {
    const Ref<Get_Data_From_Server> self = ref(this);
    // NativeGamesDownloaded serves as the next slot to fetch and goes up as icons arrive, so this
    // test ends the fetching once enough are in.
    if (NativeGamesDownloaded > how_many_native_games_have_to_fetch) co_return;
    // Fixed before the loop, since icons arriving meanwhile raise the counter. Starting at 1 with
    // a count of 2, the batch covers slots 1 and 2 whatever arrives in between.
    const int first = NativeGamesDownloaded;
    for (int i = first; i < first + count; ++i) {
        const auto slot_i = static_cast<std::size_t>(i);
        if (i > total_native_ads || slot_i >= native_game_id.size() ||
            native_game_id[slot_i].empty())
            break;
        // These references point into this component's lists and are used only before the wait,
        // after which the component may be gone.
        const std::string& part1 = native_game_id_part1[slot_i];
        const std::string& part2 = native_game_id_part2[slot_i];
        if (!safe_path_part(part1) || !safe_path_part(part2)) {
            log_debug("cross-promotion: native entry \"" + native_game_id[slot_i] + "\" refused");
            continue;
        }
        auto request = promo::get_text(engine(), base_address() + part2 + "/" + part1 + ".html");
        co_await wait_for(request);
        if (!self) co_return;
        const auto text = promo::text_answer(request.get());
        // A failed request skips just this game, while an answer without entries, tested below,
        // ends the batch.
        if (!text) continue;
        const auto entries = promo::split_list(*text);
        if (entries.empty()) break;
        native_links[slot_i] = entries[0];
        // The first entry is the link and the second the name; an answer holding just a link gets
        // the stock name.
        native_names[slot_i] = entries.size() >= 2 ? entries[1] : kNoName;
        engine().run_wide<Get_Data_From_Server>().native_random_no = i;
        start_sequence(download_icon(i));
        co_await wait_real_seconds(1);
        if (!self) co_return;
    }
}

// The icon lands in the slot it was asked for, however long it takes.
Sequence Get_Data_From_Server::download_icon(int slot_i) {
    const auto i = static_cast<std::size_t>(slot_i);
    // The loop that starts this sequence has already checked both parts. The address is complete
    // before the wait, so later changes to the field do not matter to this request.
    native_images_account_string =
        base_address() + native_game_id_part2[i] + "/" + native_game_id_part1[i] + ".jpg";
    auto request = promo::get_picture(engine(), native_images_account_string);
    co_await wait_for(request);
    if (Asset<Picture> picture = promo::picture_answer(request.get())) {
        // Counted only when an icon arrives, and the next batch starts from this number.
        ++NativeGamesDownloaded;
        native_images[i] = std::move(picture);
    }
    // Runs after a failure too, and puts the interstitial address back to its bare folder, ready
    // for a file name.
    apply_addresses();
}

}  // namespace zd
