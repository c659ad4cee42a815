// A small help set through the whole tool (sources, layout, writing, reading back) and the
// checker's rules, each caught on a copy broken in one place.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/help_file_names.h"
#include "help/compiler/compile_help.h"
#include "help/compiler/help_checker.h"
#include "help/compiler/help_layout.h"
#include "help/compiler/required_topics.h"
#include "help/compiler/text_lines.h"
#include "platform/filesystem/cp437.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace help_compiler;

// Compiles a small help text into an image of lines, joins those lines into file bytes and runs
// the checker over them, expecting no errors. The test of broken rules edits a fresh image before
// it becomes bytes, so that the damage sits in help that is otherwise well formed. The helpers
// find a topic by its index line, whose fixed columns then lead to the topic's text. Other tests
// damage the bytes directly, or write the files to a temporary directory and read them back.
constexpr const char* kSmallHelp =
    "@@ CONTENTS\n"
    "Start here: [[Index]], [[Help on help]], [[Zebra]].\n"
    "@@ INDEX\n"
    "{{indexbox}}\n"
    "@@ HELP ON HELP | hint 1\n"
    "{{0F}}Keys{{}} and the way [[Back]]; the [[Hints]].\n"
    "@@ INDEX BOX\n"
    "The box.\n"
    "@@ NOTHING\n"
    "Nothing here.\n"
    "@@ HINT0\n"
    "No hint.\n"
    "@@ HINT1 | aux 2\n"
    "A hint kept in an auxiliary file.\n"
    "@@ ZEBRA\n";

HelpFileImage SmallImage() {
  HelpSources sources;
  sources.topic_files.emplace_back("small.txt", kSmallHelp);
  const CompiledHelp help = CompileHelp(sources);
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to return
  // an image. errors[0] is evaluated only when the check fails, and then it exists.
  EXPECT_TRUE(help.errors.empty()) << help.errors[0];
  return LayOutHelpFiles(help.topics);
}

HelpFileSet AsFiles(const HelpFileImage& image) {
  HelpFileSet files;
  files.help_bytes = LineTextBytes(image.help_lines, EndMark::kNone);
  for (const auto& [number, lines] : image.aux_lines) {
    // The key is the number in the file's name: 5 stands for HAUX.005.
    files.aux_bytes[number] = LineTextBytes(lines, EndMark::kNone);
  }
  return files;
}

CheckRequest ViewerRequest() {
  CheckRequest request;
  request.required_topics = ViewerTopicNames();
  return request;
}

// The index line of a topic, and the help-file line that holds its first text line.
size_t IndexLineOf(const HelpFileImage& image, const std::string& name) {
  // Starts at 1 to step over the signature line.
  for (size_t i = 1; i < image.help_lines.size(); ++i) {
    // The end mark is part of the match, so that "INDEX" does not find "INDEX BOX". Case counts:
    // names stand in capitals in the index.
    if (image.help_lines[i].starts_with("\x11" + name + "\x10")) return i;
  }
  ADD_FAILURE() << name << " is not indexed";
  return 0;
}

// Columns count from 0. The numbers are padded with blanks on the left, which stol skips: "
// 37" in columns 59 to 67 gives 37.
long Field(const std::string& index_line, size_t column, size_t width) {
  return std::stol(index_line.substr(column, width));
}

// Replaces the index line alone. The topic's text stays where it was, and links elsewhere still
// use the old name.
void Reindex(HelpFileImage& image, const std::string& name, const std::string& new_name, long first,
             long last, int aux, int hint) {
  image.help_lines[IndexLineOf(image, name)] = IndexLine(new_name, first, last, aux, hint);
}

void Rename(HelpFileImage& image, const std::string& name, const std::string& new_name) {
  const std::string& line = image.help_lines[IndexLineOf(image, name)];
  // The four numbers are read and passed by value before Reindex overwrites the line that "line"
  // refers to.
  Reindex(image, name, new_name, Field(line, 59, 9), Field(line, 69, 9),
          static_cast<int>(Field(line, 79, 9)), static_cast<int>(Field(line, 89, 4)));
}

// Works only for a topic whose text is in the main help file, since the auxiliary field is not
// looked at. The result refers into the image, so assigning to it changes that line.
std::string& FirstTextLine(HelpFileImage& image, const std::string& name) {
  const std::string& line = image.help_lines[IndexLineOf(image, name)];
  return image.help_lines[static_cast<size_t>(Field(line, 59, 9) - 1)];
}

