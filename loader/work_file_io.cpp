// Loader file steps over the library.
#include "loader/work_file_io.h"

#include "util/lib/library.h"
#include "loader/loader_run.h"
#include "util/files/dos_calls.h"
#include "util/files/file_copy.h"
#include "util/files/file_handles.h"
#include "util/files/file_search.h"
#include "util/files/line_writer.h"

namespace loader {

namespace {
// Pieces are written in runs of whole lines, each run one line write.
constexpr std::size_t kWriteRun = 4096;
}  // namespace

bool Exists(util::Library& lib, std::string_view path) { return util::FileExists(lib, path) != 0; }


bool CopyWorkFile(util::Library& lib, std::string_view source, std::string_view destination) {
  if (util::CopyFile(lib, source, destination) != 0) return false;
  constexpr uint16_t kProtected = 0x07;  // read-only, hidden, system
  const auto name = util::NameForDos(lib, destination);
  if (!name) return false;
  util::CriticalGuard guard(lib);
  uint16_t attributes = 0;
  if (util::dos::GetAttributes(lib, *name, attributes) != 0) return false;
  if ((attributes & kProtected) == 0) return true;
  return util::dos::SetAttributes(lib, *name, static_cast<uint16_t>(attributes & ~kProtected)) == 0;
}

bool WritePiece(util::Library& lib, std::string_view path, std::string_view text) {
  const int16_t handle = util::CreateFile(lib, 0, kShareMode, path);
  if (handle == -1) return false;
  bool ok = true;
  std::size_t from = 0;
  while (ok && from < text.size()) {
    // A run of whole lines: up to the last CR LF within kWriteRun bytes (or the next one).
    std::size_t end = text.rfind("\r\n", std::min(text.size() - 1, from + kWriteRun));
    if (end == std::string_view::npos || end < from) end = text.find("\r\n", from);
    if (end == std::string_view::npos) end = text.size();  // a last line without CR LF
    ok = util::WriteLine(lib, handle, text.substr(from, end - from)) == 0;
    from = end + 2;
  }
  const int16_t write_error = lib.LibError;
  const bool closed = util::CloseFile(lib, handle) == 0;
  if (!ok) lib.LibError = write_error;
  return ok && closed;
}

}  // namespace loader
