// libvterm's state layer over the video BIOS of the parent's machine.
#include "platform/exec/child_screen.h"

#include "platform/mouse/mouse_driver.h"

#include <vterm.h>

#include <array>
#include <cstdio>
#include <exception>
#include <utility>
#include <string>
#include <vector>

#include "platform/terminal/cp437_glyphs.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

// ANSI colour numbers (red = 1, blue = 4) in the adapter's order (blue = 1, red = 4).
constexpr std::array<uint8_t, 8> kAnsiToAdapter = {0, 4, 2, 6, 1, 5, 3, 7};

ChildScreen& Self(void* user) { return *static_cast<ChildScreen*>(user); }

int OnPutGlyph(VTermGlyphInfo* info, VTermPos pos, void* user) {
  Self(user).PutGlyph(info->chars[0], info->width, pos.row, pos.col);
  return 1;
}

int OnMoveCursor(VTermPos pos, VTermPos, int visible, void* user) {
  Self(user).MoveCursor(pos.row, pos.col, visible != 0);
  return 1;
}

int OnScrollRect(VTermRect r, int downward, int rightward, void* user) {
  return Self(user).ScrollRect(r.start_row, r.end_row, r.start_col, r.end_col, downward, rightward) ? 1 : 0;
}

int OnMoveRect(VTermRect dest, VTermRect src, void* user) {
  Self(user).MoveRect(dest.start_row, dest.start_col, src.start_row, src.end_row, src.start_col, src.end_col);
  return 1;
}

int OnErase(VTermRect r, int, void* user) {
  Self(user).Erase(r.start_row, r.end_row, r.start_col, r.end_col);
  return 1;
}

int OnInitPen(void* user) {
  Self(user).SetPen(ChildScreen::kResetPen, 0);
  return 1;
}

int ColourIndex(const VTermColor& c) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) {
    int i = c.indexed.idx;
    if (i < 16) return i;
    if (i >= 232) return i < 244 ? 8 : 7;  // the grey ramp
    i -= 16;  // the 6 x 6 x 6 cube
    int r = i / 36, g = (i / 6) % 6, b = i % 6;
    int n = (r >= 3 ? 1 : 0) | (g >= 3 ? 2 : 0) | (b >= 3 ? 4 : 0);
    return n + ((r >= 5 || g >= 5 || b >= 5) ? 8 : 0);
  }
  int r = c.rgb.red, g = c.rgb.green, b = c.rgb.blue;
  int n = (r >= 0x80 ? 1 : 0) | (g >= 0x80 ? 2 : 0) | (b >= 0x80 ? 4 : 0);
  return n + ((r >= 0xC0 || g >= 0xC0 || b >= 0xC0) ? 8 : 0);
}

int OnSetPenAttr(VTermAttr attr, VTermValue* val, void* user) {
  ChildScreen& s = Self(user);
  switch (attr) {
    case VTERM_ATTR_BOLD: s.SetPen(ChildScreen::kBold, val->boolean); break;
    case VTERM_ATTR_REVERSE: s.SetPen(ChildScreen::kReverse, val->boolean); break;
    case VTERM_ATTR_BLINK: s.SetPen(ChildScreen::kBlink, val->boolean); break;
    case VTERM_ATTR_FOREGROUND: s.SetPenColour(true, ColourIndex(val->color)); break;
    case VTERM_ATTR_BACKGROUND: s.SetPenColour(false, ColourIndex(val->color)); break;
    default: break;
  }
  return 1;
}

int OnSetTermProp(VTermProp prop, VTermValue* val, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE) Self(user).SetCursorVisible(val->boolean != 0);
  if (prop == VTERM_PROP_MOUSE) Self(user).SetMouseMode(val->number);
  return 1;
}

void OnOutput(const char* s, size_t len, void* user) { Self(user).ReplyBytes(s, len); }

const VTermStateCallbacks kCallbacks = {
    OnPutGlyph, OnMoveCursor, OnScrollRect, OnMoveRect, OnErase, OnInitPen, OnSetPenAttr, OnSetTermProp,
    nullptr,    nullptr,      nullptr};

}  // namespace

