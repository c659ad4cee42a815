// Seeded random inputs for the parsers that take text straight from outside: project lines,
// piece-map lines, module division, the word at the caret that F1 asks for, MACHINE.INI, the terminal's input bytes, the help sources and
// the word tables. Each must survive any bytes and keep the promise its header makes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/project_file.h"
#include "common/sub_map.h"
#include "editor/context_help.h"
#include "help/compiler/help_source.h"
#include "help/compiler/markup.h"
#include "help/compiler/ppl_words.h"
#include "loader/module_division.h"
#include "platform/machine/machine_ini.h"
#include "platform/machine/machine_profile.h"
#include "platform/terminal/input_parser.h"
#include "tests/fuzz/fuzz_inputs.h"

namespace {

using testing_support::Escaped;
using testing_support::FuzzInputs;
using testing_support::FuzzRunCount;

// Splits at line feeds only, so a CR stays at the end of its line: "A\r\nB" gives "A\r" and "B". A
// line feed at the very end starts no further line, and an empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(from));
      break;
    }
    lines.emplace_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

TEST(TextParsersFuzz, ProjectAndPieceMapLinesGiveBareNamesWithoutSeparators) {
  const std::vector<std::string> seeds = {
      "C:\\PCB\\PPL\\MAIN.TPS", "NOTES.TXT", "   ", "", "~SHOWMENU", "~", "LIB.TPS",
      "C:\\WORK\\A.B.TPS", "README", "~..\\..\\X"};
  for (const std::string& line : FuzzInputs(seeds, FuzzRunCount())) {
    SCOPED_TRACE(Escaped(line));
    (void)common::ClassifyProjectLine(line);
    const std::string_view bare = common::BareName(line);
    EXPECT_EQ(bare.find_first_of("\\/"), std::string_view::npos);
    // No dot at all may be left, not just no extension: a name such as A.B.TPS has two of them.
    EXPECT_EQ(common::BaseName(bare).find('.'), std::string_view::npos);
    // A line may have no piece file, and that is a valid answer. Only an empty name is wrong,
    // which the seed "~" tries to provoke.
    if (const auto piece = common::PieceFileName(line)) {
      EXPECT_FALSE(piece->empty());
    }
  }
}

TEST(TextParsersFuzz, ModuleDivisionKeepsEveryLineThatIsNotEmpty) {
  const std::vector<std::string> seeds = {
      "; main\r\nPRINTLN \"HI\"\r\nGOSUB SHOW\r\n\r\nSUB SHOW()\r\n  PRINTLN 1\r\nEND SUB\r\n"
      "; between\r\n\r\nSUB LONGERNAME(INT A)\r\n\tRETURN\r\nEND SUB\r\n",
      "SUB A()\nEND SUB\nSUB A()\nEND SUB\n",
      "  SUB X\n\tEND SUB trailing\n",
      "END SUB\nSUB \n"};
  for (const std::string& text : FuzzInputs(seeds, FuzzRunCount())) {
    SCOPED_TRACE(Escaped(text));
    const std::vector<std::string> lines = SplitLines(text);
    const auto division = loader::DivideModule(lines);
    // A module may be refused as a whole; then there are no ranges to check.
    if (!division) continue;
    // The ranges, in order, never overlap and never leave the module; what falls between them is
    // an empty line.
    std::vector<loader::LineRange> ranges = division->module_text;
    // The subroutines' ranges are appended behind the module's own. Since the walk below accepts
    // ascending ranges only, the test also demands that no subroutine begins before the module
    // text ends.
    for (const loader::SubroutinePiece& sub : division->subroutines) {
      EXPECT_TRUE(sub.start_line >= sub.lines.begin && sub.start_line < sub.lines.end);
      // Keeps the test itself from reading past the lines when the range is wrong; the bounds
      // check further down then reports it.
      if (sub.start_line < lines.size()) {
        EXPECT_TRUE(common::StartsSubroutine(lines[sub.start_line]));
      }
      ranges.push_back(sub.lines);
    }
    std::size_t next = 0;
    for (const loader::LineRange& range : ranges) {
      // These are ASSERTs because the loop below indexes lines with the bounds; going on with a
      // bad range would read outside the vector.
      ASSERT_LE(range.begin, range.end);
      ASSERT_LE(range.end, lines.size());
      ASSERT_GE(range.begin, next);
      for (std::size_t i = next; i < range.begin; ++i) EXPECT_TRUE(loader::IsEmptyLine(lines[i])) << i;
      next = range.end;
    }
    // Lines behind the last range were skipped too, so they must pass the same test.
    for (std::size_t i = next; i < lines.size(); ++i) EXPECT_TRUE(loader::IsEmptyLine(lines[i])) << i;
    // The bytes are not compared with anything; joining the pieces only has to survive.
    std::string bytes;
    loader::AppendPieceText(lines, ranges, bytes);
  }
}

