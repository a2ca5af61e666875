// The coloured markup of the exam pages, from any bytes: the parser never fails, and a typed
// text whose every "<" is written as "<<>" (as the exam records it) reads back as exactly that
// text, with no tag in it.
#include <cstdio>
#include <cstdlib>

#include "colored_markup.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const MarkupItem& item : ParseColoredMarkup(text))
        if (item.kind == MarkupItem::Kind::Run) FUZZ_CHECK(!item.text.empty());
    ParseColourValue(text);

    std::string escaped;
    for (char c : text) escaped += c == '<' ? std::string("<<>") : std::string(1, c);
    std::string read;
    for (const MarkupItem& item : ParseColoredMarkup(escaped)) {
        FUZZ_CHECK(item.kind == MarkupItem::Kind::Run);
        read += item.text;
    }
    FUZZ_CHECK(read == text);
    return 0;
}
