// I/O ports: each range is answered by a small device model. An unclaimed port reads FFh.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class PortBus {
 public:
  using Reader = std::function<uint8_t(uint16_t port)>;
  using Writer = std::function<void(uint16_t port, uint8_t value)>;

  // A later claim of the same port wins, so a profile can replace a device.
  void Claim(uint16_t first, uint16_t last, Reader reader, Writer writer);
  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value);

 private:
  struct Range {
    uint16_t first, last;
    Reader reader;
    Writer writer;
  };
  const Range* Find(uint16_t port) const;
  std::vector<Range> ranges_;
};

}  // namespace platform
