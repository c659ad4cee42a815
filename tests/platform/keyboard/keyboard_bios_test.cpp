// Interrupts 09h and 16h on headless machines: the type-ahead buffer in the BIOS data area, the
// standard and enhanced reads, the shift-state bytes and the BIOS toggles.
#include "platform/keyboard/keyboard_bios.h"

#include <gtest/gtest.h>

#include "platform/machine/bios_data_area.h"
#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Presses made-up keys on a machine without a screen and checks what a program sees through
// interrupt 16h and in the BIOS data area. A stroke is a key word, with the scan code in the high
// byte and the character in the low one, plus the modifiers held with it. Press raises interrupt
// 09h, which puts the word into the ring buffer; the reads take it out again, and a later Poll
// releases the modifiers. Several tests write the buffer or its pointers directly, since programs
// may do so too.
constexpr uint8_t kShift = static_cast<uint8_t>(ShiftFlag::LeftShift);
constexpr uint8_t kCtrl = static_cast<uint8_t>(ShiftFlag::Ctrl);
constexpr uint8_t kAlt = static_cast<uint8_t>(ShiftFlag::Alt);

class KeyboardBiosTest : public ::testing::Test {
 protected:
  // Sets AH alone and returns the registers as the handler left them, with the flags, as the peeks
  // answer through Zero.
  Registers Call(KeyboardFunction f) {
    Registers r;
    r.set_ah(static_cast<uint8_t>(f));
    machine.Interrupt(0x16, r);
    return r;
  }
  KeyboardBios& keyboard() { return machine.keyboard(); }
  uint8_t Byte(uint32_t at) { return machine.memory().Read8(at); }

  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
};

TEST_F(KeyboardBiosTest, KeysGoThroughInterrupt09hIntoTheBufferInOrder) {
  int interrupts = 0;
  // Declared before the hook because the handler captures it by reference: Hook gives back the old
  // vector only after the handler has been built.
  FarPtr previous{};
  previous = machine.Hook(0x09, "count", [&](Registers& r) {
    ++interrupts;
    machine.CallInterruptHandler(previous, r);
  });
  keyboard().Press({0x1E61, 0});
  keyboard().Press({0x4800, 0});
  EXPECT_EQ(interrupts, 2);
  // Head and tail are offsets in segment 40h, so 1Eh is address 41Eh. Two words of two bytes move
  // the tail from 1Eh to 22h, while the head waits for a read.
  EXPECT_EQ(machine.memory().Read16(bda::kKeyBufferHead), 0x1E);
  EXPECT_EQ(machine.memory().Read16(bda::kKeyBufferTail), 0x22);
  EXPECT_EQ(machine.memory().Read16(0x41E), 0x1E61);
  EXPECT_EQ(Call(KeyboardFunction::Read).ax, 0x1E61);
  EXPECT_EQ(Call(KeyboardFunction::Read).ax, 0x4800);
}

TEST_F(KeyboardBiosTest, InterruptsHeldBackKeepTheKeyAtTheController) {
  machine.DisableInterrupts();
  keyboard().Press({0x1C0D, 0});
  EXPECT_TRUE(keyboard().BufferEmpty());
  // The key is not lost but waits outside the buffer; enabling interrupts is enough to deliver it,
  // without a poll.
  EXPECT_EQ(keyboard().pending_strokes(), 1u);
  machine.EnableInterrupts();
  EXPECT_EQ(keyboard().PeekBuffer(), 0x1C0D);
}

TEST_F(KeyboardBiosTest, PeekLeavesTheKeyAndSetsZeroOnlyWhenEmpty) {
  EXPECT_TRUE(Call(KeyboardFunction::Peek).Test(Flag::Zero));
  keyboard().Press({0x011B, 0});
  Registers p = Call(KeyboardFunction::Peek);
  EXPECT_FALSE(p.Test(Flag::Zero));
  EXPECT_EQ(p.ax, 0x011B);
  EXPECT_EQ(Call(KeyboardFunction::PeekEnhanced).ax, 0x011B);
  EXPECT_EQ(Call(KeyboardFunction::Read).ax, 0x011B);
  EXPECT_TRUE(Call(KeyboardFunction::PeekEnhanced).Test(Flag::Zero));
}