uint8_t Cp437Of(uint32_t code_point) {
  // The screen's glyphs, not only the file names' characters: a child of ours that drew the
  // control pictures (the help viewer's link marks) gets them back as the same bytes.
  return Cp437FromGlyph(static_cast<char32_t>(code_point)).value_or('?');
}

ChildScreen::ChildScreen(Machine& machine, int rows, int columns, std::function<void(const char*, size_t)> reply)
    : machine_(machine), vt_(vterm_new(rows, columns)), reply_(std::move(reply)), rows_(rows), columns_(columns) {
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, OnOutput, this);
  state_ = vterm_obtain_state(vt_);
  // The reset clears libvterm's idea of the screen before the callbacks are set, so that it does
  // not reach video memory: a program starts on the screen as its parent left it (a compile's
  // output stays above the pause shell that follows it), as on DOS.
  vterm_state_reset(state_, 1);
  vterm_state_set_callbacks(state_, &kCallbacks, this);
  vterm_state_set_bold_highbright(state_, 1);
  FollowBiosCursor();
}

ChildScreen::~ChildScreen() { vterm_free(vt_); }

void ChildScreen::Feed(const char* bytes, size_t length) {
  vterm_input_write(vt_, bytes, length);
  // What a BIOS call threw inside libvterm's callbacks goes on from here, outside its C frames.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void ChildScreen::ForwardMouse(int row, int column, uint8_t buttons) {
  // libvterm knows the mode the child asked for (press only, drag, any motion; X10, UTF-8 or SGR
  // encoding); with reporting off the child gets nothing.
  if (mouse_mode_ == VTERM_PROP_MOUSE_NONE) return;
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  vterm_mouse_move(vt_, row, column, VTERM_MOD_NONE);
  struct ButtonOf {
    MouseButton bit;
    int vterm_button;
  };
  constexpr ButtonOf kButtons[] = {{MouseButton::Left, 1}, {MouseButton::Middle, 2}, {MouseButton::Right, 3}};
  for (const ButtonOf& b : kButtons) {
    const uint8_t bit = static_cast<uint8_t>(b.bit);
    if ((buttons & bit) != (mouse_buttons_ & bit)) vterm_mouse_button(vt_, b.vterm_button, (buttons & bit) != 0, VTERM_MOD_NONE);
  }
  mouse_buttons_ = buttons;
}

void ChildScreen::Resize(int rows, int columns) {
  if (rows == rows_ && columns == columns_) return;
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, columns);
}

void ChildScreen::FollowBiosCursor() {
  uint16_t word = machine_.memory().Read16(bda::kCursorPositions);
  int row = std::min(word >> 8, rows_ - 1);
  int column = std::min(word & 0xFF, columns_ - 1);
  VTermPos now;
  vterm_state_get_cursorpos(state_, &now);
  if (now.row == row && now.col == column) return;
  char move[24];
  int n = std::snprintf(move, sizeof move, "\x1b[%d;%dH", row + 1, column + 1);
  Feed(move, static_cast<size_t>(n));
}

uint8_t ChildScreen::PenAttribute() const {
  int fg = foreground_, bg = background_;
  if (bold_ && fg < 8) fg += 8;
  if (reverse_) std::swap(fg, bg);
  uint8_t attribute = static_cast<uint8_t>(((bg & 0x07) << 4) | (fg & 0x0F));
  if (blink_ || bg >= 8) attribute |= 0x80;
  return attribute;
}

void ChildScreen::Bios(uint8_t function, uint16_t al, uint16_t bx, uint16_t cx, uint16_t dx) {
  Registers r;
  r.ax = static_cast<uint16_t>((function << 8) | (al & 0xFF));
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  if (failure_) return;
  try {
    machine_.Interrupt(0x10, r);
  } catch (...) {
    failure_ = std::current_exception();
  }
}

void ChildScreen::SetBiosCursor(int row, int column) {
  Bios(0x02, 0, 0, 0, static_cast<uint16_t>((row << 8) | column));
}

