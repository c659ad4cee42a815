// Device information and control (44h 00h, 01h, 06h, 07h), file date and time (57h), record
// locks (5Ch), and reading and writing the character devices.
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "platform/dos/dos_kernel.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

// Answers the handle calls 44h, 57h and 5Ch and moves bytes to and from character devices.
// RegisterDeviceServices installs a handler per function, which takes its arguments from the
// registers, works on the open file behind the handle and reports through Succeed or Fail. Console
// and printer traffic goes out as interrupts 16h, 29h and 17h, so hooks on them take part. Two
// pieces of state outlive a call: locks_, the ranges held by open files, and console_input_, the
// rest of a typed line that no read has taken yet.
constexpr uint16_t kRawBit = 0x0020;
// Used for disk files only; in a device's word the same bit comes from DeviceInfoWord with another
// meaning.
constexpr uint16_t kNotWrittenBit = 0x0040;

// Printer status bits of interrupt 17h that stop printing.
constexpr uint8_t kPrinterTimeout = 0x01;
constexpr uint8_t kPrinterIoError = 0x08;
constexpr uint8_t kPrinterOutOfPaper = 0x20;
constexpr uint8_t kPrinterNotBusy = 0x80;

// Limits the attempts for one printer byte, so a critical error handler that keeps answering Retry
// cannot hold the write for ever.
constexpr int kDeviceRetries = 16;

}  // namespace

// The handlers capture this, so the file system must live as long as the kernel can call them.
void DosFileSystem::RegisterDeviceServices() {
  DosKernel& dos = machine_.dos();
  dos.Provide(0x44, [this](Registers& r) {
    OpenFile* f = Find(r.bx);
    if (!f) return DosKernel::Fail(r, DosError::InvalidHandle);
    switch (r.al()) {
      case 0x00:
        // For a disk file the low six bits hold the drive, and the mask keeps it out of bits 6 and
        // 7. Drive 2 gives 0042h before the first write and 0002h after it.
        if (f->device == DeviceKind::None)
          r.dx = static_cast<uint16_t>((f->drive & 0x3F) | (f->written ? 0 : kNotWrittenBit));
        else
          r.dx = static_cast<uint16_t>(DeviceInfoWord(f->device) | (f->raw ? kRawBit : 0));
        r.ax = r.dx;
        return DosKernel::Succeed(r);
      case 0x01:
        if (f->device == DeviceKind::None || r.dh() != 0) return DosKernel::Fail(r, DosError::InvalidFunction);
        // The other bits of DL are ignored. The raw bit decides in DeviceRead whether CON hands
        // out single keys or an edited line.
        f->raw = (r.dl() & kRawBit) != 0;
        return DosKernel::Succeed(r);
      case 0x06: {
        bool ready = true;
        // At the end of the file, position equals size and the answer is 00h; an empty file gives
        // 00h from the start.
        if (f->device == DeviceKind::None) ready = f->position < f->size;
        r.set_al(ready ? 0xFF : 0x00);
        return DosKernel::Succeed(r);
      }
      case 0x07: {
        bool ready = true;
        // Function 02h asks for the printer's status without printing. Status 90h has bit 7 set
        // and none of the error bits (29h), so it gives FFh; A0h contains 20h, out of paper, and
        // gives 00h. Kinds without a printer port skip the question and stay ready.
        if (int port = PrinterPort(f->device); port >= 0) {
          Registers p;
          p.set_ah(0x02);
          p.dx = static_cast<uint16_t>(port);
          machine_.Interrupt(0x17, p);
          uint8_t status = p.ah();
          ready = (status & kPrinterNotBusy) && !(status & (kPrinterTimeout | kPrinterIoError | kPrinterOutOfPaper));
        }
        r.set_al(ready ? 0xFF : 0x00);
        return DosKernel::Succeed(r);
      }
      default:
        return DosKernel::Fail(r, DosError::InvalidFunction);
    }
  });
  dos.Provide(0x57, [this](Registers& r) {
    // Stays in place when AL is neither 0 nor 1, so such a call fails with InvalidFunction.
    DosError e = DosError::InvalidFunction;
    if (r.al() == 0) {
      uint16_t time = 0, date = 0;
      e = GetFileTime(r.bx, time, date);
      r.cx = time;
      r.dx = date;
    } else if (r.al() == 1) {
      e = SetFileTime(r.bx, r.cx, r.dx);
    }
    if (e != DosError::None) return DosKernel::Fail(r, e);
    DosKernel::Succeed(r);
  });
  dos.Provide(0x5C, [this](Registers& r) {
    // The high words come in CX and SI: CX = 1 and DX = 2 mean offset 00010002h.
    uint32_t offset = (uint32_t{r.cx} << 16) | r.dx;
    uint32_t length = (uint32_t{r.si} << 16) | r.di;
    DosError e = DosError::InvalidFunction;
    if (r.al() == 0) e = Lock(r.bx, offset, length);
    if (r.al() == 1) e = Unlock(r.bx, offset, length);
    if (e != DosError::None) return DosKernel::Fail(r, e);
    DosKernel::Succeed(r);
  });
}

