/*
 * Builds the web page of an exam's results by appending to a single string. The typed markup is
 * cut into runs, which are escaped, and tags, which go through a small table of page equivalents;
 * the figures are escaped before they go into the list. The page is wrapped around the same
 * conversion that TypedMarkupToHtml offers alone.
 */
#include "exam_page.h"

#include <algorithm>

namespace {

void AppendEscaped(std::string& page, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '<':
                page += "&lt;";
                break;
            case '>':
                page += "&gt;";
                break;
            case '&':
                page += "&amp;";
                break;
            default:
                page += c;
        }
    }
}

struct PageTag {
    std::string_view markup, page;
};
// Matched exactly, case included. Each colour change closes the FONT that is open and opens
// another, so the result has to stand inside an open FONT: BuildExamPage opens a lime one before
// the text and closes the last one after it.
constexpr PageTag kPageTags[] = {
    {"</>", "<BR>"},
    {"<C:red>", "</FONT><FONT color=red>"},
    {"<C:lime>", "</FONT><FONT color=lime>"},
};

// A "<" without its ">" swallows what follows up to the next ">", further "<" included: only
// from the last of them on can a tag be one that the page changes.
void AppendTag(std::string& page, std::string_view tag) {
    // Has to come before the search for the last "<", which would split this tag into "<" and
    // "<>".
    if (tag == "<<>") {
        page += "&lt;";
        return;
    }
    // The caller passes a tag that begins with "<", so there is one to find.
    const std::size_t last = tag.rfind('<');
    page += tag.substr(0, last);
    const std::string_view own = tag.substr(last);
    for (const PageTag& known : kPageTags)
        if (own == known.markup) {
            page += known.page;
            return;
        }
    page += own;
}

void AppendTypedMarkup(std::string& page, std::string_view markup) {
    std::size_t at = 0;
    while (at < markup.size()) {
        if (markup[at] != '<') {
            const std::size_t end = std::min(markup.find('<', at), markup.size());
            AppendEscaped(page, markup.substr(at, end - at));
            at = end;
            continue;
        }
        // With no ">" left, close is the markup's size: substr stops at the end by itself and the
        // loop finishes.
        const std::size_t close = std::min(markup.find('>', at + 1), markup.size());
        AppendTag(page, markup.substr(at, close + 1 - at));
        at = close + 1;
    }
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    AppendEscaped(escaped, text);
    return escaped;
}

std::string TypedMarkupToHtml(std::string_view markup) {
    std::string page;
    page.reserve(markup.size() * 2);
    AppendTypedMarkup(page, markup);
    return page;
}

std::string BuildExamPage(const ExamFigures& figures, std::string_view typedMarkup) {
    std::string page =
        "<HTML>\r\n<HEAD>\r\n<meta charset=\"windows-1252\">\r\n"
        "<TITLE>Tecleon: Resultados del examen</TITLE>\r\n</HEAD>\r\n<BODY bgcolor=black>\r\n"
        "<FONT color=lime><center><h1>Resultados del examen de mecanografía</h1></center>\r\n"
        "<HR size=\"4\" width=\"409\">\r\n<ul>\r\n<li>";
    page += EscapeHtml(figures.ppm) + "\r\n";
    page += "<li>" + EscapeHtml(figures.errores) + "\r\n";
    page += "<li>" + EscapeHtml(figures.nota) + "\r\n";
    page += "</ul>\r\n";
    page += "<HR size=\"4\" width=\"409\">\r\n";
    page += "<h2><U>Texto que ha escrito:</U></h2><BR>\r\n";
    page.reserve(page.size() + typedMarkup.size() * 2);
    AppendTypedMarkup(page, typedMarkup);
    page += "</FONT></BODY></HTML>";
    return page;
}
