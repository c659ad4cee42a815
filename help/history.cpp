// The history file: pushed as whole-array appends (ending in one Ctrl-Z), taken from by a rewrite
// through HIST.TMP line by line (no Ctrl-Z).
#include "help/history.h"

#include <string>
#include <vector>

#include "help/help_state.h"
#include "util/files/directories.h"
#include "util/files/file_delete.h"
#include "util/files/file_handles.h"
#include "util/files/file_search.h"
#include "util/files/line_count.h"
#include "util/files/line_reader.h"
#include "util/files/line_writer.h"
#include "util/files/text_arrays.h"
#include "util/text/text_trim.h"

namespace help {

namespace {
// Keeps the topics in a text file, one to a line. A push holds the old entries in memory, deletes
// the file and writes it anew with RequestedTopic in front; BACK moves the first line into
// RequestedTopic and keeps the rest.
constexpr int16_t kShareMode = 64;

void Append(HelpState& state, std::vector<std::string>& lines) {
  int32_t count = 0;
  util::ArrayArg array = util::ArrayArg::Of(lines);
  (void)util::AppendArray(state.lib, count, array, state.paths.history_file);
}
}  // namespace

void HistoryPush(HelpState& state) {
  util::Library& lib = state.lib;
  const std::string& file = state.paths.history_file;
  std::vector<std::string> item{state.RequestedTopic};
  if (util::FileExists(lib, file) != 0) {
    const int32_t n = util::LineCount(lib, file);
    std::vector<std::string> old;
    if (n > 0) {
      // The vector is sized for the counted lines before loading, then cut to the number really
      // loaded, so no unfilled element is written back as an entry.
      old.resize(static_cast<size_t>(n));
      util::ArrayArg array = util::ArrayArg::Of(old);
      int32_t count = 0;
      (void)util::LoadArray(lib, count, array, file);
      old.resize(static_cast<size_t>(count > 0 ? count : 0));
    }
    (void)util::DeleteFile(lib, file);
    // New before old: pushing A onto B, C leaves A, B, C.
    Append(state, item);
    if (!old.empty()) Append(state, old);
    return;
  }
  Append(state, item);
}

void HistoryBack(HelpState& state) {
  if (state.RequestedTopic != "BACK") return;
  util::Library& lib = state.lib;
  const HelpPaths& paths = state.paths;
  const int32_t n = util::LineCount(lib, paths.history_file);
  if (n <= 0) {
    state.RequestedTopic = "CONTENTS";
    return;
  }
  state.ArrivedByBack = true;
  const int16_t in = util::OpenRead(lib, kShareMode, paths.history_file);
  int16_t end = 0;
  state.RequestedTopic = util::TrimText(util::ReadLine(lib, in, end));
  const int16_t out = util::CreateFile(lib, 0, kShareMode, paths.history_scratch);
  for (int32_t k = 2; k <= n; ++k) {
    const std::string line = util::ReadLine(lib, in, end);
    // The end flag is tested before writing, so a read that met the end adds no entry.
    if (end != 0) break;
    (void)util::WriteLine(lib, out, line);
  }
  (void)util::CloseFile(lib, in);
  (void)util::CloseFile(lib, out);
  (void)util::DeleteFile(lib, paths.history_file);
  (void)util::RenameFile(lib, paths.history_scratch, paths.history_file);
}

}  // namespace help
