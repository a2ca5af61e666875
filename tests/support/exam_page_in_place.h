#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// The exam page's body as it was written before it was built in one pass: the learner's
// characters escaped, then every tag replaced in place, one kind after the other. Slow on long
// exams, it stays here as the measure that the one-pass page must equal byte for byte.
namespace in_place {

// Replaces the first occurrence of pattern in text at or after from; false when there is none.
// from is moved past the replacement.
inline bool ReplaceFirst(std::string& text, std::string_view pattern, std::string_view replacement,
                         std::size_t& from) {
    const std::size_t at = text.find(pattern, from);
    if (at == std::string::npos) return false;
    text.replace(at, pattern.size(), replacement);
    from = at + replacement.size();
    return true;
}

inline void ReplaceEvery(std::string& text, std::string_view pattern,
                         std::string_view replacement) {
    std::size_t from = 0;
    while (ReplaceFirst(text, pattern, replacement, from)) {
    }
}

inline std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '&':
                escaped += "&amp;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

inline std::string TypedMarkupToHtml(std::string_view markup) {
    std::string page;
    std::size_t at = 0;
    while (at < markup.size()) {
        if (markup[at] != '<') {
            const std::size_t end = std::min(markup.find('<', at), markup.size());
            page += EscapeHtml(markup.substr(at, end - at));
            at = end;
            continue;
        }
        const std::size_t close = std::min(markup.find('>', at + 1), markup.size());
        const std::string_view tag = markup.substr(at, close + 1 - at);
        if (tag == "<<>")
            page += "&lt;";
        else
            page += tag;
        at = close + 1;
    }
    ReplaceEvery(page, "</>", "<BR>");
    ReplaceEvery(page, "<C:red>", "</FONT><FONT color=red>");
    ReplaceEvery(page, "<C:lime>", "</FONT><FONT color=lime>");
    return page;
}

}  // namespace in_place
