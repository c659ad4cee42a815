// The library's own transfer area for directory searches: the last bytes of the work area,
// set for the length of one routine; the caller's transfer area is put back afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine/far_pointer.h"
#include "util/files/dos_calls.h"
#include "util/lib/library.h"

namespace util {

class FindArea {
 public:
  static constexpr uint16_t kBytes = 64;
  // Names for a search must end before the area: this many bytes with their NUL.
  static constexpr uint16_t kLongestName = kWorkAreaSize - kBytes;

  explicit FindArea(Library& lib);
  ~FindArea();
  FindArea(const FindArea&) = delete;
  FindArea& operator=(const FindArea&) = delete;

  // The name_pattern placed at the work area's start for DOS; nullopt when it is too long.
  std::optional<platform::FarPtr> Name(std::string_view name_pattern);

  uint8_t attributes() const;
  uint32_t size() const;
  std::string name() const;

  // A search's state, kept while a nested search uses the area, and put back.
  using Saved = std::array<uint8_t, dos::kFindAreaBytes>;
  Saved Save() const;
  void Restore(const Saved& saved);

 private:
  Library& lib_;
  platform::FarPtr area_;
  platform::FarPtr previous_;
};

}  // namespace util
