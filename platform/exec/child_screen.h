// The screen of a child on a pseudo-terminal: libvterm's state layer reads the child's output,
// and every cursor move, glyph, scroll and clear becomes a video BIOS call through the interrupt
// table (10h functions 02h, 06h, 07h, 09h), so the hooks of the parent see the child's screen
// work. The BIOS cursor is the truth: when a hook moved it, the child screen's cursor follows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

struct VTerm;
struct VTermState;

namespace platform {

class Machine;

class ChildScreen {
 public:
  // reply: bytes the terminal answers the child with (status reports).
  ChildScreen(Machine& machine, int rows, int columns, std::function<void(const char*, size_t)> reply);
  ~ChildScreen();
  ChildScreen(const ChildScreen&) = delete;
  ChildScreen& operator=(const ChildScreen&) = delete;

  void Feed(const char* bytes, size_t length);
  void Resize(int rows, int columns);
  int rows() const { return rows_; }
  // Moves the child screen's cursor to the BIOS cursor of page 0 where they differ.
  void FollowBiosCursor();

  // The attribute byte of the current pen.
  uint8_t PenAttribute() const;

  // Callbacks of the state layer.
  void PutGlyph(uint32_t code_point, int width, int row, int column);
  void MoveCursor(int row, int column, bool visible);
  bool ScrollRect(int top, int bottom, int left, int right, int downward, int rightward);
  void MoveRect(int dest_top, int dest_left, int src_top, int src_bottom, int src_left, int src_right);
  void Erase(int top, int bottom, int left, int right);
  void SetCursorVisible(bool visible);
  void SetPen(int which, int value);
  void SetPenColour(bool foreground, int index);
  void ReplyBytes(const char* bytes, size_t length) { reply_(bytes, length); }
  // The real terminal's mouse over a cell (0-based) with these buttons down (MouseButton bits),
  // sent on to the child in the reporting mode and encoding it switched on, and only then;
  // nothing for a cell outside the child's rows.
  void ForwardMouse(int row, int column, uint8_t buttons);
  // The mouse reporting the child switched on (libvterm's VTERM_PROP_MOUSE value; 0 = off).
  void SetMouseMode(int mode) { mouse_mode_ = mode; }

  // Pen fields for SetPen.
  enum PenField { kBold = 0, kReverse = 1, kBlink = 2, kResetPen = 3 };

 private:
  void Bios(uint8_t function, uint16_t ax_low, uint16_t bx, uint16_t cx, uint16_t dx);
  void SetBiosCursor(int row, int column);

  Machine& machine_;
  VTerm* vt_;
  VTermState* state_;
  std::function<void(const char*, size_t)> reply_;
  int rows_;
  int columns_;
  std::exception_ptr failure_;
  bool bold_ = false, reverse_ = false, blink_ = false;
  int foreground_ = 7, background_ = 0;
  bool cursor_visible_ = true;
  uint8_t mouse_buttons_ = 0;
  int mouse_mode_ = 0;
};

// The CP437 byte that shows a Unicode character; '?' for what the code page lacks.
uint8_t Cp437Of(uint32_t code_point);

}  // namespace platform
