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

// Hands every line to `take` (the view lasts until the next line is read); false, with
// LibError, when the file is missing or cannot be read to its end.
template <typename Take>
bool ReadEachLine(util::Library& lib, std::string_view path, Take&& take) {
  const int16_t handle = util::OpenRead(lib, kDenyNone, path);
  if (handle == -1) return false;
  for (;;) {
    int16_t end_flag = 0;
    const std::string& line = util::ReadLine(lib, handle, end_flag);
    if (end_flag != 0) break;
    take(std::string_view(line));
  }
  const int16_t read_error = lib.LibError;
  (void)util::CloseFile(lib, handle);
  if (read_error != kEndOfData) {
    lib.LibError = read_error;
    return false;
  }
  lib.LibError = 0;
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> ReadListLines(util::Library& lib, std::string_view path) {
  std::vector<std::string> lines;
  if (!ReadEachLine(lib, path, [&](std::string_view line) { lines.emplace_back(line); })) return std::nullopt;
  return lines;
}

void ListText::Add(std::string_view line) {
  bytes_.append(line);
  ends_.push_back(bytes_.size());
}

std::vector<std::string_view> ListText::Lines() const {
  std::vector<std::string_view> lines;
  lines.reserve(ends_.size());
  std::size_t from = 0;
  for (const std::size_t end : ends_) {
    lines.emplace_back(std::string_view(bytes_).substr(from, end - from));
    from = end;
  }
  return lines;
}

std::optional<ListText> ReadListText(util::Library& lib, std::string_view path) {
  ListText text;
  if (!ReadEachLine(lib, path, [&](std::string_view line) { text.Add(line); })) return std::nullopt;
  return text;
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
