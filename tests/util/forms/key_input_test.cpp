// Key words to the key codes and shift states that handlers test.
#include "util/forms/key_input.h"

#include <gtest/gtest.h>

#include "tests/util/forms/forms_fixture.h"

namespace forms_testing {
namespace {

using namespace forms;

// Checks how 16-bit BIOS key words become the strokes that handlers test, and how waiting keys are
// stored and handed out. The first tests run tables of words and shift flags through TranslateKey,
// and AltAccessChar then works on the stroke it returns. A further test pins the words that the
// bios_key helpers build. The TypeAhead tests need a whole headless machine: they put keys in
// through Stuff or the keyboard device and read them back with Take.
TEST(KeyTranslation, CodesAndShiftStatesOfTheEditorsKeys) {
  struct Case {
    const char* name;
    // The scan code is in the high byte and the character in the low byte: 0x1E61 is key 0x1E with
    // 'a' (0x61).
    uint16_t word;
    uint8_t flags;
    int code;
    // Sum of 1 for Shift, 2 for Ctrl and 4 for Alt.
    int shift;
    // False also for some words with a low byte that is not zero, such as 0x0F09 for Tab and
    // 0x48E0 for the grey Up.
    bool has_char;
  };
  // The flags alone do not decide the shift state. Ctrl+F11 comes with flags 0 and still gives 2,
  // because 0x8900 differs from the plain 0x8500. 0x1E61 with the Ctrl flag gives 0, because Ctrl
  // would have made the character 1 and not 'a'.
  const Case cases[] = {
      {"F1", 0x3B00, 0, 112, 0, false},
      {"F10", 0x4400, 0, 121, 0, false},
      {"F11", 0x8500, 0, 122, 0, false},
      {"F12", 0x8600, 0, 123, 0, false},
      {"Ctrl+F1", 0x5E00, bios_flags::kCtrl, 112, 2, false},
      {"Ctrl+F10", 0x6700, bios_flags::kCtrl, 121, 2, false},
      {"Ctrl+F11", 0x8900, 0, 122, 2, false},
      {"Ctrl+F12", 0x8A00, 0, 123, 2, false},
      {"Shift+F3", 0x5600, 0, 114, 1, false},
      {"PgUp", 0x4900, 0, 33, 0, false},
      {"PgDn", 0x5100, 0, 34, 0, false},
      {"End", 0x4F00, 0, 35, 0, false},
      {"Home", 0x4700, 0, 36, 0, false},
      {"Left", 0x4B00, 0, 37, 0, false},
      {"Up", 0x4800, 0, 38, 0, false},
      {"Right", 0x4D00, 0, 39, 0, false},
      {"Down", 0x5000, 0, 40, 0, false},
      {"grey Up", 0x48E0, 0, 38, 0, false},
      {"Shift+Right", 0x4D00, bios_flags::kLeftShift, 39, 1, false},
      {"Ctrl+Home", 0x7700, 0, 36, 2, false},
      {"Ctrl+End", 0x7500, 0, 35, 2, false},
      {"Delete", 0x5300, 0, 127, 0, false},
      {"grey Delete", 0x53E0, 0, 127, 0, false},
      {"Ctrl+B", 0x3002, bios_flags::kCtrl, 2, 2, true},
      {"Ctrl+E", 0x1205, 0, 5, 2, true},
      {"Ctrl+G", 0x2207, 0, 7, 2, true},
      {"Ctrl+L", 0x260C, 0, 12, 2, true},
      {"Ctrl+P", 0x1910, 0, 16, 2, true},
      {"Enter", 0x1C0D, 0, 13, 0, true},
      {"Esc", 0x011B, 0, 27, 0, true},
      {"Backspace", 0x0E08, 0, 8, 0, true},
      {"Tab", 0x0F09, 0, 9, 0, false},
      {"Shift+Tab", 0x0F00, 0, 9, 1, false},
      {"a", 0x1E61, 0, 65, 0, true},
      {"A with Shift", 0x1E41, bios_flags::kLeftShift, 65, 1, true},
      {"a with stale Ctrl flag", 0x1E61, bios_flags::kCtrl, 65, 0, true},
      {"Alt+F", 0x2100, bios_flags::kAlt, 'F', 4, false},
      {"Alt+1", 0x7800, 0, '1', 4, false},
      {"Alt+numpad 240: a character without a key", 0x00F0, 0, 0, 0, true},
      {"240 typed with Alt held", 0x00F0, bios_flags::kAlt, 0, 4, true},
      {"Alt+[", 0x1A00, bios_flags::kAlt, 219, 4, false},
      {"Alt+- is no Insert", 0x8200, bios_flags::kAlt, 189, 4, false},
      {"Alt+=", 0x8300, bios_flags::kAlt, 187, 4, false},
      {"! is no PgUp", 0x0221, bios_flags::kLeftShift, '1', 1, true},
      {"( is no Down", 0x0A28, bios_flags::kLeftShift, '9', 1, true},
      {"- is no Insert", 0x0C2D, 0, 189, 0, true},
      {"' is no Right", 0x2827, 0, 222, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyStroke k = TranslateKey(c.word, c.flags);
    EXPECT_EQ(k.code, c.code);
    EXPECT_EQ(k.shift, c.shift);
    EXPECT_EQ(k.has_char, c.has_char);
  }
}

TEST(KeyTranslation, AltAccessCharacters) {
  struct Case {
    const char* name;
    uint16_t word;
    uint8_t flags;
    // 0 means that the stroke has no access character.
    uint8_t expected;
  } cases[] = {
      {"Alt+F", bios_key::AltLetter('f'), bios_flags::kAlt, 'F'},
      {"Alt+1", 0x7800, bios_flags::kAlt, '1'},
      {"Alt+0", 0x8100, bios_flags::kAlt, '0'},
      {"Alt+[", 0x1A00, bios_flags::kAlt, '['},
      {"Alt+]", 0x1B00, bios_flags::kAlt, ']'},
      {"Alt+\\", 0x2B00, bios_flags::kAlt, '\\'},
      {"Alt+/", 0x3500, bios_flags::kAlt, '/'},
      {"Alt+-", 0x8200, bios_flags::kAlt, '-'},
      {"Alt+=", 0x8300, bios_flags::kAlt, '='},
      {"240 with Alt held", 0x00F0, bios_flags::kAlt, 0xF0},
      {"240 without Alt", 0x00F0, 0, 0},
      {"a plain f", 0x2166, 0, 0},
      {"f with a stale Alt flag", 0x2166, bios_flags::kAlt, 0},
      {"Alt+F1 has no character", 0x6800, bios_flags::kAlt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 0x2166 gives 0 even with the Alt flag, since its low byte holds 'f' where a real Alt+F sends
    // 0. 0x00F0 has no scan code, so there the flag decides between 0xF0 and 0.
    EXPECT_EQ(AltAccessChar(TranslateKey(c.word, c.flags)), c.expected);
  }
}

TEST(KeyTranslation, BiosWordsOfTheHelpers) {
  EXPECT_EQ(bios_key::F(1), 0x3B00);
  // F11 and F12 do not follow on from F10: counting up from 0x3B00 would give 0x4600 here.
  EXPECT_EQ(bios_key::F(12), 0x8600);
  EXPECT_EQ(bios_key::CtrlF(1), 0x5E00);
  // Counting up from 0x5E00 would give 0x6800, which is Alt+F1.
  EXPECT_EQ(bios_key::CtrlF(11), 0x8900);
  EXPECT_EQ(bios_key::CtrlLetter('e'), 0x1205);
  EXPECT_EQ(bios_key::Char('a'), 0x1E61);
  EXPECT_EQ(bios_key::Char('1'), 0x0231);
}

class TypeAhead : public FormsFixture {};

TEST_F(TypeAhead, StuffedKeysComeOutInOrderAndTheBufferWraps) {
  KeyInput& k = ui.keys();
  // Three rounds put 45 keys through 16 slots, so both ends of the ring pass its last slot.
  for (int round = 0; round < 3; ++round) {
    for (uint16_t w = 1; w <= 15; ++w) ASSERT_TRUE(k.Stuff(static_cast<uint16_t>(0x1E00 + w)));
    // One slot stays free, since equal head and tail mean an empty buffer.
    EXPECT_FALSE(k.Stuff(0x1E61)) << "a 16-word buffer holds 15 keys";
    for (uint16_t w = 1; w <= 15; ++w) {
      auto got = k.Take();
      ASSERT_TRUE(got);
      EXPECT_EQ(got->word, 0x1E00 + w);
    }
    // The refused sixteenth key must not have been stored.
    EXPECT_FALSE(k.Take());
  }
}

TEST_F(TypeAhead, KeysThatWaitTogetherKeepTheirOwnShiftState) {
  // End and then a capital X typed at once: the shift byte holds the X's Shift when End is read.
  KeyInput& k = ui.keys();
  machine.keyboard().Press({0x4F00, 0});
  machine.keyboard().Press({0x2D58, bios_flags::kLeftShift});
  const std::optional<KeyStroke> end = k.Take();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->code, key::kEnd);
  EXPECT_EQ(end->shift, 0);
  const std::optional<KeyStroke> x = k.Take();
  ASSERT_TRUE(x);
  EXPECT_EQ(x->ch, 'X');
  EXPECT_EQ(x->shift, shift::kShift);
}

}  // namespace
}  // namespace forms_testing
