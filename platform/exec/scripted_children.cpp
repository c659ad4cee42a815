// Scripted children: programs of a test that run inside the parent's machine.
#include "platform/exec/scripted_children.h"

#include <cctype>

#include "platform/keyboard/keyboard_bios.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "platform/machine/program_exit.h"

namespace platform {

namespace {

// Runs functions registered by a test as if they were DOS programs, without starting a host
// process. ScriptedChildren finds the script by its upper-cased name, records the start and calls
// it with a ScriptedChild; the script's result, or the code of a ProgramExit thrown on the way,
// becomes the exit code. The script works the machine largely through interrupts 10h, 21h and 29h,
// and its paths and parameter blocks are written into the request's PSP segment.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

ScriptedChild::ScriptedChild(Machine& machine, const ChildRequest& request) : machine_(machine), request_(request) {}

// The registers are taken by value and returned as the interrupt left them, so the caller's own
// set is unchanged. SelectDrive relies on this when it compares with r.dl() after the call.
Registers ScriptedChild::Dos(Registers regs) {
  machine_.Interrupt(0x21, regs);
  return regs;
}

Registers ScriptedChild::Video(Registers regs) {
  machine_.Interrupt(0x10, regs);
  return regs;
}

void ScriptedChild::Print(std::string_view text) {
  for (char c : text) {
    Registers r;
    r.set_al(static_cast<uint8_t>(c));
    machine_.Interrupt(0x29, r);
  }
}

void ScriptedChild::PrintLine(std::string_view text) {
  Print(text);
  Print("\r\n");
}

void ScriptedChild::SetCursor(uint8_t row, uint8_t column) {
  Registers r;
  r.set_ah(0x02);
  r.set_bh(0);
  r.set_dh(row);
  r.set_dl(column);
  Video(r);
}

void ScriptedChild::ScrollUp(uint8_t lines, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right,
                             uint8_t attribute) {
  Registers r;
  r.set_ah(0x06);
  r.set_al(lines);
  r.set_bh(attribute);
  r.set_ch(top);
  r.set_cl(left);
  r.set_dh(bottom);
  r.set_dl(right);
  Video(r);
}

void ScriptedChild::ClearScreen(uint8_t attribute) {
  uint8_t rows = static_cast<uint8_t>(machine_.memory().Read8(bda::kRowsMinusOne));
  if (rows == 0) rows = 24;
  uint8_t columns = static_cast<uint8_t>(machine_.memory().Read16(bda::kScreenColumns));
  // Zero lines tells the BIOS to blank the whole window. The bounds are inclusive, so 80 columns
  // give 79 as the right edge.
  ScrollUp(0, 0, 0, rows, static_cast<uint8_t>(columns - 1), attribute);
  SetCursor(0, 0);
}

void ScriptedChild::WriteCharacter(uint8_t character, uint8_t attribute, uint16_t count) {
  Registers r;
  r.set_ah(0x09);
  r.set_al(character);
  r.set_bh(0);
  r.set_bl(attribute);
  r.cx = count;
  Video(r);
}

std::pair<uint8_t, uint8_t> ScriptedChild::Cursor() {
  uint16_t word = machine_.memory().Read16(bda::kCursorPositions);
  // The row is in the high byte and the column in the low one: 0x050A is row 5, column 10.
  return {static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word & 0xFF)};
}

// Text written at the same offset replaces what was there, so a path must be used before the next
// one is placed.
uint32_t ScriptedChild::Scratch(std::string_view text, uint32_t offset) {
  uint32_t at = (uint32_t{request_.psp_segment} << 4) + offset;
  machine_.memory().WriteString(at, text);
  return at;
}

bool ScriptedChild::ChangeDirectory(std::string_view dos_path) {
  uint32_t at = Scratch(dos_path);
  Registers r;
  r.set_ah(0x3B);
  r.ds = static_cast<uint16_t>(at >> 4);
  r.dx = static_cast<uint16_t>(at & 0xF);
  return !Dos(r).carry();
}

bool ScriptedChild::SelectDrive(char letter) {
  Registers r;
  r.set_ah(0x0E);
  r.set_dl(static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(letter)) - 'A'));
  // The drive number counts from 0, so C is 2. Whether the switch took effect is learned by asking
  // for the current drive afterwards.
  Dos(r);
  Registers q;
  q.set_ah(0x19);
  return Dos(q).al() == r.dl();
}

bool ScriptedChild::DeleteFile(std::string_view dos_path) {
  uint32_t at = Scratch(dos_path);
  Registers r;
  r.set_ah(0x41);
  r.ds = static_cast<uint16_t>(at >> 4);
  r.dx = static_cast<uint16_t>(at & 0xF);
  return !Dos(r).carry();
}