void ChildScreen::PutGlyph(uint32_t code_point, int width, int row, int column) {
  SetBiosCursor(row, column);
  uint8_t attribute = PenAttribute();
  Bios(0x09, Cp437Of(code_point), attribute, 1, 0);
  if (width > 1 && column + 1 < columns_) {
    SetBiosCursor(row, column + 1);
    Bios(0x09, ' ', attribute, 1, 0);
  }
}

void ChildScreen::MoveCursor(int row, int column, bool) { SetBiosCursor(row, column); }

bool ChildScreen::ScrollRect(int top, int bottom, int left, int right, int downward, int rightward) {
  if (rightward != 0 || downward == 0) return false;
  int lines = downward > 0 ? downward : -downward;
  // A count of 0 would clear the window; a scroll by its whole height is the same clear.
  if (lines >= bottom - top) return false;
  uint16_t bx = static_cast<uint16_t>(PenAttribute() << 8);
  uint16_t cx = static_cast<uint16_t>((top << 8) | left);
  uint16_t dx = static_cast<uint16_t>(((bottom - 1) << 8) | (right - 1));
  Bios(downward > 0 ? 0x06 : 0x07, static_cast<uint16_t>(lines), bx, cx, dx);
  return true;
}

void ChildScreen::MoveRect(int dest_top, int dest_left, int src_top, int src_bottom, int src_left, int src_right) {
  // Cells are read from video memory of the displayed page and written back through the BIOS.
  MemoryImage& m = machine_.memory();
  uint8_t mode = m.Read8(bda::kVideoMode);
  uint32_t base = (mode == 7 ? 0xB0000u : 0xB8000u) + m.Read16(bda::kPageOffset);
  int screen_columns = m.Read16(bda::kScreenColumns);
  int width = src_right - src_left;
  std::vector<uint16_t> cells;
  for (int row = src_top; row < src_bottom; ++row)
    for (int column = src_left; column < src_right; ++column)
      cells.push_back(m.Read16(base + static_cast<uint32_t>((row * screen_columns + column) * 2)));
  for (size_t i = 0; i < cells.size(); ++i) {
    int row = dest_top + static_cast<int>(i) / width;
    int column = dest_left + static_cast<int>(i) % width;
    SetBiosCursor(row, column);
    Bios(0x09, cells[i] & 0xFF, static_cast<uint16_t>(cells[i] >> 8), 1, 0);
  }
}

void ChildScreen::Erase(int top, int bottom, int left, int right) {
  uint8_t attribute = PenAttribute();
  // A BIOS clear (scroll by 0) is taken for a clear of everything below by whoever keeps lines
  // at the bottom, so only a full-width clear that reaches the last row goes that way; parts
  // of lines are written over with blanks.
  if (left == 0 && right >= columns_ && bottom >= rows_) {
    Bios(0x06, 0, static_cast<uint16_t>(attribute << 8), static_cast<uint16_t>(top << 8),
         static_cast<uint16_t>(((bottom - 1) << 8) | (right - 1)));
    return;
  }
  for (int row = top; row < bottom; ++row) {
    SetBiosCursor(row, left);
    Bios(0x09, ' ', attribute, static_cast<uint16_t>(right - left), 0);
  }
}

void ChildScreen::SetCursorVisible(bool visible) {
  if (visible == cursor_visible_) return;
  cursor_visible_ = visible;
  uint16_t shape = machine_.memory().Read8(bda::kVideoMode) == 7 ? 0x0B0C : 0x0607;
  Bios(0x01, 0, 0, visible ? shape : 0x2000, 0);
}

void ChildScreen::SetPen(int which, int value) {
  switch (which) {
    case kBold: bold_ = value != 0; break;
    case kReverse: reverse_ = value != 0; break;
    case kBlink: blink_ = value != 0; break;
    default:
      bold_ = reverse_ = blink_ = false;
      foreground_ = 7;
      background_ = 0;
      break;
  }
}

void ChildScreen::SetPenColour(bool foreground, int index) {
  int adapter = index < 0 ? (foreground ? 7 : 0) : kAnsiToAdapter[index & 7] + (index >= 8 ? 8 : 0);
  (foreground ? foreground_ : background_) = adapter;
}

}  // namespace platform
