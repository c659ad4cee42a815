// The running program as DOS sees it: its environment block (the first block of the arena), its
// program prefix and image in the second block (the library's data segment lies in the image)
// with the run time's far heap at the top, the command tail, and the current-prefix services.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/registers.h"

namespace platform {

class Machine;
class MemoryArena;

struct ProcessSetup {
  // The program's DOS path, stored after the environment's strings.
  std::string program_path = "C:\\PROGRAM.EXE";
  // "NAME=value" strings in the order given.
  std::vector<std::string> environment;
  // The bytes after the program name on its command line (at most 126).
  std::string command_tail;
};

// Where the program's parts lie, as segments.
struct ProgramLayout {
  uint16_t environment_segment = 0;
  uint16_t psp_segment = 0;
  uint16_t image_segment = 0;
  uint16_t data_segment = 0;      // the library's data segment, inside the image
  uint16_t far_heap_segment = 0;  // the far heap runs from here to the end of the program's block
};

class DosProcess {
 public:
  // The DOS area below the arena; the arena's first header sits here.
  static constexpr uint16_t kFirstHeader = 0x0700;
  static constexpr uint16_t kPspParagraphs = 0x10;
  static constexpr size_t kMaxTail = 126;

  DosProcess(Machine& machine, MemoryArena& arena);

  // Lays the arena anew with the environment and the program's block. Blocks allocated before
  // are gone: call it before the program runs.
  void Start(const ProcessSetup& setup);

  const ProgramLayout& layout() const { return layout_; }
  uint16_t current_psp() const { return layout_.psp_segment; }
  // Paragraphs of the program's block (prefix, image and far heap), read from its header.
  uint16_t program_block_paragraphs() const;

  // AH=62h (and the older 51h): BX := the current program prefix.
  void GetPsp(Registers& regs);

 private:
  void WritePsp(const ProcessSetup& setup);

  Machine& machine_;
  MemoryArena& arena_;
  ProgramLayout layout_;
};

}  // namespace platform
