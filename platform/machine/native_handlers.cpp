// The registry of native handlers and the far addresses they are given.
#include "platform/machine/native_handlers.h"

namespace platform {

// Gives each handler the next offset in segment F000h, so an offset less kFirstOffset is the index
// into entries_ and a lookup needs no search. Entries are only appended, which keeps issued
// addresses valid.
FarPtr NativeHandlers::Register(HandlerKind kind, std::string name, NativeHandler handler) {
  if (entries_.size() > static_cast<size_t>(kLastOffset - kFirstOffset))
    throw MachineFault("too many native handlers");
  entries_.push_back(Entry{kind, std::move(name), std::move(handler)});
  // The entry is already in, hence the less 1: the first one gets offset 1000h.
  return FarPtr{kSegment, static_cast<uint16_t>(kFirstOffset + entries_.size() - 1)};
}

// The pointer leads into entries_; do not hold it across a Register, which may move them.
const NativeHandler* NativeHandlers::Find(FarPtr address, HandlerKind kind) const {
  if (!IsHandler(address)) return nullptr;
  const Entry& e = entries_[address.offset - kFirstOffset];
  return e.kind == kind ? &e.handler : nullptr;
}

bool NativeHandlers::IsHandler(FarPtr address) const {
  return address.segment == kSegment && address.offset >= kFirstOffset &&
         static_cast<size_t>(address.offset - kFirstOffset) < entries_.size();
}

std::string NativeHandlers::NameAt(FarPtr address) const {
  return IsHandler(address) ? entries_[address.offset - kFirstOffset].name : std::string();
}

}  // namespace platform
