// Device names and their device information words.
#include "platform/filesystem/character_devices.h"

#include <string>

#include "platform/filesystem/cp437.h"

namespace platform {

namespace {

// Maps the last component of a path to a device kind through one name table, then maps that kind
// to the information word and the printer port. DeviceFromComponent comes first: its answer None
// stands for a disk file, for which the other two functions give 0 and -1.
struct DeviceName {
  std::string_view name;
  DeviceKind kind;
};

// PRN shares its kind with LPT1 and AUX with COM1, so after the lookup the two names of a pair can
// no longer be told apart.
constexpr DeviceName kNames[] = {
    {"NUL", DeviceKind::Nul},   {"CON", DeviceKind::Con},     {"PRN", DeviceKind::Lpt1},
    {"LPT1", DeviceKind::Lpt1}, {"LPT2", DeviceKind::Lpt2},   {"LPT3", DeviceKind::Lpt3},
    {"LPT4", DeviceKind::Lpt4}, {"AUX", DeviceKind::Com1},    {"COM1", DeviceKind::Com1},
    {"COM2", DeviceKind::Com2}, {"COM3", DeviceKind::Com3},   {"COM4", DeviceKind::Com4},
    {"CLOCK$", DeviceKind::Clock}, {"EMMXXXX0", DeviceKind::Emm},
};

// Bits of the device information word.
constexpr uint16_t kIsDevice = 0x0080;
constexpr uint16_t kNotEof = 0x0040;
constexpr uint16_t kFastConsole = 0x0010;
constexpr uint16_t kIsClock = 0x0008;
constexpr uint16_t kIsNul = 0x0004;
constexpr uint16_t kIsStdout = 0x0002;
constexpr uint16_t kIsStdin = 0x0001;
constexpr uint16_t kIoctl = 0x4000;

}  // namespace

DeviceKind DeviceFromComponent(std::string_view component, bool ems_present) {
  // Without a dot, find gives npos and substr keeps the whole component. "con .txt" is cut to "con
  // ", becomes "CON " and, once its trailing blank is dropped, names CON.
  size_t dot = component.find('.');
  std::string base = DosUpper(component.substr(0, dot));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (const DeviceName& d : kNames) {
    if (base != d.name) continue;
    if (d.kind == DeviceKind::Emm && !ems_present) return DeviceKind::None;
    return d.kind;
  }
  return DeviceKind::None;
}

uint16_t DeviceInfoWord(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::None: return 0;
    case DeviceKind::Nul: return kIsDevice | kNotEof | kIsNul;
    // 80h, 40h, 10h, 02h and 01h together give 00D3h for the console.
    case DeviceKind::Con: return kIsDevice | kNotEof | kFastConsole | kIsStdout | kIsStdin;
    case DeviceKind::Clock: return kIsDevice | kNotEof | kIsClock;
    case DeviceKind::Emm: return kIoctl | kIsDevice | kNotEof;
    default: return kIsDevice | kNotEof;
  }
}

int PrinterPort(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::Lpt1: return 0;
    case DeviceKind::Lpt2: return 1;
    case DeviceKind::Lpt3: return 2;
    case DeviceKind::Lpt4: return 3;
    default: return -1;
  }
}

}  // namespace platform
