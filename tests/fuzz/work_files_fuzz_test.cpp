// Seeded random bytes in the files the programs read from disk: the list files and the state
// file through the library, MACHINE.INI, a whole loader run on a fuzzed project and module, and
// the editor's start-up on fuzzed work files, settings and a fuzzed PasteFile. Each must end with
// a message or a sound result and leave the user's own files as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/list_file.h"
#include "common/state_file.h"
#include "editor/context_help.h"
#include "editor/settings.h"
#include "help/indexed_file.h"
#include "help/page_building.h"
#include "help/topic_lookup.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_ini.h"
#include "platform/machine/program_exit.h"
#include "tests/editor/editor_fixture.h"
#include "tests/fuzz/fuzz_inputs.h"
#include "tests/loader/loader_fixture.h"
#include "tests/support/headless_machine.h"
#include "tests/support/temp_dir.h"
#include "util/forms/forms_test_driver.h"
#include "util/files/file_handles.h"
#include "util/files/line_count.h"
#include "util/forms/key_codes.h"
#include "util/lib/library.h"

namespace {

using testing_support::Escaped;
using testing_support::FuzzInputs;
using testing_support::FuzzRunCount;
using testing_support::ListFile;

// Files on disk and whole program runs cost far more than a parser call: fewer inputs each.
std::size_t FileReadCount() { return std::max<std::size_t>(FuzzRunCount() / 4, 1); }
// A fortieth of the parser count: the default of 2000 gives 50 program runs, against 500 for file
// reads. The lower bound of 1 keeps one mutant when TARN_FUZZ_RUNS is below 40.
std::size_t ProgramRunCount() { return std::max<std::size_t>(FuzzRunCount() / 40, 1); }

// Main text and two subroutines with empty lines between them, so the loader has something to
// divide. It is the seed for fuzzed modules and also the unchanged content of LIB.TPS.
const std::string kModule =
    "; the main module\r\nPRINTLN \"HELLO\"\r\nGOSUB SHOWMENU\r\nEND\r\n\r\n"
    "SUB SHOWMENU()\r\n  PRINTLN \"1) NEWS\"\r\nEND SUB\r\n\r\n"
    "SUB ASKUSER(STRING PROMPT)\r\n\tINPUT PROMPT, ANSWER\r\nEND SUB\r\n";

TEST(WorkFilesFuzz, ListAndStateReadersGiveWholeLinesOfAnyBytes) {
  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  util::Library lib{machine};
  const std::vector<std::string> seeds = {
      ListFile({"MAIN.TPS", "~SHOWMENU", "~ASKUSER", "NOTES.TXT"}),
      ListFile({"C:\\ED\\", "C:\\ED\\DEMO.PRJ", "MAIN.TPS", "4", "1200", " ", " ", " ", " ", " "}),
      "A\nB\rC", "\x1a", "", ListFile({"1", "C:\\PPLC.EXE", "C:\\EDIT.EXE"})};
  for (const std::string& bytes : FuzzInputs(seeds, FileReadCount())) {
    SCOPED_TRACE(Escaped(bytes));
    dir.Write("L.DAT", bytes);
    const auto lines = common::ReadListLines(lib, "C:\\L.DAT");
    // Any content counts as readable, even an empty file or a lone Ctrl-Z; bad bytes are no reason
    // to report a failure.
    ASSERT_TRUE(lines.has_value());
    for (const std::string& line : *lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    // Each line has to use up at least one byte of the file, so an empty file gives no lines and
    // no reader may invent some.
    EXPECT_LE(lines->size(), bytes.size());
    // The same bytes are read again as a state file, and the two readers must agree line by line.
    const auto slots = common::ReadStateSlots(lib, "C:\\L.DAT");
    ASSERT_TRUE(slots.has_value());
    // Stops at the shorter of the two: slots beyond the end of the file have no line to be
    // compared with, and lines beyond the last slot are not state.
    for (int i = 0; i < common::kStateLineCount && i < static_cast<int>(lines->size()); ++i) {
      EXPECT_EQ((*slots)[static_cast<std::size_t>(i)], (*lines)[static_cast<std::size_t>(i)]);
    }
  }
}

TEST(WorkFilesFuzz, MachineIniFileOfAnyBytesIsTakenOrRefusedByLine) {
  testing_support::TempDir dir;
  const std::vector<std::string> seeds = {"adapter = ega\r\nrows = 43\r\n", "drive_d = /tmp\n\x1a",
                                          "processor=486\ncoprocessor = no\n"};
  for (const std::string& bytes : FuzzInputs(seeds, FileReadCount() / 2)) {
    SCOPED_TRACE(Escaped(bytes));
    platform::MachineProfile profile = platform::DefaultProfile();
    const platform::IniResult result = platform::ApplyMachineIniFile(dir.Write("MACHINE.INI", bytes), profile);
    if (!result.ok) {
      // Checks the message only; that a refused text leaves the adapter alone is tested where the
      // text is applied directly.
      EXPECT_NE(result.message.find("line "), std::string::npos) << result.message;
    }
  }
}

// An index line of the help file: the name between the link marks, then from column 60 the first
// and the last text line, the auxiliary file and the tip number, each in its column.
std::string IndexLine(const std::string& name, const std::string& first, const std::string& last,
                      const std::string& aux, const std::string& tip) {
  std::string line = "\x11" + name + "\x10";
  // Padding to 59 characters puts the next field at column 60, counted from 1. The name and its
  // two marks must fit into that, or the name would be cut.
  line.resize(59, ' ');
  // Each field fills ten columns, so the fields start at columns 60, 70 and 80 and the tip number
  // at 90. A field longer than ten characters would make the unsigned subtraction wrap; the
  // longest one used here has nine.
  for (const std::string* field : {&first, &last, &aux}) line += *field + std::string(10 - field->size(), ' ');
  return line + tip;
}

TEST(WorkFilesFuzz, HelpIndexOfAnyBytesGivesWholePagesOrNotFound) {
  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  util::Library lib{machine};
  // Several entries are wrong on purpose before any byte is mutated: BACKWARDS ends before it
  // begins, FAR runs far past the end of the file and has a five-digit tip number, and NINE names
  // an auxiliary file that is not written.
  const std::string help = ListFile({
      "TARNIVO HELP",
      IndexLine("CONTENTS", "7", "9", "", "0000"),
      IndexLine("Editor", "1", "2", "1", "0012"),
      IndexLine("HINT12", "10", "10", "0", ""),
      IndexLine("NINE", "1", "1", "9", "1"),
      IndexLine("BACKWARDS", "9", "8", "", ""),
      IndexLine("FAR", "1", "999999999", "", "99999"),
      "*",
      "See \x11""EDITOR\x10 and \x11HINT12\x10.   ",
      "\x1b" "0Fbright\x1b" "07 text",
      "",
      "A hint.",
  });
  const std::vector<std::string> seeds = {help, help.substr(0, help.size() / 2), "\x11X\x10\r\n*\x1a",
                                          "\r\r\n\n" + IndexLine("A", "1", "1", "2", "") + "\r"};
  for (const std::string& bytes : FuzzInputs(seeds, FileReadCount())) {
    SCOPED_TRACE(Escaped(bytes));
    // The help file and its first auxiliary file hold the same bytes, so that topics of either
    // read fuzzed lines; the viewer reads both through their line index.
    dir.Write("H.HLP", bytes);
    // Only number 1 exists on disk, so topics that name another auxiliary file also try the case
    // where it cannot be opened.
    dir.Write("H.001", bytes);
    std::vector<int32_t> offsets = help::IndexLines(lib, "C:\\H.HLP");
    const int32_t count = util::LineCount(lib, "C:\\H.HLP");
    // The index and the line counter walk the file separately and must find the same number of
    // lines; a negative count is taken as none.
    EXPECT_EQ(static_cast<int32_t>(offsets.size()), std::max(count, 0));
    // Without lines there is nothing to look up, so the lookups start only when the index has at
    // least one entry.
    if (offsets.empty()) continue;
    const int16_t handle = util::OpenRead(lib, 64, "C:\\H.HLP");
    ASSERT_GT(handle, 0);
    help::IndexedFile file(lib, handle, offsets);
    std::vector<int32_t> aux_offsets;
    const help::AuxFiles aux = [&](int n) -> std::unique_ptr<help::LineSource> {
      return help::OwnedIndexedFile::Open(lib, "C:\\H.00" + std::to_string(n), aux_offsets);
    };
    // Besides CONTENTS, a name that the seeds do not contain and an empty name are looked up, to
    // try the path where no page is found.
    std::vector<std::string> topics = {"CONTENTS", "NOTHING", ""};
    for (int32_t k = 2; k <= file.Count() && topics.size() < 40; ++k) {
      const std::optional<std::string> line = file.Line(k);
      if (!line || (!line->empty() && (*line)[0] == '*')) break;
      if (auto entry = help::ParseIndexLine(*line)) topics.push_back(help::UpperAscii(entry->name));
    }
    for (const std::string& topic : topics) {
      const std::optional<help::TopicPage> page = help::PageForTopic(file, aux, topic);
      if (!page) continue;
      // A page list is filled up to full screens of 24 lines: a topic of 25 lines needs at least
      // 48.
      EXPECT_EQ(page->lines.size() % 24, 0u) << topic;
      EXPECT_GE(static_cast<int32_t>(page->lines.size()), page->TopicLineCount) << topic;
      EXPECT_GE(page->TopicLineCount, 3) << topic;
      // The file name is built as H.00 and the number, so the auxiliary number has to stay a
      // single digit.
      EXPECT_LE(page->AuxFileNumber, 9) << topic;
      EXPECT_LE(page->TipNumber, 9999) << topic;
      for (const std::string& line : page->lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << topic;
    }
    (void)util::CloseFile(lib, handle);
  }
}

TEST(WorkFilesFuzz, LoaderRunOnAnyProjectOrModuleLeavesTheSourcesAlone) {
  struct Case {
    const char* name;
    std::string project_seed;
    std::string module_seed;
    bool fuzz_project;
  } cases[] = {
      {"project", "MAIN.TPS\r\nNOTES.TXT\r\n\r\nLIB.TPS\r\n", kModule, true},
      {"module", "MAIN.TPS\r\nNOTES.TXT\r\n", kModule, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> inputs =
        FuzzInputs({c.fuzz_project ? c.project_seed : c.module_seed}, ProgramRunCount());
    // Exactly one of the two files carries the fuzzed bytes and the other keeps its seed, so a
    // failure points to the reader of that file.
    for (const std::string& bytes : inputs) {
      SCOPED_TRACE(Escaped(bytes));
      // A new fixture for each input, so that work files of an earlier run cannot influence this
      // one.
      testing_support::LoaderFixture fx;
      const std::string project = c.fuzz_project ? bytes : c.project_seed;
      const std::string module = c.fuzz_project ? c.module_seed : bytes;
      fx.Put("FUZZ.PRJ", project);
      fx.Put("MAIN.TPS", module);
      fx.Put("NOTES.TXT", "notes\r\n");
      fx.Put("LIB.TPS", kModule);
      fx.spare_enters = 1000;  // a box for each duplicate or missing entry
      (void)fx.Run(" FUZZ.PRJ");
      // Compared byte for byte with what was put there. The result of the run does not matter: the
      // loader may refuse the input, but it may not change the sources.
      EXPECT_EQ(fx.Get("FUZZ.PRJ"), project);
      EXPECT_EQ(fx.Get("MAIN.TPS"), module);
      EXPECT_EQ(fx.Get("LIB.TPS"), kModule);
    }
  }
}

TEST(WorkFilesFuzz, EditorStartsOnAnyWorkFilesAndReadsAnyPasteFile) {
  struct Case {
    const char* file;  // below the program directory
    std::string seed;
  } cases[] = {
      {"TARNIVO.DAT", ListFile({"C:\\ED\\", "NONE", "MAIN.TPS", "3", "40", " ", " ", " ", " ", " "})},
      {"SUBMAP.DAT", ListFile({"MAIN.TPS", "~SHOWMENU", "NOTES.TXT"})},
      {"MODLIST.DAT", ListFile({"MAIN.TPS", "NOTES.TXT"})},
      {"TARNIVO.CFG", ListFile({"2", "C:\\PPLC.EXE", "C:\\EDIT.EXE"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // With the default count this is 50 / 4 = 12 mutants and the seed for each file. Below 160
    // runs the division gives 0, and only the seed itself is tried.
    for (const std::string& bytes : FuzzInputs({c.seed}, ProgramRunCount() / 4)) {
      SCOPED_TRACE(Escaped(bytes));
      testing_support::EditorFixture ed;
      ed.Loaded({{"MAIN", "PRINTLN 1\r\n"}, {"~SHOWMENU", "SUB SHOWMENU()\r\nEND SUB\r\n"}, {"NOTES.TXT", "n\r\n"}});
      // Has to come after Loaded, so that the fuzzed bytes replace the good file while the other
      // work files stay as they are.
      ed.Put(c.file, bytes);
      try {
        ed.Start([](forms::FormsTestDriver& driver) {
          // The keys are queued beforehand, because a message box during start-up waits for an
          // answer; twenty leave room for several boxes.
          for (int i = 0; i < 20; ++i) driver.Key(forms::bios_key::kEnter);
        });
      } catch (const platform::ProgramExit&) {
        continue;  // a start-up that refuses the files ends the program
      }
      // Holds for a damaged or short settings file too, so the three settings can be read without
      // a check of the size.
      EXPECT_GE(ed.state().Settings.size(), 3u);
    }
  }
  // One running editor serves all paste inputs, since only the paste file changes between the
  // calls; that is why this part can afford the larger count for file reads.
  testing_support::EditorFixture ed;
  ed.Loaded({{"MAIN", "PRINTLN 1\r\n"}});
  ed.Start();
  const std::vector<std::string> seeds = {"PRINTLN \"HELLO\"\r\nSTRING S\r\n", "one line", "\r\n\r\n\x1a",
                                          std::string(300, 'x') + "\n"};
  for (const std::string& bytes : FuzzInputs(seeds, FileReadCount())) {
    SCOPED_TRACE(Escaped(bytes));
    ed.Put("THELP/HPASTE.DAT", bytes);
    const std::string text = editor::PasteBackText(ed.state());
    EXPECT_LE(text.size(), editor::kPasteBackLimit);
    // An empty result is allowed. Any other must end in CR LF even when the file does not, as with
    // the seed "one line".
    if (!text.empty()) {
      EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    }
  }
}

}  // namespace
