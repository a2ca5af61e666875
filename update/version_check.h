#pragma once

#include <string>
#include <string_view>

// How many times separator occurs in text, without overlap; an empty separator occurs nowhere.
int CountOccurrences(std::string_view separator, std::string_view text);

// Whether the version text of the update server names a later version than local, which starts
// with one character that is not compared ("v6.6.3.1"). Versions are whole numbers separated by
// "."; a part that is not a plain decimal number in 32 bits reads as 0, and parts beyond the
// 20th are ignored.
bool IsNewerVersion(std::string_view remote, std::string_view local);
// Against the program's own version.
bool IsNewerVersion(std::string_view remote);

enum class VersionVerdict { Newer, NotNewer, CannotTell };

struct VersionAnswer {
    VersionVerdict verdict;
    std::string version;  // the version named, '' when the answer cannot tell
};

// What the body of the version file says against the program's own version, once the blanks
// and line breaks around it are dropped. A body cut at its limit, or one that is not whole
// numbers separated by "." (an error or login page, say), cannot tell.
VersionAnswer ReadVersionFile(std::string_view body, bool cut);

// path under the web address base, joined by exactly one "/".
std::string AddressUnder(std::string_view base, std::string_view path);
// The file whose body is the latest published version, under the home page.
std::string VersionFileAddress(std::string_view homePage);
std::string ExtraLessonsAddress(std::string_view homePage);
