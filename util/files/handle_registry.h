// The table of DOS handles that the library's open routines have opened, so that the clean-up at
// program end can close what is still open.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace util {

class Library;

class HandleRegistry {
 public:
  static constexpr std::size_t kEntries = 254;
  static constexpr int16_t kFree = -1;

  HandleRegistry() { entries_.fill(kFree); }

  // Enters a handle; a handle entered before keeps its entry. false when the table is full.
  bool Enter(int16_t handle);
  // Removes a handle; false when it was not entered.
  bool Remove(int16_t handle);
  bool Contains(int16_t handle) const;
  std::size_t count() const;
  const std::array<int16_t, kEntries>& entries() const { return entries_; }

 private:
  friend void CloseAllRegistered(Library& lib);
  std::array<int16_t, kEntries> entries_;
};

// Closes every handle still entered (DOS 3Eh under the critical-error guard). Each entry is
// freed as its handle is closed, so a second run does not close by number a handle that DOS has
// since given to another open.
void CloseAllRegistered(Library& lib);

}  // namespace util
