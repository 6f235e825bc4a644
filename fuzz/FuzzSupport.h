#pragma once
// Small helpers shared by the fuzz targets.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// Stops the process when a rule does not hold: libFuzzer keeps the input as a crash, and the
// corpus test fails on it.
[[noreturn]] inline void Fail(std::string_view what) {
  std::fprintf(stderr, "fuzz rule broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  std::abort();
}
inline void Check(bool ok, std::string_view what) {
  if (!ok) Fail(what);
}

// Turns the log off once per process: lines cost time and the fuzzer's output is the report.
void QuietLog();

// Reads an input front to back: single bytes for choices, the rest as text.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size)
      : data_(reinterpret_cast<const char*>(data)), size_(size) {}
  // The next byte, 0 once the input is used up.
  std::uint8_t Byte() { return pos_ < size_ ? static_cast<std::uint8_t>(data_[pos_++]) : 0; }
  // Up to n bytes.
  std::string Take(std::size_t n) {
    std::size_t k = n < size_ - pos_ ? n : size_ - pos_;
    std::string s(data_ + pos_, k);
    pos_ += k;
    return s;
  }
  // Everything not read yet.
  std::string Rest() { return Take(size_ - pos_); }
  // The text up to the next separator byte (consumed), or the rest.
  std::string Until(char sep) {
    std::string_view left(data_ + pos_, size_ - pos_);
    auto at = left.find(sep);
    if (at == std::string_view::npos) return Rest();
    std::string s(left.substr(0, at));
    pos_ += at + 1;
    return s;
  }
  bool empty() const { return pos_ >= size_; }

 private:
  const char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace fuzz
