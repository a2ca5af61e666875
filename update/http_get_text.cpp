#include "http_get_text.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "system_proxy.h"

namespace {

constexpr long kCancelPollMs = 20;
constexpr long kMaxRedirects = 5;

struct Transfer {
    const HttpLimits& limits;
    const std::atomic<bool>* cancelled;
    std::string body;
    qint64 received = 0;
    bool bodyFull = false;

    bool OverReceived() const { return received > limits.maxReceivedBytes; }
    bool MustStop() const { return (cancelled && cancelled->load()) || OverReceived(); }
};

size_t KeepBody(char* data, size_t, size_t size, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    if (transfer.OverReceived()) return 0;
    const size_t room = static_cast<size_t>(transfer.limits.maxBodyBytes) - transfer.body.size();
    transfer.body.append(data, std::min(size, room));
    if (size <= room) return size;
    transfer.bodyFull = true;
    return 0;  // reads no further
}

// libcurl hands the chunk framing of a body to no other callback, so only this one sees
// everything that comes in.
int CountReceived(CURL*, curl_infotype type, char*, size_t size, void* user) {
    if (type == CURLINFO_HEADER_IN || type == CURLINFO_DATA_IN)
        static_cast<Transfer*>(user)->received += static_cast<qint64>(size);
    return 0;
}

int StopWhenTold(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const Transfer*>(user)->MustStop() ? 1 : 0;
}

struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// One easy handle in its own multi handle, so that the loop can look at the cancel flag between
// waits however quiet the server is.
class Request {
  public:
    explicit Request(CURL* easy) : easy_(easy), multi_(curl_multi_init()) {
        if (multi_ && curl_multi_add_handle(multi_, easy_) != CURLM_OK) {
            curl_multi_cleanup(multi_);
            multi_ = nullptr;
        }
    }
    ~Request() {
        if (!multi_) return;
        curl_multi_remove_handle(multi_, easy_);
        curl_multi_cleanup(multi_);
    }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // CURLE_OK when the answer came whole; transfer.MustStop() ends the request at once.
    CURLcode Run(const Transfer& transfer) {
        if (!multi_) return CURLE_OUT_OF_MEMORY;
        int running = 1;
        while (running) {
            if (curl_multi_perform(multi_, &running) != CURLM_OK) return CURLE_RECV_ERROR;
            if (transfer.MustStop()) return CURLE_ABORTED_BY_CALLBACK;
            if (running && curl_multi_poll(multi_, nullptr, 0, kCancelPollMs, nullptr) != CURLM_OK)
                return CURLE_RECV_ERROR;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left))
            if (message->msg == CURLMSG_DONE) return message->data.result;
        return CURLE_RECV_ERROR;
    }

  private:
    CURL* easy_;
    CURLM* multi_;
};

bool LibraryReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// Options that all must take: one libcurl does not know would leave the request unbounded.
class Options {
  public:
    explicit Options(CURL* curl) : curl_(curl) {}

    template <typename Value>
    void Set(CURLoption option, Value value) {
        if (curl_easy_setopt(curl_, option, value) != CURLE_OK) allTaken_ = false;
    }
    bool AllTaken() const { return allTaken_; }

  private:
    CURL* curl_;
    bool allTaken_ = true;
};

bool Configure(CURL* curl, const std::string& url, Transfer& transfer) {
    const std::string proxy = SystemProxyFor(url);
    const bool secure = url.rfind("https:", 0) == 0;
    Options options(curl);
    options.Set(CURLOPT_URL, url.c_str());
    options.Set(CURLOPT_USERAGENT, "Tecleon");
    options.Set(CURLOPT_NOSIGNAL, 1L);
    options.Set(CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.limits.timeout.count()));
    options.Set(CURLOPT_PROTOCOLS_STR, "http,https");
    options.Set(CURLOPT_FOLLOWLOCATION, 1L);
    options.Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    options.Set(CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // "" keeps libcurl from reading the environment a second time and going its own way.
    options.Set(CURLOPT_PROXY, proxy.c_str());
    options.Set(CURLOPT_SSL_VERIFYPEER, 1L);
    options.Set(CURLOPT_SSL_VERIFYHOST, 2L);
    // In HTTP/2 frames that are neither header nor body would pass the count unseen.
    options.Set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    options.Set(CURLOPT_WRITEFUNCTION, KeepBody);
    options.Set(CURLOPT_WRITEDATA, &transfer);
    options.Set(CURLOPT_VERBOSE, 1L);  // the debug callback sees nothing without it
    options.Set(CURLOPT_DEBUGFUNCTION, CountReceived);
    options.Set(CURLOPT_DEBUGDATA, &transfer);
    options.Set(CURLOPT_NOPROGRESS, 0L);
    options.Set(CURLOPT_XFERINFOFUNCTION, StopWhenTold);
    options.Set(CURLOPT_XFERINFODATA, &transfer);
    return options.AllTaken();
}

}  // namespace

HttpText HttpGetText(const std::string& url, const std::atomic<bool>* cancelled,
                     const HttpLimits& limits) {
    if (!LibraryReady()) return {};
    const std::unique_ptr<CURL, EasyCleanup> easy(curl_easy_init());
    if (!easy) return {};
    Transfer transfer{limits, cancelled, {}};
    CURL* curl = easy.get();
    if (!Configure(curl, url, transfer)) return {};
    const CURLcode result = Request(curl).Run(transfer);
    if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && transfer.bodyFull)) return {};
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status / 100 != 2) return {};
    std::string& body = transfer.body;
    body.resize(std::min(body.size(), body.find('\0')));
    return {std::move(body), transfer.bodyFull};
}
