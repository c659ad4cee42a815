// The printer object: new page and end of document on LPT1, through the printer BIOS
// (interrupt 17h), so the bytes reach the port's sink like every other printout.
#pragma once

namespace platform {
class Machine;
}

namespace forms {

class PrinterObject {
 public:
  explicit PrinterObject(platform::Machine& machine) : machine_(machine) {}

  // Ends the page: a form feed.
  void NewPage();
  // Ends the document and ejects its page, unless NewPage has just ejected it; the port's
  // print job ends with it.
  void EndDoc();

 private:
  void Send(unsigned char byte);

  platform::Machine& machine_;
  bool page_ejected_ = false;
};

}  // namespace forms
