// A headless machine running a program with the swapping shell's kernel after its prefix, and
// scripted children in the same machine.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "platform/dos/dos_kernel.h"
#include "platform/exec/child_programs.h"
#include "platform/exec/scripted_children.h"
#include "platform/machine/machine.h"
#include "swapshell/swap_kernel.h"
#include "tests/support/headless_machine.h"
#include "util/lib/display_record.h"
#include "util/lib/lib_startup.h"
#include "util/lib/library.h"

namespace swapshell {

// Builds the profile for a machine whose main drive is the given host directory. Extra drives are
// laid over the test defaults, so a letter that is already there gets the new directory.
// SwapFixture calls this while its machine member is being made.
inline platform::MachineProfile SwapProfile(const std::string& dir, uint8_t dos_major = 6,
                                            const std::map<char, std::string>& more_drives = {}) {
  platform::MachineProfile p = testing_support::TestProfile(dir);
  for (auto& [letter, host] : more_drives) p.drives[letter] = host;
  p.dos_major = dos_major;
  return p;
}

class SwapFixture : public ::testing::Test {
 protected:
  // Scripted children unless more drives are given: then the children are host programs.
  explicit SwapFixture(uint8_t dos_major = 6, const std::map<char, std::string>& more_drives = {})
      : machine(SwapProfile(dir.path(), dos_major, more_drives)) {
    // With extra drives no scripted backend is installed and scripts stays null, so such tests
    // must not use it.
    if (more_drives.empty()) {
      auto backend = std::make_unique<platform::ScriptedChildren>(machine);
      // The pointer is taken before the move, since the machine owns the backend from then on.
      scripts = backend.get();
      machine.children().UseBackend(std::move(backend));
    }
    lib = std::make_unique<util::Library>(machine);
    util::LibStartup(*lib, record);
    kernel = std::make_unique<SwapKernel>(machine, *lib);
  }

  uint16_t psp() { return machine.dos().process().current_psp(); }
  // Kept out of the constructor so that a test can try the kernel without its entry stub.
  void Enter() { kernel->EntryStub(psp()); }

  // Fills the program's block above the resident part with a pattern.
  void FillProgram() {
    uint32_t from = (uint32_t{psp()} + kResidentParagraphs) << 4;
    uint32_t to = (uint32_t{psp()} + machine.dos().process().program_block_paragraphs()) << 4;
    // The first term repeats every 256 bytes; the second adds one for every 2048. Two blocks of
    // 16384 bytes thus differ by 8 at the same offset, and blocks put back in the wrong order are
    // noticed.
    for (uint32_t a = from; a < to; ++a) machine.memory().Write8(a, static_cast<uint8_t>(a * 7 + (a >> 11)));
  }
  // The end is exclusive and must not be below the start, or the unsigned difference wraps to a
  // huge size.
  std::vector<uint8_t> Bytes(uint32_t from, uint32_t to) {
    std::vector<uint8_t> out(to - from);
    machine.memory().ReadBlock(from, out);
    return out;
  }
  // A screen row of page 0 as text.
  std::string Row(int row) {
    std::string text;
    // A cell is two bytes, character first, so only even offsets are read: row 24, column 0 is at
    // 24 * 80 * 2 = 3840.
    for (int column = 0; column < 80; ++column)
      text += static_cast<char>(machine.memory().Read8(0xB8000u + static_cast<uint32_t>((row * 80 + column) * 2)));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  void WriteRow(int row, const std::string& text, uint8_t attribute = 0x1F) {
    // Always writes the full 80 cells: short text is padded with blanks and longer text is cut.
    for (size_t i = 0; i < 80; ++i)
      machine.memory().Write16(0xB8000u + static_cast<uint32_t>((row * 80 + i) * 2),
                               static_cast<uint16_t>((attribute << 8) | (i < text.size() ? static_cast<uint8_t>(text[i]) : ' ')));
  }
  off_t HostSize(const std::string& relative) {
    struct stat st {};
    return ::stat((dir.path() + "/" + relative).c_str(), &st) == 0 ? st.st_size : -1;
  }

  // Members are made in this order, and the machine's profile needs the directory's path, so dir
  // must stay before machine.
  testing_support::TempDir dir;
  platform::Machine machine;
  platform::ScriptedChildren* scripts = nullptr;
  std::unique_ptr<util::Library> lib;
  util::DisplayRecord record;
  // Declared last and so destroyed first, while the library and the machine it was built with
  // still exist.
  std::unique_ptr<SwapKernel> kernel;
};

}  // namespace swapshell
