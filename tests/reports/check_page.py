"""Checks a saved exam page: every tag closed in the order it was opened, and the typed text.

Usage: check_page.py PAGE EXPECTED_TEXT_FILE
The page must declare its encoding; the text between the typed-text heading and the end,
with <BR> as line ends, must equal the expected file (UTF-8).
"""
import html.parser
import re
import sys

VOID = {"br", "hr", "meta"}
# Elements whose end tag HTML lets the next sibling or the parent's end imply.
OPTIONAL_END = {"li"}


class Checker(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.errors = []
        self.typed = None

    def handle_starttag(self, tag, attrs):
        if tag in VOID:
            if tag == "br" and self.typed is not None:
                self.typed.append("\n")
            return
        if tag in OPTIONAL_END and self.stack and self.stack[-1] == tag:
            self.stack.pop()
        self.stack.append(tag)

    def handle_endtag(self, tag):
        while self.stack and self.stack[-1] in OPTIONAL_END and tag != self.stack[-1]:
            self.stack.pop()
        if not self.stack or self.stack[-1] != tag:
            self.errors.append(f"</{tag}> closes {self.stack[-1:] or 'nothing'}")
            return
        self.stack.pop()
        if tag == "h2":
            self.typed = []

    def handle_data(self, data):
        if self.typed is not None:
            self.typed.append(data.replace("\r\n", ""))  # the page's own line ends


def main():
    raw = open(sys.argv[1], "rb").read()
    declared = re.search(rb'<meta charset="([^"]+)">', raw, re.IGNORECASE)
    if not declared:
        print("no <meta charset>")
        return 1
    checker = Checker()
    checker.feed(raw.decode(declared.group(1).decode("ascii")))
    checker.close()
    if checker.stack:
        checker.errors.append(f"left open: {checker.stack}")
    typed = "".join(checker.typed or [])
    if typed.startswith("\n"):
        typed = typed[1:]  # the <BR> after the heading
    expected = open(sys.argv[2], encoding="utf-8").read()
    if typed != expected:
        checker.errors.append(f"typed text {typed!r} != {expected!r}")
    for error in checker.errors:
        print(error)
    return 1 if checker.errors else 0


if __name__ == "__main__":
    sys.exit(main())
