// Upload of the queued events to a collector on loopback: batches, failures and back-off,
// reachability, and events that outlive the process that sent them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/analytics_service/analytics_service.h"
#include "platform/analytics_service/analytics_test_support.h"
#include "platform/analytics_service/collector_server.h"
#include "platform/analytics_service/retry_backoff.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using analytics::test::CollectorServer;
using analytics::test::ManualClock;
using analytics::test::poll_until;
using analytics::test::read_lines;
using analytics::test::refusing_url;
using analytics::test::TempDir;
using nlohmann::json;
using namespace std::chrono_literals;

// The names of the events of every request the collector received, request by request.
std::vector<std::vector<std::string>> received_names(const CollectorServer& server) {
    std::vector<std::vector<std::string>> batches;
    for (const auto& request : server.requests()) {
        // emplace_back hands back the new inner vector, so the names land in it directly. A
        // request whose body holds no events would still show up as an empty list, which lets the
        // tests notice needless requests as well as wrong ones.
        auto& names = batches.emplace_back();
        for (const auto& event : json::parse(request.body)) names.push_back(event["name"]);
    }
    return batches;
}

// Each test gets its own folder, clock and collector. Services are created as locals of the test
// body, so they are gone before these members are destroyed; that order matters because a service
// keeps calling the fixture's clock and works in its folder.
class UploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loopback traffic must never wander off to a proxy of the machine running the tests.
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy",
                                 "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
            unsetenv(name);
        }
    }

    // With a wait of zero, a batch that is not full can leave at the next poll without the clock
    // being moved. The clock function refers to the fixture's clock itself, so adding to clock.now
    // in a test changes the time the service sees.
    AnalyticsOptions options(std::size_t batch_events = 100) {
        return {.data_dir = data.path,
                .batch_events = batch_events,
                .batch_wait = 0ms,
                .upload_timeout_seconds = 5,
                .clock = clock.function()};
    }
    fs::path queue_folder() const { return data.path / "analytics" / "queue"; }
    // Counts directory entries, whatever they are. The iterator throws when the folder does not
    // exist, so call this only once a service has set the folder up.
    std::size_t queue_files() const {
        return std::distance(fs::directory_iterator(queue_folder()), fs::directory_iterator());
    }
    // An empty queue alone is not enough: the tests look at the collector and the folder next, so
    // no request may still be running.
    bool drained(const AnalyticsService& service) const {
        return service.queued_batches() == 0 && !service.uploading();
    }
    // Polls until the upload that is running has ended.
    void finish_upload(AnalyticsService& service) {
        // poll_until tests its condition before polling, so with no upload running this returns at
        // once; callers poll first to start one. The manual clock stands still meanwhile, so a
        // failed batch cannot be retried in here. A failed ASSERT leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(poll_until(service, [&] { return !service.uploading(); }));
    }

    TempDir data;
    ManualClock clock;
    CollectorServer server;
};

TEST_F(UploadTest, CollectorReceivesBatchesAsJsonArraysOfTheLoggedEvents) {
    AnalyticsService service(options(2));
    ASSERT_TRUE(service.set_collector(server.url()));
    for (int i = 1; i <= 5; ++i) service.custom_event("lap", {{"index", i}});
    // Five events in batches of two make three files: events 1 and 2, 3 and 4, then 5 alone. No
    // poll has run yet, so logging by itself must have written them.
    EXPECT_EQ(queue_files(), 3u);  // on disk before any upload

    ASSERT_TRUE(poll_until(service, [&] { return drained(service); }));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    json received = json::array();
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/collect");
        EXPECT_EQ(request.content_type, "application/json");
        // Flattens the batches into one array, in order of arrival, so that it can be compared
        // with the log as a whole.
        for (auto& event : json::parse(request.body)) received.push_back(event);
    }
    EXPECT_EQ(json::parse(requests[0].body).size(), 2u);
    EXPECT_EQ(json::parse(requests[2].body).size(), 1u);
    json logged = json::array();
    for (const auto& line : read_lines(service.folder() / "events.jsonl")) {
        logged.push_back(json::parse(line));
    }
    // Array equality covers order and every field, so a lost, doubled, reordered or altered event
    // fails here.
    EXPECT_EQ(received, logged);
    EXPECT_EQ(queue_files(), 0u);
}

