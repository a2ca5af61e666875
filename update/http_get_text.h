#pragma once

#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <string>

struct HttpLimits {
    // The whole request, from asking to the last byte kept, through any redirect or proxy.
    std::chrono::milliseconds timeout{10000};
    qint64 maxBodyBytes = 1024;
    // Everything the server and any proxy send: header lines, chunk framing and bodies of every
    // answer, redirects included. A single header line is held to libcurl's own 100 KiB.
    qint64 maxReceivedBytes = 64 * 1024;
};

struct HttpText {
    // As 8-bit text, up to the first zero byte and limits.maxBodyBytes at most.
    std::string body;
    // The body went on past limits.maxBodyBytes and was read no further.
    bool cut = false;
};

// The body of an HTTP(S) GET; an empty body when nothing came: no connection, a status other
// than 2xx, a limit reached before the body, or cancelled set. Redirects are followed a few times,
// never from HTTPS to HTTP; certificates are checked and the system's proxy settings apply. Blocks
// the calling thread, and when it returns nothing of the request is left running but, for a host
// name whose lookup hangs, the lookup itself.
HttpText HttpGetText(const std::string& url, const std::atomic<bool>* cancelled = nullptr,
                     const HttpLimits& limits = {});
