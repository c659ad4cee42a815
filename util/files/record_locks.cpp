// Record locks through DOS 5Ch, retried while the network is busy or sharing is paused.
#include "util/files/record_locks.h"

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/lib/exit_routines.h"
#include "util/lib/library.h"

namespace util {

namespace {

constexpr int16_t kRetryBudget = 5;

// One DOS lock or unlock with the retry rule: a busy answer waits and asks again
// while the budget lasts. Returns 0 or the code stored in LibError.
int16_t LockCall(Library& lib, platform::dos::LockAction action, const LockEntry& range) {
  for (;;) {
    const platform::DosError e =
        platform::dos::LockRange(lib.machine(), action, static_cast<uint16_t>(range.handle),
                                 static_cast<uint32_t>(range.offset), static_cast<uint32_t>(range.length));
    bool busy = (e == platform::DosError::NetworkBusy || e == platform::DosError::SharingPaused) &&
                lib.CriticalCode == 0;
    if (busy && --lib.locks.retry_budget >= 0) {
      // The pause between two tries: a poll, so that whoever holds the range can move on.
      lib.machine().Poll();
      continue;
    }
    return RecordDosError(lib, e);
  }
}

int16_t TakeLock(Library& lib, int16_t handle, int32_t offset, int32_t length) {
  lib.LibError = 0;
  lib.locks.retry_budget = kRetryBudget;
  bool exit_list_full = false;
  if (!lib.locks.exit_routine_registered) {
    lib.locks.exit_routine_registered = true;
    Library* owner = &lib;
    if (!RegisterExitRoutine(lib, [owner] { UnlockAll(*owner); }))
      exit_list_full = true;
  }
  LockEntry* free = nullptr;
  for (LockEntry& e : lib.locks.entries)
    if (e.handle == -1) {
      free = &e;
      break;
    }
  if (!free) {
    lib.LibError = -3;
    return -1;
  }
  LockEntry wanted{handle, offset, length};
  CriticalGuard guard(lib);
  if (LockCall(lib, platform::dos::LockAction::Lock, wanted) != 0) return -1;
  *free = wanted;
  if (exit_list_full) {
    lib.LibError = -4;
    return -1;
  }
  return static_cast<int16_t>(free - lib.locks.entries.data() + 1);
}

// Releases every entry that `matches` accepts, with one budget for the walk.
template <class Matches>
int16_t ReleaseWalk(Library& lib, Matches matches) {
  lib.LibError = 0;
  lib.locks.retry_budget = kRetryBudget;
  CriticalGuard guard(lib);
  int16_t last = 0;
  for (LockEntry& e : lib.locks.entries) {
    if (e.handle == -1 || !matches(e)) continue;
    lib.LibError = 0;
    int16_t code = LockCall(lib, platform::dos::LockAction::Unlock, e);
    if (code == 0 || code == LibDosError(platform::DosError::InvalidHandle)) {
      e = LockEntry{};
      if (code != 0) last = code;
      continue;
    }
    last = code;
    if (code == LibDosError(platform::DosError::InvalidFunction)) break;
  }
  lib.LibError = last;
  return last == 0 ? 0 : -1;
}

}  // namespace

int16_t LockBytes(Library& lib, int16_t handle, int32_t& offset, int32_t& length) {
  return TakeLock(lib, handle, offset, length);
}

int16_t LockRecords(Library& lib, int16_t recordLength, int16_t handle, int32_t& firstRecord,
                    int32_t& recordCount) {
  int32_t first = firstRecord == 0 ? 1 : firstRecord;
  auto offset = static_cast<int32_t>(static_cast<uint32_t>(first - 1) * static_cast<uint32_t>(recordLength));
  auto length = static_cast<int32_t>(static_cast<uint32_t>(recordCount) * static_cast<uint32_t>(recordLength));
  return TakeLock(lib, handle, offset, length);
}

int16_t Unlock(Library& lib, int16_t lockNumber) {
  lib.LibError = 0;
  if (lockNumber < 1 || lockNumber > static_cast<int16_t>(LockTable::kEntries)) {
    lib.LibError = -1;
    return -1;
  }
  LockEntry& e = lib.locks.entries[static_cast<size_t>(lockNumber - 1)];
  if (e.handle == -1) {
    lib.LibError = -2;
    return -1;
  }
  CriticalGuard guard(lib);
  // The budget is what the last lock or release call left.
  int16_t code = LockCall(lib, platform::dos::LockAction::Unlock, e);
  e = LockEntry{};
  return code == 0 ? 0 : -1;
}

int16_t UnlockHandle(Library& lib, int16_t handle) {
  return ReleaseWalk(lib, [handle](const LockEntry& e) { return e.handle == handle; });
}

int16_t UnlockAll(Library& lib) {
  return ReleaseWalk(lib, [](const LockEntry&) { return true; });
}

}  // namespace util
