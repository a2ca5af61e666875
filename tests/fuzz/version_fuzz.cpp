// Version texts from the update server, of any bytes: a version is never newer than itself,
// two versions are never each newer than the other, and counting a separator never overruns.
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
    const int count = CountOccurrences(a, b);
    FUZZ_CHECK(count >= 0);
    if (a.empty())
        FUZZ_CHECK(count == 0);
    else
        FUZZ_CHECK(static_cast<std::size_t>(count) <= b.size() / a.size());
    return 0;
}
