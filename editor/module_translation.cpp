// One module translated.
#include "editor/module_translation.h"

#include "common/subroutine_lines.h"
#include "editor/translate_rules.h"

namespace editor {

// With own name FOO and piece FOO1 the result is FOO1; an own name that fails IsSafePieceBase is
// kept even though the piece is named otherwise.
std::string LabelNameOfPiece(std::string_view sub_line, std::string_view piece_name) {
  const std::string own = common::NameOfSubroutineLine(sub_line).name;
  if (common::IsSafePieceBase(own) && own != piece_name) return std::string(piece_name);
  return own;
}

TranslatedModule TranslateModule(util::Library& lib, int16_t open_mode, std::string_view temp_dir,
                                 const MapModule& module) {
  TranslatedModule result;
  result.pieces = ReassembleModule(
      lib, open_mode, temp_dir, module, [&](std::string_view line, std::string_view subroutine) {
        // Module text and separators come with an empty subroutine and so get no label.
        const bool labelled = !subroutine.empty() && common::StartsSubroutine(line);
        result.text += TranslateLine(line, labelled ? LabelNameOfPiece(line, subroutine) : "");
        result.text += "\r\n";
      });
  return result;
}

}  // namespace editor
