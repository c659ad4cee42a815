// Parsing of MACHINE.INI into the profile. Keys are case-insensitive; '#' and ';' start comments.
#include "platform/machine/machine_ini.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace platform {

namespace {

// Turns "key = value" text into changes of a MachineProfile. ApplyMachineIni walks the lines and
// offers each key first to ApplyIndexedKey, for names that carry a printer number or a drive
// letter, and then to the table from Keys. A table entry pairs a lower-case name with a Setter
// that checks the value and returns false on a bad one. Changes collect in a working copy that
// replaces the caller's profile only after the last line has passed, so a failed parse leaves that
// profile as it was.
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char above 7Fh can give.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Decimal, or hexadecimal with a trailing 'h' or a leading "0x".
std::optional<long> ParseNumber(const std::string& v) {
  std::string s = Lower(v);
  int base = 10;
  // Both "0x40" and "40h" give 64. The size tests leave a bare "0x" or "h" to the decimal parse,
  // which rejects it.
  if (s.size() > 2 && s.starts_with("0x")) {
    s = s.substr(2);
    base = 16;
  } else if (s.size() > 1 && s.back() == 'h') {
    s.pop_back();
    base = 16;
  }
  long out = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
  // The end check refuses trailing text: "25x" parses as 25 but stops at the x. A minus sign is
  // accepted here, so the callers' range checks must deal with negative numbers.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return out;
}

// An unrecognised word gives nullopt rather than false, so that a misspelling is reported instead
// of switching something off.
std::optional<bool> ParseBool(const std::string& v) {
  std::string s = Lower(v);
  if (s == "1" || s == "yes" || s == "on" || s == "true") return true;
  if (s == "0" || s == "no" || s == "off" || s == "false") return false;
  return std::nullopt;
}

using Setter = std::function<bool(const std::string& value, MachineProfile& p)>;

// Makes a setter for one numeric field. The member pointer and bounds are captured by value
// because the setter outlives this call in the static table. The range is checked on the long,
// before the cast: 281 cast straight to a uint8_t field would become 25 and pass for a valid row
// count. The bounds given must therefore fit T.
template <typename T>
Setter Number(T MachineProfile::*field, long lo, long hi) {
  return [=](const std::string& v, MachineProfile& p) {
    auto n = ParseNumber(v);
    if (!n || *n < lo || *n > hi) return false;
    p.*field = static_cast<T>(*n);
    return true;
  };
}

Setter Bool(bool MachineProfile::*field) {
  return [=](const std::string& v, MachineProfile& p) {
    auto b = ParseBool(v);
    if (!b) return false;
    p.*field = *b;
    return true;
  };
}

const std::vector<std::pair<std::string, Setter>>& Keys() {
  // Built once, on the first call. Names here must be lower case, because the lookup compares them
  // exactly with a key already lowered.
  static const std::vector<std::pair<std::string, Setter>> keys = {
      {"adapter",
       [](const std::string& v, MachineProfile& p) {
         static const std::vector<std::pair<std::string, Adapter>> names = {
             {"mda", Adapter::Mda},           {"cga", Adapter::Cga},
             {"ega", Adapter::EgaColour},     {"ega-mono", Adapter::EgaMono},
             {"vga", Adapter::VgaColour},     {"vga-mono", Adapter::VgaMono},
             {"hercules", Adapter::Hercules}};
         for (auto& [n, a] : names)
           if (Lower(v) == n) {
             p.adapter = a;
             return true;
           }
         return false;
       }},
      {"video_mode", Number(&MachineProfile::video_mode, 0, 0x13)},
      {"rows", Number(&MachineProfile::rows, 25, 50)},
      {"blink",
       [](const std::string& v, MachineProfile& p) {
         if (Lower(v) == "blink") p.blink = BlinkMode::Blink;
         else if (Lower(v) == "bright") p.blink = BlinkMode::BrightBackground;
         else return false;
         return true;
       }},
      {"dos_version",
       [](const std::string& v, MachineProfile& p) {
         // The two parts are separate integers, not a decimal fraction: "6.22" gives 6 and 22, and
         // "3.3" gives minor 3, not 30. An empty part, as in "6.", fails in ParseNumber.
         auto dot = v.find('.');
         if (dot == std::string::npos) return false;
         auto major = ParseNumber(v.substr(0, dot));
         auto minor = ParseNumber(v.substr(dot + 1));
         if (!major || !minor || *major < 2 || *major > 9 || *minor < 0 || *minor > 99) return false;
         p.dos_major = static_cast<uint8_t>(*major);
         p.dos_minor = static_cast<uint8_t>(*minor);
         return true;
       }},
      {"country",
       [](const std::string& v, MachineProfile& p) {
         // Number only reaches direct members of the profile, so this nested field has its own
         // setter. Only the code changes; the currency, separators and date format keep their
         // values.
         auto n = ParseNumber(v);
         if (!n || *n < 1 || *n > 999) return false;
         p.country.code = static_cast<uint16_t>(*n);
         return true;
       }},
      {"share", Bool(&MachineProfile::share_installed)},
      {"files", Number(&MachineProfile::files_limit, 8, 255)},
      {"conventional_kb", Number(&MachineProfile::conventional_kb, 256, 640)},
      {"ems_version", Number(&MachineProfile::ems_version, 0, 0x40)},
      {"ems_free_pages", Number(&MachineProfile::ems_free_pages, 0, 2048)},
      {"ems_total_pages", Number(&MachineProfile::ems_total_pages, 0, 2048)},
      {"xms", Bool(&MachineProfile::xms_present)},
      {"xms_free_kb", Number(&MachineProfile::xms_free_kb, 0, 65535)},
      {"processor",
       [](const std::string& v, MachineProfile& p) {
         auto n = ParseNumber(v);
         if (!n) return false;
         // These are the values of the ProcessorClass enumerators, which makes the cast below
         // valid. A new class has to be added here before the file can name it.
         for (int c : {86, 88, 186, 188, 20, 30, 286, 386, 486})
           if (*n == c) {
             p.processor = static_cast<ProcessorClass>(c);
             return true;
           }
         return false;
       }},
      {"coprocessor", Bool(&MachineProfile::coprocessor)},
      {"mouse_buttons", Number(&MachineProfile::mouse_buttons, 0, 3)},
      {"multitasker", Bool(&MachineProfile::multitasker)},
      {"enhanced_keyboard", Bool(&MachineProfile::enhanced_keyboard)},
      // A stepped clock moves one tick at each waiting poll, so that long waits (an idle
      // time-out of 90 seconds) pass in moments in an end-to-end run.
      {"clock",
       [](const std::string& v, MachineProfile& p) {
         if (Lower(v) == "host") p.clock = ClockMode::Host;
         else if (Lower(v) == "stepped") p.clock = ClockMode::Stepped;
         else return false;
         return true;
       }},
  };
  return keys;
}

// Keys with an index: lptN_file, lptN_command, lptN (yes/no), drive_X (a host directory).
bool ApplyIndexedKey(const std::string& key, const std::string& value, MachineProfile& p,
                     bool& known) {
  // Tells the caller how to read a false result: with known false the key belongs elsewhere and
  // the table is tried, with known true the value is bad.
  known = false;
  if (key.size() >= 4 && key.starts_with("lpt") && key[3] >= '1' && key[3] <= '4') {
    // The digit test above keeps the index within 0 to 3: "lpt2_file" selects printers[1]. "lpt5"
    // is not taken here and ends as an unknown key.
    PrinterProfile& lpt = p.printers[key[3] - '1'];
    std::string rest = key.substr(4);
    known = rest.empty() || rest == "_file" || rest == "_command";
    if (!known) return false;
    if (rest.empty()) {
      auto b = ParseBool(value);
      if (!b) return false;
      // The sink settings stay as they are, so "lpt1 = no" followed by "lpt1 = yes" brings the
      // earlier sink back.
      lpt.present = *b;
    } else if (rest == "_file") {
      // Naming a sink also makes the printer present, and the other kind of sink is cleared, so
      // the later of two lines wins.
      lpt.present = true;
      lpt.sink_file = value;
      lpt.sink_command.clear();
    } else {
      lpt.present = true;
      lpt.sink_command = value;
      lpt.sink_file.clear();
    }
    return true;
  }
  if (key.size() == 7 && key.starts_with("drive_") && std::isalpha(static_cast<unsigned char>(key[6]))) {
    known = true;
    // Only an absolute host path is taken.
    if (value.empty() || value[0] != '/') return false;
    // The key arrives in lower case but the map uses capitals, as in its default entry for C.
    // Assignment replaces an existing mapping, so drive_c overrides the host root.
    p.drives[static_cast<char>(std::toupper(static_cast<unsigned char>(key[6])))] = value;
    return true;
  }
  return false;
}

}  // namespace

