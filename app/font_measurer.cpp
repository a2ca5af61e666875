/*
 * Measures text widths and remembers the last text, so that one more character costs a table
 * lookup or a short measurement. SetFont must empty both memories, since their widths hold for one
 * font only.
 */
#include "font_measurer.h"

#include <cmath>

#include "cp1252.h"

void FontMeasurer::SetFont(const QFont& font) {
    metrics_ = QFontMetricsF(font);
    last_.clear();
    lastAdvance_ = 0;
    added_.clear();
}

int FontMeasurer::Width(std::string_view text) const {
    return static_cast<int>(std::lround(Advance(text)));
}

qreal FontMeasurer::Advance(std::string_view text) const {
    if (text == last_) return lastAdvance_;
    qreal advance;
    // From "cas" to "casa", only what "a" adds after "s" is looked up. Shortened or replaced text
    // is measured whole.
    if (text.size() == last_.size() + 1 && text.starts_with(last_))
        advance =
            last_.empty() ? Added(0, text.back()) : lastAdvance_ + Added(last_.back(), text.back());
    else
        advance = metrics_.horizontalAdvance(cp1252::ToQString(text));
    last_.assign(text);
    lastAdvance_ = advance;
    return advance;
}

qreal FontMeasurer::Added(unsigned char before, unsigned char c) const {
    // The earlier character fills the high byte: 65 and 86 give 65 * 256 + 86 = 16726.
    const quint16 pair = static_cast<quint16>(before << 8 | c);
    if (auto at = added_.constFind(pair); at != added_.cend()) return *at;
    const QChar last(static_cast<char16_t>(cp1252::Decode(c)));
    qreal added = metrics_.horizontalAdvance(last);
    if (before != 0) {
        const QChar first(static_cast<char16_t>(cp1252::Decode(before)));
        const QChar pair[] = {first, last};
        added = metrics_.horizontalAdvance(QString(pair, 2)) - metrics_.horizontalAdvance(first);
    }
    added_.insert(pair, added);
    return added;
}