DosError DosFileSystem::GetFileTime(uint16_t handle, uint16_t& time, uint16_t& date) {
  OpenFile* f = Find(handle);
  if (!f) return DosError::InvalidHandle;
  // A device has no stored time, so it reports the present one.
  if (f->device != DeviceKind::None) {
    PackDosTime(std::time(nullptr), time, date);
    return DosError::None;
  }
  // Buffered bytes go out first, because writing them changes the modification time that Fstat
  // reads. A time set by SetFileTime still wins over the file's own.
  Flush(*f);
  struct stat st {};
  if (host_.Fstat(f->fd, st) != 0) return DosError::InvalidHandle;
  PackDosTime(f->pinned_mtime ? f->pinned_mtime->tv_sec : st.st_mtime, time, date);
  return DosError::None;
}

DosError DosFileSystem::SetFileTime(uint16_t handle, uint16_t time, uint16_t date) {
  OpenFile* f = Find(handle);
  if (!f) return DosError::InvalidHandle;
  if (f->device != DeviceKind::None) return DosError::None;
  if (DosError e = CheckDrive(f->drive, true); e != DosError::None) return e;
  // Flushing after the time is set would move it to the present again.
  Flush(*f);
  struct timespec mtime {UnpackDosTime(time, date), 0};
  // UTIME_OMIT leaves the access time as it was.
  struct timespec times[2] = {{0, UTIME_OMIT}, mtime};
  host_.Futimens(f->fd, times);
  // Close keeps this time even when buffered bytes reach the file later.
  f->pinned_mtime = mtime;
  return DosError::None;
}

DosError DosFileSystem::Lock(uint16_t handle, uint32_t offset, uint32_t length) {
  if (!machine_.profile().share_installed) return DosError::InvalidFunction;
  OpenFile* f = Find(handle);
  if (!f) return DosError::InvalidHandle;
  if (f->device != DeviceKind::None) return DosError::InvalidFunction;
  // 64 bits keep the end from wrapping: FFFFFFFFh plus 2 is 100000001h, not 1.
  uint64_t end = uint64_t{offset} + length;
  for (const LockRange& l : locks_) {
    // Device and inode identify the file, so handles opened through different paths still
    // conflict, and so does a second overlapping lock on the same handle.
    if (l.owner->host_device != f->host_device || l.owner->inode != f->inode) continue;
    // The end is exclusive. Against a lock at 0 of length 10, a range at 10 is free, while one at
    // 9 of length 5 fails since 9 < 10 and 0 < 14.
    if (offset < uint64_t{l.offset} + l.length && l.offset < end) return DosError::LockViolation;
  }
  // The list keeps a pointer to the open file and later calls follow it, so a file's ranges must
  // leave locks_ before its OpenFile goes away.
  locks_.push_back({f, offset, length});
  return DosError::None;
}

DosError DosFileSystem::Unlock(uint16_t handle, uint32_t offset, uint32_t length) {
  if (!machine_.profile().share_installed) return DosError::InvalidFunction;
  OpenFile* f = Find(handle);
  if (!f) return DosError::InvalidHandle;
  // The handle, offset and length must match the lock exactly: part of a range cannot be released,
  // nor a range taken through another handle.
  for (auto it = locks_.begin(); it != locks_.end(); ++it) {
    if (it->owner == f && it->offset == offset && it->length == length) {
      locks_.erase(it);
      return DosError::None;
    }
  }
  return DosError::LockViolation;
}

