#pragma once

#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <string>

struct HttpLimits {
    // The whole request, from asking to the last byte kept.
    std::chrono::milliseconds timeout{10000};
    qint64 maxBodyBytes = 1024;
};

// The body of an HTTP(S) GET as 8-bit text, cut at the first zero byte and after
// limits.maxBodyBytes; '' when nothing came: no connection, a status other than 2xx, the time
// limit reached or cancelled set. Certificates are checked as Qt does by default and the
// system's proxy settings apply. Blocks the calling thread, which needs no event loop of its own.
std::string HttpGetText(const std::string& url, const std::atomic<bool>* cancelled = nullptr,
                        const HttpLimits& limits = {});
