// The translator's line rewrite: a subroutine's first line becomes its label, its end a RETURN,
// and a CALL a GOSUB to that label. The label and the GOSUB take the subroutine's name the way
// the loader takes it (the word after "SUB " or "CALL ", cut to 8 characters), so they agree.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// The label that a subroutine of this name gets, without its colon.
std::string SubroutineLabel(std::string_view name);

// One line of a translated target. label_name, when not empty, names the label of a line that
// starts a subroutine (a renamed duplicate keeps its piece's name, so no label is written twice).
std::string TranslateLine(std::string_view line, std::string_view label_name = {});

}  // namespace editor
