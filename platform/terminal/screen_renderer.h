// The presenter's drawing: a frame of the displayed page becomes the bytes that bring the
// terminal from what it showed last to this frame. It keeps the cells the terminal shows apart
// from the frame and redraws only the changed span of each changed row. No alternate screen and
// no clearing of what is drawn over, so a program that follows another one takes over its screen
// without a flash.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/machine_profile.h"
#include "platform/mouse/mouse_driver.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/video/screen_snapshot.h"

namespace platform {

struct TerminalSize {
  int rows = 0;
  int columns = 0;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

class ScreenRenderer {
 public:
  ScreenRenderer(TerminalCapabilities capabilities, BlinkMode blink);

  // The bytes for this frame; empty when nothing changed. The mouse pointer, when given, is
  // drawn over its cell with its colour bits inverted, as
  // the text pointer of a mouse driver does (attribute XOR 77h).
  std::string Render(const ScreenSnapshot& screen, std::optional<MouseCell> pointer, TerminalSize size);
  // After a resize, a resume or foreign output the next frame is drawn whole.
  void Invalidate();
  // The bytes that end the presentation: the last frame stays, the colours go back to the
  // terminal's own, the cursor is shown where the screen's cursor is.
  std::string Finish(const ScreenSnapshot& screen, TerminalSize size);

 private:
  struct Style {
    uint8_t fg = 7, bg = 0;
    bool bold = false, blink = false, underline = false;
    friend bool operator==(const Style&, const Style&) = default;
  };
  Style StyleOf(uint8_t attr, bool monochrome) const;
  void AppendStyle(std::string& out, const Style& s) const;
  void AppendCells(std::string& out, const std::vector<uint16_t>& cells, int row, int first, int last,
                   int columns, bool monochrome);
  std::string TooSmall(const ScreenSnapshot& screen, TerminalSize size);

  TerminalCapabilities capabilities_;
  BlinkMode blink_;
  std::vector<uint16_t> shown_;
  uint16_t shown_columns_ = 0, shown_rows_ = 0;
  bool valid_ = false;
  bool showing_message_ = false;
  TerminalSize size_;
  struct CursorState {
    int row = -1, column = -1;
    bool visible = true;
    friend bool operator==(const CursorState&, const CursorState&) = default;
  };
  std::optional<CursorState> shown_cursor_;
};

// "\x1b[row;columnH" for 0-based row and column.
std::string CursorTo(int row, int column);

}  // namespace platform
