// The swapping shell: runs a child program with the program's memory image above a small
// resident kernel written to a swap file (or to expanded memory), keeps reserved screen lines,
// ends an idle command interpreter after a time-out or a mouse click, and brings the image
// back. One kernel per program run; its data that DOS reads lies in the resident part of the
// program's memory, directly after the program prefix.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine/far_pointer.h"
#include "platform/machine/registers.h"
#include "platform/video/video_calls.h"
#include "swapshell/image_store.h"
#include "swapshell/status_fields.h"

namespace platform {
class Machine;
}
namespace util {
class Library;
struct DisplayRecord;
}

namespace swapshell {

// Bytes of the kernel after the prefix, fixed when the program is built.
inline constexpr uint16_t kKernelBytes = 0x0900;
// Resident size in paragraphs: the prefix, the kernel rounded up to paragraphs, and 5.
inline constexpr uint16_t kResidentParagraphs = 16 + (kKernelBytes + 15) / 16 + 5;
inline constexpr size_t kMaxReservedLines = 3;
inline constexpr size_t kMaxNesting = 9;

// Interrupt table with the BIOS bytes 0501h-0521h, as the entry stub and the EXEC step keep it.
struct VectorCopy {
  std::array<platform::FarPtr, 255> vectors{};
  std::array<uint8_t, 33> bios_bytes{};
};

class SwapKernel {
 public:
  SwapKernel(platform::Machine& machine, util::Library& lib);
  SwapKernel(const SwapKernel&) = delete;
  SwapKernel& operator=(const SwapKernel&) = delete;

  // The program's entry: records the start-up state that a child run needs. psp_segment is the
  // prefix that DOS gave the program.
  void EntryStub(uint16_t psp_segment);

  int16_t SetSwapFile(std::string_view name);
  int16_t SwapExec(std::string_view program, std::string_view arguments, int16_t& exit_code);
  int16_t SwapCanUseEms();
  void DisableEmsSwap() { ems_.Disable(); }

  // Per-call settings of the resident handlers.
  void SetShellReservedLines(int16_t lines);
  void SetShellTimeout(uint16_t ticks) { timeout_ = ticks; }
  // The record's Row1, Col1 (1-based) place a field, FieldAttr is its attribute and EgaMemoryKb
  // its format; for the mouse zone Row1, Col1, Row2, Col2 are its cells (edges included) and
  // EgaMemoryKb its button mask, set only when there is a mouse.
  void SetShellMouseZone(const util::DisplayRecord& record);
  void SetShellText(std::string_view text, const util::DisplayRecord& record);
  void SetShellClock(const util::DisplayRecord& record);
  void SetShellDate(const util::DisplayRecord& record);
  void SetShellClockInterval(uint16_t ticks) { status_fields_.SetInterval(ticks); }
  void SetShellDateSeparator(uint8_t character);
  // Row1 and Col1 (1-based) := page 0's cursor as the last child left it.
  void GetShellCursor(util::DisplayRecord& record) const;

  // What tests and the program read.
  bool swap_file_set() const { return swap_file_.set(); }
  const std::string& swap_file_path() const { return swap_file_.path(); }
  int depth() const { return depth_; }
  int16_t status() const { return status_; }
  uint16_t psp_segment() const { return psp_; }
  uint16_t region_segment() const { return region_start_; }
  uint16_t program_paragraphs() const { return program_size_; }
  uint16_t blocks() const { return blocks_; }
  const StatusField& text_field() const { return status_fields_.text(); }
  const StatusField& clock_field() const { return status_fields_.clock(); }
  const StatusField& date_field() const { return status_fields_.date(); }
  // The clock text for a BIOS tick count, as the clock field shows it.
  std::string ClockText(uint32_t ticks) const { return status_fields_.ClockText(ticks); }

 private:
  // Places of the kernel's DOS-visible data, as offsets after the prefix. Each is written just
  // before DOS reads it (the kernel keeps its own copy), so the program may use these bytes
  // between child runs.
  enum Place : uint16_t {
    kParamBlock = 0x000,
    kSwapPath = 0x010,
    kEmsMessage = 0x060,
    kFileMessage = 0x080,
    kFcb1 = 0x0A0,
    kFcb2 = 0x0D0,
    kProgramPath = 0x100,
    kCommandTail = 0x150,
    kKeptDirectory = 0x1D0,
  };
  uint32_t At(Place place) const { return (uint32_t{psp_} << 4) + 0x100 + place; }
  platform::FarPtr FarAt(Place place) const {
    const uint32_t linear = At(place);
    return {static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 0xF)};
  }