TEST_F(KeyboardBiosTest, APeekAtAnEmptyBufferAsksTheInputPump) {
  int asked = 0;
  keyboard().SetInputPump([&] {
    // The first peek asks in vain. The second gets the key pressed during its own call, and the
    // third finds it still in the buffer and does not ask.
    if (++asked == 2) keyboard().Press({0x3920, 0});
  });
  EXPECT_TRUE(Call(KeyboardFunction::PeekEnhanced).Test(Flag::Zero));
  const Registers p = Call(KeyboardFunction::Peek);
  EXPECT_FALSE(p.Test(Flag::Zero));
  EXPECT_EQ(p.ax, 0x3920);
  Call(KeyboardFunction::Peek);
  EXPECT_EQ(asked, 2) << "a buffer that holds a key needs no pump";
}

TEST_F(KeyboardBiosTest, StandardReadsDropOrTranslateTheKeysOfTheEnhancedKeyboard) {
  struct Case {
    const char* name;
    uint16_t stored;
    bool standard_sees;
    uint16_t standard, enhanced;
  };
  const Case cases[] = {
      {"F12 exists only on the enhanced keyboard", 0x8600, false, 0, 0x8600},
      {"Ctrl+Up likewise", 0x8D00, false, 0, 0x8D00},
      {"a grey arrow marked E0h reads as an extended key", 0x48E0, true, 0x4800, 0x48E0},
      {"F10 is in both", 0x4400, true, 0x4400, 0x4400},
      {"a character typed as a code stays", 0x0082, true, 0x0082, 0x0082},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keyboard().Press({c.stored, 0});
    // A second, ordinary key gives the standard read something to return when it drops the first.
    keyboard().Press({0x1E61, 0});
    Registers peek = Call(KeyboardFunction::PeekEnhanced);
    EXPECT_EQ(peek.ax, c.enhanced);
    // A key the standard read does not know is taken out on the way to the next one, so 8600h
    // disappears and 1E61h comes back.
    EXPECT_EQ(Call(KeyboardFunction::Read).ax, c.standard_sees ? c.standard : 0x1E61);
    if (c.standard_sees) {
      EXPECT_EQ(Call(KeyboardFunction::ReadEnhanced).ax, 0x1E61);
    }
    EXPECT_TRUE(keyboard().BufferEmpty());
  }
}

TEST_F(KeyboardBiosTest, AFullBufferDropsTheKey) {
  // Sixteen words hold fifteen keys: the tail may never run onto the head.
  for (int i = 0; i < 16; ++i) keyboard().Press({static_cast<uint16_t>(0x1E00 | ('a' + i)), 0});
  // The keys "a" to "o" survive; the sixteenth, "p", is the one lost.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(Call(KeyboardFunction::Read).ax, 0x1E00 | ('a' + i));
  EXPECT_TRUE(keyboard().BufferEmpty());
}

TEST_F(KeyboardBiosTest, TheBufferWrapsAtItsEnd) {
  // Ten keys a round in a ring of sixteen words: the second round starts at the eleventh word and
  // passes the end after six keys.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 10; ++i) keyboard().Press({static_cast<uint16_t>(0x0200 + i), 0});
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Call(KeyboardFunction::Read).ax, 0x0200 + i);
  }
}

