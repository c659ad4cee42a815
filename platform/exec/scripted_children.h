// A load-and-execute backend for tests: each program is a script that runs inside the parent's
// machine. Its DOS calls, BIOS calls, console output and the programs it starts go through the
// interrupt table, and time passes tick by tick (a timer interrupt per tick), so a test drives
// every hook that the parent installed as a real child would.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exec/child_backend.h"
#include "platform/machine/registers.h"

namespace platform {

class Machine;

// What a script can do; every call goes through the machine's interrupt table.
class ScriptedChild {
 public:
  ScriptedChild(Machine& machine, const ChildRequest& request);

  Machine& machine() { return machine_; }
  const ChildRequest& request() const { return request_; }
  const std::string& tail() const { return request_.tail; }

  Registers Dos(Registers regs);    // interrupt 21h
  Registers Video(Registers regs);  // interrupt 10h
  // Each byte through interrupt 29h, the fast console output.
  void Print(std::string_view text);
  // A line as a program writes it: the text, CR and LF, through interrupt 29h.
  void PrintLine(std::string_view text);
  void SetCursor(uint8_t row, uint8_t column);
  // BIOS scroll up (06h); lines 0 clears the window.
  void ScrollUp(uint8_t lines, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right, uint8_t attribute);
  // Clears the screen as a command interpreter does: scroll 0 over the whole screen, cursor home.
  void ClearScreen(uint8_t attribute = 0x07);
  void WriteCharacter(uint8_t character, uint8_t attribute, uint16_t count = 1);
  std::pair<uint8_t, uint8_t> Cursor();  // row, column of page 0

  bool ChangeDirectory(std::string_view dos_path);
  bool SelectDrive(char letter);
  bool DeleteFile(std::string_view dos_path);
  // Load-and-execute through interrupt 21h; the carry and AX of DOS's answer.
  Registers Exec(std::string_view program, std::string_view tail);
  uint8_t ReturnCodeOfChild();

  // Time passes: one timer interrupt per tick.
  void Ticks(int ticks);
  // A key comes from the keyboard: its word in the type-ahead buffer and interrupt 09h.
  void Key(uint16_t key_word);
  // Waits as a command interpreter does at its prompt, reading typed keys every tick, until the
  // line "exit" (any case) is entered; false when max_ticks pass first. Lines are echoed.
  bool WaitForExit(int max_ticks);
  // Takes a key out of the type-ahead buffer, 0 when it is empty.
  uint16_t TakeKey();

 private:
  // A place in the child's own memory for a string that DOS is to read.
  uint32_t Scratch(std::string_view text, uint32_t offset = 0x100);

  Machine& machine_;
  ChildRequest request_;
  std::string line_;
};

// The script of a program; its result is the program's exit code.
using ChildScript = std::function<uint8_t(ScriptedChild&)>;

class ScriptedChildren : public ChildBackend {
 public:
  explicit ScriptedChildren(Machine& machine) : machine_(machine) {}

  // A program by its DOS path, or by its bare file name (any directory).
  void Add(std::string_view program, ChildScript script);

  std::optional<DosError> Check(const ChildRequest& request) override;
  uint8_t Run(const ChildRequest& request) override;

  // Every program started, in order, with its tail.
  struct Started {
    std::string program;
    std::string tail;
    int depth;
  };
  const std::vector<Started>& started() const { return started_; }

 private:
  const ChildScript* Find(const std::string& program) const;

  Machine& machine_;
  std::map<std::string, ChildScript> scripts_;
  std::vector<Started> started_;
};

}  // namespace platform
