// Frame to terminal bytes, row damage only.
#include "platform/terminal/screen_renderer.h"

#include "platform/terminal/cp437_glyphs.h"

namespace platform {

namespace {

// DOS colour numbers (blue is 1, red is 4) in the terminal's ANSI order (red is 1, blue is 4).
constexpr uint8_t kDosToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

uint8_t Ansi(uint8_t dos_colour) {
  // Bits 0-2 are reordered and bit 3, the intensity, is carried over: DOS 9 becomes 4 + 8 = 12.
  return static_cast<uint8_t>(kDosToAnsi[dos_colour & 7] + (dos_colour & 8));
}

constexpr const char* kReset = "\x1b[0m";

}  // namespace

std::string CursorTo(int row, int column) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

ScreenRenderer::ScreenRenderer(TerminalCapabilities capabilities, BlinkMode blink)
    : capabilities_(std::move(capabilities)), blink_(blink) {}

void ScreenRenderer::Invalidate() {
  // shown_ keeps its old cells, but Render compares against them only while valid_ is set.
  valid_ = false;
  shown_cursor_.reset();
}

ScreenRenderer::Style ScreenRenderer::StyleOf(uint8_t attr, bool monochrome) const {
  Style s;
  const bool blink_bit = attr & 0x80;
  if (monochrome) {
    // The monochrome display knows normal, bright, underline, reverse and invisible.
    const uint8_t fg = attr & 0x07;
    const uint8_t bg = (attr >> 4) & 0x07;
    // 00h, 08h and 80h all end up black on black, so the character is invisible.
    if (fg == 0 && bg == 0) {
      s.fg = s.bg = 0;
    } else if (fg == 0 && bg == 7) {
      s.fg = (attr & 0x08) ? 8 : 0;
      s.bg = (blink_bit && blink_ == BlinkMode::BrightBackground) ? 15 : 7;
    } else {
      // The remaining attributes lose their background: 17h is drawn as 7 on 0. Underline needs
      // foreground 1 on background 0, so 01h and 09h get it and 11h does not.
      s.fg = (attr & 0x08) ? 15 : 7;
      s.bg = 0;
      s.underline = fg == 1 && bg == 0;
    }
    s.blink = blink_bit && blink_ == BlinkMode::Blink;
    return s;
  }
  s.fg = Ansi(attr & 0x0F);
  if (blink_ == BlinkMode::BrightBackground) {
    // Bit 7 belongs to the background here: 9Eh gives Ansi(9) = 12, while the other branch gives
    // Ansi(1) = 4 and blinks.
    s.bg = Ansi((attr >> 4) & 0x0F);
  } else {
    s.bg = Ansi((attr >> 4) & 0x07);
    s.blink = blink_bit;
  }
  return s;
}

void ScreenRenderer::AppendStyle(std::string& out, const Style& s) const {
  const bool few = capabilities_.colours < 16;
  // The leading 0 clears earlier attributes and colours, so a style inherits nothing from the one
  // before it; the colour strings must come after it.
  out += "\x1b[0";
  if (s.bold || (few && s.fg >= 8)) out += ";1";
  if (s.underline) out += ";4";
  if (s.blink || (few && s.bg >= 8)) out += ";5";
  out += "m";
  // Below 16 colours the index is masked to the eight basic entries: foreground 12 becomes bold
  // plus entry 4.
  out += capabilities_.foreground[few ? s.fg & 7 : s.fg];
  out += capabilities_.background[few ? s.bg & 7 : s.bg];
}

void ScreenRenderer::AppendCells(std::string& out, const std::vector<uint16_t>& cells, int row, int first, int last,
                                 int columns, bool monochrome) {
  out += CursorTo(row, first);
  // Empty at first, so the span's first cell sends its style whatever colours the terminal was
  // left with; later cells send one only on a change.
  std::optional<Style> current;
  for (int c = first; c <= last; ++c) {
    const uint16_t cell = cells[static_cast<size_t>(row) * columns + c];
    const Style s = StyleOf(static_cast<uint8_t>(cell >> 8), monochrome);
    if (!current || !(*current == s)) {
      AppendStyle(out, s);
      current = s;
    }
    AppendUtf8(out, Cp437Glyph(static_cast<uint8_t>(cell)));
  }
}

std::string ScreenRenderer::TooSmall(const ScreenSnapshot& screen, TerminalSize size) {
  if (showing_message_ && size == size_) return {};
  showing_message_ = true;
  size_ = size;
  // The message replaces the frame on the terminal, so the next frame that fits must be drawn
  // whole.
  valid_ = false;
  shown_cursor_.reset();
  std::string out = kReset;
  out += "\x1b[?25l\x1b[H\x1b[2J";
  out += "The terminal is " + std::to_string(size.columns) + " x " + std::to_string(size.rows) +
         "; the screen needs " + std::to_string(screen.columns) + " x " + std::to_string(screen.rows) +
         ". Please make the terminal larger.";
  return out;
}

std::string ScreenRenderer::Render(const ScreenSnapshot& screen, std::optional<MouseCell> pointer, TerminalSize size) {
  if (size.rows < screen.rows || size.columns < screen.columns) return TooSmall(screen, size);
  const bool whole = !valid_ || showing_message_ || size != size_ || screen.columns != shown_columns_ ||
                     screen.rows != shown_rows_;
  std::vector<uint16_t> cells = screen.cells;
  if (pointer && pointer->row < screen.rows && pointer->column < screen.columns) {
    uint16_t& cell = cells[screen.Index(pointer->row, pointer->column)];
    // The inversion goes into the copy that becomes shown_, so when the pointer moves, its old and
    // new cells both differ and are redrawn. 0741h becomes 7041h.
    cell = static_cast<uint16_t>(cell ^ 0x7700);
  }

  std::string out;
  for (int r = 0; r < screen.rows; ++r) {
    int first = 0, last = screen.columns - 1;
    if (!whole) {
      const size_t base = static_cast<size_t>(r) * screen.columns;
      while (first <= last && cells[base + first] == shown_[base + first]) ++first;
      // Past this test cells[base + first] is known to differ, which stops the scan from the right
      // without a bounds check. Changes at columns 10 and 14 redraw 10 to 14.
      if (first > last) continue;
      while (cells[base + last] == shown_[base + last]) --last;
    }
    AppendCells(out, cells, r, first, last, screen.columns, screen.monochrome);
    // The reset comes first because many terminals erase with the current background colour.
    if (whole && size.columns > screen.columns) out += std::string(kReset) + "\x1b[K";
  }
  if (whole && size.rows > screen.rows) out += std::string(kReset) + CursorTo(screen.rows, 0) + "\x1b[J";

  const CursorState cursor{screen.cursor_row, screen.cursor_column, screen.cursor_visible};
  // Drawing moves the terminal's cursor, so any output means placing it again, even when the
  // wanted cursor is unchanged.
  if (!out.empty() || !shown_cursor_ || !(*shown_cursor_ == cursor)) {
    if (cursor.visible) out += CursorTo(cursor.row, cursor.column) + "\x1b[?25h";
    else out += "\x1b[?25l";
    shown_cursor_ = cursor;
  }
  shown_ = std::move(cells);
  shown_columns_ = screen.columns;
  shown_rows_ = screen.rows;
  size_ = size;
  valid_ = true;
  showing_message_ = false;
  return out;
}

std::string ScreenRenderer::Finish(const ScreenSnapshot& screen, TerminalSize size) {
  std::string out = Render(screen, std::nullopt, size);
  out += kReset;
  if (!showing_message_) {
    // A cursor outside the screen goes to the last row or to column 0, whichever coordinate is out
    // of range.
    const int row = screen.cursor_row < screen.rows ? screen.cursor_row : screen.rows - 1;
    const int column = screen.cursor_column < screen.columns ? screen.cursor_column : 0;
    out += CursorTo(row, column);
  }
  out += "\x1b[?25h";
  Invalidate();
  return out;
}

}  // namespace platform
