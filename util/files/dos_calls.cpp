// The interrupt 21h calls of the file modules.
#include "util/files/dos_calls.h"

#include "platform/machine/machine.h"

namespace util::dos {

namespace {

int16_t Call(Library& lib, platform::Registers& r) {
  lib.machine().Interrupt(0x21, r);
  return RecordDosError(lib, r);
}

platform::Registers Named(uint8_t ah, platform::FarPtr name) {
  platform::Registers r;
  r.set_ah(ah);
  r.ds = name.segment;
  r.dx = name.offset;
  return r;
}

}  // namespace

int16_t Open(Library& lib, platform::FarPtr name, uint8_t open_byte, uint16_t& handle) {
  platform::Registers r = Named(0x3D, name);
  r.set_al(open_byte);
  int16_t e = Call(lib, r);
  if (e == 0) handle = r.ax;
  return e;
}

int16_t Create(Library& lib, platform::FarPtr name, uint16_t attributes, uint16_t& handle) {
  platform::Registers r = Named(0x3C, name);
  r.cx = attributes;
  int16_t e = Call(lib, r);
  if (e == 0) handle = r.ax;
  return e;
}

int16_t Close(Library& lib, uint16_t handle) {
  platform::Registers r;
  r.set_ah(0x3E);
  r.bx = handle;
  const int16_t failure = Call(lib, r);
  if (failure == 0) return 0;
  // A close that failed on a device error may leave the handle open, and an open file cannot
  // be deleted or renamed: one more try, the first failure reported.
  platform::Registers again;
  again.set_ah(0x3E);
  again.bx = handle;
  Call(lib, again);
  lib.LibError = failure;
  return failure;
}

int16_t Read(Library& lib, uint16_t handle, platform::FarPtr buffer, uint16_t count, uint16_t& done) {
  platform::Registers r = Named(0x3F, buffer);
  r.bx = handle;
  r.cx = count;
  int16_t e = Call(lib, r);
  done = e == 0 ? r.ax : 0;
  return e;
}

int16_t Write(Library& lib, uint16_t handle, platform::FarPtr buffer, uint16_t count, uint16_t& done) {
  platform::Registers r = Named(0x40, buffer);
  r.bx = handle;
  r.cx = count;
  int16_t e = Call(lib, r);
  done = e == 0 ? r.ax : 0;
  return e;
}

int16_t Seek(Library& lib, uint16_t handle, uint8_t whence, int32_t offset, uint32_t& position) {
  platform::Registers r;
  r.set_ah(0x42);
  r.set_al(whence);
  r.bx = handle;
  auto u = static_cast<uint32_t>(offset);
  r.cx = static_cast<uint16_t>(u >> 16);
  r.dx = static_cast<uint16_t>(u);
  int16_t e = Call(lib, r);
  if (e == 0) position = (uint32_t{r.dx} << 16) | r.ax;
  return e;
}

int16_t GetAttributes(Library& lib, platform::FarPtr name, uint16_t& attributes) {
  platform::Registers r = Named(0x43, name);
  r.set_al(0);
  int16_t e = Call(lib, r);
  if (e == 0) attributes = r.cx;
  return e;
}

int16_t SetAttributes(Library& lib, platform::FarPtr name, uint16_t attributes) {
  platform::Registers r = Named(0x43, name);
  r.set_al(1);
  r.cx = attributes;
  return Call(lib, r);
}

int16_t GetFileTime(Library& lib, uint16_t handle, uint16_t& time, uint16_t& date) {
  platform::Registers r;
  r.ax = 0x5700;
  r.bx = handle;
  int16_t e = Call(lib, r);
  if (e == 0) {
    time = r.cx;
    date = r.dx;
  }
  return e;
}

int16_t SetFileTime(Library& lib, uint16_t handle, uint16_t time, uint16_t date) {
  platform::Registers r;
  r.ax = 0x5701;
  r.bx = handle;
  r.cx = time;
  r.dx = date;
  return Call(lib, r);
}

int16_t GetDeviceInfo(Library& lib, uint16_t handle, uint16_t& info) {
  platform::Registers r;
  r.ax = 0x4400;
  r.bx = handle;
  int16_t e = Call(lib, r);
  if (e == 0) info = r.dx;
  return e;
}

int16_t SetDeviceInfo(Library& lib, uint16_t handle, uint16_t info) {
  platform::Registers r;
  r.ax = 0x4401;
  r.bx = handle;
  r.dx = static_cast<uint16_t>(info & 0x00FF);
  return Call(lib, r);
}

int16_t Delete(Library& lib, platform::FarPtr name) {
  platform::Registers r = Named(0x41, name);
  return Call(lib, r);
}

int16_t FindFirst(Library& lib, platform::FarPtr name_pattern, uint16_t mask) {
  platform::Registers r = Named(0x4E, name_pattern);
  r.cx = mask;
  return Call(lib, r);
}

int16_t FindNext(Library& lib) {
  platform::Registers r;
  r.set_ah(0x4F);
  return Call(lib, r);
}

platform::DosError DosCode(const Library& lib) {
  return lib.LibError > 256 ? static_cast<platform::DosError>(lib.LibError - 256) : platform::DosError::None;
}

bool NothingFound(const Library& lib) {
  const platform::DosError code = DosCode(lib);
  return code == platform::DosError::FileNotFound || code == platform::DosError::NoMoreFiles;
}

void SetDta(Library& lib, platform::FarPtr dta) {
  platform::Registers r = Named(0x1A, dta);
  lib.machine().Interrupt(0x21, r);
}

platform::FarPtr GetDta(Library& lib) {
  platform::Registers r;
  r.set_ah(0x2F);
  lib.machine().Interrupt(0x21, r);
  return {r.es, r.bx};
}

uint16_t ProgramPrefix(Library& lib) {
  platform::Registers r;
  r.set_ah(0x51);
  lib.machine().Interrupt(0x21, r);
  return r.bx;
}

DosDate GetDate(Library& lib) {
  platform::Registers r;
  r.set_ah(0x2A);
  lib.machine().Interrupt(0x21, r);
  return {r.cx, r.dh(), r.dl(), r.al()};
}

DosTime GetTime(Library& lib) {
  platform::Registers r;
  r.set_ah(0x2C);
  lib.machine().Interrupt(0x21, r);
  return {r.ch(), r.cl(), r.dh(), r.dl()};
}

}  // namespace util::dos
