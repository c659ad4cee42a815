// The delay calibration on every processor class of the model: sensible loop rates, the
// scaling of the calibrated count, and the saturation where the measurement breaks down.
#include "util/input/delay_calibration.h"

#include "tests/util/input/input_fixture.h"
#include "util/lib/dos_blocks.h"

namespace input_test {
namespace {

class Calibration : public InputFixture {};

TEST_F(Calibration, LoopRatesPerProcessor) {
  struct Case {
    platform::ProcessorClass processor;
    uint16_t min_rate, max_rate;
    uint32_t scale;
  };
  using P = platform::ProcessorClass;
  const Case cases[] = {
      {P::I8088, 300, 600, 1},   {P::NecV20, 300, 3000, 1}, {P::I80186, 1000, 4000, 1},
      {P::I80286, 1000, 3000, 2}, {P::I80386, 2000, 4000, 4}, {P::I80486, 2500, 4500, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.processor));
    testing_support::TempDir dir;
    platform::MachineProfile p = testing_support::TestProfile(dir.path());
    p.processor = c.processor;
    platform::Machine m(p);
    util::Library l(m);
    const uint16_t rate = util::CalibrateDelay(l);
    EXPECT_GE(rate, c.min_rate);
    EXPECT_LE(rate, c.max_rate);
    EXPECT_EQ(l.sound.loop_rate, rate);
    l.sound.default_note_loops = 0;
    EXPECT_EQ(util::CalibratedLoopCount(l), rate * c.scale);
    EXPECT_EQ(l.sound.default_note_loops, rate * c.scale / 14);
    EXPECT_TRUE(m.InterruptsEnabled());
  }
}

TEST_F(Calibration, RunsOnceAndGivesItsBlockBack) {
  const uint32_t count = util::CalibratedLoopCount(lib());
  EXPECT_GT(count, 0u);
  for (uint16_t slot : lib().dos_blocks) EXPECT_EQ(slot, 0) << "the block was freed";
  lib().sound.loop_rate = 1;  // a second calibration would overwrite it
  EXPECT_EQ(util::CalibratedLoopCount(lib()), count);
  EXPECT_EQ(lib().sound.loop_rate, 1);
}

TEST_F(Calibration, SaturatesWhereTheMeasurementBreaksDown) {
  struct Case {
    const char* name;
    uint32_t divide_time_by;  // 0: no time passes at all
  };
  const Case cases[] = {{"no time passes", 0}, {"the rate would not fit 16 bits", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    platform::Machine m(testing_support::TestProfile(dir.path()));
    util::Library l(m);
    uint64_t spent = 0;
    m.SetCpuTimeSink([&](uint32_t counts) { spent += c.divide_time_by ? counts / c.divide_time_by : 0; });
    EXPECT_EQ(util::MeasureLoopRate(l, 486), 0xFFFF);
    // Four times the rate stays at the largest count too.
    EXPECT_EQ(util::CalibratedLoopCount(l), 0xFFFFu);
    EXPECT_EQ(l.sound.default_note_loops, 0xFFFF / 14);
  }
}

TEST_F(Calibration, WithoutAMemoryBlockTheBaseIs600) {
  // Fill the library's block table so that no block can be had.
  while (util::AllocDosBlock(lib(), 1) != 0) {
  }
  EXPECT_EQ(util::MeasureLoopRate(lib(), 486), 0);
  EXPECT_EQ(util::CalibratedLoopCount(lib()), 2400u);  // 600, doubled twice for a 486
  EXPECT_EQ(lib().sound.default_note_loops, 171);
}

TEST_F(Calibration, KeepsTheCallersLibError) {
  // A tune does not touch LibError, so the error a failed print left is still there to report
  // after the first tune of a run, whose calibration borrows a DOS block.
  struct Case {
    const char* name;
    bool table_full;
  };
  const Case cases[] = {{"the block is had and freed", false}, {"no block can be had", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    platform::Machine m(testing_support::TestProfile(dir.path()));
    util::Library l(m);
    if (c.table_full)
      while (util::AllocDosBlock(l, 1) != 0) {
      }
    l.LibError = 3;
    EXPECT_GT(util::CalibratedLoopCount(l), 0u);
    EXPECT_EQ(l.LibError, 3);
  }
}

}  // namespace
}  // namespace input_test