IniResult ApplyMachineIni(std::string_view text, MachineProfile& profile) {
  MachineProfile work = profile;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  bool mode_named = false;
  while (std::getline(in, line)) {
    ++number;
    // The comment is cut off first, so a value cannot contain '#' or ';'. Trimming also removes
    // the carriage return of a CR LF line end, which getline leaves in place.
    std::string body = Trim(line.substr(0, line.find_first_of("#;")));
    if (body.empty()) continue;
    // Only the first '=' splits the line, so a printer command may contain more of them.
    auto eq = body.find('=');
    std::string where = "MACHINE.INI line " + std::to_string(number) + ": ";
    if (eq == std::string::npos) return {false, where + "expected key = value"};
    std::string key = Lower(Trim(body.substr(0, eq)));
    // The value keeps its case, since it may be a host path or a command; setters that compare
    // words lower it themselves.
    std::string value = Trim(body.substr(eq + 1));
    // Noted separately because an explicit mode 3 looks the same as the default one, yet must not
    // be replaced by mode 7 below.
    if (key == "video_mode") mode_named = true;
    bool known = false;
    bool applied = ApplyIndexedKey(key, value, work, known);
    if (!known) {
      auto& keys = Keys();
      auto it = std::find_if(keys.begin(), keys.end(), [&](auto& k) { return k.first == key; });
      if (it == keys.end()) return {false, where + "unknown key \"" + key + "\""};
      known = true;
      applied = it->second(value, work);
    }
    if (!applied) return {false, where + "bad value \"" + value + "\" for " + key};
  }
  // A monochrome adapter starts in its own text mode 7 (video memory at B000h); the colour
  // mode 3 of the default profile would draw where that adapter has no memory.
  if (!mode_named && IsMonochrome(work.adapter)) work.video_mode = 7;
  profile = work;
  return {};
}

IniResult ApplyMachineIniFile(const std::string& host_path, MachineProfile& profile) {
  std::ifstream f(host_path, std::ios::binary);
  // A file that cannot be opened gives the default result, whose ok is true.
  if (!f) return {};
  std::stringstream buffer;
  buffer << f.rdbuf();
  return ApplyMachineIni(buffer.str(), profile);
}

}  // namespace platform
