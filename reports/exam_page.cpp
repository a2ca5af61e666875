/*
 * Builds the web page of an exam's results as one string. BuildExamPage lays out a fixed frame
 * with the figures and passes the typed markup to TypedMarkupToHtml, which first escapes what
 * stands outside tags and then swaps known tags for HTML by plain search. The FONT opened in the
 * frame stays open into the typed text: a red or lime tag closes the current one and opens the
 * next, and the frame's last line closes whichever is left.
 */
#include "exam_page.h"

#include <algorithm>

namespace {

// Each search starts where the last replacement ended, so the text is read once per pattern.
void ReplaceEvery(std::string& text, std::string_view pattern, std::string_view replacement) {
    // The pattern must not be empty: an empty one is found at any position and the loop would not
    // end.
    std::size_t from = 0;
    while (ReplaceFirst(text, pattern, replacement, from)) {
    }
}

}  // namespace

bool ReplaceFirst(std::string& text, std::string_view pattern, std::string_view replacement,
                  std::size_t& from) {
    const std::size_t at = text.find(pattern, from);
    if (at == std::string::npos) return false;
    text.replace(at, pattern.size(), replacement);
    // Replacing "</>" by "<BR>" in "a</>b" finds it at 1 and moves from to 5, the place of "b".
    from = at + replacement.size();
    return true;
}

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the source, so the "&" of a reference just written is not escaped again.
    // Quotes stay as they are, which suits text between tags but not attribute values.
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

std::string TypedMarkupToHtml(std::string_view markup) {
    // First the learner's characters become references, so that afterwards every "<" and ">"
    // left in the text belongs to a tag.
    std::string page;
    page.reserve(markup.size() * 2);
    std::size_t at = 0;
    while (at < markup.size()) {
        if (markup[at] != '<') {
            // min turns "not found" into the end of the text, so the last run needs no case of its
            // own.
            const std::size_t end = std::min(markup.find('<', at), markup.size());
            page += EscapeHtml(markup.substr(at, end - at));
            at = end;
            continue;
        }
        // With no ">" left, close is the size of the text: substr stops at the end and at lands
        // one past it, which ends the loop.
        const std::size_t close = std::min(markup.find('>', at + 1), markup.size());
        const std::string_view tag = markup.substr(at, close + 1 - at);
        if (tag == "<<>")
            page += "&lt;";
        else
            page += tag;
        at = close + 1;
    }
    // A typed "</>" arrives as "<<>/>" and is "&lt;/&gt;" by now, so only real line ends match
    // here.
    ReplaceEvery(page, "</>", "<BR>");
    ReplaceEvery(page, "<C:red>", "</FONT><FONT color=red>");
    ReplaceEvery(page, "<C:lime>", "</FONT><FONT color=lime>");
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
    // Not passed through EscapeHtml here: that would turn the tags into visible text.
    page += TypedMarkupToHtml(typedMarkup);
    page += "</FONT></BODY></HTML>";
    return page;
}
