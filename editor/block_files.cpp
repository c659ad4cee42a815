// Block files over the library's file routines.
#include "editor/block_files.h"

#include "util/files/file_delete.h"
#include "util/files/file_handles.h"
#include "util/files/line_count.h"
#include "util/files/line_writer.h"
#include "util/files/safe_replace.h"
#include "util/files/text_arrays.h"
#include "util/lib/library.h"

namespace editor {

namespace {
// Names, reads, writes and replaces the block files of one blocks directory. Block text in memory
// has CR LF between its lines but none after the last; WriteBlockFile has the line writer add that
// one. JoinLines builds text in this form and BlockTextLines counts its lines as they will stand
// in the file. The directory passed in must end in its separator, because names are appended
// directly.
constexpr int16_t kDenyNone = 64;
constexpr int16_t kFileNotFound = util::LibDosError(platform::DosError::FileNotFound);
constexpr int16_t kNoLines = -1;
}  // namespace

std::string BlockFileName(std::string_view blocks_dir, int32_t number) {
  return std::string(blocks_dir) + "BLOCK." + std::to_string(number);
}

std::string RedistributionFileName(std::string_view blocks_dir) { return std::string(blocks_dir) + "BLOCK.TMP"; }

std::string UndividedRestFileName(std::string_view blocks_dir) { return std::string(blocks_dir) + "BLOCK.END"; }

std::string BlockScratchName(std::string_view blocks_dir, int index) {
  return std::string(blocks_dir) + "BLOCK.$" + std::to_string(index);
}

std::optional<std::vector<std::string>> ReadBlockLines(util::Library& lib, std::string_view path) {
  const int32_t n = util::LineCount(lib, path);
  if (n < 0) {
    // A block without text may have no file, so a missing file reads as zero lines; other errors
    // give nullopt, which callers must keep apart from an empty block.
    if (lib.LibError == kFileNotFound || lib.LibError == kNoLines) return std::vector<std::string>{};
    return std::nullopt;
  }
  std::vector<std::string> lines(static_cast<size_t>(n));
  util::ArrayArg array = util::ArrayArg::Of(lines);
  int32_t count = 0;
  if (util::LoadArray(lib, count, array, path) != 0) return std::nullopt;
  // The vector was sized by the line count taken beforehand; the count that the load reports
  // decides how many lines remain.
  lines.resize(static_cast<size_t>(count));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  size_t size = 0;
  // Two bytes per line is one CR LF more than the text needs, so the appends below never
  // reallocate.
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

int32_t BlockTextLines(std::string_view text) {
  if (text.empty()) return 0;
  // The file holds the text and CR LF: its lines are its line ends, counted as the readers do.
  int32_t ends = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    // A CR LF pair counts once, at its LF, and a CR without LF counts by itself: "A", CR LF, "B"
    // gives 1 + 1 = 2.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++ends;
  }
  return ends;
}

bool WriteBlockFile(util::Library& lib, std::string_view path, std::string_view text) {
  const int16_t handle = util::CreateFile(lib, 0, kDenyNone, path);
  if (handle == -1) return false;
  const bool written = util::WriteLine(lib, handle, text) == 0;
  // Closing is a separate statement so that the handle is released even after a failed write; a
  // failed close also makes the result false.
  const bool closed = util::CloseFile(lib, handle) == 0;
  return written && closed;
}

bool RemoveBlockFile(util::Library& lib, std::string_view path) { return util::DeleteFile(lib, path) == 0; }

bool RenameOverFile(util::Library& lib, std::string_view scratch, std::string_view target) {
  return util::RenameOver(lib, scratch, target) == 0;
}

}  // namespace editor
