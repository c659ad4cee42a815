// The registers of each interrupt 10h function as the video BIOS reads and answers them.
#include "platform/video/video_calls.h"

#include "platform/machine/machine.h"
#include "platform/video/video_bios.h"

namespace platform::video {

namespace {

// Packs typed arguments into registers, raises the video interrupt and unpacks the answer. The
// wrappers load what their function needs and hand it to Call, which puts the function number in
// AH and picks the route: the interrupt table, or the handler at e.via when that is not null. Call
// works on a copy, so an answer is found only in the Registers it returns.
Registers Call(Entry e, VideoFunction f, Registers r = {}) {
  r.set_ah(static_cast<uint8_t>(f));
  if (e.via.IsNull())
    e.machine.Interrupt(0x10, r);
  else
    e.machine.CallInterruptHandler(e.via, r);
  return r;
}

}  // namespace

// Bit 5 of start_line hides the cursor, so a start_line of 20h makes it invisible.
void SetCursorType(Entry e, uint8_t start_line, uint8_t end_line) {
  Registers r;
  r.set_ch(start_line);
  r.set_cl(end_line);
  Call(e, VideoFunction::SetCursorType, r);
}

void SetCursorPosition(Entry e, uint8_t page, uint8_t row, uint8_t column) {
  Registers r;
  r.set_bh(page);
  r.set_dh(row);
  r.set_dl(column);
  Call(e, VideoFunction::SetCursorPosition, r);
}

Cursor GetCursor(Entry e, uint8_t page) {
  Registers r;
  r.set_bh(page);
  r = Call(e, VideoFunction::GetCursor, r);
  return {r.dh(), r.dl(), r.ch(), r.cl()};
}

void SelectPage(Entry e, uint8_t page) {
  Registers r;
  r.set_al(page);
  Call(e, VideoFunction::SelectPage, r);
}

// The bounds are inclusive: lines = 1 over rows 0 to 24 moves rows 1 to 24 up and blanks row 24.
void ScrollUp(Entry e, uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
  Registers r;
  r.set_al(lines);
  r.set_bh(attribute);
  r.set_ch(top);
  r.set_cl(left);
  r.set_dh(bottom);
  r.set_dl(right);
  Call(e, VideoFunction::ScrollUp, r);
}

uint16_t ReadCell(Entry e, uint8_t page) {
  Registers r;
  r.set_bh(page);
  // Outside the text modes the video BIOS leaves AX alone, so AH is then still 08h and no
  // attribute.
  return Call(e, VideoFunction::ReadCell, r).ax;
}

void WriteCell(Entry e, uint8_t page, uint8_t character, uint8_t attribute, uint16_t count) {
  Registers r;
  r.set_al(character);
  r.set_bh(page);
  r.set_bl(attribute);
  r.cx = count;
  Call(e, VideoFunction::WriteCell, r);
}

void Teletype(Entry e, uint8_t page, uint8_t character) {
  Registers r;
  r.set_al(character);
  r.set_bh(page);
  Call(e, VideoFunction::Teletype, r);
}

VideoState GetVideoState(Entry e) {
  const Registers r = Call(e, VideoFunction::GetVideoState);
  return {r.al(), r.ah(), r.bh()};
}

uint8_t FontLastRow(Entry e) {
  Registers r;
  r.set_al(0x30);
  r.set_bh(0);
  return Call(e, VideoFunction::Font, r).dl();
}

EgaInformation GetEgaInformation(Entry e) {
  Registers r;
  r.set_bl(0x10);
  // BL is both question and answer: 10h left unchanged means no EGA, while 256 KB comes back as 3.
  r = Call(e, VideoFunction::EgaInformation, r);
  return {r.bh(), r.bl()};
}

DisplayCombination GetDisplayCombination(Entry e) {
  Registers r;
  r.set_al(0x00);
  r = Call(e, VideoFunction::DisplayCombination, r);
  // AL went in as 00h, so 1Ah shows that a handler answered.
  return {r.al() == 0x1A, r.bl()};
}

}  // namespace platform::video
