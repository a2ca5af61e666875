#!/usr/bin/env python3
"""copy_cp1252.py FROM TO DIR...: copies the logic's folders for the clang fuzz build.

clang reads UTF-8 only and has no Windows-1252 execution character set, but it keeps the bytes
of a narrow literal that is not UTF-8. So the narrow string and character literals of every .cpp
and .h are recoded to Windows-1252, and everything else (comments, u"" and other wide literals)
stays UTF-8. Other files keep their bytes; unchanged files are not touched, so a rebuild compiles
only what changed.
"""
import os
import re
import sys

WORD = re.compile(r"[A-Za-z0-9_]*$")


def literal_end(source, i):
    """The index after the literal opening at i (a quote, or the quote after R)."""
    quote = source[i]
    j = i + 1
    while source[j] != quote:
        j += 2 if source[j] == "\\" else 1
    return j + 1


def recode(source):
    out = bytearray()
    i, n = 0, len(source)
    # Inside QStringLiteral( ) every piece of the literal is UTF-16, so it stays UTF-8 here.
    wide_depth = 0
    while i < n:
        c = source[i]
        if source.startswith("QStringLiteral(", i):
            out += b"QStringLiteral("
            i += len("QStringLiteral(")
            wide_depth = 1
            continue
        if wide_depth and c in "()":
            wide_depth += 1 if c == "(" else -1
        if source.startswith("//", i) or source.startswith("/*", i):
            j = source.find("\n" if source[i + 1] == "/" else "*/", i + 2)
            j = n if j < 0 else (j if source[i + 1] == "/" else j + 2)
            out += source[i:j].encode()
            i = j
            continue
        if c not in "\"'":
            out += c.encode()
            i += 1
            continue
        word = WORD.search(source, 0, i).group(0)
        if c == "'" and word and word not in ("u", "U", "L", "u8"):
            out += c.encode()  # a digit separator
            i += 1
            continue
        if c == '"' and word.endswith("R"):
            open_paren = source.index("(", i)
            delimiter = ")" + source[i + 1:open_paren] + '"'
            end = source.index(delimiter, open_paren) + len(delimiter)
        else:
            end = literal_end(source, i)
        narrow = word in ("", "R") and not wide_depth
        out += source[i:end].encode("cp1252" if narrow else "utf-8")
        i = end
    return bytes(out)


def main():
    src, dst, dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
    for d in dirs:
        for root, _, files in os.walk(os.path.join(src, d)):
            for name in files:
                path = os.path.join(root, name)
                target = os.path.join(dst, os.path.relpath(path, src))
                with open(path, "rb") as f:
                    data = f.read()
                if name.endswith((".cpp", ".h")):
                    data = recode(data.decode("utf-8"))
                os.makedirs(os.path.dirname(target), exist_ok=True)
                if os.path.exists(target):
                    with open(target, "rb") as f:
                        if f.read() == data:
                            continue
                with open(target, "wb") as f:
                    f.write(data)


if __name__ == "__main__":
    main()