  // The image's region and the kernel's place of the swap file's path, for the image stores.
  ImageRegion Region() const { return {region_start_, end_of_program_, blocks_}; }
  platform::FarPtr SwapPathPlace() const { return FarAt(kSwapPath); }

  // Sizes and the arena.
  int16_t ComputeSizes();
  void UndoArenaMerge();


  // The child run.
  void BuildExecData(std::string_view program, std::string_view arguments);
  void LoadVectors(const VectorCopy& copy);
  VectorCopy TakeVectors() const;
  void InstallHandlers();
  void ExecStep();
  [[noreturn]] void Fatal(Place message);
  void ClearPerCallOptions();

  // Resident handlers.
  void RegisterHandlers();
  void VideoHook(platform::Registers& regs);
  void DosHook(platform::Registers& regs);
  void ConsoleHook(platform::Registers& regs);
  void KeyboardHook(platform::Registers& regs);
  void TimerHook(platform::Registers& regs);
  void AutoExit();
  void OldVideo(platform::Registers& regs);
  // The video BIOS the hook replaced, for the kernel's own calls.
  platform::video::Entry OldBios();
  // The attribute of lines that a scroll brings in: the child's last one, else grey on black.
  uint8_t ScrollAttribute() const { return remembered_attribute_ != 0 ? remembered_attribute_ : 0x07; }
  void RestartCountdowns();

  // Screen geometry and reserved lines.
  void Geometry();
  void SaveReservedLines();
  void ClearReservedLines();
  void RedrawReservedLines();
  void ScrollUserArea(int lines);
  void ScrollWholeScreen(int lines);
  void SetCursor(uint8_t row, uint8_t column);
  uint8_t CursorRow() const;
  bool TextMode() const { return video_mode_ < 4 || video_mode_ == 7; }
  void PutCell(uint32_t at, uint16_t cell);
  void DrawFields();
  void DrawField(const StatusField& field, std::string_view text);

  platform::Machine& machine_;
  util::Library& lib_;

  // Start-up state.
  VectorCopy startup_vectors_{};
  uint16_t psp_ = 0;
  uint16_t environment_ = 0;

  // Where the image waits while the child runs.
  SwapFileImage swap_file_;
  EmsImage ems_;

  // Sizes and the arena records.
  bool sizes_known_ = false;
  bool merged_ = false;
  uint16_t end_of_program_ = 0;
  uint16_t program_size_ = 0;
  uint16_t region_start_ = 0;
  uint16_t blocks_ = 0;
  std::array<uint8_t, 16> first_header_{};
  bool free_last_ = false;
  uint16_t last_header_segment_ = 0;
  std::array<uint8_t, 16> last_header_{};
  uint32_t far_heap_given_back_ = 0;


  // The child run.
  VectorCopy live_vectors_{};
  char kept_drive_ = 0;
  std::string kept_directory_;
  uint8_t exit_code_ = 0;
  uint16_t exec_error_ = 0;
  uint8_t child_cursor_row_ = 0, child_cursor_column_ = 0;
  uint16_t mouse_buttons_ = 0;
  bool image_in_memory_ = false;

  // Resident handlers: their addresses and the vectors they replaced (08h, 09h, 10h, 21h, 29h).
  std::array<platform::FarPtr, 5> handlers_{};
  std::array<platform::FarPtr, 5> old_vectors_{};
  int depth_ = -1;
  int16_t status_ = 0;
  uint16_t idle_countdown_ = 0, poll_countdown_ = 0, field_countdown_ = 0;

  // Per-call settings.
  uint16_t reserved_lines_ = 0;
  uint16_t timeout_ = 0;
  uint16_t zone_mask_ = 0;
  uint16_t zone_top_ = 0, zone_left_ = 0, zone_bottom_ = 0, zone_right_ = 0;
  StatusFields status_fields_;

  // Geometry.
  uint8_t video_mode_ = 3;
  uint16_t video_segment_ = 0xB800;
  bool snow_ = false;
  uint16_t columns_ = 80, rows_ = 25;
  int last_user_row_ = 24;
  uint16_t reserved_offset_ = 0;
  uint16_t page_offset_ = 0;
  uint8_t remembered_attribute_ = 0;
  std::array<uint16_t, kMaxReservedLines * 80> saved_cells_{};
};

}  // namespace swapshell
