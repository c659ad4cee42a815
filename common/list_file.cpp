// List files over the library's line reader, array append and safe replacement.
#include "common/list_file.h"

#include "util/files/file_handles.h"
#include "util/files/line_reader.h"
#include "util/files/safe_replace.h"
#include "util/files/text_arrays.h"
#include "util/lib/library.h"

namespace common {

namespace {
constexpr int16_t kDenyNone = 64;
constexpr int16_t kEndOfData = 10;
}  // namespace

std::optional<std::vector<std::string>> ReadListLines(util::Library& lib, std::string_view path) {
  const int16_t handle = util::OpenRead(lib, kDenyNone, path);
  if (handle == -1) return std::nullopt;
  std::vector<std::string> lines;
  for (;;) {
    int16_t end_flag = 0;
    std::string line = util::ReadLine(lib, handle, end_flag);
    if (end_flag != 0) break;
    lines.push_back(std::move(line));
  }
  const int16_t read_error = lib.LibError;
  (void)util::CloseFile(lib, handle);
  if (read_error != kEndOfData) {
    lib.LibError = read_error;
    return std::nullopt;
  }
  lib.LibError = 0;
  return lines;
}

int16_t AppendListLine(util::Library& lib, std::string_view path, std::string_view line) {
  std::vector<std::string> one{std::string(line)};
  util::ArrayArg array = util::ArrayArg::Of(one);
  int32_t count = 1;
  return util::AppendArray(lib, count, array, path);
}

int16_t SaveListLines(util::Library& lib, std::string_view path, const std::vector<std::string>& lines) {
  return util::SafeReplaceLines(lib, path, lines);
}

}  // namespace common
