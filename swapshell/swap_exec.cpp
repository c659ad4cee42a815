// Running a child: the image out, the interrupt table as at start-up with the resident handlers
// over it, the EXEC step on the kernel's side, the image back, and everything put back.
#include <algorithm>
#include <cctype>

#include "platform/dos/dos_calls.h"
#include "platform/dos/dos_kernel.h"
#include "platform/exec/child_programs.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "platform/mouse/mouse_calls.h"
#include "swapshell/ems_queries.h"
#include "swapshell/swap_kernel.h"
#include "util/input/mouse_state.h"
#include "util/lib/library.h"

namespace swapshell {

using platform::FarPtr;

namespace {

FarPtr Far(uint32_t linear) { return FarPtr{static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 0xF)}; }

// The far heap is grown back by at most this much after a call.
constexpr uint32_t kFarHeapRegrowBytes = 640000;

}  // namespace

int16_t SwapKernel::SwapExec(std::string_view program, std::string_view arguments, int16_t& exit_code) {
  lib_.LibError = 0;
  int16_t e = 0;
  bool ran = false;
  if (lib_.dos_major < 3) {
    e = -7;
  } else if (program.empty() || program.size() > 64 || arguments.size() > 126) {
    // Neither fits the kernel's areas; nothing is written.
    e = -11;
  }
  if (e == 0) {
    mouse_buttons_ = static_cast<uint16_t>(util::MouseButtonCount(lib_));
    ems_.Probe();
    if (psp_ == 0) e = -4;
  }
  if (e == 0) {
    // The current drive and its directory, to come back to.
    kept_drive_ = static_cast<char>('A' + platform::dos::CurrentDrive(machine_));
    machine_.memory().Write8(At(kKeptDirectory), '\\');
    FarPtr dir = Far(At(kKeptDirectory) + 1);
    machine_.memory().Write8(dir.Linear(), 0);
    platform::dos::CurrentDirectory(machine_, 0, dir);
    kept_directory_ = machine_.memory().ReadString(At(kKeptDirectory), 65);

    image_in_memory_ = false;
    if (swap_file_.set()) {
      e = ComputeSizes();
      if (e == 0) e = swap_file_.Write(Region(), SwapPathPlace());
    } else if (ems_.usable() && (e = ComputeSizes()) == 0 && ems_.free_pages() >= blocks_) {
      e = ems_.CopyIn(Region());
      if (e == 1) {  // the manager refused the pages: the image stays in memory
        e = 0;
        image_in_memory_ = true;
      }
    } else if (e == 0) {
      e = ComputeSizes();
      image_in_memory_ = true;
    }
  }
  if (e == 0) {
    BuildExecData(program, arguments);
    // The child starts with the vectors in force when the program started.
    live_vectors_ = TakeVectors();
    LoadVectors(startup_vectors_);
    if (zone_mask_ != 0) {
      platform::mouse::SoftwareReset(machine_);
      platform::mouse::ShowPointer(machine_);
    }
    InstallHandlers();
    if (reserved_lines_ > 0) SaveReservedLines();
    uint16_t largest = 0;
    platform::dos::Resize(machine_, psp_, image_in_memory_ ? program_size_ : kResidentParagraphs, largest);
    depth_ = -1;
    status_ = 0;
    ExecStep();
    machine_.children().SetUserRows(0);
    ran = true;
  }
  if (ran) {
    if (reserved_lines_ > 0) ClearReservedLines();
    if (zone_mask_ != 0) {
      platform::mouse::SoftwareReset(machine_);
    }
    platform::dos::SelectDrive(machine_, static_cast<uint8_t>(kept_drive_ - 'A'));
    machine_.memory().WriteString(At(kKeptDirectory), kept_directory_);
    platform::dos::ChangeDirectory(machine_, Far(At(kKeptDirectory)));
    uint16_t cursor = machine_.memory().Read16(platform::bda::kCursorPositions);
    child_cursor_row_ = static_cast<uint8_t>(cursor >> 8);
    child_cursor_column_ = static_cast<uint8_t>(cursor & 0xFF);
    e = exec_error_ != 0 ? static_cast<int16_t>(exec_error_) : status_;
  } else if (swap_file_.set()) {
    // A swap file made for this call and not used goes.
    swap_file_.Forget(true, SwapPathPlace());
  }
  exit_code = exit_code_;
  ClearPerCallOptions();
  lib_.LibError = e;
  UndoArenaMerge();
  // The far heap takes back what the call gave to DOS, so the arena is as it was.
  machine_.dos().run_time().GrowFarHeap(std::min(far_heap_given_back_, kFarHeapRegrowBytes));
  far_heap_given_back_ = 0;
  return e == 0 ? 0 : -1;
}

