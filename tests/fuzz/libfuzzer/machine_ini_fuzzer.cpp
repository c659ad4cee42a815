// libFuzzer entry: the bytes as MACHINE.INI applied to the default profile.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/machine/machine_ini.h"
#include "platform/machine/machine_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::MachineProfile profile = platform::DefaultProfile();
  (void)platform::ApplyMachineIni(std::string_view(reinterpret_cast<const char*>(data), size), profile);
  return 0;
}
