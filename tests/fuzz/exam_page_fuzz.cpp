// The exam page's typed text, from typed markup as the engine records it (built from the bytes)
// and from the bytes as they come: the one-pass page equals the page whose tags were replaced in
// place, and from the engine's markup no character the learner typed opens or closes a tag.
#include <cstdio>
#include <cstdlib>

#include "engine_markup.h"
#include "exam_page.h"
#include "exam_page_in_place.h"
#include "fuzz_input.h"

namespace {

bool OnlyThePagesTags(std::string_view page) {
    static constexpr std::string_view kTags[] = {"<BR>", "</FONT><FONT color=red>",
                                                 "</FONT><FONT color=lime>"};
    std::size_t at = 0;
    while (at < page.size()) {
        if (page[at] == '>') return false;
        if (page[at] != '<') {
            ++at;
            continue;
        }
        std::size_t matched = 0;
        for (std::string_view tag : kTags)
            if (page.substr(at).starts_with(tag)) matched = tag.size();
        if (matched == 0) return false;
        at += matched;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(TypedMarkupToHtml(bytes) == in_place::TypedMarkupToHtml(bytes));

    const std::string typed = EngineMarkup(bytes);
    const std::string page = TypedMarkupToHtml(typed);
    FUZZ_CHECK(page == in_place::TypedMarkupToHtml(typed));
    FUZZ_CHECK(OnlyThePagesTags(page));
    return 0;
}
