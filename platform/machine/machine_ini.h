// MACHINE.INI: lines "key = value" that change the default profile. An unknown key or a bad value
// stops the start with a message that names the line.
#pragma once

#include <string>
#include <string_view>

#include "platform/machine/machine_profile.h"

namespace platform {

struct IniResult {
  bool ok = true;
  std::string message;  // when not ok: what is wrong, with the line number
};

IniResult ApplyMachineIni(std::string_view text, MachineProfile& profile);

// Reads the file when it exists; a missing file changes nothing.
IniResult ApplyMachineIniFile(const std::string& host_path, MachineProfile& profile);

}  // namespace platform
