// A small program of the test suite on a real terminal: it writes text in several colours and
// line-drawing characters through the video BIOS, straight into video memory and through DOS,
// then shows the BIOS key word and shift byte of every key until Escape, and the mouse driver's
// position and buttons whenever they change; 'b' and 'n' sound the two cues' pitches; '!' ends
// the probe once more input is there, leaving it unread.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/host/program_host.h"
#include "platform/machine/machine.h"
#include "platform/terminal/terminal_console.h"
#include "platform/video/video_bios.h"

namespace {

using platform::Machine;
using platform::Registers;

void Video(Machine& m, uint8_t function, Registers r) {
  r.set_ah(function);
  m.Interrupt(0x10, r);
}

void SetCursor(Machine& m, uint8_t row, uint8_t column) {
  Registers r;
  r.set_dh(row);
  r.set_dl(column);
  Video(m, 0x02, r);
}

// Through the BIOS: each character written with its attribute, the cursor moved on.
void BiosText(Machine& m, uint8_t row, uint8_t column, const std::string& text, uint8_t attr) {
  for (size_t i = 0; i < text.size(); ++i) {
    SetCursor(m, row, static_cast<uint8_t>(column + i));
    Registers r;
    r.set_al(static_cast<uint8_t>(text[i]));
    r.set_bl(attr);
    r.cx = 1;
    Video(m, 0x09, r);
  }
}

void Teletype(Machine& m, const std::string& text) {
  for (char c : text) {
    Registers r;
    r.set_al(static_cast<uint8_t>(c));
    Video(m, 0x0E, r);
  }
}

// Straight into video memory.
void DirectText(Machine& m, int row, int column, const std::string& bytes, uint8_t attr) {
  const uint32_t base = 0xB8000 + static_cast<uint32_t>(row * 80 + column) * 2;
  for (size_t i = 0; i < bytes.size(); ++i)
    m.memory().Write16(base + static_cast<uint32_t>(i) * 2,
                       static_cast<uint16_t>(attr << 8 | static_cast<uint8_t>(bytes[i])));
}

void DosString(Machine& m, const std::string& text) {
  const uint32_t at = 0x30000;
  m.memory().WriteString(at, text + "$");
  Registers r;
  r.set_ah(0x09);
  r.ds = 0x3000;
  r.dx = 0;
  m.Interrupt(0x21, r);
}

// A short tone on the speaker: timer channel 2 at the frequency, the speaker bits of port 61h on
// for a moment, then off.
void Tone(Machine& m, uint32_t hertz) {
  const uint32_t divisor = 1193180 / hertz;
  m.ports().Out(0x43, 0xB6);
  m.ports().Out(0x42, static_cast<uint8_t>(divisor));
  m.ports().Out(0x42, static_cast<uint8_t>(divisor >> 8));
  m.ports().Out(0x61, static_cast<uint8_t>(m.ports().In(0x61) | 0x03));
  Registers idle;
  m.Interrupt(0x28, idle);
  m.ports().Out(0x61, static_cast<uint8_t>(m.ports().In(0x61) & ~0x03));
}

void Body(Machine& m) {
  Registers clear;
  clear.set_bh(0x07);
  clear.set_dh(24);
  clear.set_dl(79);
  Video(m, 0x06, clear);
  SetCursor(m, 0, 0);
  Teletype(m, "Screen and keys probe");
  BiosText(m, 2, 0, "Blue on grey", 0x71);
  BiosText(m, 2, 20, "Bright on red", 0xCE);
  DirectText(m, 4, 0, "\xDA\xC4\xC4\xBF", 0x1E);
  DirectText(m, 5, 0, "\xB3\x01\x02\xB3", 0x1E);
  DirectText(m, 6, 0, "\xC0\xC4\xC4\xD9", 0x1E);
  DirectText(m, 4, 10, "\xC9\xCD\xBB \xB0\xB1\xB2\xDB", 0x2F);
  SetCursor(m, 8, 0);
  DosString(m, "DOS says hi\r\nREADY");

  Registers mouse;
  mouse.ax = 0x0000;
  m.Interrupt(0x33, mouse);
  mouse.ax = 0x0001;
  m.Interrupt(0x33, mouse);
  Registers last_mouse;
  for (int line = 0;;) {
    Registers peek;
    peek.set_ah(0x11);
    m.Interrupt(0x16, peek);
    if (peek.Test(platform::Flag::Zero)) {
      Registers state;
      state.ax = 0x0003;
      m.Interrupt(0x33, state);
      if (state.bx != last_mouse.bx || state.cx != last_mouse.cx || state.dx != last_mouse.dx) {
        char text[48];
        std::snprintf(text, sizeof text, "Mouse col %02d row %02d buttons %d", state.cx / 8, state.dx / 8, state.bx);
        BiosText(m, 10, 0, text, 0x0B);
        last_mouse = state;
      }
      Registers idle;
      m.Interrupt(0x28, idle);
      continue;
    }
    Registers key;
    key.set_ah(0x10);
    m.Interrupt(0x16, key);
    Registers shift;
    shift.set_ah(0x02);
    m.Interrupt(0x16, shift);
    char text[40];
    std::snprintf(text, sizeof text, "Key %04X shift %02X", key.ax, shift.al());
    BiosText(m, static_cast<uint8_t>(12 + line++ % 10), 0, text, 0x0A);
    if (key.al() == 'b') Tone(m, 80);    // the error cue's pitch
    if (key.al() == 'n') Tone(m, 3500);  // the success cue's pitch
    if (key.ax == 0x011B) break;
    if (key.al() == '!') {
      // Ends with input left unread: says so straight to the terminal (a poll point of the
      // machine would read the input), then waits until more bytes are there.
      const char waiting[] = "\x1b[23;1HWaiting";
      if (::write(STDOUT_FILENO, waiting, sizeof waiting - 1) < 0) break;
      pollfd input{STDIN_FILENO, POLLIN, 0};
      ::poll(&input, 1, -1);
      break;
    }
  }
  BiosText(m, 23, 0, "Bye", 0x4F);
  SetCursor(m, 24, 0);
}

}  // namespace

int main(int argc, char** argv) {
  platform::ProgramHostOptions options;
  options.attach_terminal = platform::AttachTerminal;
  return platform::RunProgram(argc, argv, Body, options);
}
