// libvterm's screen layer behind a small interface.
#include "tests/support/virtual_terminal.h"

#include <vterm.h>

#include "platform/terminal/cp437_glyphs.h"

namespace testing_support {

namespace {

// Feeds a program's output bytes to libvterm and answers questions about the screen they produce.
// While libvterm parses the bytes given to Feed, two static callbacks record modes and queue
// replies in the object; the cell, cursor and pen queries read libvterm's own state instead. The
// callbacks get the object's address as their user pointer, so it must stay put while the handle
// lives. Colours come out as a palette index, -1 for the terminal's default, or -2 for a direct
// RGB colour.
int ColourIndex(const VTermColor& c, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
  return -2;
}

}  // namespace

VirtualTerminal::VirtualTerminal(int rows, int columns) : rows_(rows), columns_(columns) {
  vt_ = vterm_new(rows, columns);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // libvterm keeps the pointer to this table and not a copy, hence the static storage. The lambda
  // bridges libvterm's types to the int and void* of SetTermProp, which let the header do without
  // vterm.h.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = [](VTermProp prop, VTermValue* value, void* user) { return SetTermProp(prop, value, user); };
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_output_set_callback(vt_, &VirtualTerminal::Output, this);
  vterm_screen_enable_altscreen(screen_, 1);
  // libvterm needs a reset before the screen is used. It comes after the callbacks are set so that
  // the initial properties it reports reach the object.
  vterm_screen_reset(screen_, 1);
}

VirtualTerminal::~VirtualTerminal() { vterm_free(vt_); }

int VirtualTerminal::SetTermProp(int prop, void* value, void* user) {
  auto* self = static_cast<VirtualTerminal*>(user);
  auto* v = static_cast<VTermValue*>(value);
  switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: self->cursor_visible_ = v->boolean; break;
    case VTERM_PROP_ALTSCREEN: self->alternate_screen_ = v->boolean; break;
    case VTERM_PROP_MOUSE: self->mouse_mode_ = v->number; break;
    default: break;
  }
  // Zero would refuse the change, and libvterm would then not store the new property value.
  return 1;
}

void VirtualTerminal::Output(const char* bytes, size_t length, void* user) {
  static_cast<VirtualTerminal*>(user)->replies_.append(bytes, length);
}

// The swap empties the queue, so a reply is handed out once.
std::string VirtualTerminal::TakeReplies() {
  std::string r;
  r.swap(replies_);
  return r;
}

void VirtualTerminal::Feed(const std::string& bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void VirtualTerminal::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, columns);
  vterm_screen_flush_damage(screen_);
}

TerminalCell VirtualTerminal::Cell(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  TerminalCell out;
  // A cell never written holds 0 and reads as a blank. Combining characters after the first code
  // point are dropped.
  out.glyph = cell.chars[0] ? static_cast<char32_t>(cell.chars[0]) : U' ';
  out.fg = ColourIndex(cell.fg, true);
  out.bg = ColourIndex(cell.bg, false);
  out.bold = cell.attrs.bold;
  out.blink = cell.attrs.blink;
  out.underline = cell.attrs.underline != 0;
  return out;
}

std::string VirtualTerminal::RowText(int row) const {
  std::string text;
  for (int c = 0; c < columns_; ++c) platform::AppendUtf8(text, Cell(row, c).glyph);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Searches row by row, so text wrapped onto the next row is not found.
bool VirtualTerminal::Contains(const std::string& utf8) const {
  for (int r = 0; r < rows_; ++r)
    if (RowText(r).find(utf8) != std::string::npos) return true;
  return false;
}

bool VirtualTerminal::PenIsDefault() const {
  VTermState* state = vterm_obtain_state(vt_);
  VTermValue value;
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &value);
  if (!VTERM_COLOR_IS_DEFAULT_FG(&value.color)) return false;
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &value);
  if (!VTERM_COLOR_IS_DEFAULT_BG(&value.color)) return false;
  for (VTermAttr flag : {VTERM_ATTR_BOLD, VTERM_ATTR_REVERSE, VTERM_ATTR_BLINK}) {
    vterm_state_get_penattr(state, flag, &value);
    if (value.boolean) return false;
  }
  // Underline is a number because libvterm knows several styles; 0 means none.
  vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &value);
  return value.number == 0;
}

int VirtualTerminal::cursor_row() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row;
}

int VirtualTerminal::cursor_column() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col;
}

}  // namespace testing_support
