// Form feeds to LPT1: interrupt 17h function 0 with the byte in AL and the port (0 = LPT1) in DX.
#include "util/forms/printer_object.h"

#include "platform/machine/machine.h"
#include "platform/printer/printer_calls.h"
#include "platform/printer/printer_ports.h"

namespace forms {

namespace {
constexpr unsigned char kFormFeed = 0x0C;
}

void PrinterObject::Send(unsigned char byte) {
  platform::printer::PrintCharacter(machine_, 0, byte);
}

void PrinterObject::NewPage() {
  Send(kFormFeed);
  page_ejected_ = true;
}

void PrinterObject::EndDoc() {
  if (!page_ejected_) Send(kFormFeed);
  page_ejected_ = false;
  // The document is whole: a spooling sink may print it now.
  if (machine_.printers().present(0)) machine_.printers().EndJob(0);
}

}  // namespace forms
