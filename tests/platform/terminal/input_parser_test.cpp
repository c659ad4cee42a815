// The input parser over a table of escape strings from xterm, tmux and screen, rxvt and the
// Linux console, with modifiers, mouse reports and UTF-8; and the key table's round trip.
#include "platform/terminal/input_parser.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/terminal/pc_keys.h"
#include "platform/terminal/terminal_key_map.h"

namespace platform {
namespace {

// Runs byte strings through ParseAll and compares the resulting events, and checks the key table
// against the parser in the other direction. Describe turns events into text for comparison, and
// Printable makes escape bytes readable in failure output. Each row is a complete input, so a
// sequence cut short is settled at its end: a lone ESC becomes the Escape key. The key map tests
// then ask TerminalBytesForKey for the bytes of a key, which must parse back to the same key. The
// short names here keep the modifier column of the tables narrow.
constexpr uint8_t S = kModShift;
constexpr uint8_t C = kModCtrl;
constexpr uint8_t A = kModAlt;

// The text begins with the kind of event, so a key never equals a mouse report, and a failed
// comparison prints both in readable form.
std::string Describe(const InputEvent& e) {
  char text[64];
  if (const KeyStroke* k = std::get_if<KeyStroke>(&e))
    std::snprintf(text, sizeof text, "key %04X mods %02X", k->key_word, k->modifiers);
  else {
    // std::get throws if the event is neither a key nor a mouse report, so a new kind of event
    // needs its own branch here.
    const MouseReport& m = std::get<MouseReport>(e);
    std::snprintf(text, sizeof text, "mouse row %d col %d buttons %d", m.row, m.column, m.buttons);
  }
  return text;
}

std::string Printable(const std::string& bytes) {
  std::string out;
  // Taken as unsigned, since a signed char would make bytes from 80h up negative. C3 A9 prints as
  // <C3><A9>.
  for (unsigned char c : bytes) {
    if (c == 0x1B) out += "ESC";
    else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      out += hex;
    } else out.push_back(static_cast<char>(c));
  }
  return out;
}

struct KeyCase {
  const char* name;
  // A std::string rather than a char pointer, as Ctrl+Space is a single zero byte. Where a hex
  // digit follows an escape the literal is split: "\x1b1" would be read as one overlong number.
  std::string bytes;
  // Scan code in the high byte and character in the low one: 1E61h is key 1Eh with 'a'. Keys
  // without a character have 0 there.
  uint16_t key_word;
  // Needed beside the key word because some keys share one: Up and Shift+Up are both 4800h.
  uint8_t modifiers;
};

TEST(InputParser, EscapeStringsGiveTheirKeyWords) {
  // The modifier parameter is 1 plus the sum of Shift 1, Alt 2, Ctrl 4 and Meta 8. In ESC [ 1 ; 6
  // D, 6 - 1 = 5 is Ctrl and Shift, giving 7300h; the 9 of the Meta row leaves 8, which counts as
  // Alt.
  const KeyCase cases[] = {
      // xterm, normal and application cursor mode
      {"xterm Up", "\x1b[A", 0x4800, 0},
      {"xterm Down", "\x1b[B", 0x5000, 0},
      {"xterm Right", "\x1b[C", 0x4D00, 0},
      {"xterm Left", "\x1b[D", 0x4B00, 0},
      {"application Up", "\x1bOA", 0x4800, 0},
      {"xterm Home", "\x1b[H", 0x4700, 0},
      {"xterm End", "\x1b[F", 0x4F00, 0},
      {"application Home", "\x1bOH", 0x4700, 0},
      {"Insert", "\x1b[2~", 0x5200, 0},
      {"Delete", "\x1b[3~", 0x5300, 0},
      {"PgUp", "\x1b[5~", 0x4900, 0},
      {"PgDn", "\x1b[6~", 0x5100, 0},
      {"xterm F1", "\x1bOP", 0x3B00, 0},
      {"xterm F4", "\x1bOS", 0x3E00, 0},
      {"F5", "\x1b[15~", 0x3F00, 0},
      {"F6", "\x1b[17~", 0x4000, 0},
      {"F10", "\x1b[21~", 0x4400, 0},
      {"F11", "\x1b[23~", 0x8500, 0},
      {"F12", "\x1b[24~", 0x8600, 0},
      // modifiers
      {"Shift+Up", "\x1b[1;2A", 0x4800, S},
      {"Alt+Up", "\x1b[1;3A", 0x9800, A},
      {"Ctrl+Up", "\x1b[1;5A", 0x8D00, C},
      {"Ctrl+Shift+Left", "\x1b[1;6D", 0x7300, C | S},
      {"Ctrl+Right", "\x1b[1;5C", 0x7400, C},
      {"Ctrl+Home", "\x1b[1;5H", 0x7700, C},
      {"Ctrl+End", "\x1b[1;5F", 0x7500, C},
      {"Shift+Delete", "\x1b[3;2~", 0x5300, S},
      {"Ctrl+Insert", "\x1b[2;5~", 0x9200, C},
      {"Ctrl+PgUp", "\x1b[5;5~", 0x8400, C},
      {"Ctrl+PgDn", "\x1b[6;5~", 0x7600, C},
      {"Alt+Delete", "\x1b[3;3~", 0xA300, A},
      {"Shift+F1", "\x1b[1;2P", 0x5400, S},
      {"Ctrl+F2", "\x1b[1;5Q", 0x5F00, C},
      {"Alt+F4", "\x1b[1;3S", 0x6B00, A},
      {"Shift+F5", "\x1b[15;2~", 0x5800, S},
      {"Ctrl+F10", "\x1b[21;5~", 0x6700, C},
      {"Alt+F12", "\x1b[24;3~", 0x8C00, A},
      {"Shift+F12", "\x1b[24;2~", 0x8800, S},
      {"Meta counts as Alt", "\x1b[1;9A", 0x9800, A},
      {"Shift+Tab", "\x1b[Z", 0x0F00, S},
      // tmux, screen and the Linux console
      {"tmux Home", "\x1b[1~", 0x4700, 0},
      {"tmux End", "\x1b[4~", 0x4F00, 0},
      {"Linux F1", "\x1b[[A", 0x3B00, 0},
      {"Linux F5", "\x1b[[E", 0x3F00, 0},
      {"Linux Shift+Tab", "\x1b\t", 0x0F00, S},
      {"rxvt Home", "\x1b[7~", 0x4700, 0},
      {"rxvt End", "\x1b[8~", 0x4F00, 0},
      {"rxvt F1", "\x1b[11~", 0x3B00, 0},
      {"rxvt Shift+Up", "\x1b[a", 0x4800, S},
      {"rxvt Ctrl+Left", "\x1bOd", 0x7300, C},
      {"SS3 with a modifier", "\x1bO5A", 0x8D00, C},
      {"keypad Enter", "\x1bOM", 0x1C0D, 0},
      // typing keys
      {"a", "a", 0x1E61, 0},
      {"A is shifted", "A", 0x1E41, S},
      {"digit", "7", 0x0837, 0},
      {"shifted digit", "&", 0x0826, S},
      {"space", " ", 0x3920, 0},
      {"Enter", "\r", 0x1C0D, 0},
      {"Ctrl+Enter", "\n", 0x1C0A, C},
      {"Tab", "\t", 0x0F09, 0},
      {"Backspace as DEL", "\x7f", 0x0E08, 0},
      {"Backspace as BS", "\x08", 0x0E08, 0},
      {"lone Escape", "\x1b", 0x011B, 0},
      {"Ctrl+A", "\x01", 0x1E01, C},
      {"Ctrl+Z", "\x1a", 0x2C1A, C},
      {"Ctrl+C", "\x03", 0x2E03, C},
      {"Ctrl+Space", std::string(1, '\0'), 0x0300, C},
      {"Ctrl+Backslash", "\x1c", 0x2B1C, C},
      {"Alt+x", "\x1bx", 0x2D00, A},
      {"Alt+X", "\x1bX", 0x2D00, A | S},
      {"Alt+1", "\x1b" "1", 0x7800, A},
      {"Alt+=", "\x1b=", 0x8300, A},
      {"Alt+Enter", "\x1b\r", 0x1C00, A},
      {"Alt+Backspace", "\x1b\x7f", 0x0E00, A},
      {"Alt+Escape", "\x1b\x1b", 0x0100, A},
      // Esc typed before a key that sends a sequence: the key with Ctrl, which the Linux console
      // cannot send with these keys
      {"Esc, Linux console F1", "\x1b\x1b[[A", 0x5E00, C},
      {"Esc, xterm F1", "\x1b\x1bOP", 0x5E00, C},
      {"Esc, F11", "\x1b\x1b[23~", 0x8900, C},
      {"Esc, F12", "\x1b\x1b[24~", 0x8A00, C},
      {"Esc, Linux console Home", "\x1b\x1b[1~", 0x7700, C},
      {"Esc, End", "\x1b\x1b[F", 0x7500, C},
      {"Esc, Linux console End", "\x1b\x1b[4~", 0x7500, C},
      {"Esc, Left", "\x1b\x1b[D", 0x7300, C},
      {"Esc, Right", "\x1b\x1b[C", 0x7400, C},
      {"Esc, PgDn", "\x1b\x1b[6~", 0x7600, C},
      {"Esc, application Right", "\x1b\x1bOC", 0x7400, C},
      {"Alt+Ctrl+F", "\x1b\x06", 0x2100, A | C},
      {"Alt+[ alone", "\x1b[", 0x1A00, A},
      {"Alt with a character no key has", "\x1b\xe2\x89\xa1", 0x00F0, A},
      // UTF-8 text in code page 437
      {"e acute", "\xc3\xa9", 0x0082, 0},
      {"box corner", "\xe2\x94\x8c", 0x00DA, 0},
      {"light shade", "\xe2\x96\x91", 0x00B0, 0},
      {"alpha", "\xce\xb1", 0x00E0, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + Printable(c.bytes));
    const std::vector<InputEvent> events = ParseAll(c.bytes);
    // Exactly one event: the bytes of a sequence must not leave extra keys behind.
    ASSERT_EQ(events.size(), 1u);
    const KeyStroke want{c.key_word, c.modifiers};
    EXPECT_EQ(Describe(events[0]), Describe(InputEvent{want}));
  }
}

// The second ESC is used up by Alt+Escape, so x arrives without Alt. After a double ESC only a key
// sequence, such as ESC [ A, would have made one key with Ctrl.
TEST(InputParser, EscEscBeforeACharacterIsAltEscapeAndTheCharacter) {
  const std::vector<InputEvent> events = ParseAll("\x1b\x1bx\x1b[A");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(Describe(events[0]), Describe(InputEvent{KeyStroke{0x0100, A}}));
  EXPECT_EQ(Describe(events[1]), Describe(InputEvent{KeyStroke{0x2D78, 0}}));
  EXPECT_EQ(Describe(events[2]), Describe(InputEvent{KeyStroke{0x4800, 0}}));
}

TEST(InputParser, BytesThatAreNoKeyAreDroppedAndTheRestStillParses) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<uint16_t> keys;
  };
  // A sequence is dropped up to and including its final byte: in ESC [ 99 z q, z ends it and q is
  // typed. A UTF-8 lead byte with a wrong successor takes that byte along, whereas a stray
  // continuation byte goes alone.
  const Case cases[] = {
      {"unknown CSI final", "\x1b[99zq", {0x1071}},
      {"private reply", "\x1b[?1;2cq", {0x1071}},
      {"unknown tilde number", "\x1b[99~a", {0x1E61}},
      {"character outside the code page", "\xe2\x82\xac" "b", {0x3062}},
      {"broken UTF-8", "\xc3" "a", {}},
      {"stray continuation byte", "\x80" "a", {0x1E61}},
      {"sequence of keys", "\x1b[A\x1b[B\x1bOPx", {0x4800, 0x5000, 0x3B00, 0x2D78}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint16_t> got;
    for (const InputEvent& e : ParseAll(c.bytes))
      if (const KeyStroke* k = std::get_if<KeyStroke>(&e)) got.push_back(k->key_word);
    EXPECT_EQ(got, c.keys);
  }
}