DosError DosFileSystem::DeviceRead(OpenFile& f, std::span<uint8_t> out, uint16_t& count) {
  count = 0;
  if (f.device == DeviceKind::Clock) {
    // CLOCK$ gives days since 1980, minutes, hours, hundredths and seconds.
    std::time_t now = std::time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    struct tm epoch {};
    // Noon or midnight is not set, so the fields left at zero mean local midnight of 1 January
    // 1980; -1 lets mktime work out daylight saving.
    epoch.tm_year = 80;
    epoch.tm_mday = 1;
    epoch.tm_isdst = -1;
    auto days = static_cast<uint16_t>((now - mktime(&epoch)) / 86400);
    // The day count is stored low byte first: day 300 (012Ch) becomes 2Ch 01h. Hundredths are
    // given as 0.
    uint8_t record[6] = {static_cast<uint8_t>(days), static_cast<uint8_t>(days >> 8),
                         static_cast<uint8_t>(local.tm_min), static_cast<uint8_t>(local.tm_hour), 0,
                         static_cast<uint8_t>(local.tm_sec)};
    for (size_t i = 0; i < out.size() && i < sizeof record; ++i) out[count++] = record[i];
    return DosError::None;
  }
  // Other devices read as empty: success with a count of 0.
  if (f.device != DeviceKind::Con || out.empty()) return DosError::None;
  // Raw input gives one key per call, however large the buffer is, with no echo and no editing.
  if (f.raw) {
    Registers k;
    machine_.Interrupt(0x16, k);
    out[0] = k.al();
    count = 1;
    return DosError::None;
  }
  // Cooked console input: a line edited with backspace, echoed through interrupt 29h, ended by
  // Enter, handed out with CR LF.
  auto echo = [this](uint8_t c) {
    Registers e;
    e.set_al(c);
    machine_.Interrupt(0x29, e);
  };
  // A new line is read only when the last one is used up. "AB" and Enter make four bytes, so a
  // three-byte buffer gets A, B and CR, and the next read gets LF without waiting for a key.
  if (console_input_.empty()) {
    std::string line;
    for (;;) {
      Registers k;
      machine_.Interrupt(0x16, k);
      uint8_t c = k.al();
      if (c == '\r') break;
      if (c == 0x08) {
        // On an empty line backspace does nothing, which protects text printed before the input.
        // Otherwise it steps back, overwrites the character with a blank and steps back again.
        if (!line.empty()) {
          line.pop_back();
          echo(0x08), echo(' '), echo(0x08);
        }
        continue;
      }
      // Keys that carry no character, such as function keys, are left out of the line.
      if (c == 0) continue;
      line.push_back(static_cast<char>(c));
      echo(c);
    }
    echo('\r'), echo('\n');
    console_input_ = line + "\r\n";
  }
  while (count < out.size() && !console_input_.empty()) {
    out[count++] = static_cast<uint8_t>(console_input_.front());
    console_input_.erase(console_input_.begin());
  }
  return DosError::None;
}

DosError DosFileSystem::DeviceWrite(OpenFile& f, std::span<const uint8_t> in, uint16_t& count) {
  count = 0;
  if (f.device == DeviceKind::Con) {
    for (uint8_t c : in) {
      Registers e;
      e.set_al(c);
      machine_.Interrupt(0x29, e);
      ++count;
    }
    return DosError::None;
  }
  int port = PrinterPort(f.device);
  if (port < 0) {
    // NUL, the serial ports (no line is attached), CLOCK$ and EMMXXXX0 take everything.
    count = static_cast<uint16_t>(in.size());
    return DosError::None;
  }
  for (uint8_t c : in) {
    bool printed = false;
    uint8_t status = 0;
    for (int attempt = 0; attempt < kDeviceRetries && !printed; ++attempt) {
      Registers p;
      p.set_ah(0x00);
      p.set_al(c);
      p.dx = static_cast<uint16_t>(port);
      machine_.Interrupt(0x17, p);
      status = p.ah();
      if (!(status & (kPrinterTimeout | kPrinterIoError | kPrinterOutOfPaper))) {
        printed = true;
        break;
      }
      // Out of paper takes precedence when several error bits are set. Any answer but Retry ends
      // the attempts for this byte.
      DeviceError error = (status & kPrinterOutOfPaper) ? DeviceError::OutOfPaper : DeviceError::WriteFault;
      if (machine_.dos().RaiseCriticalError(error, true, 0, true) != CriticalAction::Retry) break;
    }
    // count keeps the bytes printed so far: a failure on the third byte leaves it at 2.
    if (!printed) return (status & kPrinterOutOfPaper) ? DosError::OutOfPaper : DosError::WriteFault;
    ++count;
  }
  return DosError::None;
}

}  // namespace platform