// Searches all the errors, because one breakage can cause several: renaming ZEBRA also leaves the
// links to its old name without a target.
bool HasErrorWith(const CheckReport& report, const std::string& text) {
  for (const std::string& error : report.errors) {
    if (error.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(HelpLayout, IndexFirstThenTheEndLineThenText) {
  HelpFileImage image = SmallImage();
  // Stops here if the image is short, since the fixed subscripts below would run past its end.
  ASSERT_GT(image.help_lines.size(), 40u);
  EXPECT_EQ(image.help_lines[0], kSignatureLine);
  const std::string& contents = image.help_lines[1];
  // The literal is split after \x11 because the C of CONTENTS is a hex digit and would be read as
  // part of the escape.
  EXPECT_TRUE(contents.starts_with("\x11" "CONTENTS\x10"));
  EXPECT_EQ(contents.size(), 93u);
  // 8 topics + 26 letter indexes: the index takes lines 2 to 35, "*" is line 36.
  EXPECT_EQ(image.help_lines[35], "*");
  EXPECT_EQ(contents.substr(58), "        37        37         0    0");
  // A link shows the spelling of the source, although the index holds the name in capitals.
  EXPECT_EQ(image.help_lines[36], "Start here: \x11Index\x10, \x11Help on help\x10, \x11Zebra\x10.");
  const std::string& hint1 = image.help_lines[IndexLineOf(image, "HINT1")];
  EXPECT_EQ(hint1.substr(58), "         1         1         2    0");
  EXPECT_EQ(image.aux_lines.at(2), std::vector<std::string>{"A hint kept in an auxiliary file."});
  // A topic without text still has one line, since a first line of 0 reads as not found.
  EXPECT_EQ(FirstTextLine(image, "ZEBRA"), "");
}

TEST(HelpChecker, TheSmallSetPasses) {
  const CheckReport report = CheckHelpFiles(AsFiles(SmallImage()), ViewerRequest());
  EXPECT_TRUE(report.errors.empty()) << report.errors[0];
  // The 8 topics of the source and the 26 letter indexes.
  EXPECT_EQ(report.topic_names.size(), 34u);
}

TEST(HelpChecker, CatchesEachBrokenRule) {
  struct Case {
    const char* name;
    std::function<void(HelpFileImage&)> breakage;
    const char* expected;
  } const cases[] = {
      {"a name twice", [](auto& i) { Rename(i, "ZEBRA", "Contents"); }, "indexed twice"},
      {"BACK as a name", [](auto& i) { Rename(i, "ZEBRA", "back"); }, "BACK is the history"},
      {"a name of 48 characters", [](auto& i) { Rename(i, "ZEBRA", std::string(48, 'Z')); },
       "1 to 47 characters"},
      {"blanks around a name", [](auto& i) { Rename(i, "ZEBRA", "ZEBRA "); }, "without blanks"},
      {"a link to nothing", [](auto& i) { FirstTextLine(i, "ZEBRA") = "\x11NOWHERE\x10"; },
       "links to \"NOWHERE\""},
      {"81 columns", [](auto& i) { FirstTextLine(i, "ZEBRA") = std::string(81, 'x'); },
       "81 columns, more than 80"},
      {"a link cut at column 80",
       [](auto& i) { FirstTextLine(i, "ZEBRA") = std::string(75, ' ') + "\x11INDEX\x10"; },
       "82 columns"},
      {"yellow emphasis",
       [](auto& i) { FirstTextLine(i, "ZEBRA") = "\xF7" "0EAB\xF7" "07"; },
       "0E belongs to the index box"},
      {"a yellow link",
       [](auto& i) { FirstTextLine(i, "ZEBRA") = "\x11\xF7" "0EINDEX\xF7" "07\x10"; },
       "0E belongs to the index box"},
      {"a coloured link mark",
       [](auto& i) { FirstTextLine(i, "ZEBRA") = "\xF7" "0B\x11INDEX\x10\xF7" "07"; },
       "a link mark in colour 0B"},
      {"a colour left open", [](auto& i) { FirstTextLine(i, "ZEBRA") = "\xF7" "0Bx"; },
       "ends in colour 0B"},
      {"an invisible colour", [](auto& i) { FirstTextLine(i, "ZEBRA") = "\xF7" "00x"; }, "not 00"},
      {"link marks out of pair", [](auto& i) { FirstTextLine(i, "ZEBRA") = "x\x10"; },
       "do not pair"},
      {"a link left open", [](auto& i) { FirstTextLine(i, "ZEBRA") = "\x11INDEX"; },
       "without its end mark"},
      {"no end of the index", [](auto& i) { i.help_lines[35] = "+"; }, "must end in a line"},
      {"a left-aligned field",
       [](auto& i) { i.help_lines[IndexLineOf(i, "ZEBRA")].replace(59, 9, "40       "); },
       "right-aligned plain numbers"},
      {"last line before first", [](auto& i) { Reindex(i, "ZEBRA", "ZEBRA", 40, 39, 0, 0); },
       "last line not before it"},
      {"text inside the index", [](auto& i) { Reindex(i, "ZEBRA", "ZEBRA", 3, 3, 0, 0); },
       "begin inside the index"},
      {"beyond the file", [](auto& i) { Reindex(i, "ZEBRA", "ZEBRA", 40, 99999, 0, 0); },
       "ends beyond its file's last line"},
      {"a missing auxiliary file", [](auto& i) { Reindex(i, "ZEBRA", "ZEBRA", 1, 1, 5, 0); },
       "HAUX.005, which is missing"},
      {"a hint without its topic",
       [](auto& i) {
         const std::string& line = i.help_lines[IndexLineOf(i, "ZEBRA")];
         // Keeps the text lines as they were and changes only the hint, so that the missing HINT77
         // is the fault.
         Reindex(i, "ZEBRA", "ZEBRA", Field(line, 59, 9), Field(line, 69, 9), 0, 77);
       },
       "no topic \"HINT77\""},
      {"a letter index that misses a topic",
       [](auto& i) {
         for (std::string& line : i.help_lines) {
           // Compares the whole line, so only the entry in the letter index loses its link marks.
           // The index line of ZEBRA stays, and CONTENTS still links to the topic.
           if (line == "  \x11ZEBRA\x10") line = "  ZEBRA";
         }
       },
       "\"Z INDEX\" does not list \"ZEBRA\""},
      {"a topic no road leads to", [](auto& i) { Rename(i, "ZEBRA", "1ZEBRA"); },
       "\"1ZEBRA\" cannot be reached"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new image for each case, so that no damage carries over to the next.
    HelpFileImage image = SmallImage();
    c.breakage(image);
    const CheckReport report = CheckHelpFiles(AsFiles(image), ViewerRequest());
    EXPECT_TRUE(HasErrorWith(report, c.expected))
        << (report.errors.empty() ? "no error" : report.errors[0]);
  }
}

TEST(HelpChecker, LineEndsAndRequests) {
  HelpFileSet files = AsFiles(SmallImage());
  HelpFileSet unterminated = files;
  // Cuts the two bytes of the last CR LF; the text before them stays whole.
  unterminated.help_bytes.resize(unterminated.help_bytes.size() - 2);
  EXPECT_TRUE(HasErrorWith(CheckHelpFiles(unterminated, ViewerRequest()), "has no CR LF"));
  HelpFileSet lone_lf = files;
  // Puts the LF behind the CR LF that ends the "*" line, where no CR belongs to it.
  lone_lf.help_bytes.insert(lone_lf.help_bytes.find("Start here"), "\n");
  EXPECT_TRUE(HasErrorWith(CheckHelpFiles(lone_lf, ViewerRequest()), "a lone CR, LF"));

  CheckRequest request = ViewerRequest();
  request.required_topics.push_back("SYNTAX CHECK");
  // "Zebra" must match the topic ZEBRA in spite of its case; the count of two errors below proves
  // that it adds none.
  request.word_list_items = {"Zebra", "PRINTLN"};
  const CheckReport report = CheckHelpFiles(files, request);
  EXPECT_TRUE(HasErrorWith(report, "no topic \"SYNTAX CHECK\", which a program asks for"));
  EXPECT_TRUE(HasErrorWith(report, "the word list item \"PRINTLN\" has no topic"));
  EXPECT_EQ(report.errors.size(), 2u);
}

TEST(HelpFiles, WrittenUnderTheirPrefixWhereTheViewerInstallsFrom) {
  const testing_support::TempDir dir;
  // Turns a DOS name in code page 437 into the UTF-8 name used on the host, with a slash only when
  // there is a folder.
  auto host = [&](const std::string& folder, const std::string& dos_name) {
    return (folder.empty() ? "" : folder + "/") + platform::Cp437ToUtf8(dos_name);
  };
  // Copies an earlier run installed, and an auxiliary file this help no longer uses.
  dir.Write(host("THELP", common::PrefixedHelpFileName()), "old\r\n");
  dir.Write(host("THELP", common::PrefixedAuxFileName(2)), "old\r\n");
  dir.Write(host("", common::PrefixedAuxFileName(5)), "old\r\n");
  dir.Write("THELP/HPASTE.DAT", "kept\r\n");

  std::string error;
  ASSERT_TRUE(WriteHelpFiles(SmallImage(), dir.path(), error)) << error;
  namespace fs = std::filesystem;
  // Old copies must go from both places, even number 5, for which this help writes no new file.
  EXPECT_FALSE(fs::exists(dir.path() + "/" + host("THELP", common::PrefixedHelpFileName())));
  EXPECT_FALSE(fs::exists(dir.path() + "/" + host("THELP", common::PrefixedAuxFileName(2))));
  EXPECT_FALSE(fs::exists(dir.path() + "/" + host("", common::PrefixedAuxFileName(5))));
  // Only the help files are removed from THELP; other data there must survive.
  EXPECT_TRUE(fs::exists(dir.path() + "/THELP/HPASTE.DAT"));
  // The prefix is a no-break space, a blank and another no-break space.
  EXPECT_EQ(host("", common::PrefixedHelpFileName()), "\u00A0 \u00A0THELP.HLP");

  HelpFileSet files;
  ASSERT_TRUE(ReadHelpFileSet(dir.path(), files));
  // Only file 2, which holds HINT1, is left; a remaining file 5 would make this two.
  EXPECT_EQ(files.aux_bytes.size(), 1u);
  EXPECT_TRUE(files.help_bytes.starts_with("TARNIVO help file\r\n\x11" "CONTENTS\x10"));
  const CheckReport report = CheckHelpFiles(files, ViewerRequest());
  EXPECT_TRUE(report.errors.empty()) << report.errors[0];
}

}  // namespace