TEST_F(KeyboardBiosTest, KeysStuffedStraightIntoTheBufferAreRead) {
  MemoryImage& m = machine.memory();
  m.Write16(0x41E, 0x4800);
  m.Write16(0x420, 0x5000);
  m.Write16(bda::kKeyBufferHead, 0x1E);
  // The tail points just past the last word: two words from 1Eh end at 22h.
  m.Write16(bda::kKeyBufferTail, 0x22);
  EXPECT_EQ(Call(KeyboardFunction::Read).ax, 0x4800);
  EXPECT_EQ(Call(KeyboardFunction::Read).ax, 0x5000);
  // A buffer moved by a program (start and end at 0040:0080/0082) is used.
  m.Write16(bda::kKeyBufferStart, 0x90);
  m.Write16(bda::kKeyBufferEnd, 0xA0);
  m.Write16(bda::kKeyBufferHead, 0x90);
  // Equal head and tail mean an empty buffer, so the next key goes to the new start, at address
  // 490h.
  m.Write16(bda::kKeyBufferTail, 0x90);
  keyboard().Press({0x2C7A, 0});
  EXPECT_EQ(m.Read16(0x490), 0x2C7A);
  EXPECT_EQ(Call(KeyboardFunction::Read).ax, 0x2C7A);
}

TEST_F(KeyboardBiosTest, EachWaitingKeyKeepsTheModifiersItWasTypedWith) {
  // Keys that wait together in the buffer, as a child is sent them: the shift byte holds only
  // the last key's modifiers, each key comes with its own.
  keyboard().Press({0x4700, 0});       // Home
  keyboard().Press({0x4F00, kShift});  // Shift+End
  keyboard().PutInBuffer(0x1E61);      // a word that a program stuffed
  keyboard().Press({0x4B00, kShift | kCtrl});
  // The stuffed word has no modifiers of its own and comes back with none, although Shift+End went
  // in right before it.
  const KeyStroke expected[] = {{0x4700, 0}, {0x4F00, kShift}, {0x1E61, 0}, {0x4B00, kShift | kCtrl}};
  for (const KeyStroke& stroke : expected) {
    const std::optional<KeyStroke> taken = keyboard().TakeStrokeFromBuffer();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(*taken, stroke) << std::hex << stroke.key_word;
  }
  EXPECT_FALSE(keyboard().TakeStrokeFromBuffer().has_value());
}

