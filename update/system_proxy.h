#pragma once

#include <string>

// The proxy the system's settings give for url (the environment's http_proxy, https_proxy and
// no_proxy, or the desktop's own settings where a module for them is installed), named as
// libcurl takes it in CURLOPT_PROXY: "" when the request goes direct.
std::string SystemProxyFor(const std::string& url);
