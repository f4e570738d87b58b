#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 (a free port) that serves canned answers by path, on
// its own threads, so the web client is tested against real sockets.

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zd::net::test_support {

struct Answer {
    enum class Kind {
        normal,  // status, headers and body, then the connection closes
        hang,    // reads the request and never answers
        endless  // a 200 without a length that streams bytes until the client hangs up
    };
    Kind kind = Kind::normal;
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

class HttpTestServer {
public:
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Paths without an answer get a 404.
    void answer(const std::string& path, Answer answer);
    std::string url(const std::string& path) const;
    int hits(const std::string& path) const;

private:
    void accept_loop();
    void serve(int connection);
    Answer find(const std::string& path);
    void wait_for_stop();

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> hits_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace zd::net::test_support
