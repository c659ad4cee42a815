// PackColour and UnpackColour: the blink bit carried by foregrounds of 16 to 31, the dropped
// background bits, and the round trip over every attribute.
#include <gtest/gtest.h>

#include "util/screen/text_attr.h"

namespace {

TEST(TextAttr, PackColourPlacesFieldsAndBlink) {
  struct Case {
    const char* name;
    int16_t fg, bg;
    int16_t expected;
  } cases[] = {
      {"plain", 7, 0, 0x07},
      {"blink from foreground 17", 17, 1, 0x91},
      {"background bit 3 dropped", 15, 9, 0x1F},
      {"foreground bits above bit 4 dropped", 49, 0, 0x81},
      {"white on red blinking", 31, 4, 0xCF},
      {"black on black", 0, 0, 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(util::PackColour(c.fg, c.bg), c.expected);
  }
}

TEST(TextAttr, UnpackColourGivesBlinkAsForegroundPlus16) {
  int16_t fg = -1, bg = -1;
  util::UnpackColour(fg, bg, 0x91);
  EXPECT_EQ(fg, 17);
  EXPECT_EQ(bg, 1);
  util::UnpackColour(fg, bg, 0x1F);
  EXPECT_EQ(fg, 15);
  EXPECT_EQ(bg, 1);
}

TEST(TextAttr, EveryAttributeRoundTrips) {
  for (int16_t attr = 0; attr < 256; ++attr) {
    int16_t fg = 0, bg = 0;
    util::UnpackColour(fg, bg, attr);
    EXPECT_EQ(util::PackColour(fg, bg), attr) << "attribute " << attr;
  }
}

}  // namespace
