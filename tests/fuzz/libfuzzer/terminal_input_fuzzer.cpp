// libFuzzer entry: the bytes as terminal input turned into key strokes and mouse reports.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/terminal/input_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)platform::ParseAll(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
