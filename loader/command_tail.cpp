// Reading and writing the command tail through the program prefix that DOS reports (62h).
#include "loader/command_tail.h"

#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace loader {

namespace {
// Reads and writes the command tail directly in the machine's memory. TailAddress works out the
// place anew on each call from the current program prefix, and both functions use the same layout
// there: the length byte first, the text right after it.
constexpr uint16_t kTailOffset = 0x80;
// With the length byte, CR and NUL, 125 characters fill the 128 bytes from 80h to FFh exactly.
constexpr std::size_t kMaxTail = 125;

uint32_t TailAddress(util::Library& lib) {
  return platform::FarPtr{platform::dos::CurrentPsp(lib.machine()), kTailOffset}.Linear();
}
}  // namespace

const std::string& CommandTail(util::Library& lib) {
  const uint32_t at = TailAddress(lib);
  auto& memory = lib.machine().memory();
  const uint8_t length = memory.Read8(at);
  std::string text(length, '\0');
  // The length byte alone decides how much is read; a CR is not looked for.
  for (uint8_t i = 0; i < length; ++i) text[i] = static_cast<char>(memory.Read8(at + 1 + i));
  const auto first = text.find_first_not_of(' ');
  util::SetResultString(lib, first == std::string::npos ? std::string_view() :
                                                          std::string_view(text).substr(first));
  // A reference to the shared result string: copy it before anything else sets that string.
  return lib.ResultString;
}

int16_t SetCommandTail(util::Library& lib, std::string_view text) {
  if (text.size() > kMaxTail) return -1;
  const uint32_t at = TailAddress(lib);
  auto& memory = lib.machine().memory();
  // Counts the text alone, without the CR and NUL written after it.
  memory.Write8(at, static_cast<uint8_t>(text.size()));
  for (std::size_t i = 0; i < text.size(); ++i) {
    memory.Write8(at + 1 + static_cast<uint32_t>(i), static_cast<uint8_t>(text[i]));
  }
  memory.Write8(at + 1 + static_cast<uint32_t>(text.size()), '\r');
  memory.Write8(at + 2 + static_cast<uint32_t>(text.size()), 0);
  return 0;
}

}  // namespace loader