TEST_F(KeyboardBiosTest, ModifiersOfAKeyAreHeldUntilAPollAfterItIsRead) {
  struct Case {
    const char* name;
    KeyStroke stroke;
    // The first byte has 02h for left Shift, 04h for Ctrl and 08h for Alt. The second repeats Ctrl
    // as 01h and Alt as 02h but has no bit for Shift, hence 0 in the first row.
    uint8_t shift, held;
  };
  const Case cases[] = {
      {"Shift", {0x4800, kShift}, 0x02, 0x00},
      {"Ctrl", {0x7300, kCtrl}, 0x04, 0x01},
      {"Alt", {0x1E00, kAlt}, 0x08, 0x02},
      {"Ctrl+Alt", {0x2000, kCtrl | kAlt}, 0x0C, 0x03},
      {"none", {0x1E61, 0}, 0x00, 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keyboard().Press(c.stroke);
    EXPECT_EQ(Byte(bda::kShiftFlags), c.shift);
    EXPECT_EQ(Byte(bda::kShiftFlags2), c.held);
    EXPECT_EQ(Call(KeyboardFunction::ShiftFlags).al(), c.shift);
    Registers ext = Call(KeyboardFunction::ShiftFlagsEnhanced);
    EXPECT_EQ(ext.al(), c.shift);
    EXPECT_EQ(ext.ah() & 0x03, c.held);
    EXPECT_EQ(Call(KeyboardFunction::Read).ax, c.stroke.key_word);
    // A program often reads a key and then asks for the shift state, so the read itself must not
    // let go of the modifiers.
    EXPECT_EQ(Byte(bda::kShiftFlags), c.shift) << "still held right after the read";
    machine.Poll();
    EXPECT_EQ(Byte(bda::kShiftFlags), 0);
    EXPECT_EQ(Byte(bda::kShiftFlags2), 0);
  }
}

TEST_F(KeyboardBiosTest, OnlyAKeyHeldWithAModifierRaisesARelease) {
  int interrupts = 0;
  FarPtr previous{};
  previous = machine.Hook(0x09, "count", [&](Registers& r) {
    ++interrupts;
    machine.CallInterruptHandler(previous, r);
  });
  keyboard().Press({0x1E61, 0});
  Call(KeyboardFunction::Read);
  machine.Poll();
  // A plain key raises one interrupt when pressed, and the poll adds none.
  EXPECT_EQ(interrupts, 1);
  keyboard().Press({0x1E41, kShift});
  Call(KeyboardFunction::Read);
  machine.Poll();
  machine.Poll();
  // One for the plain key, then one for the press and one for the release of the shifted key; the
  // second poll finds nothing left to release.
  EXPECT_EQ(interrupts, 3);
}

TEST_F(KeyboardBiosTest, InsertCapsAndNumLockAreBiosToggles) {
  keyboard().Press({0x5200, 0});
  // Bit 80h is the Insert state, 40h Caps Lock and 20h Num Lock; a press flips its bit.
  EXPECT_EQ(Byte(bda::kShiftFlags) & 0x80, 0x80);
  EXPECT_EQ(Call(KeyboardFunction::Read).ax, 0x5200) << "Insert is also a key";
  keyboard().Press({0x5200, 0});
  EXPECT_EQ(Byte(bda::kShiftFlags) & 0x80, 0);
  keyboard().Press({0x9200, kCtrl});  // Ctrl+Insert does not toggle
  EXPECT_EQ(Byte(bda::kShiftFlags) & 0x80, 0);

  keyboard().Press({0x3A00, 0});
  keyboard().Press({0x4500, 0});
  EXPECT_EQ(Byte(bda::kShiftFlags) & 0x60, 0x60);
  keyboard().Press({0x3A00, 0});
  EXPECT_EQ(Byte(bda::kShiftFlags) & 0x60, 0x20);
  // The lock keys are not keys a program reads; the toggles outlast the release.
  EXPECT_EQ(Call(KeyboardFunction::Read).ax, 0x5200);
  EXPECT_EQ(Call(KeyboardFunction::ReadEnhanced).ax, 0x9200);
  EXPECT_TRUE(keyboard().BufferEmpty());
  machine.Poll();
  // Num Lock alone is left: Insert and Caps Lock were each pressed twice.
  EXPECT_EQ(Byte(bda::kShiftFlags) & 0xE0, 0x20);
}

TEST_F(KeyboardBiosTest, AProgramThatSetsAToggleIsHonoured) {
  machine.memory().Write8(bda::kShiftFlags, 0x40);
  keyboard().Press({0x1E41, kShift});
  // The Shift bit is added to what the byte in memory holds, 40h + 02h, so a toggle written by a
  // program is kept.
  EXPECT_EQ(Byte(bda::kShiftFlags), 0x42);
  EXPECT_EQ(Call(KeyboardFunction::ShiftFlags).al(), 0x42);
}

TEST_F(KeyboardBiosTest, AStandardKeyboardHasNoEnhancedFunctions) {
  MachineProfile p = testing_support::TestProfile(dir.path());
  p.enhanced_keyboard = false;
  Machine standard(p);
  // Bit 10h of this byte tells programs that an enhanced keyboard is present.
  EXPECT_EQ(standard.memory().Read8(bda::kKeyboardFlags3) & 0x10, 0);
  standard.keyboard().Press({0x1E61, 0});
  Registers r;
  r.set_ah(0x10);
  r.bx = 0x1234;
  standard.Interrupt(0x16, r);
  EXPECT_EQ(r.ax, 0x1000) << "the registers come back as they went";
  // The enhanced read was not carried out, so the key must still be waiting.
  EXPECT_FALSE(standard.keyboard().BufferEmpty());
}

}  // namespace
}  // namespace platform
