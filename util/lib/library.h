// The utility library's run-wide state: one object per program run, passed to every routine.
// It holds the last-error value, the one result string, the work area (a real place in the
// machine's memory, in the program's data segment) and the tables the library keeps.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"
#include "platform/machine/far_pointer.h"
#include "util/files/handle_registry.h"
#include "util/files/line_reader.h"
#include "util/files/record_locks.h"
#include "util/input/input_state.h"
#include "util/input/mouse_state.h"
#include "util/probes/probe_state.h"
#include "util/text/country_info.h"
#include "util/screen/screen_state.h"

namespace platform {
class Machine;
}

namespace util {

inline constexpr uint16_t kWorkAreaSize = 8192;
// Where the work area lies in the library's data segment (after the run time's own data).
inline constexpr uint16_t kWorkAreaOffset = 0x0100;
inline constexpr size_t kEmsHandleSlots = 30;
inline constexpr uint16_t kFreeEmsSlot = 0xFFFF;
inline constexpr size_t kDosBlockSlots = 50;

// The LibError value of a DOS failure: 256 + the DOS code.
constexpr int16_t LibDosError(platform::DosError code) {
  return static_cast<int16_t>(256 + static_cast<uint16_t>(code));
}

class Library {
 public:
  // work_area: the far address of the 8192 bytes that the program's data segment reserves.
  Library(platform::Machine& machine, platform::FarPtr work_area);
  // The work area in the running program's data segment.
  explicit Library(platform::Machine& machine);
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  platform::Machine& machine() { return machine_; }
  platform::FarPtr work_area() const { return work_area_; }
  // Expires with the library, so that an exit routine outliving it does nothing.
  std::weak_ptr<const int> lifetime() const { return lifetime_; }

  // The last-error value: 0, 256 + a DOS code, a device code, or the library's own codes.
  int16_t LibError = 0;
  // The device error kept by the critical-error handler during a guarded call; 0 = none.
  int16_t CriticalCode = 0;
  // The one string through which string-returning routines hand their text back.
  std::string ResultString;

  // The saved critical-error vector; segment 0 = the library's handler is not installed.
  platform::FarPtr saved_critical_vector{};
  platform::FarPtr critical_handler{};

  // Start-up and clean-up: the started flag (the clean-up is registered as an exit routine), the
  // DOS version (0 = not asked yet), the memory sizes found at start-up in KB.
  bool started = false;
  uint8_t dos_major = 0;
  uint8_t dos_minor = 0;
  uint16_t conventional_kb = 0;
  uint16_t xms_kb = 0;
  uint16_t ems_kb = 0;
  // Vectors 21h, 05h, 1Ch and 09h as start-up found them; segment 0 = not kept.
  std::array<platform::FarPtr, 4> saved_lib_vectors{};
  // Expanded-memory handles the library obtained; kFreeEmsSlot = free.
  std::array<uint16_t, kEmsHandleSlots> ems_handles{};
  // DOS memory blocks the library allocated; 0 = free.
  std::array<uint16_t, kDosBlockSlots> dos_blocks{};

  // Machine probes: their kept answers.
  ProbeState probes;

  // Files: the handles the open routines entered, the line windows of ReadLine, the record
  // locks, and the seed of UniqueFileName (0 until its first call).
  HandleRegistry handles;
  LineWindowTable line_windows;
  LockTable locks;
  uint16_t UniqueSeed = 0;

  // Screen output: screen variables, write page, output switch, kept cursor shape.
  ScreenState screen;

  // Keyboard, mouse and sound: the sound switch (off at program start, on after the clean-up)
  // and the mouse driver's kept state.
  bool sound_on = false;
  MouseState mouse;
  // The tune calibration and the sweep being played.
  SoundState sound;
  // Time-slice release: whether the multiplex vector was looked up, and found.
  TimeSliceState time_slice;

  // Text: the country record.
  CountryRecord country;

 private:
  platform::Machine& machine_;
  platform::FarPtr work_area_;
  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

// Critical-error guard around DOS calls.
void HookCriticalError(Library& lib);
// After each typed DOS call (platform/dos/dos_calls.h) that answered error: a kept device code
// wins (the call counts as failed even when DOS said success), else a DOS failure gives 256 +
// its code. Returns the code stored, 0 for none.
int16_t RecordDosError(Library& lib, platform::DosError error);
// For the probes of start-up, whose failures are not reported through LibError: true when the
// typed call succeeded and no device failed; LibError stays as it was.
bool QuietDosOutcome(Library& lib, platform::DosError error);
void UnhookCriticalError(Library& lib);

// Hooks on construction and unhooks on destruction, so every return path unhooks.
class CriticalGuard {
 public:
  explicit CriticalGuard(Library& lib) : lib_(lib) { HookCriticalError(lib_); }
  ~CriticalGuard() { UnhookCriticalError(lib_); }
  CriticalGuard(const CriticalGuard&) = delete;
  CriticalGuard& operator=(const CriticalGuard&) = delete;

 private:
  Library& lib_;
};

// A name for DOS: a name whose last byte is NUL is used where it is (its bytes are placed in
// the work area only because the machine needs them in its memory); otherwise it is copied into
// the work area with a NUL added. nullopt, with LibError -2, when it does not fit the work area
// with its NUL.
std::optional<platform::FarPtr> NameForDos(Library& lib, std::string_view name);

// Builds a string result in the work area (cut at 8192 bytes) and hands it back as ResultString.
// Returns false when the text had to be cut.
bool SetResultString(Library& lib, std::string_view text);

}  // namespace util
