// Division of module lines into module text and subroutine pieces.
#include <gtest/gtest.h>

#include "loader/module_division.h"

namespace {

// Holds a division as plain text, so that two divisions can be compared by what they contain and
// not by where their lines stood in the source.
struct Pieces {
  std::string module_text;
  std::vector<std::string> subs;
};

// Runs the division and turns its line ranges into text. A module that does not divide gives the
// same empty result as one with nothing in it, so callers that must tell them apart ask
// DivideModule themselves.
Pieces Divide(const std::vector<std::string>& lines) {
  Pieces out;
  const auto division = loader::DivideModule(lines);
  if (!division) return out;
  loader::AppendPieceText(lines, division->module_text, out.module_text);
  for (const auto& sub : division->subroutines) {
    std::string text;
    // The braces wrap the subroutine's lines to fit the parameter that takes module_text whole.
    loader::AppendPieceText(lines, {sub.lines}, text);
    out.subs.push_back(text);
  }
  return out;
}

// The marks are case-sensitive and differ in the indent they allow: blanks only before SUB, but
// blanks and tabs before END SUB. The blank after SUB is part of the mark, which keeps SUBTOTAL
// out.
TEST(ModuleDivision, Marks) {
  EXPECT_TRUE(loader::StartsSubroutine("SUB A"));
  EXPECT_TRUE(loader::StartsSubroutine("   SUB A"));
  EXPECT_FALSE(loader::StartsSubroutine("\tSUB A"));
  EXPECT_FALSE(loader::StartsSubroutine("SUBTOTAL = 1"));
  EXPECT_FALSE(loader::StartsSubroutine("sub a"));
  EXPECT_TRUE(loader::EndsSubroutine(" \tEND SUB"));
  EXPECT_FALSE(loader::EndsSubroutine("end sub"));
  // The explicit length of 4 keeps the zero byte and the blank after it in the string; a plain
  // literal would stop at the zero.
  EXPECT_TRUE(loader::IsEmptyLine(std::string(" \t\0 ", 4)));
  EXPECT_FALSE(loader::IsEmptyLine(" ; "));
  // A tab becomes five blanks wherever it stands. With tab stops every five columns, the second
  // one would give only four here.
  EXPECT_EQ(loader::ExpandTabs("\tA\t"), "     A     ");
}

// An END SUB alone does not divide a module, and an empty list of lines gives no value either.
TEST(ModuleDivision, NoSubroutineStartMeansWhole) {
  EXPECT_FALSE(loader::DivideModule({"A", "END SUB"}).has_value());
  EXPECT_FALSE(loader::DivideModule(std::vector<std::string>{}).has_value());
}

// The last empty line above the first subroutine is left out of the module text even when other
// lines follow it: "PRINT 1", "", "; about A" gives "PRINT 1" and "; about A". Later lines go to
// the subroutine before them, less the empty ones at its end. A new SUB line counts only after an
// END SUB, so without one the piece runs to the end of the module.
TEST(ModuleDivision, Cases) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string module_text;
    std::vector<std::string> subs;
  } cases[] = {
      {"text, empty line, three subroutines with single empty gaps",
       {"PRINT 1", "", "SUB A", "x", "END SUB", "", "SUB B", "END SUB", "", "SUB C", "END SUB"},
       "PRINT 1\r\n",
       {"SUB A\r\nx\r\nEND SUB\r\n", "SUB B\r\nEND SUB\r\n", "SUB C\r\nEND SUB\r\n"}},
      {"reassembled by the editor divides the same",
       {"PRINT 1", std::string(76, ' '), "SUB A", "x", "END SUB", std::string(76, ' '), "SUB B",
        "END SUB"},
       "PRINT 1\r\n",
       {"SUB A\r\nx\r\nEND SUB\r\n", "SUB B\r\nEND SUB\r\n"}},
      {"comment above the first subroutine stays in the module text",
       {"PRINT 1", "", "; about A", "SUB A", "END SUB"},
       "PRINT 1\r\n; about A\r\n",
       {"SUB A\r\nEND SUB\r\n"}},
      {"first line starts a subroutine: empty module text",
       {"SUB A", "END SUB", "SUB B", "END SUB"},
       "",
       {"SUB A\r\nEND SUB\r\n", "SUB B\r\nEND SUB\r\n"}},
      {"no empty line above: every line before the subroutine",
       {"A", "B", "SUB X", "END SUB"},
       "A\r\nB\r\n",
       {"SUB X\r\nEND SUB\r\n"}},
      {"earlier empty lines of the module text are kept",
       {"A", "", "B", "", "SUB X", "END SUB"},
       "A\r\n\r\nB\r\n",
       {"SUB X\r\nEND SUB\r\n"}},
      {"SUBTOTAL does not start a subroutine",
       {"SUBTOTAL = 1", "", "SUB X", "END SUB"},
       "SUBTOTAL = 1\r\n",
       {"SUB X\r\nEND SUB\r\n"}},
      {"subroutine without END SUB runs to the end",
       {"", "SUB X", "a", "SUB Y", "b"},
       "",
       {"SUB X\r\na\r\nSUB Y\r\nb\r\n"}},
      {"gap lines stay with the piece before them, trailing empties dropped",
       {"SUB A", "END SUB", "", "; note", "", "", "SUB B", "END SUB", "; tail", "", ""},
       "",
       {"SUB A\r\nEND SUB\r\n\r\n; note\r\n", "SUB B\r\nEND SUB\r\n; tail\r\n"}},
      {"a SUB line whose tabs would make it start a subroutine keeps them",
       {"\tSUB W", "SUB\tV", "A", "", "SUB X", "END SUB", "", " \tSUB Y\t1"},
       "\tSUB W\r\nSUB\tV\r\nA\r\n",
       {"SUB X\r\nEND SUB\r\n\r\n \tSUB Y\t1\r\n"}},
      {"tabs expanded in pieces but before SUB; tab-indented SUB is text, tab-indented END SUB ends",
       {"\tX", "", "SUB A", "\tSUB B", "\tEND SUB"},
       "     X\r\n",
       {"SUB A\r\n\tSUB B\r\n     END SUB\r\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Pieces pieces = Divide(c.lines);
    // In the tab cases, expanding "\tSUB W" would turn it into a line that starts a subroutine,
    // and the saved text would then divide differently. Such lines keep their tabs while others
    // are expanded.
    EXPECT_EQ(pieces.module_text, c.module_text);
    EXPECT_EQ(pieces.subs, c.subs);
  }
}

// Modules made of every kind of line: the pieces, put together as the editor saves them (module
// text, then per subroutine a line of 76 blanks and the subroutine), divide into the same pieces.
TEST(ModuleDivision, EditorReassemblyDividesTheSame) {
  // The mix covers both marks with blank and tab indents, lines that only look empty, and SUB
  // lines that expanding tabs would turn into marks.
  const std::vector<std::string> kinds = {"", "A", "; c", "SUB X", "  SUB Y", "\tSUB W", " \tSUB V",
                                          "END SUB", "\tEND SUB", "  ", "\t", "B\tC", "SUB\tT", " SUB\t\tU"};
  // Each line of the text has to end in "\r\n", since the search steps past that pair to reach the
  // next line.
  const auto split = [](const std::string& text, std::vector<std::string>& out) {
    for (std::size_t from = 0; from < text.size();) {
      const auto end = text.find("\r\n", from);
      out.push_back(text.substr(from, end - from));
      from = end + 2;
    }
  };
  // A fixed seed gives the same modules on every run, so a failing round can be repeated. The
  // unsigned arithmetic wraps around by definition.
  uint32_t seed = 12345;
  const auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    // The upper bits are used because the low bits of such a generator repeat after short periods.
    return (seed >> 16) & 0x7fffu;
  };
  for (int round = 0; round < 5000; ++round) {
    std::vector<std::string> lines;
    // The length, 0 to 11 lines, is drawn once before the loop; each line then takes one more
    // draw.
    for (uint32_t i = 0, n = next() % 12; i < n; ++i) lines.push_back(kinds[next() % kinds.size()]);
    const Pieces first = Divide(lines);
    // An undivided module has no pieces to put together again.
    if (!loader::DivideModule(lines)) continue;
    std::vector<std::string> saved;
    split(first.module_text, saved);
    for (const auto& sub : first.subs) {
      // A line of blanks counts as empty, so the second division drops it again: as the last empty
      // line above the first subroutine, or as an empty line at the end of the piece before.
      saved.push_back(std::string(76, ' '));
      split(sub, saved);
    }
    const Pieces again = Divide(saved);
    // The brackets make empty lines and blanks at a line's end visible in the failure message.
    std::string shown;
    for (const auto& line : lines) shown += "[" + line + "]";
    ASSERT_EQ(again.module_text, first.module_text) << shown;
    ASSERT_EQ(again.subs, first.subs) << shown;
  }
}

// Only lines with text are compared, since the division may drop empty ones. The source has no
// tabs, so each line must come back unchanged.
TEST(ModuleDivision, NoSourceLineLostExceptDroppedEmpties) {
  const std::vector<std::string> lines = {"M1", "", "M2", "", "C1", "SUB A", "a", "END SUB",
                                          "G1", "",   "G2", "", "SUB B", "END SUB", "T"};
  const Pieces pieces = Divide(lines);
  // Module text followed by the subroutines in turn is the order of the source, so the comparison
  // also finds lines that changed places.
  std::string all = pieces.module_text;
  for (const auto& s : pieces.subs) all += s;
  std::string nonempty_source;
  for (const auto& l : lines) if (!l.empty()) nonempty_source += l + "\r\n";
  std::string nonempty_pieces;
  std::size_t from = 0;
  while (from < all.size()) {
    const auto end = all.find("\r\n", from);
    const std::string line = all.substr(from, end - from);
    if (!line.empty()) nonempty_pieces += line + "\r\n";
    from = end + 2;
  }
  EXPECT_EQ(nonempty_pieces, nonempty_source);
}

}  // namespace
