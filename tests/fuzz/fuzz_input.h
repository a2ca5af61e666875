/*
 * Cuts one fuzz input into numbers and strings with a cursor that only moves forward, so the order
 * of a target's reads decides what each byte means, and supplies the check that ends a failing
 * run.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Takes a fuzzer's bytes apart into the pieces a target needs; past the end every read is 0.
class FuzzInput {
  public:
    // Only a view is kept, so the data must outlive this object.
    FuzzInput(const uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}

    uint8_t Byte() { return at_ < bytes_.size() ? static_cast<uint8_t>(bytes_[at_++]) : 0; }
    int32_t Int32() {
        uint32_t value = 0;
        // The first byte becomes the highest: a lone 01 left gives 0x01000000.
        for (int i = 0; i < 4; ++i) value = value << 8 | Byte();
        int32_t result;
        std::memcpy(&result, &value, sizeof result);
        return result;
    }
    std::string Bytes(std::size_t count) {
        // at_ never passes the size, so the subtraction cannot wrap.
        count = std::min(count, bytes_.size() - at_);
        std::string taken(bytes_.substr(at_, count));
        at_ += count;
        return taken;
    }
    std::string Rest() { return Bytes(bytes_.size() - at_); }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The do-while makes the macro one statement, usable after an if without braces.
#define FUZZ_CHECK(condition)                                                                   \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)
