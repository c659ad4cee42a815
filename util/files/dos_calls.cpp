// The library's DOS calls: the platform's typed calls with their outcome kept in LibError.
#include "util/files/dos_calls.h"

#include "platform/machine/machine.h"

namespace util::dos {

namespace pd = platform::dos;

// Passes each DOS request to the platform and has RecordDosError keep the outcome in LibError,
// which is also returned, 0 meaning success. Values handed back by reference are written on
// success and otherwise left alone, except the byte counts of Read and Write, which become 0.
// DosCode and NothingFound interpret the LibError of the latest call, so they must be asked before
// another call replaces it. The DTA, program prefix, date and time routines bypass LibError.
int16_t Open(Library& lib, platform::FarPtr name, uint8_t open_byte, uint16_t& handle) {
  uint16_t h = 0;
  int16_t e = RecordDosError(lib, pd::Open(lib.machine(), name, open_byte, h));
  if (e == 0) handle = h;
  return e;
}

int16_t Create(Library& lib, platform::FarPtr name, uint16_t attributes, uint16_t& handle) {
  uint16_t h = 0;
  int16_t e = RecordDosError(lib, pd::Create(lib.machine(), name, attributes, h));
  if (e == 0) handle = h;
  return e;
}

int16_t Close(Library& lib, uint16_t handle) {
  const int16_t failure = RecordDosError(lib, pd::Close(lib.machine(), handle));
  if (failure == 0) return 0;
  // A close that failed on a device error may leave the handle open, and an open file cannot
  // be deleted or renamed: one more try, the first failure reported.
  RecordDosError(lib, pd::Close(lib.machine(), handle));
  // The second attempt has overwritten LibError, so the first failure is put back. It is reported
  // even when the second close succeeds.
  lib.LibError = failure;
  return failure;
}

// On failure done is cleared, so a caller adding up bytes does not count a stale number. Reaching
// the end of the file is no error in DOS: the call succeeds with done below count.
int16_t Read(Library& lib, uint16_t handle, platform::FarPtr buffer, uint16_t count, uint16_t& done) {
  int16_t e = RecordDosError(lib, pd::Read(lib.machine(), handle, buffer, count, done));
  if (e != 0) done = 0;
  return e;
}

// DOS reports a full disk as a success with fewer bytes written, so a caller must compare done
// with count as well as check the result.
int16_t Write(Library& lib, uint16_t handle, platform::FarPtr buffer, uint16_t count, uint16_t& done) {
  int16_t e = RecordDosError(lib, pd::Write(lib.machine(), handle, buffer, count, done));
  if (e != 0) done = 0;
  return e;
}

// The offset is signed, so it can lead backwards from the current position or the end, while the
// resulting position is unsigned.
int16_t Seek(Library& lib, uint16_t handle, Whence whence, int32_t offset, uint32_t& position) {
  uint32_t at = 0;
  int16_t e = RecordDosError(lib, pd::Seek(lib.machine(), handle, whence, offset, at));
  if (e == 0) position = at;
  return e;
}

int16_t GetAttributes(Library& lib, platform::FarPtr name, uint16_t& attributes) {
  uint16_t a = 0;
  int16_t e = RecordDosError(lib, pd::GetAttributes(lib.machine(), name, a));
  if (e == 0) attributes = a;
  return e;
}

int16_t SetAttributes(Library& lib, platform::FarPtr name, uint16_t attributes) {
  return RecordDosError(lib, pd::SetAttributes(lib.machine(), name, attributes));
}

int16_t GetFileTime(Library& lib, uint16_t handle, uint16_t& time, uint16_t& date) {
  uint16_t t = 0, d = 0;
  int16_t e = RecordDosError(lib, pd::GetFileTime(lib.machine(), handle, t, d));
  // Time and date change together or not at all, so a caller is not left with a mixed stamp.
  if (e == 0) {
    time = t;
    date = d;
  }
  return e;
}

int16_t SetFileTime(Library& lib, uint16_t handle, uint16_t time, uint16_t date) {
  return RecordDosError(lib, pd::SetFileTime(lib.machine(), handle, time, date));
}

int16_t GetDeviceInfo(Library& lib, uint16_t handle, uint16_t& info) {
  uint16_t i = 0;
  int16_t e = RecordDosError(lib, pd::GetDeviceInfo(lib.machine(), handle, i));
  if (e == 0) info = i;
  return e;
}

int16_t SetDeviceInfo(Library& lib, uint16_t handle, uint16_t info) {
  return RecordDosError(lib, pd::SetDeviceInfo(lib.machine(), handle, info));
}

int16_t Delete(Library& lib, platform::FarPtr name) { return RecordDosError(lib, pd::Delete(lib.machine(), name)); }

int16_t Rename(Library& lib, platform::FarPtr from, platform::FarPtr to) {
  return RecordDosError(lib, pd::Rename(lib.machine(), from, to));
}

int16_t MakeDirectory(Library& lib, platform::FarPtr name) {
  return RecordDosError(lib, pd::MakeDirectory(lib.machine(), name));
}

int16_t RemoveDirectory(Library& lib, platform::FarPtr name) {
  return RecordDosError(lib, pd::RemoveDirectory(lib.machine(), name));
}

int16_t ChangeDirectory(Library& lib, platform::FarPtr name) {
  return RecordDosError(lib, pd::ChangeDirectory(lib.machine(), name));
}

int16_t CurrentDirectory(Library& lib, uint8_t drive, platform::FarPtr buffer) {
  return RecordDosError(lib, pd::CurrentDirectory(lib.machine(), drive, buffer));
}

// DOS puts the entry it finds into the current DTA, so SetDta has to come first.
int16_t FindFirst(Library& lib, platform::FarPtr name_pattern, uint16_t mask) {
  return RecordDosError(lib, pd::FindFirst(lib.machine(), name_pattern, mask));
}

// The state of the search lives in the DTA that FindFirst filled. It must be current and unaltered
// here, or the search cannot go on.
int16_t FindNext(Library& lib) { return RecordDosError(lib, pd::FindNext(lib.machine())); }

platform::DosError DosCode(const Library& lib) {
  // DOS codes are kept with 256 added: 258 gives code 2, file not found. The library's own values,
  // such as -1, lie below that and give None.
  return lib.LibError > 256 ? static_cast<platform::DosError>(lib.LibError - 256) : platform::DosError::None;
}

bool NothingFound(const Library& lib) {
  const platform::DosError code = DosCode(lib);
  // Both codes mean that a search came to its end: the first when nothing matched, the second when
  // the matches ran out. Other codes are real failures.
  return code == platform::DosError::FileNotFound || code == platform::DosError::NoMoreFiles;
}

void SetDta(Library& lib, platform::FarPtr dta) { pd::SetDta(lib.machine(), dta); }

platform::FarPtr GetDta(Library& lib) { return pd::GetDta(lib.machine()); }

uint16_t ProgramPrefix(Library& lib) { return pd::CurrentPspOld(lib.machine()); }

DosDate GetDate(Library& lib) { return pd::GetDate(lib.machine()); }

DosTime GetTime(Library& lib) { return pd::GetTime(lib.machine()); }

}  // namespace util::dos
