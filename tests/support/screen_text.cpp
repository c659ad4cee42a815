// Screen rows as text.
#include "tests/support/screen_text.h"

#include "platform/video/video_bios.h"

namespace testing_support {

// Reads screen rows from a machine's video snapshot and writes them as character and attribute
// pairs into its memory.
std::string ScreenRow(platform::Machine& machine, int row) {
  const platform::ScreenSnapshot s = machine.video().Snapshot();
  std::string text;
  for (int c = 0; c < s.columns; ++c) text.push_back(static_cast<char>(s.CharAt(row, c)));
  // On a blank row npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void PokeRow(platform::Machine& machine, int row, const std::string& text, uint8_t attr) {
  platform::VideoBios& v = machine.video();
  // With segment 0xB800 and 80 columns, row 2 starts at 0xB8000 + 320.
  const uint32_t base = (uint32_t{v.adapter().text_segment()} << 4) + uint32_t(row) * v.columns() * 2;
  for (size_t i = 0; i < text.size(); ++i)
    machine.memory().Write16(base + static_cast<uint32_t>(i) * 2,
                             static_cast<uint16_t>(attr << 8 | static_cast<uint8_t>(text[i])));
}

}  // namespace testing_support