TEST_F(UploadTest, WithoutCollectorNothingIsQueued) {
    AnalyticsService service(options());
    service.custom_event("offline_only");
    service.poll();
    EXPECT_EQ(service.queued_batches(), 0u);
    EXPECT_EQ(queue_files(), 0u);
    // The event is still written to the local log; only the upload queue stays untouched.
    EXPECT_EQ(read_lines(service.folder() / "events.jsonl").size(), 1u);
}

TEST_F(UploadTest, OnlyHttpAndHttpsCollectorsAreTaken) {
    AnalyticsService service(options());
    for (const std::string url :
         {"file:///tmp/collect", "ftp://127.0.0.1/x", "not an address", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(service.set_collector(url));
        EXPECT_EQ(service.collector(), "");
    }
    // Nothing connects to this port: the test logs no event and never polls, so only the check of
    // the address is exercised.
    EXPECT_TRUE(service.set_collector("https://127.0.0.1:1/collect"));
    EXPECT_TRUE(service.set_collector(""));
    EXPECT_EQ(service.collector(), "");
}

// The two ways a collector can be down: no connection at all, or a proper HTTP answer that reports
// an error. Both must keep the batch and lead to the same waits.
struct DownCase {
    const char* name;
    bool refuses;  // else answers 500
};

class CollectorDownTest : public UploadTest, public ::testing::WithParamInterface<DownCase> {};

TEST_P(CollectorDownTest, KeepsTheBatchAndRetriesAfterTheBackOff) {
    AnalyticsService service(options());
    if (GetParam().refuses) {
        service.set_collector(refusing_url());
    } else {
        server.set_status(500);
        service.set_collector(server.url());
    }
    service.custom_event("kept", {{"n", 1}});

    // First try, and the two after it, each once its back-off has passed and not before.
    for (auto wait : {1000ms, 2000ms}) {
        // Traced in clock time: the first poll uploads at 0 ms and fails, 999 ms is too early, and
        // the second round's poll starts at exactly 1000 ms. That failure doubles the wait, so
        // 2999 ms is too early and the next try is due at 3000 ms, where the loop leaves the
        // clock.
        service.poll();
        ASSERT_TRUE(service.uploading());
        finish_upload(service);
        EXPECT_EQ(service.queued_batches(), 1u);
        clock.now += wait - 1ms;
        service.poll();
        EXPECT_FALSE(service.uploading()) << "retried before " << wait.count() << " ms";
        clock.now += 1ms;
    }
    if (!GetParam().refuses) {
        // One request per round shows that the early polls sent nothing. In the refusing case this
        // server was never addressed, so there is nothing to count.
        EXPECT_EQ(server.requests().size(), 2u);
    }

    // The collector is back: the same batch arrives, and is gone from the disk.
    server.set_status(200);
    service.set_collector(server.url());
    // The second wait has already run out, so the retry needs no further move of the clock.
    ASSERT_TRUE(poll_until(service, [&] { return drained(service); }));
    // Only the last request is compared, because in the answering case the server has also
    // recorded the two failed attempts with the same batch.
    EXPECT_EQ(received_names(server).back(), std::vector<std::string>{"kept"});
    EXPECT_EQ(queue_files(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Down, CollectorDownTest,
                         ::testing::Values(DownCase{"refuses", true}, DownCase{"fails", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RetryBackoffTest, DoublesFromOneSecondUpToFiveMinutesAndResetsOnSuccess) {
    analytics::RetryBackoff backoff;
    const analytics::RetryBackoff::Clock::time_point start{};
    EXPECT_TRUE(backoff.ready(start));
    std::vector<long> delays;
    // Eleven failures reach the cap twice: after 256 s the next doubling would give 512 s, which
    // is held to 300 s, and the failure after that stays there.
    for (int i = 0; i < 11; ++i) {
        backoff.failed(start);
        delays.push_back(std::chrono::duration_cast<std::chrono::seconds>(backoff.delay()).count());
    }
    EXPECT_THAT(delays, ::testing::ElementsAre(1, 2, 4, 8, 16, 32, 64, 128, 256, 300, 300));
    // The wait counts from the time passed to the last failure and ends exactly on the limit: 299
    // s is too early, 300 s is enough.
    EXPECT_FALSE(backoff.ready(start + 299s));
    EXPECT_TRUE(backoff.ready(start + 300s));
    backoff.succeeded();
    EXPECT_TRUE(backoff.ready(start));
    backoff.failed(start);
    EXPECT_EQ(backoff.delay(), 1s);
}

TEST_F(UploadTest, SuccessResetsTheBackOff) {
    AnalyticsService service(options());
    server.set_status(500);
    service.set_collector(server.url());
    service.custom_event("one");
    for (auto wait : {1s, 2s, 4s}) {  // three failures: the next wait would be 8 s
        service.poll();
        finish_upload(service);
        // Moves the clock to the very end of each wait, 1, 2 and then 4 s, so the next poll may
        // try again at once.
        clock.now += wait;
    }
    server.set_status(200);
    ASSERT_TRUE(poll_until(service, [&] { return drained(service); }));

    server.set_status(500);
    service.custom_event("two");
    service.poll();
    finish_upload(service);
    clock.now += 1s;  // back to a one-second wait
    service.poll();
    // Without the reset, this fourth failure would have brought an 8 s wait, and a poll after one
    // second would start nothing.
    EXPECT_TRUE(service.uploading());
}

TEST_F(UploadTest, UnreachableHoldsUploadsUntilReachableAgain) {
    AnalyticsService service(options());
    service.set_collector(server.url());
    service.set_reachable(false);
    service.custom_event("held");
    // Covers 200 s of clock time, so passing time alone must not release a held batch.
    for (int i = 0; i < 20; ++i) {
        service.poll();
        clock.now += 10s;
    }
    EXPECT_FALSE(service.uploading());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(service.queued_batches(), 1u);

    service.set_reachable(true);
    // The clock does not move during this wait, so the batch has to leave without any back-off
    // left over from the held polls.
    ASSERT_TRUE(poll_until(service, [&] { return drained(service); }));
    EXPECT_EQ(received_names(server), (std::vector<std::vector<std::string>>{{"held"}}));
}

TEST_F(UploadTest, BatchesOfAnEarlierRunGoFirst) {
    {
        AnalyticsService earlier(options());
        earlier.set_collector(refusing_url());
        earlier.custom_event("old_1");
        earlier.custom_event("old_2");
        earlier.poll();  // an upload is running when the run ends
    }
    // Opens the same folder with the clock unmoved, so a wait carried over from the earlier run's
    // refused upload would keep the queue from draining.
    AnalyticsService service(options());
    service.set_collector(server.url());
    service.custom_event("new");
    ASSERT_TRUE(poll_until(service, [&] { return drained(service); }));
    // The old events stay together in their own batch and are not merged with the new one,
    // although a batch could hold 100.
    EXPECT_EQ(received_names(server),
              (std::vector<std::vector<std::string>>{{"old_1", "old_2"}, {"new"}}));
}

// A second copy of the game on the same data folder: each copy sends only its own events, once,
// and the second leaves no queue behind.
TEST_F(UploadTest, ASecondCopyOnTheFolderSendsOnlyItsOwnEvents) {
    {
        AnalyticsService earlier(options());
        earlier.set_collector(refusing_url());
        // Never polled, so the event stays in the shared queue for the owner at the end of the
        // test.
        earlier.custom_event("waiting");
    }
    auto second_options = options();
    second_options.folder_owned_elsewhere = true;
    // A collector of its own keeps the deliveries of the two copies apart, so an event sent by the
    // wrong copy shows up in the wrong list.
    CollectorServer second_server;
    {
        AnalyticsService second(second_options);
        EXPECT_NE(second.queue_folder(), queue_folder());
        second.set_collector(second_server.url());
        second.custom_event("second_copy");
        ASSERT_TRUE(poll_until(second, [&] { return drained(second); }));
        second.custom_event("unsent");  // still queued when the copy quits
        EXPECT_EQ(received_names(second_server),
                  (std::vector<std::vector<std::string>>{{"second_copy"}}));
    }
    for (const auto& entry : fs::directory_iterator(data.path / "analytics"))
        EXPECT_FALSE(entry.path().filename().string().starts_with("queue-")) << entry.path();

    AnalyticsService owner(options());
    owner.set_collector(server.url());
    ASSERT_TRUE(poll_until(owner, [&] { return drained(owner); }));
    // Neither event of the second copy may appear here: one was already delivered, and the unsent
    // one went away with that copy's own queue.
    EXPECT_EQ(received_names(server), (std::vector<std::vector<std::string>>{{"waiting"}}));
}

TEST_F(UploadTest, DamagedLinesOfAQueuedBatchAreSkipped) {
    {
        AnalyticsService earlier(options());
        earlier.set_collector(refusing_url());
        earlier.custom_event("whole");
    }
    // The earlier run left a single batch, so the first entry is the right one; directory order is
    // unspecified and could not be relied on with more files.
    const auto batch = fs::directory_iterator(queue_folder())->path();
    // A line nested far too deep to print (it would overflow the stack), then a write cut short.
    std::ofstream(batch, std::ios::app) << "{\"name\":\"deep\",\"v\":" << std::string(100000, '[')
                                        << std::string(100000, ']') << "}\n{\"name\":\"torn";
    std::ofstream(queue_folder() / "batch-00000000000000000000.jsonl") << "garbage\n";
    // Far larger than any batch the game writes: dropped unread.
    std::ofstream(queue_folder() / "batch-00000000000000009999.jsonl")
        << std::string(5 << 20, ' ') << "{\"name\":\"huge\"}\n";

    AnalyticsService service(options());
    service.set_collector(server.url());
    ASSERT_TRUE(poll_until(service, [&] { return drained(service); }));
    // Just one request: a batch without a usable line must not be sent as an empty array. The line
    // in the oversized file is valid JSON after its blanks, so its absence comes from the file's
    // size, not from a parse error.
    EXPECT_EQ(received_names(server), (std::vector<std::vector<std::string>>{{"whole"}}));
    EXPECT_EQ(queue_files(), 0u);
}

TEST_F(UploadTest, OldestBatchesAreDroppedBeyondTheQueueLimit) {
    auto settings = options(1);
    settings.max_queued_batches = 2;
    AnalyticsService service(settings);
    service.set_collector(server.url());
    // Holds all uploads back, so the four one-event batches pile up against the limit of two and
    // "a" and "b" have to go.
    service.set_reachable(false);
    for (const char* name : {"a", "b", "c", "d"}) service.custom_event(name);
    EXPECT_EQ(service.queued_batches(), 2u);
    service.set_reachable(true);
    ASSERT_TRUE(poll_until(service, [&] { return drained(service); }));
    EXPECT_EQ(received_names(server), (std::vector<std::vector<std::string>>{{"c"}, {"d"}}));
}

TEST_F(UploadTest, EventsOfAKilledProcessAreDeliveredByTheNextRun) {
    // The child writes one byte once its events are logged; the parent blocks on reading it, so
    // the kill cannot come too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never return into the test framework: it would run the fixture's destructors
    // and delete the folder the parent still needs. Hence the pause and, as a fallback, _exit,
    // which skips destructors.
    if (child == 0) {
        // Never polls: nothing leaves before the kill.
        AnalyticsService doomed(options());
        doomed.set_collector(server.url());
        for (const char* name : {"before_kill_1", "before_kill_2", "before_kill_3"}) {
            doomed.custom_event(name);
        }
        const char done = 1;
        [[maybe_unused]] auto written = ::write(ready[1], &done, 1);
        ::pause();
        ::_exit(0);
    }
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Death by signal means no destructor ran in the child, so whatever the next run finds was on
    // disk when the events were logged.
    ASSERT_TRUE(WIFSIGNALED(status));
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(server.requests().empty());

    AnalyticsService next(options());
    next.set_collector(server.url());
    ASSERT_TRUE(poll_until(next, [&] { return drained(next); }));
    EXPECT_EQ(received_names(server), (std::vector<std::vector<std::string>>{
                                          {"before_kill_1", "before_kill_2", "before_kill_3"}}));
}

}  // namespace
}  // namespace zd
