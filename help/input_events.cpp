// Keyboard and mouse events in text cells: the mouse driver counts 8 x 8 pixels a cell.
#include "help/input_events.h"

#include "help/help_state.h"
#include "help/input_calls.h"
#include "util/lib/library.h"

namespace help {

namespace {

// Turns waiting keys and mouse state into the event words of the display record, and places the
// pointer from cell positions kept there. A waiting key wins over a mouse button. EventCode and
// EventChar serve both: scan code and character for a key, column and row for the mouse, so the
// returned InputEvent tells how to read them.
constexpr uint16_t kCellPixels = 8;
constexpr uint8_t kGreyPrefix = 0xE0;
// A key word of 0 (the BIOS's Ctrl+Break) counts as this scan code.
constexpr int16_t kBreakScan = 0x46;

bool MousePresent(const HelpState& state) { return state.lib.mouse.found && state.lib.mouse.buttons != 0; }

// Cells count from 1: cell 80 gives pixel 632, and 0 or less gives 0, as cell 1 does.
uint16_t PixelOf(int16_t cell) { return static_cast<uint16_t>((cell > 0 ? cell - 1 : 0) * kCellPixels); }

// The mouse words of the record from one look at the driver.
void ReadMouseWords(HelpState& state) {
  HelpDisplay& d = state.display;
  const MouseReport m = DriverMouseState(state.lib);
  d.record.MouseState = static_cast<int16_t>(m.buttons);
  bool left = (m.buttons & 1) != 0, right = (m.buttons & 2) != 0;
  // Only the left and right words follow the swap; MouseState keeps the driver's own bits.
  if (state.lib.mouse.buttons_swapped) std::swap(left, right);
  d.EventLeft = left ? 1 : 0;
  d.EventRight = right ? 2 : 0;
  d.EventCode = static_cast<int16_t>(m.x / kCellPixels + 1);
  d.EventChar = static_cast<int16_t>(m.y / kCellPixels + 1);
}

}  // namespace

InputEvent ReadInputEvent(HelpState& state) {
  HelpDisplay& d = state.display;
  d.EventShift = 0;
  int16_t code = 0, ch = 0;
  const std::optional<uint16_t> key = BiosPeekKey(state.lib, UseEnhancedKeyboard(state.lib));
  d.EventLeft = d.EventRight = 0;
  d.record.MouseState = 0;
  if (key) {
    // Without the substitute code, a key word of 0 would be returned as no event.
    code = *key == 0 ? kBreakScan : static_cast<int16_t>(*key >> 8);
    const uint8_t c = static_cast<uint8_t>(*key);
    // Grey keys lose their prefix: 0x48E0 becomes code 0x48 with character 0.
    ch = c == kGreyPrefix ? 0 : c;
    d.EventShift = BiosShiftFlags(state.lib);
  } else if (MousePresent(state)) {
    ReadMouseWords(state);
    // Returning here keeps the cell just read; with no button down, the zeros below replace it.
    if (d.EventLeft != 0 || d.EventRight != 0) return InputEvent::MouseButton;
  }
  d.EventCode = code;
  d.EventChar = ch;
  return code != 0 || ch != 0 ? InputEvent::Key : InputEvent::None;
}

int16_t ReadMouseState(HelpState& state) {
  if (!MousePresent(state)) return 0;
  ReadMouseWords(state);
  return state.display.record.MouseState;
}

void MouseShow(HelpState& state) {
  // The driver counts hides against shows, so the flag keeps a repeated call from unbalancing that
  // count.
  if (!MousePresent(state) || state.lib.mouse.pointer_shown) return;
  DriverShowPointer(state.lib);
  state.lib.mouse.pointer_shown = true;
}

void MouseHide(HelpState& state) {
  if (!MousePresent(state) || !state.lib.mouse.pointer_shown) return;
  DriverHidePointer(state.lib);
  state.lib.mouse.pointer_shown = false;
}

void MouseSetPos(HelpState& state) {
  if (!MousePresent(state)) return;
  DriverSetPosition(state.lib, PixelOf(state.display.EventCode), PixelOf(state.display.EventChar));
}

void MouseSetLimits(HelpState& state) {
  if (!MousePresent(state)) return;
  const util::DisplayRecord& r = state.display.record;
  DriverSetLimits(state.lib, PixelOf(r.Col1), PixelOf(r.Col2), PixelOf(r.Row1), PixelOf(r.Row2));
}

void MouseHideZone(HelpState& state) {
  if (!MousePresent(state)) return;
  const util::DisplayRecord& r = state.display.record;
  DriverHideInRegion(state.lib, PixelOf(r.Col1), PixelOf(r.Row1), PixelOf(r.Col2), PixelOf(r.Row2));
  // The driver may now have hidden the pointer, so the flag is cleared to let the next MouseShow
  // reach it.
  state.lib.mouse.pointer_shown = false;
}

void FlushKeyboard(HelpState& state) {
  // The mode is chosen once, so that each peek and its read ask the same service.
  const bool enhanced = UseEnhancedKeyboard(state.lib);
  while (BiosPeekKey(state.lib, enhanced)) BiosReadKey(state.lib, enhanced);
}

}  // namespace help
