// The extended-memory driver through the multiplex interrupt (function 43h) and its entry; the
// expanded-memory manager through its device "EMMXXXX0" and interrupt 67h. Start-up failures
// are not reported through LibError.
#include "util/probes/memory_probes.h"

#include "platform/dos/dos_calls.h"
#include "platform/ems/ems_calls.h"
#include "platform/machine/machine.h"
#include "platform/xms/xms_calls.h"
#include "util/lib/dos_version.h"
#include "util/lib/library.h"

namespace util {

uint16_t ProbeXms(Library& lib) {
  if (DosVersion(lib) < 300) return 0;
  if (!platform::xms::DriverPresent(lib.machine())) return 0;
  const platform::FarPtr entry = platform::xms::DriverEntry(lib.machine());
  if (entry.IsNull()) return 0;
  lib.probes.xms_entry = entry;
  uint8_t error = 0;
  const uint16_t free_kb = platform::xms::LargestFreeKb(lib.machine(), entry, error);
  return error != 0 ? 0 : free_kb;
}

namespace {

// The manager's device answers ready to an output-status request.
bool EmsDeviceReady(Library& lib) {
  CriticalGuard guard(lib);
  const std::optional<platform::FarPtr> name = NameForDos(lib, "EMMXXXX0");
  platform::Machine& m = lib.machine();
  uint16_t handle = 0;
  if (!QuietDosOutcome(lib, platform::dos::Open(m, *name, 0x00, handle))) return false;
  uint8_t status = 0;
  const bool ready = QuietDosOutcome(lib, platform::dos::OutputStatus(m, handle, status)) && status == 0xFF;
  const bool closed = QuietDosOutcome(lib, platform::dos::Close(m, handle));
  return ready && closed;
}

}  // namespace

uint16_t ProbeEmsFreePages(Library& lib) {
  if (lib.probes.ems_frame_segment == 0) {
    if (!EmsDeviceReady(lib)) return 0;
    uint8_t version = 0;
    if (platform::ems::Version(lib.machine(), version) != platform::EmsStatus::Ok || version < 0x32) return 0;
    uint16_t frame = 0;
    if (platform::ems::PageFrame(lib.machine(), frame) != platform::EmsStatus::Ok) return 0;
    lib.probes.ems_frame_segment = frame;
  }
  uint16_t free_pages = 0, total_pages = 0;
  return platform::ems::PageCounts(lib.machine(), free_pages, total_pages) != platform::EmsStatus::Ok ? 0 : free_pages;
}

}  // namespace util
