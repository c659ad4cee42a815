// Module reassembly from the pieces in TEMP\.
#include "editor/module_reassembly.h"

#include "common/sub_map.h"
#include "util/files/file_handles.h"
#include "util/files/file_search.h"
#include "util/files/line_reader.h"
#include "util/lib/last_error.h"
#include "util/lib/library.h"
#include "util/text/text_trim.h"

namespace editor {
namespace {

// Sends the lines of one piece; false when it could not be opened or read.
bool SendPiece(util::Library& lib, int16_t open_mode, const std::string& path,
               std::string_view subroutine, const ReassembledLineSink& sink,
               ReassemblyResult& result) {
  const int16_t handle = util::OpenRead(lib, open_mode, path);
  if (handle <= 0) {
    // Only a piece that will not open is looked up: a missing one is said, any other is a
    // read failure, reported with the open's error.
    const int16_t failure = lib.LibError;
    if (util::FileExists(lib, path) != 0) {
      lib.LibError = failure;
      return false;
    }
    result.missing_pieces.push_back(path);
    return true;
  }
  for (;;) {
    int16_t end_flag = 0;
    const std::string& line = util::ReadLine(lib, handle, end_flag);
    if (end_flag != 0) break;
    sink(line, subroutine);
  }
  // ReadLine ends with LibError 10 at the end of the data; anything else is a read failure.
  const bool clean_end = util::LibLastError(lib) == 10 || util::LibLastError(lib) == 0;
  (void)util::CloseFile(lib, handle);  // a file only read
  return clean_end;
}

}  // namespace

std::vector<MapModule> ModulesOfSubMap(const std::vector<std::string>& map_lines) {
  std::vector<MapModule> modules;
  for (const std::string& raw : map_lines) {
    const std::string line = util::TrimText(raw);
    if (line.empty() || !common::PieceFileName(line)) continue;
    if (common::IsSubroutineLine(line)) {
      if (!modules.empty()) modules.back().subroutines.push_back(line.substr(1));
      continue;
    }
    modules.push_back({line, {}});
  }
  return modules;
}

ReassemblyResult ReassembleModule(util::Library& lib, int16_t open_mode, std::string_view temp_dir,
                                  const MapModule& module, const ReassembledLineSink& sink) {
  ReassemblyResult result;
  const std::string piece_dir = std::string(temp_dir) + "\\";
  const auto module_piece = common::PieceFileName(module.map_line);
  if (!module_piece) return result;
  if (!SendPiece(lib, open_mode, piece_dir + *module_piece, {}, sink, result)) {
    result.read_failed = true;
    return result;
  }
  for (const std::string& name : module.subroutines) {
    sink(kSeparatorLine, {});
    const std::string piece = piece_dir + name + std::string(common::kSubroutinePieceExtension);
    if (!SendPiece(lib, open_mode, piece, name, sink, result)) {
      result.read_failed = true;
      return result;
    }
  }
  return result;
}

}  // namespace editor
