// What the machine is: adapter, DOS, memory, drivers, processor, devices. Tests build profiles in
// code; a user's run gets DefaultProfile(), changed by MACHINE.INI. A profile is read once, where a
// device is built.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace platform {

enum class Adapter { Mda, Cga, EgaColour, EgaMono, VgaColour, VgaMono, Hercules };

// The adapters of a monochrome display, whose text mode is 7.
constexpr bool IsMonochrome(Adapter a) {
  return a == Adapter::Mda || a == Adapter::Hercules || a == Adapter::EgaMono || a == Adapter::VgaMono;
}

// The processor codes that the probes give.
enum class ProcessorClass : int16_t {
  I8086 = 86,
  I8088 = 88,
  I80186 = 186,
  I80188 = 188,
  NecV20 = 20,
  NecV30 = 30,
  I80286 = 286,
  I80386 = 386,
  I80486 = 486,
};

enum class ClockMode { Host, Stepped };

// How the blink bit of an attribute is shown.
enum class BlinkMode { Blink, BrightBackground };

struct CountryProfile {
  uint16_t code = 1;
  uint16_t date_format = 0;  // 0 USA m-d-y, 1 Europe d-m-y, 2 Japan y-m-d
  std::string currency = "$";
  char thousands = ',';
  char decimal = '.';
  char date_separator = '-';
  char time_separator = ':';
  uint8_t currency_format = 0;
  uint8_t currency_digits = 2;
  uint8_t time_format = 0;  // bit 0: 24-hour clock
  char list_separator = ',';
};

struct PrinterProfile {
  bool present = false;
  // A file on the host, or a command that takes the bytes on its standard input.
  std::string sink_file;
  std::string sink_command;
};

struct MachineProfile {
  // Display.
  Adapter adapter = Adapter::VgaColour;
  uint8_t video_mode = 3;
  uint8_t rows = 25;
  bool mono_display = false;  // for EGA: monochrome monitor
  BlinkMode blink = BlinkMode::BrightBackground;

  // DOS.
  uint8_t dos_major = 6;
  uint8_t dos_minor = 22;
  CountryProfile country;
  bool share_installed = true;
  uint16_t files_limit = 40;  // FILES=

  // Memory, in KB.
  uint16_t conventional_kb = 640;
  uint16_t program_image_kb = 64;  // the program's image with the library's data segment
  uint16_t far_heap_kb = 128;      // the run time's far heap at the top of the program's block
  uint16_t exit_routine_capacity = 32;

  // Expanded memory: absent when ems_version is 0.
  uint8_t ems_version = 0x40;  // BCD
  uint16_t ems_total_pages = 128;
  uint16_t ems_free_pages = 128;
  uint16_t ems_frame_segment = 0xD000;

  // Extended memory driver: absent when xms_present is false.
  bool xms_present = true;
  uint16_t xms_free_kb = 4096;

  ProcessorClass processor = ProcessorClass::I80486;
  bool coprocessor = true;

  // 0 = no mouse driver.
  uint8_t mouse_buttons = 2;
  bool multitasker = true;
  bool enhanced_keyboard = true;

  std::array<PrinterProfile, 4> printers{};

  // Drive letter to host directory; C: is the host root unless mapped otherwise.
  std::map<char, std::string> drives{{'C', "/"}};

  ClockMode clock = ClockMode::Host;
};

// The profile of a user's run: DOS 6.22, VGA colour mode 3, 640 KB, EMS 4.0 with 2 MB free,
// 4 MB XMS, a 486 with coprocessor, a two-button mouse, C: = the host root.
MachineProfile DefaultProfile();

}  // namespace platform
