// Interrupt 10h through the interrupt table, so a program's hook sees every call.
#include "util/screen/video_calls.h"

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "platform/video/video_bios.h"
#include "util/lib/library.h"

namespace util {

namespace {

using platform::VideoFunction;

platform::Registers Call(Library& lib, VideoFunction f, platform::Registers r) {
  r.set_ah(static_cast<uint8_t>(f));
  lib.machine().Interrupt(0x10, r);
  return r;
}

}  // namespace

void BiosSetCursorType(Library& lib, uint8_t start_line, uint8_t end_line) {
  platform::Registers r;
  r.set_ch(start_line);
  r.set_cl(end_line);
  Call(lib, VideoFunction::SetCursorType, r);
}

void BiosSetCursor(Library& lib, uint8_t page, uint8_t row, uint8_t column) {
  platform::Registers r;
  r.set_bh(page);
  r.set_dh(row);
  r.set_dl(column);
  Call(lib, VideoFunction::SetCursorPosition, r);
}

BiosCursor BiosGetCursor(Library& lib, uint8_t page) {
  platform::Registers r;
  r.set_bh(page);
  r = Call(lib, VideoFunction::GetCursor, r);
  return {r.dh(), r.dl(), r.ch(), r.cl()};
}

void BiosSelectPage(Library& lib, uint8_t page) {
  platform::Registers r;
  r.set_al(page);
  Call(lib, VideoFunction::SelectPage, r);
}

void BiosScrollUp(Library& lib, uint8_t lines, uint8_t attr, uint8_t top, uint8_t left,
                  uint8_t bottom, uint8_t right) {
  platform::Registers r;
  r.set_al(lines);
  r.set_bh(attr);
  r.set_ch(top);
  r.set_cl(left);
  r.set_dh(bottom);
  r.set_dl(right);
  Call(lib, VideoFunction::ScrollUp, r);
}

uint16_t BiosReadCell(Library& lib, uint8_t page) {
  platform::Registers r;
  r.set_bh(page);
  return Call(lib, VideoFunction::ReadCell, r).ax;
}

void BiosWriteCell(Library& lib, uint8_t page, uint8_t character, uint8_t attr, uint16_t count) {
  platform::Registers r;
  r.set_al(character);
  r.set_bh(page);
  r.set_bl(attr);
  r.cx = count;
  Call(lib, VideoFunction::WriteCell, r);
}

void BiosTeletype(Library& lib, uint8_t page, uint8_t character) {
  platform::Registers r;
  r.set_al(character);
  r.set_bh(page);
  Call(lib, VideoFunction::Teletype, r);
}

uint16_t BiosColumns(Library& lib) { return lib.machine().memory().Read16(platform::bda::kScreenColumns); }

uint8_t BiosDisplayedPage(Library& lib) { return lib.machine().memory().Read8(platform::bda::kActivePage); }

uint8_t BiosLastRow(Library& lib) {
  const uint8_t kept = lib.machine().memory().Read8(platform::bda::kRowsMinusOne);
  return kept == 0 ? 24 : kept;
}

}  // namespace util
