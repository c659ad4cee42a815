// The shift and toggle states read their BIOS bytes; StuffKeys fills the type-ahead buffer with
// at most 15 keys and leaves it empty when they do not fit.
#include "util/input/keyboard_state.h"

#include <string>
#include <vector>

#include "tests/util/input/input_fixture.h"

namespace input_test {
namespace {

// Checks the keyboard routines against the BIOS data area, with the tests writing the bytes and
// key words directly. The state routines are tried with one bit set at a time. For StuffKeys,
// PutKeys lays down old keys and BufferedKeys reads back what lies between head and tail, so both
// the replaced and the untouched buffer can be told apart.
class KeyboardState : public InputFixture {
 protected:
  std::vector<uint16_t> BufferedKeys() {
    platform::MemoryImage& m = machine().memory();
    std::vector<uint16_t> keys;
    // Head and tail are offsets from 400h and equal values mean an empty buffer. The walk goes
    // upwards in words and does not wrap.
    for (uint16_t at = m.Read16(platform::bda::kKeyBufferHead); at != m.Read16(platform::bda::kKeyBufferTail);
         at = static_cast<uint16_t>(at + 2)) {
      keys.push_back(m.Read16(0x400u + at));
      // A tail at an odd distance from the head would never be met, so the walk gives up after 17
      // keys.
      if (keys.size() > 16) break;
    }
    return keys;
  }
  void PutKeys(std::vector<uint16_t> keys) {
    platform::MemoryImage& m = machine().memory();
    for (size_t i = 0; i < keys.size(); ++i) m.Write16(platform::bda::kKeyBuffer + 2u * i, keys[i]);
    m.Write16(platform::bda::kKeyBufferHead, 0x1E);
    // The tail points just past the last key: two keys put it at 22h.
    m.Write16(platform::bda::kKeyBufferTail, static_cast<uint16_t>(0x1E + 2 * keys.size()));
  }
};

TEST_F(KeyboardState, EachRoutineReadsItsBitsOfItsByte) {
  using Routine = int16_t (*)(util::Library&);
  struct Case {
    const char* name;
    Routine routine;
    uint32_t byte;
    uint8_t mask;
  };
  // ShiftState's mask 03h joins the left and right shift bits, so it answers -1 for two of the
  // eight bits where the other routines answer for one.
  const Case cases[] = {
      {"InsertState", util::InsertState, platform::bda::kShiftFlags, 0x80},
      {"CapsLockState", util::CapsLockState, platform::bda::kShiftFlags, 0x40},
      {"NumLockState", util::NumLockState, platform::bda::kShiftFlags, 0x20},
      {"ScrollLockState", util::ScrollLockState, platform::bda::kShiftFlags, 0x10},
      {"AltState", util::AltState, platform::bda::kShiftFlags, 0x08},
      {"CtrlState", util::CtrlState, platform::bda::kShiftFlags, 0x04},
      {"LeftShiftState", util::LeftShiftState, platform::bda::kShiftFlags, 0x02},
      {"ShiftState", util::ShiftState, platform::bda::kShiftFlags, 0x03},
      {"RightShiftState", util::RightShiftState, platform::bda::kShiftFlags, 0x01},
      {"InsertKeyDown", util::InsertKeyDown, platform::bda::kShiftFlags2, 0x80},
      {"CapsLockKeyDown", util::CapsLockKeyDown, platform::bda::kShiftFlags2, 0x40},
      {"NumLockKeyDown", util::NumLockKeyDown, platform::bda::kShiftFlags2, 0x20},
      {"ScrollLockKeyDown", util::ScrollLockKeyDown, platform::bda::kShiftFlags2, 0x10},
      {"SysReqKeyDown", util::SysReqKeyDown, platform::bda::kShiftFlags2, 0x04},
  };
  platform::MemoryImage& m = machine().memory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int bit = 0; bit < 8; ++bit) {
      const auto value = static_cast<uint8_t>(1 << bit);
      // Both bytes are cleared first, so that the bit written next is the only one set.
      m.Write8(platform::bda::kShiftFlags, 0);
      m.Write8(platform::bda::kShiftFlags2, 0);
      m.Write8(c.byte, value);
      EXPECT_EQ(c.routine(lib()), (value & c.mask) ? -1 : 0) << "bit " << bit;
    }
    // The other byte never counts.
    m.Write8(platform::bda::kShiftFlags, 0);
    m.Write8(platform::bda::kShiftFlags2, 0);
    // Filling the other byte with ones exposes a routine that reads the wrong address: it would
    // answer -1 here.
    m.Write8(c.byte == platform::bda::kShiftFlags ? platform::bda::kShiftFlags2 : platform::bda::kShiftFlags, 0xFF);
    EXPECT_EQ(c.routine(lib()), 0);
  }
}

TEST_F(KeyboardState, StuffKeysFitsFifteenKeys) {
  // The brace list keeps the zero characters, at which a plain literal would end. Each pair is a 0
  // and a scan code: 72 is 48h and is buffered as 4800h.
  const std::string up_down{'\0', 72, '\0', 80};
  struct Case {
    const char* name;
    std::string keys;
    int16_t result;
    std::vector<uint16_t> buffered;
  };
  std::vector<uint16_t> fifteen;
  for (char c = 'a'; c < 'a' + 15; ++c) fifteen.push_back(static_cast<uint8_t>(c));
  std::vector<uint16_t> fourteen_and_up(fifteen.begin(), fifteen.end() - 1);
  fourteen_and_up.push_back(0x4800);
  // An extended key takes two characters of the string but one place in the buffer, so fourteen
  // letters and an Up key still fit. What does not fit is refused whole, with no partial fill.
  const Case cases[] = {
      {"one key", "x", 0, {'x'}},
      {"extended keys", "A" + up_down, 0, {'A', 0x4800, 0x5000}},
      {"fifteen keys", "abcdefghijklmno", 0, fifteen},
      {"fourteen and an extended key", std::string("abcdefghijklmn") + up_down.substr(0, 2), 0, fourteen_and_up},
      {"sixteen keys", "abcdefghijklmnop", -1, {}},
      {"fifteen and an extended key", "abcdefghijklmno" + up_down.substr(0, 2), -1, {}},
      {"a lone 0 at the end", std::string("ab") + '\0', -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Old keys are put in for each case, so an empty result proves that StuffKeys removed them.
    PutKeys({'q', 'r'});
    EXPECT_EQ(util::StuffKeys(lib(), c.keys), c.result);
    EXPECT_EQ(BufferedKeys(), c.buffered);
    EXPECT_EQ(machine().memory().Read16(platform::bda::kKeyBufferHead), 0x1E);
    EXPECT_TRUE(machine().InterruptsEnabled());
  }
}

TEST_F(KeyboardState, StuffKeysWithNothingLeavesTheBuffer) {
  PutKeys({'q', 'r'});
  // With the head moved past 'q' only 'r' is waiting. An empty string fails like too many keys,
  // yet must leave both pointers alone, whereas a reset would lose the 'r'.
  machine().memory().Write16(platform::bda::kKeyBufferHead, 0x20);
  EXPECT_EQ(util::StuffKeys(lib(), ""), -1);
  EXPECT_EQ(BufferedKeys(), std::vector<uint16_t>{'r'});
}

}  // namespace
}  // namespace input_test
