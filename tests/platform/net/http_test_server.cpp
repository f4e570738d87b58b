/*
 * Serves prepared HTTP answers on a loopback port, so that client code can be tested against
 * normal, endless and hanging replies. One thread accepts connections and gives each its own
 * thread, which reads the request path, counts the hit and sends the answer stored for that path,
 * or a 404. A single mutex guards answers and hit counts between the test and these threads.
 * Destruction raises the stop flag, wakes hanging connections and joins the threads before closing
 * the listener.
 */
#include "platform/net/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace zd::net::test_support {
namespace {

const char* reason_phrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Repeats because send may take only part of the data. MSG_NOSIGNAL turns a client that hung up
// into a false result here; a SIGPIPE could end the test process.
bool send_all(int connection, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// The path of the request line "GET /path HTTP/1.1", once the headers have arrived.
std::string read_request_path(int connection) {
    std::string request;
    char buffer[4096];
    // The headers may arrive in pieces, so reading goes on to the blank line that ends them, or
    // until 64 KiB have come in.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return {};
        request.append(buffer, static_cast<std::size_t>(n));
    }
    const auto start = request.find(' ');
    // For "GET /a HTTP/1.1" start is 3 and end is 6, giving two characters from position 4. With
    // no space at all, start + 1 wraps to 0 and this search finds nothing either.
    const auto end = request.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) return {};
    return request.substr(start + 1, end - start - 1);
}

void set_timeouts(int connection) {
    // Five seconds for each blocking call, so a silent client cannot hold a thread, and with it
    // the destructor, for good.
    timeval timeout{5, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

}  // namespace

HttpTestServer::HttpTestServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("test server cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, when the listener is ready and the port is known.
    acceptor_ = std::thread([this] { accept_loop(); });
}

HttpTestServer::~HttpTestServer() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a thread in wait_for_stop cannot test the flag, miss the
        // notification and then sleep on.
        stopping_ = true;
    }
    stopped_.notify_all();
    // Joined before the connections: once it has ended, nothing adds to connections_ while the
    // loop below walks it.
    acceptor_.join();
    for (auto& connection : connections_) connection.join();
    ::close(listener_);
}

void HttpTestServer::answer(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string HttpTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int HttpTestServer::hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto found = hits_.find(path);
    // A path that was never requested counts as 0.
    return found == hits_.end() ? 0 : found->second;
}

void HttpTestServer::accept_loop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // Waits at most 20 ms at a time, so the loop notices the stop flag even when no client
        // connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        // The new thread may need the mutex at once in find; it then waits until this round of the
        // loop lets go.
        connections_.emplace_back([this, connection] {
            serve(connection);
            ::close(connection);
        });
    }
}

Answer HttpTestServer::find(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++hits_[path];
    auto found = answers_.find(path);
    // Returned as a copy, so the caller can use it after the lock is released, even if the test
    // replaces the answer.
    if (found != answers_.end()) return found->second;
    return Answer{.status = 404, .body = "no such page"};
}

void HttpTestServer::wait_for_stop() {
    std::unique_lock lock(mutex_);
    // The condition is tested before sleeping as well, so a stop that came earlier returns at
    // once.
    stopped_.wait(lock, [this] { return stopping_.load(); });
}

void HttpTestServer::serve(int connection) {
    set_timeouts(connection);
    const std::string path = read_request_path(connection);
    if (path.empty()) return;
    const Answer answer = find(path);
    // The request is read and counted, but the client gets no byte and the connection stays open
    // until the server is destroyed.
    if (answer.kind == Answer::Kind::hang) return wait_for_stop();

    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " +
                       reason_phrase(answer.status) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : answer.headers) head += name + ": " + value + "\r\n";
    if (answer.kind == Answer::Kind::normal) {
        head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n\r\n";
        send_all(connection, head + answer.body);
        return;
    }
    // Endless: stops once the client hangs up (or after 256 MiB, should it never do so).
    const std::string chunk(64 * 1024, 'x');
    // Sent without a Content-Length, so the client cannot tell where the body ends.
    if (!send_all(connection, head + "\r\n")) return;
    // The stop flag is checked between chunks, so destruction need not wait for the whole amount.
    for (int i = 0; i < 4096 && !stopping_ && send_all(connection, chunk); ++i) {
    }
}

}  // namespace zd::net::test_support
