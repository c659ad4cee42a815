// The four open routines share one body; closing releases locks and the line window.
#include "util/files/file_handles.h"

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/files/line_reader.h"
#include "util/files/record_locks.h"
#include "util/lib/dos_version.h"

namespace util {

namespace {

// OpenBody brings files in and CloseFile lets them go, with lib.handles as the record of what is
// open. OpenBody makes one open byte from the access mode and the sharing bits, creates the file
// where the mode calls for it, and returns the handle or -1. CloseFile goes through locks, line
// window, DOS handle and registry entry in that order. Errors travel in LibError.
enum class OpenMode { Read, Append, Create, OpenOrCreate };

constexpr uint8_t kEndMark = 0x1A;

// Whether the last byte of an existing file is an end mark. Asked through a reading handle of
// its own before the append handle is opened: that one only writes, and its sharing mode may
// deny a second handle.
bool EndsInEndMark(Library& lib, platform::FarPtr name) {
  // This look ahead must leave no trace: if it fails, the answer is "no mark", and the open that
  // follows reports its own error.
  int16_t saved = lib.LibError;
  uint16_t h = 0;
  bool mark = false;
  if (dos::Open(lib, name, static_cast<uint8_t>(0x00 | SharingBits(lib, 0x40)), h) == 0) {
    uint32_t size = 0, position = 0;
    uint16_t got = 0;
    // The byte goes to the very end of the work area, as far as possible from the name that is
    // still needed there.
    platform::FarPtr byte{lib.work_area().segment, static_cast<uint16_t>(lib.work_area().offset + kWorkAreaSize - 1)};
    if (dos::Seek(lib, h, dos::Whence::End, 0, size) == 0 && size > 0 &&
        dos::Seek(lib, h, dos::Whence::Start, static_cast<int32_t>(size - 1), position) == 0 &&
        dos::Read(lib, h, byte, 1, got) == 0 && got == 1)
      mark = lib.machine().memory().Read8(byte) == kEndMark;
    dos::Close(lib, h);
  }
  lib.LibError = saved;
  return mark;
}

int16_t OpenBody(Library& lib, OpenMode mode, int16_t attr, int16_t share, std::string_view name) {
  lib.LibError = 0;
  if (name.empty()) {
    lib.LibError = 1;
    return -1;
  }
  CriticalGuard guard(lib);
  std::optional<platform::FarPtr> dos_name = NameForDos(lib, name);
  if (!dos_name) {
    lib.LibError = -1;
    return -1;
  }
  // The DOS access codes: 0 reads, 1 writes, 2 does both.
  uint8_t access = mode == OpenMode::Read ? 0 : mode == OpenMode::OpenOrCreate ? 2 : 1;
  auto open_byte = static_cast<uint8_t>(access | SharingBits(lib, share));
  uint16_t handle = 0;
  bool end_mark = false;
  if (mode == OpenMode::Append) {
    end_mark = EndsInEndMark(lib, *dos_name);
    dos_name = NameForDos(lib, name);  // the byte read may have landed on a long name's NUL
  }
  if (mode == OpenMode::Create) {
    if (dos::Create(lib, *dos_name, static_cast<uint16_t>(attr), handle) != 0) return -1;
    // Create takes no sharing bits, so the new file is closed and opened again below with the full
    // open byte.
    if (dos::Close(lib, handle) != 0) return -1;
  }
  bool existed = true;
  if (dos::Open(lib, *dos_name, open_byte, handle) != 0) {
    // A missing file is made for these two modes; a refusal for another reason, such as denied
    // access, is passed on.
    if (!dos::NothingFound(lib) || (mode != OpenMode::OpenOrCreate && mode != OpenMode::Append)) return -1;
    uint16_t attributes = mode == OpenMode::Append ? 0 : static_cast<uint16_t>(attr);
    lib.LibError = 0;
    if (dos::Create(lib, *dos_name, attributes, handle) != 0) return -1;
    if (dos::Close(lib, handle) != 0) return -1;
    if (dos::Open(lib, *dos_name, open_byte, handle) != 0) return -1;
    existed = false;
  }
  // A handle that the registry does not accept is closed at once, since the caller gets -1 and
  // could not close it.
  if (!lib.handles.Enter(static_cast<int16_t>(handle))) {
    dos::Close(lib, handle);
    lib.LibError = -2;
    return -1;
  }
  // A handle number handed out again starts with a fresh line window.
  FreeLineWindow(lib, static_cast<int16_t>(handle));
  if (mode == OpenMode::Append && existed) {
    uint32_t size = 0;
    if (dos::Seek(lib, handle, dos::Whence::End, 0, size) != 0) return -1;
    // For a 100-byte file the position becomes 99, on the mark itself. A file just created skips
    // all this, being empty.
    if (end_mark && size > 0) {
      uint32_t position = 0;
      if (dos::Seek(lib, handle, dos::Whence::Start, static_cast<int32_t>(size - 1), position) != 0) return -1;
    }
  }
  return static_cast<int16_t>(handle);
}

}  // namespace

uint8_t SharingBits(Library& lib, int16_t share) {
  // The low four bits belong to the access mode and are masked off: 42h gives 40h. Before 3.00 the
  // result is 0, whatever was asked for.
  return DosVersion(lib) >= 300 ? static_cast<uint8_t>(share & 0xF0) : 0;
}

int16_t OpenRead(Library& lib, int16_t share, std::string_view name) {
  return OpenBody(lib, OpenMode::Read, 0, share, name);
}

int16_t OpenAppend(Library& lib, int16_t share, std::string_view name) {
  return OpenBody(lib, OpenMode::Append, 0, share, name);
}

int16_t CreateFile(Library& lib, int16_t attr, int16_t share, std::string_view name) {
  return OpenBody(lib, OpenMode::Create, attr, share, name);
}

int16_t OpenOrCreate(Library& lib, int16_t attr, int16_t share, std::string_view name) {
  return OpenBody(lib, OpenMode::OpenOrCreate, attr, share, name);
}

int16_t CloseFile(Library& lib, int16_t handle) {
  lib.LibError = 0;
  // Locks are released while the handle is still open, because DOS needs a valid handle to unlock.
  UnlockHandle(lib, handle);
  FreeLineWindow(lib, handle);
  // An unlocking error is held back so that the file is closed all the same; it is reported at the
  // end if nothing worse happened.
  int16_t unlock_error = lib.LibError;
  lib.LibError = 0;
  CriticalGuard guard(lib);
  if (dos::Close(lib, static_cast<uint16_t>(handle)) != 0) {
    // The entry goes even when DOS refuses the close, so the registry does not keep a handle the
    // caller has given up.
    lib.handles.Remove(handle);
    return -1;
  }
  // The DOS handle is closed by now; -2 tells that it was not in the registry.
  if (!lib.handles.Remove(handle)) {
    lib.LibError = -2;
    return -1;
  }
  lib.LibError = unlock_error;
  return lib.LibError == 0 ? 0 : -1;
}

int16_t CloseWithEndMark(Library& lib, int16_t handle) {
  lib.LibError = 0;
  {
    CriticalGuard guard(lib);
    lib.machine().memory().Write8(lib.work_area(), kEndMark);
    uint16_t written = 0;
    // If the mark cannot be written, the file stays open and registered, and the caller still has
    // to close it.
    if (dos::Write(lib, static_cast<uint16_t>(handle), lib.work_area(), 1, written) != 0) return -1;
    // Nothing written and no DOS error means a full disk, reported as 10 as in CopyBody.
    if (written == 0) {
      lib.LibError = 10;
      return -1;
    }
  }
  return CloseFile(lib, handle);
}

int32_t HandleSize(Library& lib, int16_t handle) {
  lib.LibError = 0;
  CriticalGuard guard(lib);
  auto h = static_cast<uint16_t>(handle);
  uint32_t position = 0, size = 0, back = 0;
  // Moving by 0 from the current position changes nothing and returns where the file stands, which
  // the last seek restores.
  if (dos::Seek(lib, h, dos::Whence::Current, 0, position) != 0) return -1;
  if (dos::Seek(lib, h, dos::Whence::End, 0, size) != 0) return -1;
  if (dos::Seek(lib, h, dos::Whence::Start, static_cast<int32_t>(position), back) != 0) return -1;
  return static_cast<int32_t>(size);
}

}  // namespace util
