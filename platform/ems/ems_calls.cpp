// The registers of each interrupt 67h function as the manager reads and answers them.
#include "platform/ems/ems_calls.h"

#include "platform/machine/machine.h"

namespace platform::ems {

namespace {

// The interrupt's answers come back in r itself, so callers read BX, DX or AL from the same
// registers afterwards. AH is cast without a check, so a code the enum does not name passes
// through unchanged.
EmsStatus Call(Machine& m, Registers& r) {
  m.Interrupt(0x67, r);
  return static_cast<EmsStatus>(r.ah());
}

Registers Function(uint8_t ah, uint8_t al = 0) {
  Registers r;
  r.set_ah(ah);
  r.set_al(al);
  return r;
}

}  // namespace

EmsStatus Status(Machine& m) {
  Registers r = Function(0x40);
  return Call(m, r);
}

EmsStatus PageFrame(Machine& m, uint16_t& segment) {
  Registers r = Function(0x41);
  EmsStatus s = Call(m, r);
  // As in the calls below, the output is written only on Ok; after a failure the caller's variable
  // keeps its earlier value.
  if (s == EmsStatus::Ok) segment = r.bx;
  return s;
}

EmsStatus PageCounts(Machine& m, uint16_t& free_pages, uint16_t& total_pages) {
  Registers r = Function(0x42);
  EmsStatus s = Call(m, r);
  if (s == EmsStatus::Ok) {
    free_pages = r.bx;
    total_pages = r.dx;
  }
  return s;
}

EmsStatus Allocate(Machine& m, uint16_t pages, uint16_t& handle) {
  Registers r = Function(0x43);
  r.bx = pages;
  EmsStatus s = Call(m, r);
  if (s == EmsStatus::Ok) handle = r.dx;
  return s;
}

// The physical page travels in AL beside the function number: physical page 2, logical page 5,
// handle 1 gives AX=4402h, BX=5, DX=1.
EmsStatus Map(Machine& m, uint8_t physical_page, uint16_t logical_page, uint16_t handle) {
  Registers r = Function(0x44, physical_page);
  r.bx = logical_page;
  r.dx = handle;
  return Call(m, r);
}

EmsStatus Release(Machine& m, uint16_t handle) {
  Registers r = Function(0x45);
  r.dx = handle;
  return Call(m, r);
}

EmsStatus Version(Machine& m, uint8_t& bcd) {
  Registers r = Function(0x46);
  EmsStatus s = Call(m, r);
  if (s == EmsStatus::Ok) bcd = r.al();
  return s;
}

}  // namespace platform::ems
