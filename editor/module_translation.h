// The text of one translated target: the module reassembled from its pieces, every line rewritten
// by the translator's rules and ended by CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/module_reassembly.h"

namespace editor {

struct TranslatedModule {
  std::string text;
  ReassemblyResult pieces;
};

TranslatedModule TranslateModule(util::Library& lib, int16_t open_mode, std::string_view temp_dir,
                                 const MapModule& module);

// The label name of a subroutine piece's first line. A renamed duplicate (its own name a usable
// piece name, the piece named otherwise) takes its piece's name, so no label is written twice;
// any other takes its own name, which is what its CALL lines name.
std::string LabelNameOfPiece(std::string_view sub_line, std::string_view piece_name);

}  // namespace editor
