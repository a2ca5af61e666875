/*
 * Decides whether the text served as the latest version names something newer than the running
 * program, and builds web addresses under the home page. ReadVersionFile trims and checks the body
 * first; text that passes goes to IsNewerVersion, which splits both sides into numbers and
 * compares them from the left. The strict check belongs to ReadVersionFile alone: a direct call of
 * IsNewerVersion reads malformed parts as 0.
 */
#include "version_check.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "settings.h"

namespace {

constexpr int kMaxParts = 20;

// A decimal integer after optional leading spaces and a sign, with nothing after it.
std::int32_t PartValue(std::string_view part) {
    const size_t start = part.find_first_not_of(' ');
    if (start == std::string_view::npos) return 0;
    part.remove_prefix(start);
    const bool negative = part.front() == '-';
    if (part.front() == '+' || negative) part.remove_prefix(1);
    // from_chars takes no sign for an unsigned type and one sign is already off, so a second one,
    // as in "+-5", ends here as 0.
    if (part.empty() || part.front() < '0' || part.front() > '9') return 0;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), magnitude);
    if (error != std::errc() || end != part.data() + part.size()) return 0;
    // The negative side reaches one further: "-2147483648" is kept, while "2147483648" reads as 0.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (magnitude > limit) return 0;
    // Negated in 64 bits, because 2147483648 does not fit in 32.
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<std::int32_t>(magnitude);
}

// count must not exceed the number of dots plus one: past the last dot text is no longer
// shortened, so a further round would repeat the last part.
std::vector<std::int32_t> Parts(std::string_view text, int count) {
    std::vector<std::int32_t> parts;
    for (int i = 0; i < count; ++i) {
        const size_t dot = text.find('.');
        parts.push_back(PartValue(text.substr(0, dot)));
        if (dot != std::string_view::npos) text.remove_prefix(dot + 1);
    }
    return parts;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits in runs separated by single dots, with a digit at either end.
bool IsVersionNumber(std::string_view text) {
    if (text.empty() || !IsDigit(text.front()) || !IsDigit(text.back())) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsDigit(text[i])) continue;
        // The last character is known to be a digit, so a dot has a character after it and i + 1
        // stays inside the text.
        if (text[i] != '.' || text[i + 1] == '.') return false;
    }
    return true;
}

}  // namespace

int CountOccurrences(std::string_view separator, std::string_view text) {
    // find locates an empty separator at 0 and nothing would be removed, so the loop below would
    // not end.
    if (separator.empty()) return 0;
    int count = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator)) {
        ++count;
        text.remove_prefix(at + separator.size());
    }
    return count;
}

bool IsNewerVersion(std::string_view remote, std::string_view local) {
    if (remote.empty()) return false;
    const int localCount = std::min(CountOccurrences(".", local) + 1, kMaxParts);
    const int remoteCount = std::min(CountOccurrences(".", remote) + 1, kMaxParts);
    // substr(1) on an empty view would throw, hence the 0.
    const std::vector<std::int32_t> mine = Parts(local.substr(local.empty() ? 0 : 1), localCount);
    const std::vector<std::int32_t> theirs = Parts(remote, remoteCount);
    for (int i = 0; i < std::min(localCount, remoteCount); ++i) {
        if (mine[i] < theirs[i]) return true;
        if (mine[i] > theirs[i]) return false;
    }
    return remoteCount > localCount;
}

bool IsNewerVersion(std::string_view remote) { return IsNewerVersion(remote, ProgramVersion); }

VersionAnswer ReadVersionFile(std::string_view body, bool cut) {
    constexpr std::string_view kAround = " \t\r\n";
    const size_t first = body.find_first_not_of(kAround);
    if (cut || first == std::string_view::npos) return {VersionVerdict::CannotTell, {}};
    // For "\n6.7\r\n" first is 1 and the last kept index is 3, so the length is 3 + 1 - 1 = 3.
    const std::string_view text = body.substr(first, body.find_last_not_of(kAround) + 1 - first);
    if (!IsVersionNumber(text)) return {VersionVerdict::CannotTell, {}};
    return {IsNewerVersion(text) ? VersionVerdict::Newer : VersionVerdict::NotNewer,
            std::string(text)};
}

std::string AddressUnder(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string address(base);
    address += '/';
    address += path;
    return address;
}

std::string VersionFileAddress(std::string_view homePage) {
    return AddressUnder(homePage, "nversion/Tecleon.txt");
}

std::string ExtraLessonsAddress(std::string_view homePage) {
    return AddressUnder(homePage, "curso/leccionesextra.html");
}
