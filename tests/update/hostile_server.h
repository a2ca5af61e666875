#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

// A server on 127.0.0.1, on a thread of its own, that answers its first connection with a
// beginning and then a filler sent over and over until the client hangs up: an answer that
// never ends. With a pause, it sends the filler once per pause instead of as fast as it goes.
class HostileServer {
  public:
    HostileServer(std::string beginning, std::string filler,
                  std::chrono::milliseconds pause = std::chrono::milliseconds(0))
        : beginning_(std::move(beginning)), filler_(std::move(filler)), pause_(pause) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~HostileServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // What the client sent before the answer began.
    std::string Request() const { return requestDone_ ? request_ : std::string(); }
    long long BytesSent() const { return sent_; }
    bool HungUp() const { return hungUp_; }

  private:
    // Waits a tenth of a second at most unless told, so that the destructor is never kept
    // waiting.
    static bool Ready(int fd, short events, int waitMs = 100) {
        pollfd entry{fd, events, 0};
        return poll(&entry, 1, waitMs) > 0;
    }

    void Serve() {
        int client = -1;
        while (!stop_ && client < 0)
            if (Ready(listener_, POLLIN)) client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        std::string request;
        char buffer[4096];
        while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
            if (!Ready(client, POLLIN)) continue;
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        request_ = request;
        requestDone_ = true;
        bool open = Send(client, beginning_);
        while (!stop_ && open) {
            open = Send(client, filler_);
            if (pause_.count() > 0) Ready(client, POLLIN, static_cast<int>(pause_.count()));
        }
        if (!stop_) hungUp_ = true;
        close(client);
    }

    // False once the client has hung up.
    bool Send(int client, const std::string& text) {
        char ignored;
        if (Ready(client, POLLIN, 0) && recv(client, &ignored, 1, MSG_DONTWAIT) == 0) return false;
        size_t done = 0;
        while (!stop_ && done < text.size()) {
            if (!Ready(client, POLLOUT)) continue;
            const ssize_t put = send(client, text.data() + done, text.size() - done, MSG_NOSIGNAL);
            if (put <= 0) return false;
            done += static_cast<size_t>(put);
            sent_ += put;
        }
        return true;
    }

    const std::string beginning_, filler_;
    const std::chrono::milliseconds pause_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false}, requestDone_{false}, hungUp_{false};
    std::atomic<long long> sent_{0};
    std::string request_;
};
