/*
 * Turns a named event into one stored line that goes first to the local log and then to the upload
 * queue, before the record is kept in memory and shown to the listener. Sending is separate:
 * poll() moves the uploads on with the same now() that store() uses when queueing, so batching and
 * back-off share one clock, while the event's timestamp comes from the system clock. The
 * constructor prepares the folders and ids the rest relies on.
 */
#include "platform/analytics_service/analytics_service.h"

#include <algorithm>
#include <system_error>

#include "platform/analytics_service/event_log.h"
#include "platform/analytics_service/install_identity.h"
#include "platform/analytics_service/uploader.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"

namespace zd {
namespace {

std::filesystem::path analytics_folder(const std::filesystem::path& data_dir) {
    return (data_dir.empty() ? default_data_dir() : data_dir) / "analytics";
}

// Returns the path even when creation fails, so construction carries on and the failure shows as a
// logged error.
std::filesystem::path created(std::filesystem::path folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) log_error("analytics: cannot create " + folder.string() + ": " + error.message());
    return folder;
}

}  // namespace

// Members are built in the order the header declares them, and that order matters: the folder is
// created before load_install_id() may write into it, and session_id_ is set before a private
// queue folder is named after it. A batch size of 0 is raised to 1.
AnalyticsService::AnalyticsService(AnalyticsOptions options)
    : folder_(analytics_folder(options.data_dir)),
      clock_(std::move(options.clock)),
      session_id_(analytics::random_uuid()),
      install_id_(analytics::load_install_id(created(folder_) / "install_id")),
      queue_folder_(created(folder_ / (options.folder_owned_elsewhere ? "queue-" + session_id_
                                                                        : std::string("queue")))),
      private_queue_(options.folder_owned_elsewhere),
      log_(std::make_unique<analytics::EventLog>(folder_, options.log_limit_bytes)),
      uploader_(std::make_unique<analytics::Uploader>(
          queue_folder_,
          analytics::UploadQueue::Limits{
              .batch_events = std::max<std::size_t>(1, options.batch_events),
              .max_batches = options.max_queued_batches},
          analytics::Uploader::Timing{.batch_wait = options.batch_wait,
                                      .timeout_seconds = options.upload_timeout_seconds})) {}

AnalyticsService::~AnalyticsService() {
    // The ordinary queue folder stays, so that a later run can send what is left in it. A private
    // folder is named after this run's random id, so no later run would look for it.
    if (!private_queue_) return;
    uploader_.reset();  // closes the open batch before its folder goes
    std::error_code error;
    std::filesystem::remove_all(queue_folder_, error);
}

void AnalyticsService::custom_event(std::string name, AnalyticsParams params) {
    if (name.empty()) {
        log_warning("analytics: an event without a name is not sent");
        return;
    }
    // Built after the name check, so a refused event uses up no sequence number.
    AnalyticsEvent event{.record = {std::move(name), std::move(params)},
                         .timestamp = utc_timestamp(std::chrono::system_clock::now()),
                         .session_id = session_id_,
                         .install_id = install_id_,
                         .sequence = ++sequence_};
    store(event);
    // The record is moved out only after store() has serialized it.
    records_.push_back(std::move(event.record));
    // A copy, so the listener may replace itself.
    if (Listener copy = listener_) copy(records_.back());
}

void AnalyticsService::store(const AnalyticsEvent& event) {
    const std::string line = to_json_line(event);
    log_->append(line);
    const bool queued = uploader_->add(line, now());
    // Warns once per stretch of failures: the results false, false, true, false warn at the first
    // and fourth event.
    if (!queued && !queue_failing_) log_warning("analytics: cannot queue events for upload");
    queue_failing_ = !queued;
}

bool AnalyticsService::set_collector(std::string url) {
    return uploader_->set_collector(std::move(url));
}
const std::string& AnalyticsService::collector() const {
    return uploader_->collector();
}

void AnalyticsService::set_reachable(bool reachable) {
    uploader_->set_reachable(reachable);
}
bool AnalyticsService::reachable() const {
    return uploader_->reachable();
}

void AnalyticsService::poll() {
    uploader_->poll(now());
}

// A batch in flight still counts, because it stays among the sealed ones until it is finished.
// With 2 sealed batches and 7 events in the open one the result is 3.
std::size_t AnalyticsService::queued_batches() const {
    const auto& queue = uploader_->queue();
    return queue.sealed_batches() + (queue.open_events() > 0 ? 1 : 0);
}

bool AnalyticsService::uploading() const {
    return uploader_->busy();
}

std::chrono::steady_clock::time_point AnalyticsService::now() const {
    return clock_ ? clock_() : std::chrono::steady_clock::now();
}

}  // namespace zd
