// Where controls land on the screen: the form's frame, caption and client area, containers
// with their own coordinates, clipping at the container's edge, z-order, run-time moves.
#include <gtest/gtest.h>

#include "tests/util/forms/forms_fixture.h"
#include "util/forms/containers.h"
#include "util/forms/label.h"
#include "util/forms/text_box.h"

namespace forms_testing {
namespace {

using namespace forms;

class Geometry : public FormsFixture {};

TEST_F(Geometry, ControlsSitInTheClientAreaOfTheirContainer) {
  Form& f = ShowForm("Main", [](Form& form) {
    form.SetCaption("TARNIVO");
    form.SetForeColor(1);
    form.SetBackColor(0);
    form.AddMenu("zenuFile", "&File");
    auto& pic = form.Add<PictureBox>("Picture2", 53, 0, 25, 20);
    auto& cap = form.Add<Label>("Label2", 0, 0, 23, 1, &pic);
    cap.SetCaption("Active Modules");
    auto& line = form.Add<PictureBox>("Picture3", 0, 20, 78, 1);
    line.SetBackColor(0);
    auto& msg = form.Add<Label>("Label8", 0, 0, 49, 1, &line);
    msg.SetForeColor(12);
    msg.SetBackColor(0);
    msg.SetCaption("message");
  });
  driver.Run();
  // The frame and the caption on row 0, the menu bar on row 1, the client area from row 2.
  EXPECT_EQ(driver.At(0, 0).ch, 0xC9);
  EXPECT_EQ(driver.At(24, 79).ch, 0xBC);
  EXPECT_NE(driver.Row(0).find(" TARNIVO "), std::string::npos);
  EXPECT_EQ(driver.Row(1).substr(3, 4), "File");
  EXPECT_EQ(f.ClientRect(), (Rect{1, 2, 78, 22}));
  // Picture2 at client (53, 0) with a border: its label at screen (55, 3).
  EXPECT_EQ(driver.Row(3).substr(55, 14), "Active Modules");
  EXPECT_EQ(driver.At(2, 54).ch, 0xDA);
  // Picture3 (height 1: no border) at client row 20 = screen row 22.
  EXPECT_EQ(driver.Row(22).substr(1, 7), "message");
  EXPECT_EQ(driver.At(22, 1).attr, Attr(12, 0));
}

TEST_F(Geometry, ContainersClipWhatTheyHoldAndLaterControlsLieAbove) {
  Form& f = ShowForm("Main", [](Form& form) {
    auto& frame = form.Add<Frame>("Frame1", 0, 0, 10, 4);  // inner 8 x 2 at screen (2, 2)
    auto& wide = form.Add<Label>("Label1", 0, 0, 30, 1, &frame);
    wide.SetCaption("0123456789abcdefghij");
    auto& under = form.Add<Label>("Label2", 20, 10, 10, 1);
    under.SetCaption("underneath");
    auto& over = form.Add<Label>("Label3", 22, 10, 4, 1);
    over.SetCaption("OVER");
  });
  driver.Run();
  EXPECT_EQ(driver.Row(2).substr(2, 8), "01234567");
  EXPECT_EQ(driver.At(2, 10).ch, 0xB3) << "clipped at the frame's inner edge";
  EXPECT_EQ(driver.Row(11).substr(21, 10), "unOVEReath");
  // A move at run time repaints both places.
  f.Get<Label>("Label3").SetLeft(40);
  driver.Run();
  EXPECT_EQ(driver.Row(11).substr(21, 10), "underneath");
  EXPECT_EQ(driver.Row(11).substr(41, 4), "OVER");
}

TEST_F(Geometry, ControlsOffTheScreenAreNotSeen) {
  Form& f = ShowForm("Main", [](Form& form) {
    auto& legend = form.Add<Label>("lblSETS", 81, 20, 78, 1);
    legend.SetCaption("LEGEND");
    auto& panel = form.Add<Frame>("Frame2", 85, 11, 78, 9);
    panel.SetCaption("PANEL");
  });
  driver.Run();
  EXPECT_FALSE(driver.Find("LEGEND"));
  EXPECT_FALSE(driver.Find("PANEL"));
  EXPECT_FALSE(f.Get<Label>("lblSETS").OnScreen());
  f.Get<Label>("lblSETS").SetLeft(0);
  f.Get<Frame>("Frame2").SetLeft(0);
  driver.Run();
  EXPECT_TRUE(driver.Find("LEGEND"));
  EXPECT_TRUE(driver.Find("PANEL"));
}

TEST_F(Geometry, ShrinkingTheEditBoxKeepsTheCaretInView) {
  TextBox* box = nullptr;
  ShowForm("Main", [&](Form& form) {
    box = &form.Add<TextBox>("Text1", 0, 0, 52, 20);
    box->SetMultiLine(true);
  });
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  box->SetText(text);
  box->SetSelStart(static_cast<int32_t>(text.find("line 15")));
  driver.Run();
  box->SetHeight(11);  // the command-list panel comes in below
  driver.Run();
  EXPECT_GE(box->CaretLine(), box->TopLine());
  EXPECT_LT(box->CaretLine(), box->TopLine() + 9);
  ASSERT_TRUE(box->CaretCell());
}

}  // namespace
}  // namespace forms_testing
