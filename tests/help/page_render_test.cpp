// Rendering of the page on show: colour markup, clipping at column 80, link colours, and the
// screen kept and given back around a message.
#include "help/page_render.h"

#include <gtest/gtest.h>

#include "help/screen_cells.h"
#include "tests/help/help_fixture.h"

namespace help {
namespace {

using help_testing::BuildHelpFiles;
using help_testing::HelpRun;

struct AttrCase {
  std::string label;
  std::string markup;  // the two characters after the colour mark
  int attr;
};

TEST(PageRender, MarkupSetsBackgroundBlinkAndForeground) {
  const std::vector<AttrCase> cases = {
      {"yellow on red", "4E", 0x4E},
      {"blinking yellow on red", "CE", 0xCE},
      {"unknown background is black", "x9", 0x09},
      {"missing foreground is grey", std::string("0\0", 2), 0x07},
      {"lower case is unknown", "1e", 0x17},
      {"black on black", "00", 0x00},
  };
  for (const AttrCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(MarkupAttr(c.markup[0], c.markup[1]), c.attr);
  }
}

class RenderTest : public ::testing::Test {
 protected:
  // Starts the viewer on a topic of the lines given.
  void Show(std::vector<std::string> lines) {
    run.PutHelpFiles(BuildHelpFiles({{"CONTENTS", std::move(lines)}}));
    run.Start("");
    ASSERT_TRUE(run.Startup());
  }
  HelpRun run;
};

TEST_F(RenderTest, MarkedUpLinesColourTextButNeverBlanks) {
  Show({"\xF7" "4Eab cd", "plain", "\xF7" "1Fnext", "x" + std::string("\xF7" "00") + "y"});
  EXPECT_EQ(run.Row(3).substr(0, 6), "ab cd ");
  EXPECT_EQ(run.Attr(3, 1), 0x4E);
  EXPECT_EQ(run.Attr(3, 3), 0x07);  // the blank
  EXPECT_EQ(run.Attr(3, 4), 0x4E);
  EXPECT_EQ(run.Attr(3, 40), 0x07);  // padding
  EXPECT_EQ(run.Attr(4, 1), 0x07);
  EXPECT_EQ(run.Attr(5, 1), 0x1F);
  // Attribute 0 writes characters only: the cell keeps its colour (grey from the clear).
  EXPECT_EQ(run.Row(6).substr(0, 2), "xy");
  EXPECT_EQ(run.Attr(6, 2), 0x07);
}

TEST_F(RenderTest, AColourCarriesOverToTheNextMarkedUpLine) {
  Show({"\xF7" "02green", "plain", "still\xF7" "07"});
  EXPECT_EQ(run.Attr(3, 1), 0x02);
  EXPECT_EQ(run.Attr(4, 1), 0x07);
  EXPECT_EQ(run.Attr(5, 1), 0x02);
}

TEST_F(RenderTest, RowsAreClippedAtColumn80) {
  Show({std::string(100, 'p'), "\xF7" "0E" + std::string(100, 'm'), "short"});
  EXPECT_EQ(run.Row(3), std::string(80, 'p'));
  EXPECT_EQ(run.Row(4), std::string(80, 'm'));
  EXPECT_EQ(run.Row(5).substr(0, 6), "short ");
  EXPECT_EQ(run.Row(25).substr(0, 5), "   F1");
}

TEST_F(RenderTest, LinkMarksAreGreenAndTheTitleWhite) {
  Show({"see \x11" "INDEX\x10 here", "\xF7" "0C\x11" "RED\x10"});
  EXPECT_EQ(run.Attr(1, 2), 0x0A);   // title's link start
  EXPECT_EQ(run.Attr(1, 3), 0x0F);   // the topic in white
  EXPECT_EQ(run.Attr(1, 11), 0x0A);  // its link end
  EXPECT_EQ(run.Attr(1, 52), 0x0A);  // Contents
  EXPECT_EQ(run.Attr(1, 53), 0x07);
  EXPECT_EQ(run.Attr(3, 5), 0x0A);
  EXPECT_EQ(run.Attr(3, 6), 0x07);
  EXPECT_EQ(run.Attr(3, 11), 0x0A);
  EXPECT_EQ(run.Attr(4, 1), 0x0C);  // a mark coloured by markup stays so
}

TEST_F(RenderTest, SaveAndRestoreGiveBackEveryCell) {
  Show({"text"});
  run.machine->memory().Write8(0xB8000 + 24 * 160 + 79 * 2 + 1, 0x20);
  std::vector<std::string> before;
  for (int r = 1; r <= 25; ++r) before.push_back(RowCells(*run.state, static_cast<int16_t>(r)));
  SaveScreen(*run.state);
  for (int r = 1; r <= 25; ++r) WriteRowCells(*run.state, static_cast<int16_t>(r), std::string(160, '\x01'));
  RestoreScreen(*run.state);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(RowCells(*run.state, static_cast<int16_t>(r)), before[static_cast<size_t>(r - 1)]);
  EXPECT_EQ(run.Attr(25, 80), 0x20);
}

TEST_F(RenderTest, SaveRegionPartsAndLimit) {
  Show({"text"});
  HelpDisplay& d = run.state->display;
  d.record.Row1 = 1;
  d.record.Col1 = 1;
  d.CellCount = 80;
  d.RegionPart() = 1;
  EXPECT_EQ(SaveRegion(*run.lib, d), run.Row(1));
  d.RegionPart() = 2;
  EXPECT_EQ(SaveRegion(*run.lib, d)[1], '\x0A');
  d.CellCount = 5000;
  d.RegionPart() = 0;
  EXPECT_EQ(SaveRegion(*run.lib, d).size(), 8192u);
  d.CellCount = 0;
  EXPECT_EQ(SaveRegion(*run.lib, d), "");
}

}  // namespace
}  // namespace help