Registers ScriptedChild::Exec(std::string_view program, std::string_view tail) {
  MemoryImage& m = machine_.memory();
  uint32_t path = Scratch(program, 0x100);
  uint32_t tail_at = (uint32_t{request_.psp_segment} << 4) + 0x180;
  uint32_t block = (uint32_t{request_.psp_segment} << 4) + 0x210;
  // The count byte, at most 126 characters and the closing carriage return fill exactly the 128
  // bytes from 0x180 to 0x1FF, short of the parameter block at 0x210.
  size_t length = std::min<size_t>(tail.size(), 126);
  m.Write8(tail_at, static_cast<uint8_t>(length));
  for (size_t i = 0; i < length; ++i) m.Write8(tail_at + 1 + static_cast<uint32_t>(i), static_cast<uint8_t>(tail[i]));
  m.Write8(tail_at + 1 + static_cast<uint32_t>(length), 0x0D);
  // Both FCB pointers in the block lead to this one zeroed area, as the script passes no file
  // names that way.
  uint32_t fcb = block + 0x20;
  m.Fill(fcb, 16, 0);
  m.Write16(block, 0);
  m.WriteFarPtr(block + 2, FarPtr{static_cast<uint16_t>(tail_at >> 4), static_cast<uint16_t>(tail_at & 0xF)});
  m.WriteFarPtr(block + 6, FarPtr{static_cast<uint16_t>(fcb >> 4), static_cast<uint16_t>(fcb & 0xF)});
  m.WriteFarPtr(block + 10, FarPtr{static_cast<uint16_t>(fcb >> 4), static_cast<uint16_t>(fcb & 0xF)});
  Registers r;
  r.ax = 0x4B00;
  r.ds = static_cast<uint16_t>(path >> 4);
  r.dx = static_cast<uint16_t>(path & 0xF);
  r.es = static_cast<uint16_t>(block >> 4);
  r.bx = static_cast<uint16_t>(block & 0xF);
  return Dos(r);
}

uint8_t ScriptedChild::ReturnCodeOfChild() {
  Registers r;
  r.set_ah(0x4D);
  return Dos(r).al();
}

void ScriptedChild::Ticks(int ticks) {
  for (int i = 0; i < ticks; ++i) machine_.RaiseHardwareInterrupt(0x08);
}

void ScriptedChild::Key(uint16_t key_word) { machine_.keyboard().Press(KeyStroke{key_word, 0}); }

// An empty buffer gives 0, which is what ends the inner loop of WaitForExit.
uint16_t ScriptedChild::TakeKey() { return machine_.keyboard().TakeFromBuffer().value_or(0); }

// Acts as a small prompt: it echoes and collects keys until a line reads EXIT in any case. Waiting
// keys are used up before each tick, and false means that max_ticks passed first. An unfinished
// line stays in line_ for the next call.
bool ScriptedChild::WaitForExit(int max_ticks) {
  for (int tick = 0; tick < max_ticks; ++tick) {
    while (uint16_t key = TakeKey()) {
      char c = static_cast<char>(key & 0xFF);
      if (c == '\r') {
        PrintLine("");
        bool exit = Upper(line_) == "EXIT";
        line_.clear();
        if (exit) return true;
      } else if (c != 0) {
        line_ += c;
        Print(std::string_view(&c, 1));
      }
    }
    Ticks(1);
  }
  return false;
}

void ScriptedChildren::Add(std::string_view program, ChildScript script) {
  // Adding a program under a name already present, in whatever case, replaces its script.
  scripts_[Upper(program)] = std::move(script);
}

const ChildScript* ScriptedChildren::Find(const std::string& program) const {
  std::string wanted = Upper(program);
  // The full name wins over the bare one: "C:\BIN\EDIT.EXE" is looked up whole first, then as
  // "EDIT.EXE".
  if (auto it = scripts_.find(wanted); it != scripts_.end()) return &it->second;
  size_t cut = wanted.find_last_of("\\:");
  std::string bare = cut == std::string::npos ? wanted : wanted.substr(cut + 1);
  if (auto it = scripts_.find(bare); it != scripts_.end()) return &it->second;
  return nullptr;
}

std::optional<DosError> ScriptedChildren::Check(const ChildRequest& request) {
  if (!Find(request.program)) return DosError::FileNotFound;
  return std::nullopt;
}

uint8_t ScriptedChildren::Run(const ChildRequest& request) {
  // Recorded before the script runs, so a program that it starts itself comes later in the list.
  started_.push_back({request.program, request.tail, request.depth});
  ScriptedChild child(machine_, request);
  try {
    // The program must be registered by now; Check reports FileNotFound for one that is not.
    return (*Find(request.program))(child);
  } catch (const ProgramExit& exit) {
    // A script that ends itself through DOS's terminate call.
    return exit.code;
  }
}

}  // namespace platform
