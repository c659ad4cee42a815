// A terminal screen in memory (libvterm's screen layer) for tests: bytes go in, cells with their
// glyphs and colours come out, with the modes a program leaves behind.
#pragma once

#include <cstdint>
#include <string>

struct VTerm;
struct VTermScreen;

namespace testing_support {

struct TerminalCell {
  char32_t glyph = ' ';
  int fg = -1;  // palette index 0-15, -1 for the terminal's default colour
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool underline = false;
};

class VirtualTerminal {
 public:
  VirtualTerminal(int rows = 25, int columns = 80);
  ~VirtualTerminal();
  VirtualTerminal(const VirtualTerminal&) = delete;
  VirtualTerminal& operator=(const VirtualTerminal&) = delete;

  void Feed(const std::string& bytes);
  void Resize(int rows, int columns);
  TerminalCell Cell(int row, int column) const;
  // The row's glyphs in UTF-8, trailing blanks removed.
  std::string RowText(int row) const;
  bool Contains(const std::string& utf8) const;
  int cursor_row() const;
  int cursor_column() const;
  bool cursor_visible() const { return cursor_visible_; }
  bool alternate_screen() const { return alternate_screen_; }
  int mouse_mode() const { return mouse_mode_; }
  // The pen is the terminal's own: default colours, no bold, reverse, blink or underline.
  bool PenIsDefault() const;
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // What the program asked the terminal to send back (device status reports), for the pty.
  std::string TakeReplies();

 private:
  static int SetTermProp(int prop, void* value, void* user);
  static void Output(const char* bytes, size_t length, void* user);

  VTerm* vt_;
  VTermScreen* screen_;
  int rows_, columns_;
  bool cursor_visible_ = true;
  bool alternate_screen_ = false;
  int mouse_mode_ = 0;
  std::string replies_;
};

}  // namespace testing_support
