// Reassembly of a module from its pieces and its translation, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/module_reassembly.h"
#include "editor/module_translation.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"
#include "tests/support/temp_dir.h"
#include "util/lib/library.h"

namespace {

// The line that stands before each subroutine piece in a reassembled module.
const std::string kSeparator(76, ' ');

// Gives each test an empty directory, a machine working on it and the library on top. The members
// are created in the order they are declared: the machine needs the directory's path and the
// library needs the machine, so the order must stay. They go away in reverse, the directory last.
class ModuleTranslation : public ::testing::Test {
 protected:
  ModuleTranslation() : machine(testing_support::TestProfile(dir.path())), lib(machine) {}

  testing_support::TempDir dir;
  platform::Machine machine;
  util::Library lib;
  // The DOS path of the directory that the tests fill as ED/TEMP.
  const std::string temp_dir = "C:\\ED\\TEMP";
};

// A subroutine belongs to the nearest module above it. ORPHAN has none and is dropped, the empty
// line does not end MAIN.TPS, so B still belongs there, and JUNK, which has neither a tilde nor a
// known extension, makes no module.
TEST_F(ModuleTranslation, ModulesOfTheMapWithTheirSubroutines) {
  const auto modules = editor::ModulesOfSubMap(
      {"~ORPHAN", "MAIN.TPS", "~A", "", "~B", "NOTES.TXT", "OTHER.TPS", "~C", "JUNK"});
  ASSERT_EQ(modules.size(), 3u);
  EXPECT_EQ(modules[0].map_line, "MAIN.TPS");
  EXPECT_EQ(modules[0].subroutines, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(modules[1].map_line, "NOTES.TXT");
  EXPECT_TRUE(modules[1].subroutines.empty());
  EXPECT_EQ(modules[2].subroutines, (std::vector<std::string>{"C"}));
}

// Every line end counts and an unterminated last line is a line: a piece whose last line has no
// CR still ends that line before the separator, so no two lines are glued together.
TEST_F(ModuleTranslation, LineEndRuleKeepsEveryPieceLineWhole) {
  // The pieces mix CR LF, a lone LF and a lone CR, and two of them have no line end at the end.
  // The result must have CR LF throughout.
  dir.Write("ED/TEMP/MAIN.MOD", "; MAIN\r\nCALL PRINTIT\r\n  CALL LONGNAME12 ; NOTE\nEND");
  dir.Write("ED/TEMP/PRINTIT.SUB", "SUB PRINTIT\r\n  PRINTLN \"HI\"\rEND SUB\r\n; gap\r\n");
  dir.Write("ED/TEMP/LONGNAME.SUB", "SUB LONGNAME12\r\nEND SUB");
  const auto translated = editor::TranslateModule(lib, 64, temp_dir,
                                                  {"MAIN.TPS", {"PRINTIT", "LONGNAME"}});
  EXPECT_TRUE(translated.pieces.missing_pieces.empty());
  EXPECT_FALSE(translated.pieces.read_failed);
  // CALL becomes GOSUB, the SUB line becomes a label and END SUB becomes RETURN, while indentation
  // and comments stay. LONGNAME12 turns into LONGNAME_SUB at both the call and the label, because
  // the name is cut to the eight characters of its piece file.
  EXPECT_EQ(translated.text,
            "; MAIN\r\nGOSUB PRINTIT_SUB\r\n  GOSUB LONGNAME_SUB ; NOTE\r\nEND\r\n" + kSeparator +
                "\r\n:PRINTIT_SUB\r\n  PRINTLN \"HI\"\r\nRETURN\r\n; gap\r\n" + kSeparator +
                "\r\n:LONGNAME_SUB\r\nRETURN\r\n");
}

// Both pieces begin with SUB FOO, so a label taken from the text alone would appear twice. The
// second takes its piece name instead: FO_ and _SUB give FO__SUB. The call still goes to the
// first.
TEST_F(ModuleTranslation, RenamedDuplicateGetsALabelOfItsOwn) {
  dir.Write("ED/TEMP/MAIN.MOD", "CALL FOO\r\n");
  dir.Write("ED/TEMP/FOO.SUB", "SUB FOO\r\nEND SUB\r\n");
  dir.Write("ED/TEMP/FO_.SUB", "SUB FOO\r\nEND SUB\r\n");
  const auto translated =
      editor::TranslateModule(lib, 64, temp_dir, {"MAIN.TPS", {"FOO", "FO_"}});
  EXPECT_EQ(translated.text, "GOSUB FOO_SUB\r\n" + kSeparator + "\r\n:FOO_SUB\r\nRETURN\r\n" +
                                 kSeparator + "\r\n:FO__SUB\r\nRETURN\r\n");
}

// The label follows the piece name when that is the called name, its first eight characters or a
// renamed duplicate of it. A piece whose name has nothing in common with the SUB line, as for CON,
// which DOS reserves for a device, gives no usable label, so the called name is kept.
TEST_F(ModuleTranslation, LabelOfEachPieceKind) {
  struct Case {
    const char* name;
    const char* line;
    const char* piece;
    const char* expected;
  } cases[] = {
      {"own name", "SUB PRINTIT", "PRINTIT", "PRINTIT"},
      {"long name cut like the piece", "SUB LONGNAME12", "LONGNAME", "LONGNAME"},
      {"renamed duplicate", "SUB PRINTIT", "PRINTI_", "PRINTI_"},
      {"generated piece of a device name keeps the called name", "SUB CON", "QWERTYUI", "CON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(editor::LabelNameOfPiece(c.line, c.piece), c.expected);
  }
}

// The separator is still written, but no label follows it. The piece is reported with its full
// path, so the caller can name the file to the user.
TEST_F(ModuleTranslation, MissingPieceAddsNothingAndIsNamed) {
  dir.Write("ED/TEMP/MAIN.MOD", "X = 1\r\n");
  const auto translated = editor::TranslateModule(lib, 64, temp_dir, {"MAIN.TPS", {"GONE"}});
  EXPECT_EQ(translated.text, "X = 1\r\n" + kSeparator + "\r\n");
  ASSERT_EQ(translated.pieces.missing_pieces.size(), 1u);
  EXPECT_EQ(translated.pieces.missing_pieces[0], "C:\\ED\\TEMP\\GONE.SUB");
}

// A text file has no subroutine pieces, yet its calls are rewritten like those of a module. The
// Ctrl-Z that marks the end of a DOS text is left out, and the last line is ended with CR LF.
TEST_F(ModuleTranslation, TextFileIsRewrittenWhole) {
  dir.Write("ED/TEMP/NOTES.TXT", "CALL AB\r\nplain\x1A");
  const auto translated = editor::TranslateModule(lib, 64, temp_dir, {"NOTES.TXT", {}});
  EXPECT_EQ(translated.text, "GOSUB AB_SUB\r\nplain\r\n");
}

}  // namespace
