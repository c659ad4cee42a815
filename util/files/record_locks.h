// Byte-range and record locks on open files, kept in the LockTable so that they can be released
// by number, by handle, or all at once (at program end once a lock was made).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace util {

class Library;

struct LockEntry {
  int16_t handle = -1;  // -1 = free
  int32_t offset = 0;
  int32_t length = 0;
};

struct LockTable {
  static constexpr size_t kEntries = 63;
  std::array<LockEntry, kEntries> entries{};
  // Retries left to the lock and release calls; each public call but Unlock sets it to 5.
  int16_t retry_budget = 0;
  bool exit_routine_registered = false;
};

// The lock number 1-63, or -1.
int16_t LockBytes(Library& lib, int16_t handle, int32_t& offset, int32_t& length);
int16_t LockRecords(Library& lib, int16_t recordLength, int16_t handle, int32_t& firstRecord,
                    int32_t& recordCount);
int16_t Unlock(Library& lib, int16_t lockNumber);
int16_t UnlockHandle(Library& lib, int16_t handle);
int16_t UnlockAll(Library& lib);

}  // namespace util
