#include "system_proxy.h"

#include <proxy.h>

#include <memory>
#include <optional>
#include <string_view>

namespace {

// libproxy's name for a proxy in libcurl's terms; nullopt for a kind libcurl cannot use.
std::optional<std::string> CurlProxyName(std::string_view proxy) {
    const size_t schemeEnd = proxy.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    const std::string_view scheme = proxy.substr(0, schemeEnd);
    const std::string_view rest = proxy.substr(schemeEnd);
    if (scheme == "direct") return std::string();
    if (scheme == "http" || scheme == "https" || scheme == "socks4" || scheme == "socks4a")
        return std::string(proxy);
    // The proxy resolves the host name, as it would for any other program on the desktop.
    if (scheme == "socks" || scheme == "socks5") return "socks5h" + std::string(rest);
    return std::nullopt;
}

}  // namespace

std::string SystemProxyFor(const std::string& url) {
    const std::unique_ptr<pxProxyFactory, decltype(&px_proxy_factory_free)> factory(
        px_proxy_factory_new(), px_proxy_factory_free);
    if (!factory) return {};
    const std::unique_ptr<char*, decltype(&px_proxy_factory_free_proxies)> proxies(
        px_proxy_factory_get_proxies(factory.get(), url.c_str()), px_proxy_factory_free_proxies);
    for (char** proxy = proxies.get(); proxy && *proxy; ++proxy)
        if (std::optional<std::string> name = CurlProxyName(*proxy)) return *name;
    return {};
}
