// Line-indexed reading of the help files.
#include "help/indexed_file.h"

#include "loader/line_index.h"
#include "util/files/file_handles.h"
#include "util/files/file_search.h"
#include "util/files/line_count.h"
#include "util/files/line_reader.h"
#include "util/lib/library.h"

namespace help {

namespace {
// Deny none: other programs may read the help files while the viewer has them open.
constexpr int16_t kShareMode = 64;
}  // namespace

// The file is gone through once to count its lines, which sizes the array, and again to record
// their starts. A failure in either gives the same empty result.
std::vector<int32_t> IndexLines(util::Library& lib, std::string_view name) {
  const int32_t count = util::LineCount(lib, name);
  if (count < 1) return {};
  std::vector<int32_t> offsets(static_cast<size_t>(count));
  if (loader::BuildLineIndex(lib, offsets, name) < 0) return {};
  return offsets;
}

std::optional<std::string> IndexedFile::Line(int32_t number) {
  if (number < 1 || number > Count()) return std::nullopt;
  int16_t end = 0;
  const std::string& line = util::ReadLineAt(lib_, handle_, offsets_[static_cast<size_t>(number - 1)], end);
  if (end != 0) return std::nullopt;
  return line;
}

// offsets is overwritten before the open, even if that then fails. The returned object refers to
// the vector instead of copying it, so the vector must outlive it and stay unchanged.
std::unique_ptr<OwnedIndexedFile> OwnedIndexedFile::Open(util::Library& lib, std::string_view name,
                                                         std::vector<int32_t>& offsets) {
  if (util::FileExists(lib, name) == 0) return nullptr;
  offsets = IndexLines(lib, name);
  const int16_t handle = util::OpenRead(lib, kShareMode, name);
  if (handle <= 0) return nullptr;
  return std::unique_ptr<OwnedIndexedFile>(new OwnedIndexedFile(lib, handle, offsets));
}

// IndexedFile leaves its handle open, so the owner closes it here.
OwnedIndexedFile::~OwnedIndexedFile() { (void)util::CloseFile(lib_, handle_); }

}  // namespace help