TEST(TextParsersFuzz, TheCaretTopicIsOneWordAtAnyCaret) {
  const std::vector<std::string> seeds = {"PRINTLN \"HELLO\"\r\nLEFT(S, 3)\r\n", "  INPUTSTR  ", "A\rB\r\r",
                                          "X(", "SUB Greet\r\n  CALL Bye\r\nEND SUB"};
  // Every text is tried at eight caret positions, so a quarter of the usual count still makes
  // twice as many calls.
  for (const std::string& text : FuzzInputs(seeds, FuzzRunCount() / 4)) {
    SCOPED_TRACE(Escaped(text));
    const int32_t size = static_cast<int32_t>(text.size());
    // Covers a caret before the text, at both ends, in the middle and past the end. For an empty
    // text several of these fall together: size - 1 is -1 again, and 1 is already past the end.
    for (const int32_t caret : {-1, 0, 1, size / 2, size - 1, size, size + 1, size + 5}) {
      const std::string topic = editor::CaretTopic(text, caret);
      // Holds for an empty text and for a caret among blanks as well, so a caller can look up the
      // topic without testing for an empty one.
      EXPECT_FALSE(topic.empty()) << caret;
      EXPECT_LE(topic.size(), editor::kTopicLimit) << caret;
      EXPECT_EQ(topic.find_first_of("\r\n"), std::string::npos) << caret;
      // A caret past the end is at the end: the word before it, not past the text's last byte.
      if (caret > size) {
        EXPECT_EQ(topic, editor::CaretTopic(text, size)) << caret;
      }
    }
  }
}

TEST(TextParsersFuzz, MachineIniRefusesWithALineNumberOrBuildsAProfile) {
  const std::vector<std::string> seeds = {
      "# comment\nadapter = cga\ndos_version = 3.30\nprocessor = 286\n",
      "rows = 50\nvideo_mode = 7\nadapter = hercules\nblink = bright\n",
      "ems_version = 0x40\nems_free_pages = 128\nems_total_pages=128\nxms_free_kb = 1024\n",
      "lpt2 = yes\nlpt2_file = /tmp/out.prn\n; note\nmouse_buttons = 3\ncountry = 49\n",
      "conventional_kb = 512\nfiles = 40\nshare = yes\nmultitasker = no\n"};
  for (const std::string& text : FuzzInputs(seeds, FuzzRunCount())) {
    SCOPED_TRACE(Escaped(text));
    // A fresh default profile for each input, so that settings taken from one text cannot hide
    // what the next one does.
    platform::MachineProfile profile = platform::DefaultProfile();
    const platform::IniResult result = platform::ApplyMachineIni(text, profile);
    if (!result.ok) {
      EXPECT_NE(result.message.find("line "), std::string::npos) << result.message;
      // A refusal must not leave the text half applied. In the first seed adapter = cga comes
      // first; if a later line is then damaged and refused, the adapter must still be the default
      // one.
      EXPECT_EQ(profile.adapter, platform::DefaultProfile().adapter);
    }
  }
}

