// The screen output routines' kept state, part of the library's run-wide state.
#pragma once

#include <cstdint>

namespace util {

struct ScreenState {
  // The direct writers' screen variables: set by LibStartup from the facts it finds, and by
  // SetScreenVars from any display record.
  uint16_t video_segment = 0;
  int16_t snow_guard = 0;  // -1: every element waits for a horizontal retrace
  int16_t columns = 0;
  int16_t rows = 0;
  // The page that the writers write to, and its byte offset in video memory.
  int16_t write_page = 0;
  uint16_t page_offset = 0;
  // Output switch: direct writes into video memory (initial) or through the video BIOS.
  bool bios_output = false;
  // The kept cursor shape (start line x 256 + end line) and whether the cursor is on.
  uint16_t cursor_shape = 0x0607;
  bool cursor_on = true;
};

}  // namespace util
