/*
 * Runs a small HTTP server on loopback that serves one connection at a time on its own thread. The
 * constructor binds and listens before the thread starts, so the address is usable as soon as the
 * object exists. A connection is accepted, read until its body is complete, recorded and then
 * answered with the status set at that moment. The test thread shares the recorded requests
 * through a mutex, and the status and the stop flag as atomics. Destruction stops and joins the
 * thread before the listening socket is closed.
 */
#include "platform/analytics_service/collector_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace zd::analytics::test {
namespace {

// A socket bound to a free port of 127.0.0.1, and that port.
std::pair<int, int> bind_loopback() {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, which asks the kernel for a free one; getsockname() then writes the
    // chosen port back into this address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("test collector cannot bind 127.0.0.1");
    }
    return {socket, ntohs(address.sin_port)};
}

std::string header_value(const std::string& head, const char* name) {
    // The search starts at the first line break and so passes over the request line.
    std::size_t line = head.find("\r\n");
    while (line != std::string::npos && line + 2 < head.size()) {
        const std::size_t start = line + 2;
        const std::size_t end = head.find("\r\n", start);
        const std::string field = head.substr(start, end - start);
        const std::size_t colon = field.find(':');
        // strncasecmp() compares just the characters before the colon, so a field "Content" would
        // match "Content-Length"; the size check demands the whole name.
        if (colon != std::string::npos && strncasecmp(field.c_str(), name, colon) == 0 &&
            std::string(name).size() == colon) {
            const std::size_t value = field.find_first_not_of(' ', colon + 1);
            return value == std::string::npos ? "" : field.substr(value);
        }
        // After the last field this is npos, which ends the loop.
        line = end;
    }
    return {};
}

// Reads the head and the Content-Length body of one request; false when it never completes.
bool read_request(int connection, std::string& head, std::string& body) {
    std::string data;
    char buffer[4096];
    std::size_t head_end = std::string::npos;
    std::size_t wanted = 0;
    // Until the blank line is found the body length is unknown. With head_end at 100 and a
    // Content-Length of 20, reading goes on until 124 bytes are there, four of them the blank
    // line.
    while (head_end == std::string::npos || data.size() < head_end + 4 + wanted) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        // Zero means the client closed the connection, a negative value an error or the receive
        // timeout set in serve().
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
        // Searches all data so far, because the separator may be split between two reads.
        if (head_end == std::string::npos &&
            (head_end = data.find("\r\n\r\n")) != std::string::npos) {
            // Without the header the value is empty, strtoul() gives 0 and the request counts as
            // having no body.
            wanted = std::strtoul(header_value(data.substr(0, head_end), "Content-Length").c_str(),
                                  nullptr, 10);
        }
    }
    head = data.substr(0, head_end);
    body = data.substr(head_end + 4, wanted);
    return true;
}

}  // namespace

CollectorServer::CollectorServer() {
    std::tie(listener_, port_) = bind_loopback();
    if (::listen(listener_, 16) != 0) throw std::runtime_error("test collector cannot listen");
    // Started last, once the socket is listening, since the loop uses it at once.
    acceptor_ = std::thread([this] { accept_loop(); });
}

CollectorServer::~CollectorServer() {
    stopping_ = true;
    // The loop sees the flag when its 20 ms wait runs out, or after the request it is serving.
    acceptor_.join();
    ::close(listener_);
}

std::string CollectorServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/collect";
}

void CollectorServer::set_status(int status) {
    status_ = status;
}

std::vector<ReceivedRequest> CollectorServer::requests() const {
    std::lock_guard lock(mutex_);
    // The copy is made under the lock, so the caller can walk it while new requests arrive.
    return requests_;
}

void CollectorServer::accept_loop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The short timeout brings the loop back to the stop flag when nobody connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        serve(connection);
        ::close(connection);
    }
}

void CollectorServer::serve(int connection) {
    // Bounds each receive to five seconds, so a stalled client cannot hold up the thread, and with
    // it the destructor, for good.
    timeval timeout{5, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string head, body;
    // An incomplete request is neither recorded nor answered; the caller closes the connection.
    if (!read_request(connection, head, body)) return;
    const std::size_t method_end = head.find(' ');
    // For "POST /collect HTTP/1.1" the spaces are at 4 and 13, so the path starts at 5 and is 13 -
    // 4 - 1 = 8 characters long.
    const std::size_t path_end = head.find(' ', method_end + 1);
    {
        // Recorded before the answer goes out, so a client that has its answer can count on the
        // request being in requests().
        std::lock_guard lock(mutex_);
        requests_.push_back({head.substr(0, method_end),
                             head.substr(method_end + 1, path_end - method_end - 1),
                             header_value(head, "Content-Type"), body});
    }
    const std::string answer = "HTTP/1.1 " + std::to_string(status_.load()) +
                               " Status\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok";
    ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
}

std::string refusing_url() {
    // Bound but never listening: the port stays ours and refuses every connection.
    static const std::pair<int, int> bound = bind_loopback();
    return "http://127.0.0.1:" + std::to_string(bound.second) + "/collect";
}

}  // namespace zd::analytics::test
