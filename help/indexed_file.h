// A text file open for reading with the start of every line recorded, so that any line is
// reached by one seek: the help file for the whole run, an auxiliary topic file for one topic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help/line_source.h"

namespace util {
class Library;
}

namespace help {

// The line starts of the file (element 0 is line 1); empty when the file gives no line or
// cannot be read.
std::vector<int32_t> IndexLines(util::Library& lib, std::string_view name);

class IndexedFile : public LineSource {
 public:
  // Reads through an open handle with the given line starts; the handle stays the caller's.
  IndexedFile(util::Library& lib, int16_t handle, const std::vector<int32_t>& offsets)
      : lib_(lib), handle_(handle), offsets_(offsets) {}
  int32_t Count() override { return static_cast<int32_t>(offsets_.size()); }
  std::optional<std::string> Line(int32_t number) override;

 private:
  util::Library& lib_;
  int16_t handle_;
  const std::vector<int32_t>& offsets_;
};

// An auxiliary topic file, indexed afresh and open only while the lookup reads it.
class OwnedIndexedFile : public LineSource {
 public:
  // nullptr when the file does not exist or cannot be opened; offsets receives its index.
  static std::unique_ptr<OwnedIndexedFile> Open(util::Library& lib, std::string_view name,
                                                std::vector<int32_t>& offsets);
  ~OwnedIndexedFile() override;
  int32_t Count() override { return file_.Count(); }
  std::optional<std::string> Line(int32_t number) override { return file_.Line(number); }

 private:
  OwnedIndexedFile(util::Library& lib, int16_t handle, const std::vector<int32_t>& offsets)
      : lib_(lib), handle_(handle), file_(lib, handle, offsets) {}
  util::Library& lib_;
  int16_t handle_;
  IndexedFile file_;
};

}  // namespace help