TEST(TextParsersFuzz, TerminalInputGivesEventsWithinTheParameterLimit) {
  const std::vector<std::string> seeds = {
      "\x1b[A\x1b[1;5C\x1b[15~\x1bOP\x1b[[A", "\x1b[<0;10;5M\x1b[<0;10;5m", "\x1b[M !!\x1b[M#!!",
      "abc\xc3\xa9\xe2\x94\x80", "\x1b\x1b[B\x1b\x1bx\x1bO5Q\x1b[Z\x1b[a\x1bOd", "\x1b", "\x1b[200~"};
  for (const std::string& bytes : FuzzInputs(seeds, FuzzRunCount())) {
    SCOPED_TRACE(Escaped(bytes));
    for (const platform::InputEvent& event : platform::ParseAll(bytes)) {
      if (const auto* mouse = std::get_if<platform::MouseReport>(&event)) {
        // Long digit runs made by the mutations would give huge numbers, so this holds the parser
        // to its limit for both coordinates.
        EXPECT_LT(mouse->row, 9999);
        EXPECT_LT(mouse->column, 9999);
      }
    }
    // The same bytes parse the same way whole and with text behind them.
    const auto whole = platform::ParseAll(bytes);
    const auto longer = platform::ParseAll(bytes + "\x1b[A");
    // One event of slack is allowed, because an unfinished sequence at the end, such as a lone
    // ESC, can be read together with the bytes that now follow it. If the whole input gives 3
    // events, the longer one must give at least 2.
    EXPECT_LE(whole.size(), longer.size() + 1);
  }
}

TEST(TextParsersFuzz, HelpSourcesAndMarkupReportErrorsInsteadOfFailing) {
  const std::vector<std::string> seeds = {
      "@@ CONTENTS | hint 3\nSee [[EDITOR]] and {{0F}}bold{{}}.\n@# comment\n\n@@ EDITOR | aux 2\ntext\n",
      "@@ PRINTLN PRINT | hint 1\nPRINTLN [[INTEGER]] text\n{{indexbox}}\n",
      "@@ |\n[[\n{{\n]]}}\n@@ X | hint 99999999999999999999\n", "text before a header\n@@ A|aux -1\n"};
  for (const std::string& text : FuzzInputs(seeds, FuzzRunCount())) {
    SCOPED_TRACE(Escaped(text));
    for (const auto kind : {help_compiler::SourceKind::kTopics, help_compiler::SourceKind::kWordTexts}) {
      // A new set for each kind, so the topics checked below come from this parse alone.
      help_compiler::SourceSet set;
      help_compiler::ParseHelpSource(text, "fuzz.txt", kind, set);
      // A header without a name, as in the seed "@@ |", must not become a topic, since nothing
      // could look it up.
      for (const help_compiler::SourceTopic& topic : set.topics) EXPECT_FALSE(topic.names.empty());
    }
    for (const std::string& line : SplitLines(text)) {
      const help_compiler::CompiledLine compiled = help_compiler::CompileMarkupLine(line);
      // Converting a target again must change nothing, which shows that the compiler already
      // stores link targets in upper case, however the source wrote them.
      for (const std::string& target : compiled.link_targets)
        EXPECT_EQ(target, help_compiler::UpperAscii(target));
    }
  }
}

TEST(TextParsersFuzz, WordTablesReportBadRowsWithTheirLine) {
  struct Case {
    help_compiler::WordKind kind;
    std::string seed;
  } cases[] = {
      {help_compiler::WordKind::kStatement, "PRINTLN\t1.00\tSTRING text\nGOSUB\t?\t\n"},
      {help_compiler::WordKind::kFunction, "LEFT\t1.00\tSTRING text, INTEGER count\tSTRING\n"},
      {help_compiler::WordKind::kConstant, "TRUE\t0x0001\nFALSE\t0x0000\n"},
      {help_compiler::WordKind::kMacro, "@USER@\n@DATE@\n"},
  };
  // Each table format is mutated from its own seed only, so the mutants stay close to the columns
  // that its parser expects. Four kinds at a quarter of the count add up to one normal run.
  for (const Case& c : cases) {
    for (const std::string& text : FuzzInputs({c.seed}, FuzzRunCount() / 4)) {
      SCOPED_TRACE(Escaped(text));
      help_compiler::WordTables tables;
      help_compiler::ParseWordTable(c.kind, text, "fuzz.tsv", tables);
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // message begins with the file name and a colon.
      for (const std::string& error : tables.errors) EXPECT_EQ(error.rfind("fuzz.tsv:", 0), 0u) << error;
      // Both lists are built even when rows were refused: tables filled only in part must still be
      // usable.
      for (const auto list : {help_compiler::WordList::kPplCommands, help_compiler::WordList::kPcbMacros})
        (void)help_compiler::WordListItems(tables.words, list);
    }
  }
}

}  // namespace
