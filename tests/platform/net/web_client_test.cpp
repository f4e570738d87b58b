/*
 * Runs WebClient against a local HTTP test server and a temporary folder, and checks what each
 * finished Request reports. The usual path is get(), which hands back a shared Request at once,
 * then repeated poll() calls until done() is true, and only then the text, bytes, image, status or
 * error. Requests that are refused up front are done before any poll. A listener, where one is
 * set, hears the address and outcome of each request, and cancelling or destroying the client
 * finishes whatever is still running.
 */
#include "platform/net/web_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/net/http_test_server.h"
#include "platform/net/test_pictures.h"

namespace zd::net {
namespace {

namespace fs = std::filesystem;
using test_support::Answer;
using test_support::Bytes;
using ::testing::HasSubstr;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

std::string as_text(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// GoogleTest builds a new fixture for each test, so server hits, listeners and the reachable flag
// do not carry over. Members are destroyed in reverse order: the client goes first, while the
// server that may still be holding its requests exists.
class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loopback traffic must never wander off to a proxy of the machine running the tests.
        for (const char* name :
             {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            unsetenv(name);
        }
        server.answer("/text", {.body = "hello, drivers"});
        server.answer("/picture.png", {.body = as_text(png)});
        server.answer("/picture.jpg", {.body = as_text(test_support::make_jpeg(16, 8))});
        // The space after \x02 ends the escape; a letter d straight after it would be read as one
        // more hex digit.
        server.answer("/garbage.jpg", {.body = "\x01\x02 definitely not a picture"});
        server.answer("/broken", {.status = 500, .body = "oops"});
        server.answer("/big", {.body = std::string(5000, 'b')});
        server.answer("/endless", {.kind = Answer::Kind::endless});
        server.answer("/hang", {.kind = Answer::Kind::hang});
        server.answer("/redirect", {.status = 302, .headers = {{"Location", "/text"}}});
        server.answer("/loop", {.status = 302, .headers = {{"Location", "/loop"}}});
        // A file address is fine when asked for directly, but a web server must not be able to
        // send the client to one; FailuresSayWhy expects this redirect to be refused.
        server.answer("/to-file", {.status = 302, .headers = {{"Location", file_url("note.txt")}}});

        fs::create_directories(folder);
        write_file("note.txt", as_text(Bytes{'l', 'o', 'c', 'a', 'l'}));
        write_file("picture.png", as_text(png));
        // The first 8 bytes are the PNG signature, so the content is recognised as a PNG and fails
        // later, with "does not decode" instead of "not a PNG or JPEG".
        write_file("garbage.png", as_text(Bytes(png.begin(), png.begin() + 8)) + "then junk");
    }
    void TearDown() override { fs::remove_all(folder); }

    void write_file(const std::string& name, const std::string& content) {
        // Binary mode keeps the picture bytes as they are, and the temporary stream closes at the
        // end of the statement, so the file is complete before a request reads it.
        std::ofstream(folder / name, std::ios::binary) << content;
    }
    std::string file_url(const std::string& name) const {
        return "file://" + (folder / name).string();
    }

    // Polls as a frame loop would until the request is done; returns the number of polls.
    int wait_for(const Request& request) {
        int polls = 0;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // After 20 seconds the loop gives up instead of hanging the test run, and the caller's own
        // checks on the request then fail. A request that is already done costs no poll and
        // returns 0.
        while (!request.done() && std::chrono::steady_clock::now() < give_up) {
            client.poll();
            ++polls;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return polls;
    }

    const Bytes png = test_support::make_png(5, 3);
    // The process id keeps test programs that run at the same time from sharing a folder, which
    // TearDown of one would delete under the other.
    const fs::path folder =
        fs::temp_directory_path() / ("zd_net_test_" + std::to_string(::getpid()));
    test_support::HttpTestServer server;
    WebClient client;
};

TEST_F(WebClientTest, GetsTextDirectlyAndThroughARedirect) {
    auto direct = client.get(server.url("/text"));
    auto redirected = client.get(server.url("/redirect"));
    // get() only starts the request: nothing can be done before the first poll, even with a server
    // that answers at once.
    EXPECT_FALSE(direct->done());
    EXPECT_EQ(client.in_flight(), 2u);
    wait_for(*direct);
    wait_for(*redirected);

    for (const auto& request : {direct, redirected}) {
        EXPECT_TRUE(request->ok()) << request->error();
        EXPECT_EQ(request->status(), 200);
        EXPECT_EQ(request->text(), "hello, drivers");
        EXPECT_EQ(request->error(), "");
        EXPECT_EQ(request->image(), nullptr);
    }
    // The request keeps the address it was asked for, although its status and text are those of
    // the page the redirect led to.
    EXPECT_EQ(redirected->url(), server.url("/redirect"));
    EXPECT_EQ(client.in_flight(), 0u);
}

TEST_F(WebClientTest, PictureRequestsDecodeOnCompletion) {
    for (bool off_thread : {false, true}) {
        SCOPED_TRACE(off_thread ? "decoded on a worker thread" : "decoded in the poll");
        client.set_decode_off_thread(off_thread);
        auto png_request = client.get(server.url("/picture.png"), {.picture = true});
        auto jpeg_request = client.get(server.url("/picture.jpg"), {.picture = true});
        auto png_as_bytes = client.get(server.url("/picture.png"));
        // The image is read right after this wait, so with a worker thread done() may turn true
        // only once the decoded picture is in place, not when the last byte arrives.
        for (const auto& request : {png_request, jpeg_request, png_as_bytes}) wait_for(*request);

        ASSERT_TRUE(png_request->ok()) << png_request->error();
        ASSERT_NE(png_request->image(), nullptr);
        EXPECT_EQ(png_request->image()->rgba, test_support::gradient_rgba(5, 3));
        ASSERT_TRUE(jpeg_request->ok()) << jpeg_request->error();
        ASSERT_NE(jpeg_request->image(), nullptr);
        EXPECT_EQ(jpeg_request->image()->width, 16);
        EXPECT_EQ(jpeg_request->image()->height, 8);

        EXPECT_TRUE(png_as_bytes->ok());
        EXPECT_EQ(png_as_bytes->image(), nullptr);
        EXPECT_EQ(Bytes(png_as_bytes->bytes().begin(), png_as_bytes->bytes().end()), png);
        EXPECT_EQ(client.in_flight(), 0u);
    }
}

TEST_F(WebClientTest, FailuresSayWhy) {
    struct Case {
        const char* path;
        RequestOptions options;
        const char* error;
        // A status of -1 is not compared; it marks the cases that end before a final answer is
        // complete.
        long status;
    };
    // An HTTP error wins over decoding, so /missing reports 404 even when a picture was asked for,
    // while /garbage.jpg fails with status 200. The body of /endless never finishes, so the size
    // limit has to act while bytes arrive.
    const Case cases[] = {
        {"/missing", {}, "HTTP status 404", 404},
        {"/missing", {.picture = true}, "HTTP status 404", 404},
        {"/broken", {}, "HTTP status 500", 500},
        {"/garbage.jpg", {.picture = true}, "not a PNG or JPEG", 200},
        {"/big", {.max_bytes = 1000}, "answer larger than 1000 bytes", -1},
        {"/endless", {.max_bytes = 100000}, "answer larger than 100000 bytes", -1},
        {"/loop", {}, "more than 5 redirects", -1},
        {"/to-file", {}, "scheme is not allowed", -1},
    };
    for (const auto& c : cases) {
        auto request = client.get(server.url(c.path), c.options);
        wait_for(*request);
        EXPECT_TRUE(request->done()) << c.path;
        EXPECT_FALSE(request->ok()) << c.path;
        EXPECT_THAT(request->error(), HasSubstr(c.error)) << c.path;
        EXPECT_EQ(request->image(), nullptr) << c.path;
        if (c.status >= 0) {
            EXPECT_EQ(request->status(), c.status) << c.path;
        }
    }
    EXPECT_EQ(client.in_flight(), 0u);
}

TEST_F(WebClientTest, SilentServerTimesOutWithoutStallingPolls) {
    auto silent = client.get(server.url("/hang"), {.timeout_seconds = 1});
    auto text = client.get(server.url("/text"));
    int polls = wait_for(*text);
    EXPECT_TRUE(text->ok());
    EXPECT_FALSE(silent->done());
    polls += wait_for(*silent);

    EXPECT_FALSE(silent->ok());
    EXPECT_EQ(silent->error(), "timed out after 1 s");
    // Polls that waited on the silent server would have used up its second in one or two.
    EXPECT_GT(polls, 20);
}

TEST_F(WebClientTest, UnreachableNetworkFailsAtOnceButLocalFilesStillLoad) {
    client.set_reachable(false);
    auto refused = client.get(server.url("/text"));
    EXPECT_TRUE(refused->done());
    EXPECT_FALSE(refused->ok());
    EXPECT_EQ(refused->error(), "network unreachable");
    EXPECT_EQ(client.in_flight(), 0u);

    auto local = client.get(file_url("note.txt"));
    wait_for(*local);
    EXPECT_TRUE(local->ok()) << local->error();
    EXPECT_EQ(local->text(), "local");
    // Shows that the refused request was never sent, and the count of 1 further down shows that it
    // is not retried once the network is back.
    EXPECT_EQ(server.hits("/text"), 0);

    client.set_reachable(true);
    auto again = client.get(server.url("/text"));
    wait_for(*again);
    EXPECT_TRUE(again->ok());
    EXPECT_EQ(server.hits("/text"), 1);
}

TEST_F(WebClientTest, FileAddressesServeTextAndPictures) {
    auto text = client.get(file_url("note.txt"));
    auto picture = client.get(file_url("picture.png"), {.picture = true});
    wait_for(*text);
    wait_for(*picture);
    EXPECT_TRUE(text->ok()) << text->error();
    EXPECT_EQ(text->text(), "local");
    EXPECT_EQ(text->status(), 0);
    ASSERT_TRUE(picture->ok()) << picture->error();
    ASSERT_NE(picture->image(), nullptr);
    EXPECT_EQ(picture->image()->width, 5);

    struct Case {
        std::string url;
        RequestOptions options;
        const char* error;
    };
    // The text "local" has five bytes, so a limit of 4 is exceeded by a single one. The last case
    // names the folder itself, which exists but is no file.
    const Case failures[] = {
        {file_url("garbage.png"), {.picture = true}, "does not decode"},
        {file_url("note.txt"), {.max_bytes = 4}, "answer larger than 4 bytes"},
        {file_url("missing.txt"), {}, "file not found"},
        {"file://" + folder.string(), {}, "not a regular file"},
    };
    for (const auto& c : failures) {
        auto request = client.get(c.url, c.options);
        wait_for(*request);
        EXPECT_FALSE(request->ok()) << c.url;
        EXPECT_THAT(request->error(), HasSubstr(c.error)) << c.url;
    }
}

TEST_F(WebClientTest, OtherSchemesAndBadAddressesAreRefusedAtOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"ftp://127.0.0.1/list", "scheme \"ftp\" is not allowed"},
        {"gopher://127.0.0.1/", "scheme \"gopher\" is not allowed"},
        {"dict://127.0.0.1/d:word", "scheme \"dict\" is not allowed"},
        {"telnet://127.0.0.1", "scheme \"telnet\" is not allowed"},
        {"127.0.0.1/text", "bad address"},
        {"", "bad address"},
    };
    for (const auto& [url, error] : cases) {
        auto request = client.get(url);
        EXPECT_TRUE(request->done()) << url;
        EXPECT_FALSE(request->ok()) << url;
        EXPECT_THAT(request->error(), HasSubstr(error)) << url;
    }
    EXPECT_EQ(client.in_flight(), 0u);
}

TEST_F(WebClientTest, ListenerHearsOfEveryRequestAndMayStartMore) {
    std::vector<std::pair<std::string, bool>> records;
    std::shared_ptr<Request> follow_up;
    // The lambda refers to locals of the test body, while the client lives on in the fixture, so
    // the requests have to be finished before the body ends.
    client.set_listener([&](const std::string& url, bool ok) {
        records.emplace_back(url, ok);
        // This calls get() from within poll(), so the client must cope with a request added while
        // it reports. The size check makes it happen once; otherwise each follow-up would start
        // another on finishing.
        if (records.size() == 1) follow_up = client.get(server.url("/redirect"));
    });

    client.set_reachable(false);
    client.get(server.url("/text"));
    EXPECT_TRUE(records.empty());  // heard of in the next poll, never inside get()
    client.set_reachable(true);
    auto text = client.get(server.url("/text"));
    auto missing = client.get(server.url("/missing"));
    wait_for(*text);
    wait_for(*missing);
    ASSERT_NE(follow_up, nullptr);
    wait_for(*follow_up);

    // Requests may finish in any order, so the order is not checked, but the number is: four
    // records for four requests. The redirected one is listed under its own address and adds no
    // second success for /text.
    EXPECT_THAT(records, UnorderedElementsAre(Pair(server.url("/text"), false),
                                              Pair(server.url("/text"), true),
                                              Pair(server.url("/missing"), false),
                                              Pair(server.url("/redirect"), true)));
}

TEST_F(WebClientTest, CancellingAndDestroyingEndRunningRequests) {
    std::vector<std::pair<std::string, bool>> records;
    client.set_listener([&](const std::string& url, bool ok) { records.emplace_back(url, ok); });
    auto silent = client.get(server.url("/hang"));
    client.poll();
    client.cancel_all();
    EXPECT_TRUE(silent->done());
    EXPECT_EQ(silent->error(), "cancelled");
    EXPECT_EQ(client.in_flight(), 0u);
    // cancel_all() tells the listener before it returns, with no poll in between; the poll that
    // follows must not report the same request again.
    EXPECT_THAT(records, UnorderedElementsAre(Pair(server.url("/hang"), false)));
    client.poll();
    EXPECT_EQ(records.size(), 1u);

    // The shared pointer keeps the request readable after its client is gone, so the destructor
    // has to finish it, or a caller would wait on it forever.
    std::shared_ptr<Request> outlived;
    {
        WebClient short_lived;
        outlived = short_lived.get(server.url("/hang"));
        short_lived.poll();
    }
    EXPECT_TRUE(outlived->done());
    EXPECT_FALSE(outlived->ok());
    EXPECT_EQ(outlived->error(), "cancelled");
}

}  // namespace
}  // namespace zd::net
