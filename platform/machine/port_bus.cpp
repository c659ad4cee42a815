// Port dispatch to the device models.
#include "platform/machine/port_bus.h"

namespace platform {

// Keeps the claims in order and searches them from the newest, so a later claim hides an older one
// for reads and writes alike.
void PortBus::Claim(uint16_t first, uint16_t last, Reader reader, Writer writer) {
  ranges_.push_back(Range{first, last, std::move(reader), std::move(writer)});
}

const PortBus::Range* PortBus::Find(uint16_t port) const {
  for (auto it = ranges_.rbegin(); it != ranges_.rend(); ++it)
    if (port >= it->first && port <= it->last) return &*it;
  return nullptr;
}

uint8_t PortBus::In(uint16_t port) {
  const Range* r = Find(port);
  // A range claimed without a reader gives FFh; an older claim beneath it is not asked.
  return r && r->reader ? r->reader(port) : 0xFF;
}

void PortBus::Out(uint16_t port, uint8_t value) {
  const Range* r = Find(port);
  if (r && r->writer) r->writer(port, value);
}

}  // namespace platform
