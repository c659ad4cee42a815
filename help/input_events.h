// The viewer's input routines: one look at the keyboard and the mouse together, the mouse
// pointer, and the keyboard flush.
#pragma once

#include <cstdint>

namespace help {

struct HelpState;

enum class InputEvent : int16_t { None = 0, MouseButton = 1, Key = 2 };

// Fills the event words of the display record. A key stays in the keyboard buffer. With a
// button down: EventCode the pointer's column, EventChar its row (1-based cells).
InputEvent ReadInputEvent(HelpState& state);
// The mouse part alone; returns the button bits.
int16_t ReadMouseState(HelpState& state);

// Nothing without a mouse; a second show or hide does nothing more.
void MouseShow(HelpState& state);
void MouseHide(HelpState& state);
// The pointer to row EventChar, column EventCode.
void MouseSetPos(HelpState& state);
// The pointer kept within, or hidden while in, the record's rectangle Row1, Col1, Row2, Col2.
void MouseSetLimits(HelpState& state);
void MouseHideZone(HelpState& state);

void FlushKeyboard(HelpState& state);

}  // namespace help
