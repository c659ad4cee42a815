// The printer routines against scripted printers: the status table, what PrintText leaves in
// LibError for each way of stopping, initialisation, swapping and time-outs.
#include "util/input/printer.h"

#include "platform/printer/printer_ports.h"
#include "tests/util/input/input_fixture.h"

namespace input_test {
namespace {

using platform::PrinterState;

// LPT1 and LPT2 present, LPT3 and LPT4 not.
platform::MachineProfile TwoPrinters(const std::string& dir) {
  platform::MachineProfile p = testing_support::TestProfile(dir);
  p.printers[0].present = true;
  p.printers[1].present = true;
  return p;
}

class Printer : public InputFixture {
 protected:
  Printer() : InputFixture(TwoPrinters) {}
  platform::PrinterPorts& printers() { return machine().printers(); }
};

TEST_F(Printer, StatusTable) {
  struct Case {
    const char* name;
    int16_t port;
    std::optional<uint8_t> status_register;
    int16_t status;
  };
  // The register rows fit one rule: invert bits 7, 6 and 3 and drop the low three. 9Fh xor C8h is
  // 57h, which leaves 50h. A reading therefore has bit 1 clear, which keeps the answer 2 for a
  // missing port distinct.
  const Case cases[] = {
      {"port 0", 0, {}, 2},
      {"port 5", 5, {}, 2},
      {"LPT3 has no address", 3, {}, 2},
      {"ready", 1, static_cast<uint8_t>(PrinterState::Ready), 0x10},
      {"busy", 1, static_cast<uint8_t>(PrinterState::Busy), 0x90},
      {"off line", 1, static_cast<uint8_t>(PrinterState::OffLine), 0x08},
      {"out of paper", 2, static_cast<uint8_t>(PrinterState::OutOfPaper), 0x38},
      {"acknowledge pulse", 1, 0x9F, 0x50},
      {"the undriven bits never show", 1, 0xD8, 0x10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Library ports count from 1, the machine's printers from 0.
    if (c.status_register) printers().SetStatusRegister(c.port - 1, *c.status_register);
    EXPECT_EQ(util::PrinterStatus(lib(), c.port), c.status);
  }
}

TEST_F(Printer, PrintTextCountsWhatWasNotSent) {
  struct Case {
    const char* name;
    int16_t port;
    std::string text;
    std::optional<uint8_t> status_register;
    std::optional<size_t> fail_after;
    int not_sent;
    int16_t lib_error;
    std::string printed;
  };
  // LibError fits the BIOS status xor C8h, where the BIOS status is the register xor 48h with the
  // time-out in bit 0. Busy gives 11h, so D9h. Register 80h gives C8h, which maps to 0, and 8 is
  // stored instead so that the stop is not taken for success.
  const Case cases[] = {
      {"all sent", 1, "ABCD", {}, {}, 0, 0, "ABCD"},
      {"port 5", 5, "ABCD", {}, {}, 4, 3, ""},
      {"LPT3 without an address", 3, "ABCD", {}, {}, 4, 3, ""},
      {"out of paper from the start", 1, "ABCD", static_cast<uint8_t>(PrinterState::OutOfPaper), {}, 4, 0x70, ""},
      {"busy times out", 1, "ABCD", static_cast<uint8_t>(PrinterState::Busy), {}, 4, 0xD9, ""},
      {"off line", 1, "ABCD", static_cast<uint8_t>(PrinterState::OffLine), {}, 4, 0x40, ""},
      {"paper runs out after two", 1, "ABCD", {}, 2, 2, 0x70, "AB"},
      {"a stop that maps to 0 is still an error", 1, "ABCD", 0x80, {}, 4, 8, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new machine for each case, so that printed text, register settings and failures do not
    // carry over.
    platform::Machine fresh(TwoPrinters(dir_.path()));
    util::Library l(fresh);
    // A value no case expects shows that PrintText writes LibError on success too.
    l.LibError = -99;
    if (c.status_register) fresh.printers().SetStatusRegister(c.port - 1, *c.status_register);
    if (c.fail_after) fresh.printers().FailAfter(c.port - 1, *c.fail_after, PrinterState::OutOfPaper);
    EXPECT_EQ(util::PrintText(l, c.port, c.text), c.not_sent);
    EXPECT_EQ(l.LibError, c.lib_error);
    // Only the two printers present have output to compare; port 5 would ask for index 4.
    if (c.port >= 1 && c.port <= 2) {
      EXPECT_EQ(fresh.printers().printed(c.port - 1), c.printed);
    }
  }
}

TEST_F(Printer, EmptyTextSendsNothingAndKeepsLibError) {
  lib().LibError = 77;
  EXPECT_EQ(util::PrintText(lib(), 1, ""), 0);
  // With nothing to send even the bad port goes unreported, unlike the port 5 case with text
  // above.
  EXPECT_EQ(util::PrintText(lib(), 5, ""), 0);
  EXPECT_EQ(lib().LibError, 77);
}

TEST_F(Printer, NewLineIsCrLf) {
  EXPECT_EQ(util::PrintNewLine(lib(), 2), 0);
  EXPECT_EQ(printers().printed(1), "\r\n");
  // Both characters count as not sent.
  EXPECT_EQ(util::PrintNewLine(lib(), 4), 2);
  EXPECT_EQ(lib().LibError, 3);
}

TEST_F(Printer, InitGivesTheMappedStatusAndLeavesLibError) {
  lib().LibError = 77;
  // The BIOS status (90h for a ready printer) mapped as the printing routines map it.
  EXPECT_EQ(util::PrinterInit(lib(), 1), 0x58);
  // Index 1 is the printer that PrinterInit knows as port 2.
  printers().SetState(1, PrinterState::OutOfPaper);
  EXPECT_EQ(util::PrinterInit(lib(), 2), 0x70);
  EXPECT_EQ(util::PrinterInit(lib(), 3), 3);
  EXPECT_EQ(lib().LibError, 77);
}

TEST_F(Printer, SwapPrinterPorts) {
  struct Case {
    const char* name;
    int16_t a, b;
    int16_t result;
    bool swapped;
  };
  // A refusal gives back the number of the port that was refused, the same value for port 0 as a
  // successful swap. The memory comparison below is what tells those two apart.
  const Case cases[] = {
      {"both present", 1, 2, 0, true},
      {"no LPT3", 1, 3, 3, false},
      {"no LPT3 first", 3, 1, 3, false},
      {"port 0 is refused", 0, 1, 0, false},
      {"port 5 is refused", 1, 5, 5, false},
      {"negative port is refused", -1, 2, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::MemoryImage& m = machine().memory();
    // The addresses are written anew for each case because the first one swaps them.
    m.Write16(platform::bda::kPrinterPorts, 0x378);
    m.Write16(platform::bda::kPrinterPorts + 2, 0x278);
    std::vector<uint8_t> before(16);
    // The 16 bytes take in 4 before the table, its four words and 4 after. Port -1 would index 4
    // bytes before the table and port 5 the word just after it, so a stray write by a refused swap
    // would show.
    m.ReadBlock(platform::bda::kPrinterPorts - 4, before);
    EXPECT_EQ(util::SwapPrinterPorts(lib(), c.a, c.b), c.result);
    if (c.swapped) {
      EXPECT_EQ(util::PrinterPort(lib(), 1), 0x278);
      EXPECT_EQ(util::PrinterPort(lib(), 2), 0x378);
    } else {
      std::vector<uint8_t> after(16);
      m.ReadBlock(platform::bda::kPrinterPorts - 4, after);
      EXPECT_EQ(after, before);
    }
  }
  // After a swap, printing to port 1 reaches the second printer.
  util::SwapPrinterPorts(lib(), 1, 2);
  util::PrintText(lib(), 1, "x");
  // The index names the device, not its port number: it is still the second printer after the
  // swap.
  EXPECT_EQ(printers().printed(1), "x");
}

TEST_F(Printer, SetPrinterTimeoutGivesTheOldByte) {
  // Only the low byte is the time-out. The high byte comes back unchanged beside the old value, so
  // 1205h returns 12h above the default and stores 05h.
  EXPECT_EQ(util::SetPrinterTimeout(lib(), 0x1205, 2), 0x1200 | platform::PrinterPorts::kDefaultTimeout);
  EXPECT_EQ(machine().memory().Read8(platform::bda::kPrinterTimeouts + 1), 0x05);
  EXPECT_EQ(util::SetPrinterTimeout(lib(), 0x0009, 2), 0x0005);
  EXPECT_EQ(util::SetPrinterTimeout(lib(), 9, 3), -1);
  EXPECT_EQ(util::SetPrinterTimeout(lib(), 9, 0), -1);
  // The refused call for port 3 must not have changed its byte.
  EXPECT_EQ(machine().memory().Read8(platform::bda::kPrinterTimeouts + 2), platform::PrinterPorts::kDefaultTimeout);
}

}  // namespace
}  // namespace input_test
