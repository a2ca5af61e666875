// Version texts from the update server, of any bytes: a version is never newer than itself,
// two versions are never each newer than the other, counting a separator never overruns, and
// reading the version file tells only from digits and dots, whatever blanks surround them.
#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"
#include "version_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::string a = input.Bytes(input.Byte());
    const std::string b = input.Rest();
    FUZZ_CHECK(!IsNewerVersion(a, "v" + a));
    FUZZ_CHECK(!(IsNewerVersion(a, "v" + b) && IsNewerVersion(b, "v" + a)));
    IsNewerVersion(a);
    const VersionAnswer answer = ReadVersionFile(b, false);
    FUZZ_CHECK(ReadVersionFile(b, true).verdict == VersionVerdict::CannotTell);
    if (answer.verdict == VersionVerdict::CannotTell) {
        FUZZ_CHECK(answer.version.empty());
    } else {
        FUZZ_CHECK(!answer.version.empty());
        FUZZ_CHECK(answer.version.find_first_not_of("0123456789.") == std::string::npos);
        FUZZ_CHECK(b.find(answer.version) != std::string::npos);
        FUZZ_CHECK((answer.verdict == VersionVerdict::Newer) == IsNewerVersion(answer.version));
        const VersionAnswer padded = ReadVersionFile(" \r\n" + b + "\t\n", false);
        FUZZ_CHECK(padded.verdict == answer.verdict && padded.version == answer.version);
    }
    const int count = CountOccurrences(a, b);
    FUZZ_CHECK(count >= 0);
    if (a.empty())
        FUZZ_CHECK(count == 0);
    else
        FUZZ_CHECK(static_cast<std::size_t>(count) <= b.size() / a.size());
    return 0;
}
