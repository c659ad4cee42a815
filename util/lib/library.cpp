// The library's state object and the critical-error guard that every DOS-calling routine uses.
#include "util/lib/library.h"

#include "platform/dos/dos_error.h"
#include "platform/dos/dos_kernel.h"
#include "platform/machine/machine.h"

namespace util {

Library::Library(platform::Machine& machine, platform::FarPtr work_area)
    : machine_(machine), work_area_(work_area) {
  ems_handles.fill(kFreeEmsSlot);
  // Until a driver is found, the extended-memory entry is one that fails every call with 8Fh.
  probes.xms_no_driver = machine_.RegisterHandler(platform::HandlerKind::FarCall, "library XmsNoDriver",
                                                  [](platform::Registers& r) {
                                                    r.ax = 0;
                                                    r.set_bl(0x8F);
                                                  });
  probes.xms_entry = probes.xms_no_driver;
  // Runs inside DOS when a device fails: keep the device code and answer Fail, so that DOS
  // returns a failure to the caller and nobody is asked to abort, retry or ignore.
  critical_handler = machine_.RegisterHandler(
      platform::HandlerKind::Interrupt, "library critical-error handler",
      [this](platform::Registers& r) {
        CriticalCode = static_cast<int16_t>(r.di & 0xFF);
        r.set_al(static_cast<uint8_t>(platform::CriticalAction::Fail));
      });
}

Library::Library(platform::Machine& machine)
    : Library(machine, platform::FarPtr{machine.dos().process().layout().data_segment, kWorkAreaOffset}) {}

void HookCriticalError(Library& lib) {
  if (lib.saved_critical_vector.segment == 0) {
    lib.saved_critical_vector = lib.machine().GetVector(0x24);
    lib.machine().SetVector(0x24, lib.critical_handler);
  }
  lib.CriticalCode = 0;
}

int16_t RecordDosError(Library& lib, platform::DosError error) {
  if (lib.CriticalCode != 0) {
    lib.LibError = lib.CriticalCode;
    lib.CriticalCode = 0;
    return lib.LibError;
  }
  if (error != platform::DosError::None) {
    lib.LibError = LibDosError(error);
    return lib.LibError;
  }
  return 0;
}

bool QuietDosOutcome(Library& lib, platform::DosError error) {
  const bool ok = lib.CriticalCode == 0 && error == platform::DosError::None;
  lib.CriticalCode = 0;
  return ok;
}

void UnhookCriticalError(Library& lib) {
  if (lib.saved_critical_vector.segment != 0) {
    lib.machine().SetVector(0x24, lib.saved_critical_vector);
    lib.saved_critical_vector = {};
  }
}

std::optional<platform::FarPtr> NameForDos(Library& lib, std::string_view name) {
  if (!name.empty() && name.back() == '\0') name.remove_suffix(1);
  if (name.size() + 1 > kWorkAreaSize) {
    lib.LibError = -2;
    return std::nullopt;
  }
  lib.machine().memory().WriteString(lib.work_area().Linear(), name);
  return lib.work_area();
}

bool SetResultString(Library& lib, std::string_view text) {
  bool fits = text.size() <= kWorkAreaSize;
  if (!fits) text = text.substr(0, kWorkAreaSize);
  const uint32_t at = lib.work_area().Linear();
  for (size_t i = 0; i < text.size(); ++i)
    lib.machine().memory().Write8(at + static_cast<uint32_t>(i), static_cast<uint8_t>(text[i]));
  lib.ResultString.assign(text);
  return fits;
}

}  // namespace util
