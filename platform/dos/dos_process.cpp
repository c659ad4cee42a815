// The environment block and the program prefix, laid out as DOS lays them for a program it loads.
#include "platform/dos/dos_process.h"

#include <stdexcept>

#include "platform/dos/memory_arena.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

uint16_t ParagraphsFor(size_t bytes) { return static_cast<uint16_t>((bytes + 15) / 16); }

// The environment's bytes: each string with a NUL, a closing NUL, the word 1 and the program
// path with its NUL.
std::vector<uint8_t> EnvironmentBytes(const ProcessSetup& setup) {
  std::vector<uint8_t> bytes;
  for (const std::string& s : setup.environment) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    bytes.push_back(0);
  }
  if (setup.environment.empty()) bytes.push_back(0);
  bytes.push_back(0);
  bytes.push_back(1);
  bytes.push_back(0);
  bytes.insert(bytes.end(), setup.program_path.begin(), setup.program_path.end());
  bytes.push_back(0);
  return bytes;
}

}  // namespace

DosProcess::DosProcess(Machine& machine, MemoryArena& arena) : machine_(machine), arena_(arena) {}

void DosProcess::Start(const ProcessSetup& setup) {
  const MachineProfile& p = machine_.profile();
  const uint16_t end = static_cast<uint16_t>(p.conventional_kb * 64u);
  if (setup.command_tail.size() > kMaxTail)
    throw std::invalid_argument("command tail longer than 126 bytes");

  arena_.Reset(kFirstHeader, end);
  std::vector<uint8_t> env = EnvironmentBytes(setup);
  MemoryArena::Outcome e = arena_.Allocate(ParagraphsFor(env.size()), 0xFFFF);
  const uint16_t image_paragraphs = static_cast<uint16_t>(p.program_image_kb * 64u);
  const uint32_t program_paragraphs = kPspParagraphs + image_paragraphs + p.far_heap_kb * 64u;
  if (e.error != DosError::None || program_paragraphs > 0xFFFF)
    throw std::invalid_argument("the program does not fit in conventional memory");
  MemoryArena::Outcome b = arena_.Allocate(static_cast<uint16_t>(program_paragraphs), 0xFFFF);
  if (b.error != DosError::None)
    throw std::invalid_argument("the program does not fit in conventional memory");

  layout_.environment_segment = e.segment;
  layout_.psp_segment = b.segment;
  layout_.image_segment = static_cast<uint16_t>(b.segment + kPspParagraphs);
  // The image is code first, then the data segment: the last 64 KB of the image (all of it when
  // the image is smaller).
  layout_.data_segment = image_paragraphs > 0x1000
                             ? static_cast<uint16_t>(layout_.image_segment + image_paragraphs - 0x1000)
                             : layout_.image_segment;
  layout_.far_heap_segment = static_cast<uint16_t>(layout_.image_segment + image_paragraphs);

  // Both blocks belong to the program.
  MemoryImage& m = machine_.memory();
  m.Write16((uint32_t{e.segment} << 4) - 16 + 1, b.segment);
  m.Write16((uint32_t{b.segment} << 4) - 16 + 1, b.segment);
  std::string name = setup.program_path.substr(setup.program_path.find_last_of("\\:") + 1);
  name = name.substr(0, name.find('.'));
  arena_.SetName(b.segment, name);

  m.Fill(uint32_t{e.segment} << 4, static_cast<uint32_t>(ParagraphsFor(env.size())) * 16, 0);
  m.WriteBlock(uint32_t{e.segment} << 4, env);
  WritePsp(setup);
}

uint16_t DosProcess::program_block_paragraphs() const {
  return machine_.memory().Read16((uint32_t{layout_.psp_segment} << 4) - 16 + 3);
}

void DosProcess::WritePsp(const ProcessSetup& setup) {
  MemoryImage& m = machine_.memory();
  const uint32_t psp = uint32_t{layout_.psp_segment} << 4;
  m.Fill(psp, 0x100, 0);
  m.Write8(psp + 0x00, 0xCD);  // INT 20h
  m.Write8(psp + 0x01, 0x20);
  m.Write16(psp + 0x02, static_cast<uint16_t>(layout_.psp_segment + program_block_paragraphs()));
  m.WriteFarPtr(psp + 0x0A, machine_.GetVector(0x22));
  m.WriteFarPtr(psp + 0x0E, machine_.GetVector(0x23));
  m.WriteFarPtr(psp + 0x12, machine_.GetVector(0x24));
  m.Write16(psp + 0x16, layout_.psp_segment);  // started from nowhere: its own parent
  // Job file table: standard input, output and error on the console, auxiliary, printer.
  const uint8_t jft[20] = {1, 1, 1, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  m.WriteBlock(psp + 0x18, jft);
  m.Write16(psp + 0x2C, layout_.environment_segment);
  m.Write16(psp + 0x32, 20);
  m.WriteFarPtr(psp + 0x34, FarPtr{layout_.psp_segment, 0x18});
  m.Write8(psp + 0x50, 0xCD);  // INT 21h, RETF
  m.Write8(psp + 0x51, 0x21);
  m.Write8(psp + 0x52, 0xCB);
  m.Fill(psp + 0x5D, 11, ' ');  // the two default file control blocks, empty names
  m.Fill(psp + 0x6D, 11, ' ');
  m.Write8(psp + 0x80, static_cast<uint8_t>(setup.command_tail.size()));
  for (size_t i = 0; i < setup.command_tail.size(); ++i)
    m.Write8(psp + 0x81 + static_cast<uint32_t>(i), static_cast<uint8_t>(setup.command_tail[i]));
  m.Write8(psp + 0x81 + static_cast<uint32_t>(setup.command_tail.size()), 0x0D);
}

void DosProcess::GetPsp(Registers& regs) { regs.bx = layout_.psp_segment; }

}  // namespace platform
