#pragma once
// A loopback analytics collector for the tests: an HTTP/1.1 server on 127.0.0.1 (a free port)
// on its own thread that records every request with its body and answers with a chosen
// status.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zd::analytics::test {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string content_type;
    std::string body;
};

class CollectorServer {
public:
    CollectorServer();
    ~CollectorServer();
    CollectorServer(const CollectorServer&) = delete;
    CollectorServer& operator=(const CollectorServer&) = delete;

    std::string url() const;  // http://127.0.0.1:<port>/collect
    void set_status(int status);
    std::vector<ReceivedRequest> requests() const;

private:
    void accept_loop();
    void serve(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> status_{200};
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> requests_;
    std::thread acceptor_;
};

// An address on 127.0.0.1 where nothing listens: connections are refused.
std::string refusing_url();

}  // namespace zd::analytics::test
