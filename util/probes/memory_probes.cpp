// The extended-memory driver through the multiplex interrupt (function 43h) and its entry; the
// expanded-memory manager through its device "EMMXXXX0" and interrupt 67h. Start-up failures
// are not reported through LibError.
#include "util/probes/memory_probes.h"

#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"
#include "util/lib/dos_version.h"
#include "util/lib/library.h"

namespace util {

uint16_t ProbeXms(Library& lib) {
  if (DosVersion(lib) < 300) return 0;
  platform::Registers r;
  r.ax = 0x4300;
  lib.machine().Interrupt(0x2F, r);
  if (r.al() != 0x80) return 0;
  r = platform::Registers{};
  r.ax = 0x4310;
  lib.machine().Interrupt(0x2F, r);
  const platform::FarPtr entry{r.es, r.bx};
  if (entry.IsNull()) return 0;
  lib.probes.xms_entry = entry;
  platform::Registers q;
  q.set_ah(0x08);
  q.set_bl(0);
  lib.machine().FarCall(entry, q);
  return q.bl() != 0 ? 0 : q.ax;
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

platform::Registers Ems(Library& lib, uint8_t function) {
  platform::Registers r;
  r.set_ah(function);
  lib.machine().Interrupt(0x67, r);
  return r;
}

}  // namespace

uint16_t ProbeEmsFreePages(Library& lib) {
  if (lib.probes.ems_frame_segment == 0) {
    if (!EmsDeviceReady(lib)) return 0;
    platform::Registers version = Ems(lib, 0x46);
    if (version.ah() != 0 || version.al() < 0x32) return 0;
    platform::Registers frame = Ems(lib, 0x41);
    if (frame.ah() != 0) return 0;
    lib.probes.ems_frame_segment = frame.bx;
  }
  platform::Registers counts = Ems(lib, 0x42);
  return counts.ah() != 0 ? 0 : counts.bx;
}

}  // namespace util