int16_t SwapKernel::SwapCanUseEms() {
  ems_.Probe();
  if (ems_.frame() == 0) return -1;
  if (ComputeSizes() != 0) return -1;
  return ems_.free_pages() >= blocks_ ? 0 : -1;
}

void SwapKernel::BuildExecData(std::string_view program, std::string_view arguments) {
  platform::MemoryImage& m = machine_.memory();
  uint32_t tail = At(kCommandTail);
  m.Write8(tail, static_cast<uint8_t>(arguments.size()));
  for (size_t i = 0; i < arguments.size(); ++i)
    m.Write8(tail + 1 + static_cast<uint32_t>(i), static_cast<uint8_t>(arguments[i]));
  m.Write8(tail + 1 + static_cast<uint32_t>(arguments.size()), 0x0D);

  // The first two file names of the arguments, each parse starting where the last one stopped.
  m.Fill(At(kFcb1), 37, 0);
  m.Fill(At(kFcb2), 37, 0);
  FarPtr text = Far(tail + 1);
  for (Place fcb : {kFcb1, kFcb2}) {
    constexpr uint8_t kSkipLeadingSeparators = 0x01;
    FarPtr stop = platform::dos::ParseFileName(machine_, kSkipLeadingSeparators, text, Far(At(fcb)));
    if (stop.segment == text.segment) text.offset = stop.offset;
  }

  uint32_t block = At(kParamBlock);
  m.Write16(block, environment_);
  m.WriteFarPtr(block + 2, Far(tail));
  m.WriteFarPtr(block + 6, Far(At(kFcb1)));
  m.WriteFarPtr(block + 10, Far(At(kFcb2)));
  m.WriteString(At(kProgramPath), program);
}

void SwapKernel::ExecStep() {
  const platform::DosError run = platform::dos::Execute(machine_, Far(At(kProgramPath)), Far(At(kParamBlock)));
  if (run == platform::DosError::None) {
    exit_code_ = platform::dos::ChildExitCode(machine_);
    exec_error_ = 0;
  } else {
    exec_error_ = static_cast<uint16_t>(util::LibDosError(run));
  }

  // The program's block grows to whatever DOS allows.
  uint16_t grown = 0xFFFF;
  if (platform::dos::Resize(machine_, psp_, 0xFFFF, grown) != platform::DosError::None) {
    uint16_t largest = 0;
    platform::dos::Resize(machine_, psp_, grown, largest);
  }
  // The image goes back only over the program's own memory: a child that left a program
  // resident right above the kernel makes that impossible.
  bool covered = image_in_memory_ || uint32_t{psp_} + grown >= uint32_t{end_of_program_};
  if (ems_.holding()) {
    if (!covered || !ems_.CopyOut(Region())) Fatal(kEmsMessage);
  } else if (swap_file_.set()) {
    if (!covered || !swap_file_.Read(Region(), SwapPathPlace())) Fatal(kFileMessage);
  }
  if (!merged_) {
    uint16_t largest = 0;
    platform::dos::Resize(machine_, psp_, program_size_, largest);
  }
  LoadVectors(live_vectors_);
}

void SwapKernel::Fatal(Place message) {
  // Each message ends in a bell, CR, LF and DOS's string end mark.
  machine_.memory().WriteString(At(message), message == kEmsMessage ? "EMS memory problem\a\r\n$"
                                                                    : "Can't open disk file\a\r\n$");
  platform::dos::PrintString(machine_, Far(At(message)));
  static constexpr std::array<uint8_t, 5> kHooked = {0x08, 0x09, 0x10, 0x21, 0x29};
  for (size_t i = 0; i < kHooked.size(); ++i) machine_.SetVector(kHooked[i], old_vectors_[i]);
  platform::TerminateProgram(machine_, 2);
}

}  // namespace swapshell
