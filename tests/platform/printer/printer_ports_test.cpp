// The printer ports: the BIOS table, the status register and interrupt 17h's status for each
// scripted state, output to memory, to a file and through a command, and a failure after n
// characters.
#include "platform/printer/printer_ports.h"

#include <gtest/gtest.h>

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Sets up machines with chosen printers, sends characters through interrupt 17h or straight to the
// ports, and compares the status bytes with what each printer took. Present and WithPrinters build
// the profile a Machine starts from, and Bios makes one interrupt call. Scripted states and
// failures are set through printers(), after which the BIOS and the port registers must agree on
// them. Output is checked from the printer's memory or, for sinks, from files in the temporary
// directory.
PrinterProfile Present(std::string file = "", std::string command = "") {
  PrinterProfile p;
  p.present = true;
  p.sink_file = std::move(file);
  p.sink_command = std::move(command);
  return p;
}

// Replaces all four printers of the test profile; an entry given as {} is a port without a
// printer.
MachineProfile WithPrinters(const std::string& dir, std::array<PrinterProfile, 4> printers) {
  MachineProfile p = testing_support::TestProfile(dir);
  p.printers = printers;
  return p;
}

// DX takes the printer's number from 0, not its port address; the BIOS looks the address up in its
// table.
Registers Bios(Machine& m, uint8_t ah, uint16_t port, uint8_t al = 0) {
  Registers r;
  r.set_ah(ah);
  r.set_al(al);
  r.dx = port;
  m.Interrupt(0x17, r);
  return r;
}

TEST(PrinterPorts, TableHoldsThePresentPorts) {
  testing_support::TempDir dir;
  Machine m(WithPrinters(dir.path(), {Present(), {}, Present(), {}}));
  // The table is not closed up: the missing second printer leaves a 0, and the third keeps its own
  // slot.
  const uint16_t expected[] = {0x378, 0, 0x3BC, 0};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.memory().Read16(bda::kPrinterPorts + 2u * i), expected[i]);
    // Timeouts are single bytes beside the two-byte addresses, and are filled in for absent ports
    // too.
    EXPECT_EQ(m.memory().Read8(bda::kPrinterTimeouts + i), PrinterPorts::kDefaultTimeout);
  }
}

