// Where the input parser's bytes come from: the terminal, or a string in a test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next byte. The first byte of an event is taken only when it is there already; the rest of
  // a sequence may be waited for a moment. Nothing when no byte comes.
  virtual std::optional<uint8_t> Next(bool rest_of_sequence) = 0;
};

// Bytes from a string, for tests and for keys sent on in bulk.
class StringByteSource : public ByteSource {
 public:
  explicit StringByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::optional<uint8_t> Next(bool) override {
    if (at_ >= bytes_.size()) return std::nullopt;
    return static_cast<uint8_t>(bytes_[at_++]);
  }
  bool exhausted() const { return at_ >= bytes_.size(); }

 private:
  std::string bytes_;
  size_t at_ = 0;
};

}  // namespace platform
