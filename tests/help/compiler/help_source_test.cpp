// The help source format: topic headers, comments, the ends of a topic, and the markup of a line.
#include <gtest/gtest.h>

#include "help/compiler/help_source.h"
#include "help/compiler/markup.h"

namespace {

using help_compiler::CompileMarkupLine;
using help_compiler::ParseHelpSource;
using help_compiler::SourceKind;
using help_compiler::SourceSet;

// Feeds short sources to the parser and single lines to the markup compiler, and compares the
// topics, bytes and messages that come out. The parser appends topics and errors to the SourceSet
// it is given, so each test or case starts with an empty one. The markup compiler returns the
// bytes, link targets and errors of its line together. Faults are reported as text in an error
// list, which the tests check before they look at the results.
TEST(HelpSource, HeadersOptionsAndBlankEnds) {
  SourceSet set;
  ParseHelpSource(
      "@# a comment\n\n@@ FIRST ONE | hint 12 | aux 3\n\n  text\n@# inside\nmore   \n\n\n"
      "@@Second\r\nonly\r\n",
      "a.txt", SourceKind::kTopics, set);
  ASSERT_TRUE(set.errors.empty()) << set.errors[0];
  ASSERT_EQ(set.topics.size(), 2u);
  EXPECT_EQ(set.topics[0].names, std::vector<std::string>{"FIRST ONE"});
  EXPECT_EQ(set.topics[0].hint, 12);
  EXPECT_EQ(set.topics[0].aux, 3);
  // Blank lines at both ends and blanks at a line's end are dropped, but the indent of "  text"
  // stays. The comment between the two lines leaves no empty line behind.
  EXPECT_EQ(set.topics[0].lines, (std::vector<std::string>{"  text", "more"}));
  // The place is the header's own line, counted with the comment and the blank line above it.
  EXPECT_EQ(set.topics[0].where, "a.txt:3");
  // A header needs no blank after "@@", and a CR before the LF does not become part of the name.
  EXPECT_EQ(set.topics[1].names, std::vector<std::string>{"Second"});
  EXPECT_EQ(set.topics[1].lines, std::vector<std::string>{"only"});
}

// Here blanks separate names, and two in a row count as one separator. In a file of kind kTopics
// "FIRST ONE" is a single name.
TEST(HelpSource, WordFilesNameSeveralWordsInOneHeader) {
  SourceSet set;
  ParseHelpSource("@@ REGAX()  REGBX() REGCX()\nThe registers.\n", "w.txt", SourceKind::kWordTexts,
                  set);
  ASSERT_EQ(set.topics.size(), 1u);
  EXPECT_EQ(set.topics[0].names, (std::vector<std::string>{"REGAX()", "REGBX()", "REGCX()"}));
}

TEST(HelpSource, BadHeadersAndStrayTextAreReportedOnce) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  } const cases[] = {
      {"hint beyond 9999", "@@ A | hint 10000\nx\n", "s.txt:1: hint wants"},
      {"aux beyond 9", "@@ A | aux 10\n", "s.txt:1: aux wants"},
      {"hint not a number", "@@ A | hint two\n", "s.txt:1: hint wants"},
      {"unknown option", "@@ A | colour 3\n", "s.txt:1: unknown header option"},
      {"no name", "@@  | hint 1\n", "s.txt:1: a header names no topic"},
      {"text before a header", "\nstray\n@@ A\n", "s.txt:2: text before the first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SourceSet set;
    ParseHelpSource(c.text, "s.txt", SourceKind::kTopics, set);
    ASSERT_EQ(set.errors.size(), 1u);
    // rfind from position 0 can match only at the start, so the file name and line number are
    // checked too.
    EXPECT_EQ(set.errors[0].rfind(c.expected, 0), 0u) << set.errors[0];
  }
}

// Link marks must stand in colour 07, so a link inside 0B switches to 07 before its start mark and
// back to 0B after its end mark. A colour still open at the line's end is closed with 07, while an
// explicit {{}} there adds no second reset.
TEST(Markup, LinksColoursAndCodePage) {
  struct Case {
    const char* name;
    const char* source;
    const char* bytes;
  } const cases[] = {
      {"plain", "Press F1.", "Press F1."},
      {"link", "see [[Help on help]] now", "see \x11Help on help\x10 now"},
      {"colour closed by the line's end", "{{0F}}Title", "\xF7" "0FTitle\xF7" "07"},
      {"colour reset", "{{1E}}a{{}}b", "\xF7" "1Ea\xF7" "07b"},
      {"link inside colour keeps marks grey", "{{0B}}x [[A]] y{{}}",
       "\xF7" "0Bx \xF7" "07\x11" "A\x10\xF7" "0B y\xF7" "07"},
      {"box drawing in code page 437", "\u2554\u2550\u2557", "\xC9\xCD\xBB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto line = CompileMarkupLine(c.source);
    EXPECT_TRUE(line.errors.empty()) << line.errors[0];
    EXPECT_EQ(line.bytes, c.bytes);
  }
  // Targets are trimmed and put in capitals, so that they can be compared with the names in the
  // index.
  EXPECT_EQ(CompileMarkupLine("[[ Help on Help ]] [[x]]").link_targets,
            (std::vector<std::string>{"HELP ON HELP", "X"}));
}

TEST(Markup, IndexBoxIsTheOneYellowLine) {
  const auto line = CompileMarkupLine("  {{indexbox}}");
  ASSERT_TRUE(line.errors.empty());
  // The colour is stated again before each of these letters, not once for the whole row.
  EXPECT_NE(line.bytes.find("\xF7" "0EA \xF7" "0EB"), std::string::npos);
  // After Z the line returns to 07, so no colour is left open.
  EXPECT_NE(line.bytes.find("\xF7" "0EZ\xF7" "07"), std::string::npos);
}

// Some of these would convert without trouble and are still refused: U+2248 is byte F7 in code
// page 437, the very byte that starts a colour change. The lone C3 is the first byte of a two-byte
// UTF-8 sequence whose second byte is absent.
TEST(Markup, RefusesWhatTheViewerWouldMisread) {
  struct Case {
    const char* name;
    const char* source;
    const char* expected;
  } const cases[] = {
      {"yellow outside the box", "{{0E}}A", "colour \"{{0E}}\""},
      {"invisible colour", "{{00}}x", "colour \"{{00}}\""},
      {"lower-case digits", "{{0f}}x", "colour \"{{0f}}\""},
      {"open link", "see [[Index", "\"[[\" without"},
      {"open colour", "{{0F", "\"{{\" without"},
      {"empty link", "[[ ]]", "a link"},
      {"tab", "a\tb", "a tab"},
      {"character outside the page", "\u20AC", "has no code page 437 form"},
      {"the colour mark itself", "\u2248", "is the viewer's markup byte"},
      {"broken UTF-8", "\xC3", "bytes that are not UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto line = CompileMarkupLine(c.source);
    // Has to stop the test when there is no error, since the next line reads errors[0].
    ASSERT_FALSE(line.errors.empty());
    EXPECT_NE(line.errors[0].find(c.expected), std::string::npos) << line.errors[0];
  }
}

}  // namespace
