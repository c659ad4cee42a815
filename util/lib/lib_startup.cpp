// Start-up in the order the facts depend on each other: the DOS version first (the probes test
// it), the country, the memory sizes, the display, the mouse, the vectors, and last the
// registration of the clean-up.
#include "util/lib/lib_startup.h"

#include "platform/bios/bios_calls.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"
#include "util/files/handle_registry.h"
#include "util/input/mouse_state.h"
#include "util/lib/display_record.h"
#include "util/lib/dos_blocks.h"
#include "util/lib/dos_version.h"
#include "util/lib/ems_handles.h"
#include "util/lib/exit_routines.h"
#include "util/lib/library.h"
#include "util/lib/saved_vectors.h"
#include "util/probes/memory_probes.h"
#include "util/probes/video_probe.h"
#include "util/text/country_info.h"

namespace util {

namespace {

// LibStartup gathers facts about the machine into the Library and the caller's DisplayRecord, then
// registers LibCleanup as an exit routine, with lib.started as the latch against registering
// twice. LibCleanup, reached from that routine or through LibShutdown, gives resources back and
// resets the kept facts. It also clears started, so a later start-up registers anew.
void LoadCurrentCountry(Library& lib) {
  CriticalGuard guard(lib);
  uint16_t country = 0;
  // When DOS or a device fails, the country record stays as it was. The fill is given
  // lib.dos_major, so AskDosVersion has to run before this.
  if (QuietDosOutcome(lib, platform::dos::GetCountry(lib.machine(), lib.work_area(), country)))
    FillCountryFromDos(lib, lib.work_area().Linear(), country, lib.dos_major);
}

int16_t RegisterShutdownHook(Library& lib) {
  if (lib.started) return 1;
  if (RegisterExitRoutine(lib, [&lib] { LibCleanup(lib); }) == 0) return -1;
  // Set only once the list has taken the routine; after -1, LibShutdown therefore does nothing.
  lib.started = true;
  return 0;
}

}  // namespace

int16_t LibStartup(Library& lib, DisplayRecord& record) {
  lib.LibError = 0;
  AskDosVersion(lib);
  record.DosMajor = lib.dos_major;
  record.DosMinor = lib.dos_minor;

  LoadCurrentCountry(lib);

  lib.conventional_kb = platform::bios::MemorySizeKb(lib.machine());
  record.ConventionalKb = static_cast<int16_t>(lib.conventional_kb);

  lib.xms_kb = ProbeXms(lib);
  record.XmsKb = static_cast<int16_t>(lib.xms_kb);
  // An expanded-memory page is 16 KB: 100 free pages give 1600.
  lib.ems_kb = static_cast<uint16_t>(ProbeEmsFreePages(lib) * 16u);
  record.EmsKb = static_cast<int16_t>(lib.ems_kb);

  ProbeVideo(lib, record);
  // Here the facts flow the other way, from the record that ProbeVideo filled into the library's
  // screen state.
  lib.screen.video_segment = record.VideoSegment;
  lib.screen.snow_guard = record.SnowGuard;
  lib.screen.rows = record.ScreenRows;
  lib.screen.columns = record.ScreenColumns;

  record.MouseButtons = MouseReset(lib);
  record.MouseState = record.MouseButtons;

  SaveLibVectors(lib);
  const int16_t result = RegisterShutdownHook(lib);
  // Drops whatever the steps above left in LibError; a full exit list shows only in the result.
  lib.LibError = 0;
  return result;
}

void LibShutdown(Library& lib) {
  if (lib.started) LibCleanup(lib);
}

// The EMS and DOS block tables lose each entry as it is released, so a second run finds nothing
// there to release twice.
void LibCleanup(Library& lib) {
  CloseAllRegistered(lib);
  ReleaseAllEmsPages(lib);
  RestoreLibVectors(lib);
  FreeAllDosBlocks(lib);

  // From here extended-memory calls reach the entry that fails with 8Fh.
  lib.probes.xms_entry = lib.probes.xms_no_driver;
  lib.ResultString.clear();
  lib.started = false;
  lib.screen.write_page = 0;
  lib.screen.page_offset = 0;
  lib.screen.bios_output = false;
  // Zero means not asked yet, so the next DosVersion call asks DOS again.
  lib.dos_major = 0;
  lib.dos_minor = 0;
  lib.probes.coprocessor = 0;
  lib.probes.processor_class = 0;
  lib.conventional_kb = 0;
  lib.xms_kb = 0;
  lib.ems_kb = 0;
  lib.sound_on = true;
  SetCountryDefaults(lib);
  ForgetMouse(lib);
}

}  // namespace util