TEST(InputParser, MouseReportsTrackTheButtons) {
  struct Case {
    const char* name;
    std::string bytes;
    // Row, column and the buttons held after the report, counted from 0; the button bits are left
    // 1, right 2 and middle 4.
    std::vector<MouseReport> reports;
  };
  // SGR gives column then row from 1, so 10;5 is row 4, column 9. Codes 0, 1 and 2 are left,
  // middle and right; 16 marks Ctrl, 32 motion and 64 the wheel, so 34 is a right drag. X10 adds
  // 32 to every value: p is 112, column 80, and 9 is 57, row 25. Its release, code 3, names no
  // button and clears them.
  const Case cases[] = {
      {"SGR left press and release", "\x1b[<0;10;5M\x1b[<0;10;5m", {{4, 9, 1}, {4, 9, 0}}},
      {"SGR right drag", "\x1b[<2;1;1M\x1b[<34;3;2M\x1b[<2;3;2m", {{0, 0, 2}, {1, 2, 2}, {1, 2, 0}}},
      {"SGR middle with left", "\x1b[<0;5;5M\x1b[<1;5;5M\x1b[<0;5;5m", {{4, 4, 1}, {4, 4, 5}, {4, 4, 4}}},
      {"SGR motion without buttons", "\x1b[<35;80;25M", {{24, 79, 0}}},
      {"SGR with modifiers", "\x1b[<16;2;2M", {{1, 1, 1}}},
      {"SGR wheel", "\x1b[<64;7;3M", {{2, 6, 0}}},
      {"X10 press and release", "\x1b[M !!\x1b[M#!!", {{0, 0, 1}, {0, 0, 0}}},
      {"X10 right at 80 x 25", "\x1b[M\"p9\x1b[M#p9", {{24, 79, 2}, {24, 79, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<InputEvent> events = ParseAll(c.bytes);
    ASSERT_EQ(events.size(), c.reports.size());
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(Describe(events[i]), Describe(InputEvent{c.reports[i]}));
  }
}

TEST(TerminalKeyMap, EveryBindingParsesBackToItsKey) {
  std::set<std::pair<uint16_t, uint8_t>> seen;
  for (const KeyBinding& b : KeyBindings()) {
    SCOPED_TRACE(Printable(b.bytes));
    // Two entries for one key would make the lookup by key ambiguous, and the comparison of bytes
    // below could hold for just one of them.
    EXPECT_TRUE(seen.insert({b.stroke.key_word, b.stroke.modifiers}).second) << "a key is in the table twice";
    const std::vector<InputEvent> events = ParseAll(b.bytes);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Describe(events[0]), Describe(InputEvent{b.stroke}));
    // Closes the circle: bytes to key above, key to bytes here.
    EXPECT_EQ(TerminalBytesForKey(b.stroke.key_word, b.stroke.modifiers), b.bytes);
  }
  // The loop passes on an empty table, so this makes sure there was something to check.
  EXPECT_GT(seen.size(), 500u);
}

TEST(TerminalKeyMap, KeyWordsFromTheBufferFindTheirBytes) {
  struct Case {
    const char* name;
    uint16_t key_word;
    uint8_t modifiers;
    std::string bytes;
  };
  // Lookups that need more than an exact match: 8D00h says Ctrl+Up by itself, even with modifiers
  // 0, and the E0h in 48E0h counts as no character. A word whose key is not found falls back on
  // its character, turned from code page 437 into UTF-8, and FF00h, having neither, gives an empty
  // string.
  const Case cases[] = {
      {"Up without modifiers", 0x4800, 0, "\x1b[A"},
      {"Shift+Up", 0x4800, S, "\x1b[1;2A"},
      {"right Shift counts as Shift", 0x4800, 0x01, "\x1b[1;2A"},
      {"Ctrl+Up with its modifier unknown", 0x8D00, 0, "\x1b[1;5A"},
      {"grey Up marked E0h", 0x48E0, 0, "\x1b[A"},
      {"F1", 0x3B00, 0, "\x1bOP"},
      {"Enter of the exit command", 0x1C0D, 0, "\r"},
      {"e of the exit command", 0x1265, 0, "e"},
      {"uppercase A typed without its Shift", 0x1E41, 0, "A"},
      {"a character the table lacks", 0x0041, 0, "A"},
      {"code page character", 0x0082, 0, "\xc3\xa9"},
      {"no character and no key", 0xFF00, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Printable(TerminalBytesForKey(c.key_word, c.modifiers)), Printable(c.bytes));
  }
}

}  // namespace
}  // namespace platform
