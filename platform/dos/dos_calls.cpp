// The registers of each interrupt 21h function as DOS reads and answers them.
#include "platform/dos/dos_calls.h"

#include "platform/machine/machine.h"

namespace platform::dos {

namespace {

// Wraps interrupt 21h in typed functions: each fills a fresh register set, raises the interrupt
// and copies the answer out of the same set. Where DOS reports failure through the carry flag the
// wrapper goes through Call; the others raise the interrupt themselves and read their result
// registers directly. Nothing is remembered here between calls, so the current drive, the transfer
// area and a search in progress live on the DOS side.
Registers Function(uint8_t ah, uint8_t al = 0) {
  Registers r;
  r.set_ah(ah);
  r.set_al(al);
  return r;
}

// A function that names something at DS:DX.
Registers AtDsDx(uint8_t ah, FarPtr at, uint8_t al = 0) {
  Registers r = Function(ah, al);
  r.ds = at.segment;
  r.dx = at.offset;
  return r;
}

// AX is an error code only while carry is set; otherwise it may hold a result such as a handle,
// which the caller reads from r afterwards. The cast is unchecked, so a code without an enumerator
// passes through as its number.
DosError Call(Machine& m, Registers& r) {
  m.Interrupt(0x21, r);
  return r.carry() ? static_cast<DosError>(r.ax) : DosError::None;
}

}  // namespace

uint8_t CurrentDrive(Machine& m) {
  Registers r = Function(0x19);
  m.Interrupt(0x21, r);
  return r.al();
}

// No error comes back from 0Eh; CurrentDrive, called afterwards, tells which drive is in force.
uint8_t SelectDrive(Machine& m, uint8_t drive) {
  Registers r = Function(0x0E);
  r.set_dl(drive);
  m.Interrupt(0x21, r);
  return r.al();
}

DosError CurrentDirectory(Machine& m, uint8_t drive, FarPtr buffer) {
  Registers r = Function(0x47);
  r.set_dl(drive);
  // 47h takes its buffer in DS:SI, so AtDsDx does not fit here.
  r.ds = buffer.segment;
  r.si = buffer.offset;
  return Call(m, r);
}

DosError MakeDirectory(Machine& m, FarPtr name) {
  Registers r = AtDsDx(0x39, name);
  return Call(m, r);
}

DosError RemoveDirectory(Machine& m, FarPtr name) {
  Registers r = AtDsDx(0x3A, name);
  return Call(m, r);
}

DosError ChangeDirectory(Machine& m, FarPtr name) {
  Registers r = AtDsDx(0x3B, name);
  return Call(m, r);
}

DosError DiskFree(Machine& m, uint8_t drive, DiskSpace& space) {
  Registers r = Function(0x36);
  r.set_dl(drive);
  m.Interrupt(0x21, r);
  // 36h signals failure by AX = FFFFh, not by carry; space then keeps its old contents.
  if (r.ax == 0xFFFF) return DosError::InvalidDrive;
  // The fields are filled by position, so their order in DiskSpace must stay AX, BX, CX, DX. Free
  // bytes are the product of the first three: 4 sectors, 1000 clusters and 512 bytes give 2048000.
  space = {r.ax, r.bx, r.cx, r.dx};
  return DosError::None;
}

DosError Create(Machine& m, FarPtr name, uint16_t attributes, uint16_t& handle) {
  Registers r = AtDsDx(0x3C, name);
  r.cx = attributes;
  DosError e = Call(m, r);
  // On failure AX holds the error code, which would pass for a handle, so handle is left alone.
  if (e == DosError::None) handle = r.ax;
  return e;
}

DosError Open(Machine& m, FarPtr name, uint8_t open_byte, uint16_t& handle) {
  Registers r = AtDsDx(0x3D, name, open_byte);
  DosError e = Call(m, r);
  if (e == DosError::None) handle = r.ax;
  return e;
}

DosError Close(Machine& m, uint16_t handle) {
  Registers r = Function(0x3E);
  r.bx = handle;
  return Call(m, r);
}

DosError Read(Machine& m, uint16_t handle, FarPtr buffer, uint16_t count, uint16_t& done) {
  Registers r = AtDsDx(0x3F, buffer);
  r.bx = handle;
  r.cx = count;
  DosError e = Call(m, r);
  // Without the 0, a failure with code 6 would look like 6 bytes read. Success with done below
  // count is normal near the end of a file, and 0 means the end was reached.
  done = e == DosError::None ? r.ax : 0;
  return e;
}

DosError Write(Machine& m, uint16_t handle, FarPtr buffer, uint16_t count, uint16_t& done) {
  Registers r = AtDsDx(0x40, buffer);
  r.bx = handle;
  r.cx = count;
  DosError e = Call(m, r);
  // A full disk shows as success with done below count, so callers must compare the two. A count
  // of 0 sets the file's length to the current position.
  done = e == DosError::None ? r.ax : 0;
  return e;
}

DosError Seek(Machine& m, uint16_t handle, Whence whence, int32_t offset, uint32_t& position) {
  Registers r = Function(0x42, static_cast<uint8_t>(whence));
  r.bx = handle;
  // The signed offset travels as its 32-bit pattern: -2 becomes FFFFFFFEh, so CX = FFFFh and DX =
  // FFFEh.
  auto u = static_cast<uint32_t>(offset);
  r.cx = static_cast<uint16_t>(u >> 16);
  r.dx = static_cast<uint16_t>(u);
  DosError e = Call(m, r);
  // DX is the high word: DX = 1 with AX = 10h gives position 65552.
  if (e == DosError::None) position = (uint32_t{r.dx} << 16) | r.ax;
  return e;
}

DosError Delete(Machine& m, FarPtr name) {
  Registers r = AtDsDx(0x41, name);
  return Call(m, r);
}

DosError GetAttributes(Machine& m, FarPtr name, uint16_t& attributes) {
  Registers r = AtDsDx(0x43, name, 0);
  DosError e = Call(m, r);
  if (e == DosError::None) attributes = r.cx;
  return e;
}

DosError SetAttributes(Machine& m, FarPtr name, uint16_t attributes) {
  Registers r = AtDsDx(0x43, name, 1);
  r.cx = attributes;
  return Call(m, r);
}

DosError GetDeviceInfo(Machine& m, uint16_t handle, uint16_t& info) {
  Registers r = Function(0x44, 0x00);
  r.bx = handle;
  DosError e = Call(m, r);
  if (e == DosError::None) info = r.dx;
  return e;
}

// A word from GetDeviceInfo can be changed and passed back: 80D3h is sent as 00D3h.
DosError SetDeviceInfo(Machine& m, uint16_t handle, uint16_t info) {
  Registers r = Function(0x44, 0x01);
  r.bx = handle;
  // DH must be 0: the high byte of the word is DOS's, not the caller's.
  r.dx = static_cast<uint16_t>(info & 0x00FF);
  return Call(m, r);
}

DosError OutputStatus(Machine& m, uint16_t handle, uint8_t& status) {
  Registers r = Function(0x44, 0x07);
  r.bx = handle;
  DosError e = Call(m, r);
  if (e == DosError::None) status = r.al();
  return e;
}

DosError Rename(Machine& m, FarPtr from, FarPtr to) {
  Registers r = AtDsDx(0x56, from);
  r.es = to.segment;
  r.di = to.offset;
  return Call(m, r);
}

// Both words stay in DOS's packed directory form, unlike the results of GetTime and GetDate: a
// time of 6000h is 12:00:00.
DosError GetFileTime(Machine& m, uint16_t handle, uint16_t& time, uint16_t& date) {
  Registers r = Function(0x57, 0x00);
  r.bx = handle;
  DosError e = Call(m, r);
  if (e == DosError::None) {
    time = r.cx;
    date = r.dx;
  }
  return e;
}

DosError SetFileTime(Machine& m, uint16_t handle, uint16_t time, uint16_t date) {
  Registers r = Function(0x57, 0x01);
  r.bx = handle;
  r.cx = time;
  r.dx = date;
  return Call(m, r);
}

DosError LockRange(Machine& m, LockAction action, uint16_t handle, uint32_t offset, uint32_t length) {
  Registers r = Function(0x5C, static_cast<uint8_t>(action));
  r.bx = handle;
  // Each 32-bit value is split high word first: offset 12345h gives CX = 1 and DX = 2345h. An
  // unlock must name the same offset and length as its lock.
  r.cx = static_cast<uint16_t>(offset >> 16);
  r.dx = static_cast<uint16_t>(offset);
  r.si = static_cast<uint16_t>(length >> 16);
  r.di = static_cast<uint16_t>(length);
  return Call(m, r);
}

void SetDta(Machine& m, FarPtr dta) {
  Registers r = AtDsDx(0x1A, dta);
  m.Interrupt(0x21, r);
}

FarPtr GetDta(Machine& m) {
  Registers r = Function(0x2F);
  m.Interrupt(0x21, r);
  return {r.es, r.bx};
}

// The entry found is written to the transfer area, so SetDta must point it at a suitable buffer
// first.
DosError FindFirst(Machine& m, FarPtr pattern, uint16_t mask) {
  Registers r = AtDsDx(0x4E, pattern);
  r.cx = mask;
  return Call(m, r);
}

// Takes no arguments because the search continues from what FindFirst left in the transfer area,
// which must still be set and unaltered.
DosError FindNext(Machine& m) {
  Registers r = Function(0x4F);
  return Call(m, r);
}

bool FcbFindFirst(Machine& m, FarPtr fcb) {
  Registers r = AtDsDx(0x11, fcb);
  m.Interrupt(0x21, r);
  // Control block functions answer in AL, 0 for success and FFh for failure, so carry is not
  // consulted.
  return r.al() == 0;
}

FarPtr ParseFileName(Machine& m, uint8_t options, FarPtr text, FarPtr fcb) {
  Registers r = Function(0x29, options);
  r.ds = text.segment;
  r.si = text.offset;
  r.es = fcb.segment;
  r.di = fcb.offset;
  m.Interrupt(0x21, r);
  return {r.ds, r.si};
}

DosError Allocate(Machine& m, uint16_t paragraphs, uint16_t& segment, uint16_t& largest) {
  Registers r = Function(0x48);
  r.bx = paragraphs;
  DosError e = Call(m, r);
  // Just one output is written. Both count 16-byte paragraphs or name a segment, never bytes, and
  // a request for FFFFh paragraphs is the usual way to learn the largest block.
  if (e == DosError::None)
    segment = r.ax;
  else
    largest = r.bx;
  return e;
}

DosError Free(Machine& m, uint16_t segment) {
  Registers r = Function(0x49);
  r.es = segment;
  return Call(m, r);
}

DosError Resize(Machine& m, uint16_t segment, uint16_t paragraphs, uint16_t& largest) {
  Registers r = Function(0x4A);
  r.es = segment;
  r.bx = paragraphs;
  DosError e = Call(m, r);
  if (e != DosError::None) largest = r.bx;
  return e;
}

uint16_t CurrentPsp(Machine& m) {
  Registers r = Function(0x62);
  m.Interrupt(0x21, r);
  return r.bx;
}

// 51h gives the same answer as 62h but also exists in DOS 2, where 62h does not.
uint16_t CurrentPspOld(Machine& m) {
  Registers r = Function(0x51);
  m.Interrupt(0x21, r);
  return r.bx;
}

DosError Execute(Machine& m, FarPtr program, FarPtr parameter_block) {
  Registers r = AtDsDx(0x4B, program, 0x00);
  r.es = parameter_block.segment;
  r.bx = parameter_block.offset;
  return Call(m, r);
}

// DOS hands the code over once, so read it right after Execute and keep it.
uint8_t ChildExitCode(Machine& m) {
  Registers r = Function(0x4D);
  m.Interrupt(0x21, r);
  return r.al();
}

DosVersionNumber Version(Machine& m) {
  Registers r = Function(0x30);
  m.Interrupt(0x21, r);
  // The major number is in the low byte: DOS 3.30 answers AL = 3 and AH = 30.
  return {r.al(), r.ah()};
}

FarPtr GetVector(Machine& m, uint8_t vector) {
  Registers r = Function(0x35, vector);
  m.Interrupt(0x21, r);
  return {r.es, r.bx};
}

void SetVector(Machine& m, uint8_t vector, FarPtr handler) {
  Registers r = AtDsDx(0x25, handler, vector);
  m.Interrupt(0x21, r);
}

DosDate GetDate(Machine& m) {
  Registers r = Function(0x2A);
  m.Interrupt(0x21, r);
  return {r.cx, r.dh(), r.dl(), r.al()};
}

DosTime GetTime(Machine& m) {
  Registers r = Function(0x2C);
  m.Interrupt(0x21, r);
  return {r.ch(), r.cl(), r.dh(), r.dl()};
}

DosError GetCountry(Machine& m, FarPtr buffer, uint16_t& country) {
  Registers r = AtDsDx(0x38, buffer, 0x00);
  DosError e = Call(m, r);
  if (e == DosError::None) country = r.bx;
  return e;
}

DosError SetCountry(Machine& m, uint16_t country) {
  Registers r = Function(0x38);
  // Codes above 254 go in BX with AL = FFh.
  if (country > 254) {
    // 255 itself must take this path, since FFh in AL is the marker that sends DOS to BX.
    r.set_al(0xFF);
    r.bx = country;
  } else {
    r.set_al(static_cast<uint8_t>(country));
  }
  // DX = FFFFh turns 38h from a get into a set; any other value would be taken as a buffer offset.
  r.dx = 0xFFFF;
  return Call(m, r);
}

// The text needs its "$": without one, the 09h handler goes on printing for up to 65536 bytes.
void PrintString(Machine& m, FarPtr text) {
  Registers r = AtDsDx(0x09, text);
  m.Interrupt(0x21, r);
}

}  // namespace platform::dos