TEST(PrinterPorts, StatesReadAtThePortAndThroughTheBios) {
  testing_support::TempDir dir;
  Machine m(WithPrinters(dir.path(), {Present(), {}, {}, {}}));
  struct Case {
    const char* name;
    PrinterState state;
    uint8_t bios;    // AH of function 2
    uint8_t print;   // AH of function 0
    bool taken;
  };
  // In AH, 80h is not busy, 20h out of paper, 10h selected, 08h an error and 01h a timeout. Out of
  // paper is 80h + 20h + 10h + 08h = B8h. Only printing waits for a busy printer, so function 0
  // adds the timeout and turns 10h into 11h.
  const Case cases[] = {
      {"ready", PrinterState::Ready, 0x90, 0x90, true},
      {"busy", PrinterState::Busy, 0x10, 0x11, false},
      {"off line", PrinterState::OffLine, 0x88, 0x88, false},
      {"out of paper", PrinterState::OutOfPaper, 0xB8, 0xB8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.printers().SetState(0, c.state);
    EXPECT_EQ(m.ports().In(0x379), static_cast<uint8_t>(c.state));
    EXPECT_EQ(Bios(m, 0x02, 0).ah(), c.bios);
    // Function 1 initialises the printer, which must not clear the scripted state.
    EXPECT_EQ(Bios(m, 0x01, 0).ah(), c.bios);
    // The count runs on from row to row, so the check is on the difference.
    const size_t before = m.printers().accepted(0);
    EXPECT_EQ(Bios(m, 0x00, 0, 'x').ah(), c.print);
    EXPECT_EQ(m.printers().accepted(0), before + (c.taken ? 1 : 0));
  }
  // A port without a printer times out.
  EXPECT_EQ(Bios(m, 0x02, 1).ah(), 0x01);
  // A number beyond the table's four slots is answered like an absent printer.
  EXPECT_EQ(Bios(m, 0x02, 7).ah(), 0x01);
}

TEST(PrinterPorts, FailureAfterNCharactersShowsAtTheNextCall) {
  testing_support::TempDir dir;
  Machine m(WithPrinters(dir.path(), {Present(), {}, {}, {}}));
  // The state changes once the second character is taken, so a status call sees B8h before a third
  // is tried, and C is refused.
  m.printers().FailAfter(0, 2, PrinterState::OutOfPaper);
  EXPECT_EQ(Bios(m, 0x00, 0, 'A').ah(), 0x90);
  EXPECT_EQ(Bios(m, 0x00, 0, 'B').ah(), 0x90);
  EXPECT_EQ(Bios(m, 0x02, 0).ah(), 0xB8);
  EXPECT_EQ(Bios(m, 0x00, 0, 'C').ah(), 0xB8);
  EXPECT_EQ(m.printers().printed(0), "AB");
}

TEST(PrinterPorts, BiosFollowsTheTableAndThePortsStrobe) {
  testing_support::TempDir dir;
  Machine m(WithPrinters(dir.path(), {Present(), Present(), {}, {}}));
  // Swap LPT1 and LPT2 in the table: port number 0 now reaches the second printer.
  m.memory().Write16(bda::kPrinterPorts, 0x278);
  m.memory().Write16(bda::kPrinterPorts + 2, 0x378);
  Bios(m, 0x00, 0, '2');
  Bios(m, 0x00, 1, '1');
  // Direct port output: data, then the strobe's leading edge.
  m.ports().Out(0x378, 'p');
  // Bit 0 of the control port is the strobe. Setting it takes the byte and clearing it takes
  // nothing, so p is printed once. Direct output ignores the swapped table and reaches the printer
  // at 378h.
  m.ports().Out(0x37A, 0x0D);
  m.ports().Out(0x37A, 0x0C);
  EXPECT_EQ(m.printers().printed(0), "1p");
  EXPECT_EQ(m.printers().printed(1), "2");
}

TEST(PrinterPorts, SinksTakeTheBytes) {
  testing_support::TempDir dir;
  PrinterProfile file = Present("OUT.PRN");
  PrinterProfile command = Present("", "cat >> " + dir.path() + "/piped.txt");
  PrinterProfile failing = Present(dir.path() + "/no/such/dir/x.prn");
  Machine m(WithPrinters(dir.path(), {file, command, failing, {}}));
  // OUT.PRN is a relative name, resolved against this directory, so it is set before the first
  // character.
  m.printers().SetProgramDirectory(dir.path());
  for (int port = 0; port < 3; ++port)
    for (char ch : std::string("hi\r\n")) Bios(m, 0x00, static_cast<uint16_t>(port), static_cast<uint8_t>(ch));
  // The jobs are ended before their files are read, so that the whole output is there.
  m.printers().EndJob(0);
  m.printers().EndJob(1);
  EXPECT_EQ(dir.Read("OUT.PRN"), "hi\r\n");
  EXPECT_EQ(dir.Read("piped.txt"), "hi\r\n");
  // A sink the host refuses puts the printer off line.
  EXPECT_EQ(Bios(m, 0x02, 2).ah(), 0x88);
  // The sink fails at the first character, so not even that one counts as accepted.
  EXPECT_EQ(m.printers().accepted(2), 0u);
}

TEST(PrinterPorts, ASpoolJobEndsAfterAPause) {
  testing_support::TempDir dir;
  PrinterProfile command = Present("", "cat >> " + dir.path() + "/job.txt");
  Machine m(WithPrinters(dir.path(), {command, {}, {}, {}}));
  Bios(m, 0x00, 0, 'x');
  // Nothing calls EndJob here; the polls alone move the stepped clock past the pause that closes
  // the job.
  for (int i = 0; i < 100; ++i) m.Poll();
  EXPECT_EQ(dir.Read("job.txt"), "x");
}

}  // namespace
}  // namespace platform
