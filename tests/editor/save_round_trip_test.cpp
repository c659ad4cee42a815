// Saving is the inverse of the loader's division: a module divided, saved, divided again gives the
// same pieces, the second save writes the same bytes as the first, and no line is lost.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/subroutine_lines.h"
#include "editor/saving.h"
#include "loader/module_division.h"
#include "tests/editor/editor_fixture.h"

namespace {

using testing_support::EditorFixture;
using testing_support::Piece;

// Every line end counts (CR LF, lone CR, lone LF) and an unterminated last line is a line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(line);
      line.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The pieces the loader makes of a module, in piece-map order.
std::vector<Piece> Divide(const std::string& module) {
  const std::vector<std::string> lines = Lines(module);
  const auto division = loader::DivideModule(lines);
  std::vector<Piece> pieces;
  if (!division) {
    std::string text;
    loader::AppendPieceText(lines, {{0, lines.size()}}, text);
    return {{"MAIN", text}};
  }
  std::string text;
  loader::AppendPieceText(lines, division->module_text, text);
  pieces.push_back({"MAIN", text});
  for (const loader::SubroutinePiece& sub : division->subroutines) {
    text.clear();
    loader::AppendPieceText(lines, {sub.lines}, text);
    pieces.push_back({"~" + common::NameOfSubroutineLine(lines[sub.start_line]).name, text});
  }
  return pieces;
}

std::string Save(const std::vector<Piece>& pieces) {
  EditorFixture ed;
  ed.Loaded(pieces);
  ed.Put("MAIN.TPS", "old\r\n");
  ed.Start();
  ed.state().SaveState.clear();
  editor::zfcSaveModule_Click(ed.state());
  EXPECT_EQ(ed.state().SaveState, "OK");
  return ed.Get("MAIN.TPS");
}

// The lines that hold text, tabs expanded as the pieces hold them.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> kept;
  for (std::string line : Lines(text)) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::string expanded;
    for (char c : line) {
      if (c == '\t') expanded.append(5, ' ');
      else expanded += c;
    }
    kept.push_back(common::StartsSubroutine(expanded) && !common::StartsSubroutine(line) ? line : expanded);
  }
  return kept;
}

void ExpectRoundTrip(const std::string& module) {
  const std::vector<Piece> pieces = Divide(module);
  const std::string first = Save(pieces);
  const std::vector<Piece> again = Divide(first);
  ASSERT_EQ(again.size(), pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(again[i].name, pieces[i].name);
    EXPECT_EQ(again[i].text, pieces[i].text) << pieces[i].name;
  }
  EXPECT_EQ(Save(again), first);
  EXPECT_EQ(TextLines(first), TextLines(module));
}

TEST(SaveRoundTrip, ModuleTextAndTwoSubroutines) {
  ExpectRoundTrip("; MAIN\r\nCALL One\r\n\r\nSUB One\r\n  PRINTLN 1\r\nEND SUB\r\n\r\nSUB Two\r\nEND SUB\r\n");
}

TEST(SaveRoundTrip, GeneratedModulesLoseNoLine) {
  std::mt19937 random(20261227);
  const char* const ends[] = {"\r\n", "\n", "\r"};
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string module = "; module " + std::to_string(round) + "\r\n\tTABBED TEXT\r\n";
    const int subs = 1 + static_cast<int>(random() % 4);
    for (int s = 0; s < subs; ++s) {
      module += std::string(ends[random() % 3]);
      if (random() % 2) module += "; a comment between subroutines" + std::string(ends[random() % 3]);
      module += "SUB S" + std::to_string(round) + "_" + std::to_string(s) + "\r\n";
      const int body = static_cast<int>(random() % 5);
      for (int l = 0; l < body; ++l) {
        std::string line = random() % 3 == 0 ? "\tA = A + 1" : "  PRINTLN \"LINE " + std::to_string(l) + "\"";
        if (random() % 7 == 0) line += std::string(3000, 'x');
        module += line + ends[random() % 3];
      }
      module += "END SUB";
      if (!(s == subs - 1 && random() % 2)) module += ends[random() % 3];  // sometimes no last CR
    }
    ExpectRoundTrip(module);
  }
}

}  // namespace
