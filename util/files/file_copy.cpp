// CopyFile and AppendFile: one body. The buffer is a DOS block of 65520 bytes, else 16384,
// else the work area.
#include "util/files/file_copy.h"

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/files/dos_names.h"
#include "util/files/file_handles.h"
#include "util/lib/dos_blocks.h"
#include "util/lib/library.h"

namespace util {

namespace {

// CopyFile and AppendFile run CopyBody, which opens the source, creates or opens the destination,
// sets the write position and then moves blocks until the source ends. The DOS calls share
// LibError, so an error that matters is put aside before clean-up calls and restored after them.
// The result is 0, or -1 with the reason in LibError.
constexpr uint8_t kEndMark = 0x1A;
constexpr uint16_t kIsDevice = 0x0080;
constexpr uint16_t kRawMode = 0x0020;

struct CopyBuffer {
  platform::FarPtr at;
  uint16_t bytes = 0;
  uint16_t block = 0;  // 0 = the work area
};

// LibError is kept across the attempts, since a refused allocation merely leads to a smaller
// buffer and must not look like a failed copy.
CopyBuffer TakeBuffer(Library& lib) {
  int16_t saved = lib.LibError;
  for (uint16_t bytes : {uint16_t{65520}, uint16_t{16384}}) {
    // DOS memory is counted in paragraphs of 16 bytes: 65520 / 16 = 4095. 65520 is also the
    // largest multiple of 16 that fits the 16-bit byte count of Read and Write.
    if (uint16_t segment = AllocDosBlock(lib, static_cast<uint16_t>(bytes / 16))) {
      lib.LibError = saved;
      return {{segment, 0}, bytes, segment};
    }
  }
  lib.LibError = saved;
  return {lib.work_area(), kWorkAreaSize, 0};
}

void GiveBack(Library& lib, const CopyBuffer& buffer) {
  if (buffer.block != 0) FreeDosBlock(lib, buffer.block);
}

int16_t CopyBody(Library& lib, bool copy, int16_t ctrlZ, std::string_view source,
                 std::string_view destination) {
  lib.LibError = 0;
  if (source.empty() || destination.empty()) {
    lib.LibError = -1;
    return -1;
  }
  CriticalGuard guard(lib);
  // A copy onto itself would empty the file before reading it; an append onto itself would
  // never end. Either is refused, and the file is left as it is.
  std::string from = FullDosPath(lib, source);
  // An empty path means that DOS could not tell the directory; without the first test, two such
  // failures would compare equal and be taken for one file.
  if (!from.empty() && from == FullDosPath(lib, destination)) {
    lib.LibError = LibDosError(platform::DosError::AccessDenied);
    return -1;
  }
  std::optional<platform::FarPtr> name = NameForDos(lib, source);
  if (!name) {
    lib.LibError = -1;
    return -1;
  }
  uint16_t in = 0, out = 0, attributes = 0;
  if (dos::Open(lib, *name, SharingBits(lib, 0x40), in) != 0) return -1;
  // Close records its own outcome in LibError, so the error that stopped the copy is saved around
  // it.
  auto fail_early = [&]() {
    int16_t e = lib.LibError;
    dos::Close(lib, in);
    lib.LibError = e;
    return int16_t{-1};
  };
  if (copy && dos::GetAttributes(lib, *name, attributes) != 0) return fail_early();
  // The source name has served its last use by now: the open and the attribute query both come
  // before the variable is given the destination.
  name = NameForDos(lib, destination);
  if (!name) {
    lib.LibError = -1;
    return fail_early();
  }
  if (copy) {
    if (dos::Create(lib, *name, attributes, out) != 0) return fail_early();
  } else if (dos::Open(lib, *name, 0x02, out) != 0) {
    // Only a missing file is created; after another refusal, creating could empty a file that
    // exists.
    if (dos::DosCode(lib) != platform::DosError::FileNotFound) return fail_early();
    lib.LibError = 0;
    if (dos::Create(lib, *name, 0, out) != 0) return fail_early();
  }
  uint16_t info = 0;
  // A device has no end to seek to, so the positioning below is for files. If the query itself
  // fails, the destination is treated as a file.
  bool device = dos::GetDeviceInfo(lib, out, info) == 0 && (info & kIsDevice);
  lib.LibError = 0;
  if (!device) {
    uint32_t size = 0, position = 0;
    if (dos::Seek(lib, out, dos::Whence::End, 0, size) != 0) {
      int16_t e = lib.LibError;
      dos::Close(lib, out);
      lib.LibError = e;
      return fail_early();
    }
    // With a 100-byte destination ending in Ctrl-Z, the position goes back to 99 and the first
    // write replaces the mark. The test read moves the position, so both branches seek again.
    if (ctrlZ != 0 && size > 0) {
      uint16_t got = 0;
      if (dos::Seek(lib, out, dos::Whence::Start, static_cast<int32_t>(size - 1), position) == 0 &&
          dos::Read(lib, out, lib.work_area(), 1, got) == 0 && got == 1 &&
          lib.machine().memory().Read8(lib.work_area()) == kEndMark)
        dos::Seek(lib, out, dos::Whence::Start, static_cast<int32_t>(size - 1), position);
      else
        dos::Seek(lib, out, dos::Whence::End, 0, position);
    }
  }
  // In raw mode DOS passes the bytes to the device without acting on control characters such as
  // Ctrl-Z. The old setting is put back after the loop.
  bool raw_switched = device && !(info & kRawMode);
  if (raw_switched) dos::SetDeviceInfo(lib, out, static_cast<uint16_t>(info | kRawMode));
  lib.LibError = 0;

  CopyBuffer buffer = TakeBuffer(lib);
  for (;;) {
    uint16_t got = 0, put = 0;
    if (dos::Read(lib, in, buffer.at, buffer.bytes, got) != 0 || got == 0) break;
    if (dos::Write(lib, out, buffer.at, got, put) != 0) break;
    // DOS reports a full disk as a short write without an error code, so the failure has to be set
    // here.
    if (put < got) {
      lib.LibError = 10;
      break;
    }
    // A block that is not full was the last one: 70000 bytes are read as 65520 and 4480, with no
    // further read.
    if (got < buffer.bytes) break;
  }
  // Taken before the clean-up, whose DOS calls write to LibError as well.
  int16_t result = lib.LibError;
  GiveBack(lib, buffer);
  if (raw_switched) dos::SetDeviceInfo(lib, out, info);
  // Only a complete copy takes the source's date and time: a cut copy must not pass for it.
  if (copy && result == 0 && !device) {
    uint16_t time = 0, date = 0;
    if (dos::GetFileTime(lib, in, time, date) == 0) dos::SetFileTime(lib, out, time, date);
  }
  dos::Close(lib, out);
  dos::Close(lib, in);
  if (result != 0) lib.LibError = result;
  return lib.LibError == 0 ? 0 : -1;
}

}  // namespace

int16_t CopyFile(Library& lib, std::string_view source, std::string_view destination) {
  return CopyBody(lib, true, 0, source, destination);
}

int16_t AppendFile(Library& lib, int16_t ctrlZ, std::string_view source, std::string_view destination) {
  return CopyBody(lib, false, ctrlZ, source, destination);
}

}  // namespace util
