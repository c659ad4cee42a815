// A loader run on a headless machine: drive C: on a temporary directory, the program directory
// C:\ED\, the command tail given, message boxes answered from a script that checks each box.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loader/loader_run.h"
#include "platform/machine/machine.h"
#include "util/lib/library.h"
#include "tests/support/headless_machine.h"
#include "tests/support/sample_project.h"

namespace testing_support {

struct ExpectedBox {
  std::string text;
  int style;     // message-box style, 256 added for the second button as default
  int answer;    // 1 OK, 2 Cancel or Esc, 6 Yes, 7 No
};

class LoaderFixture {
 public:
  LoaderFixture();

  // Runs the loader with the tail; every box must come as scripted, in order, titled "TARNIVO".
  // prepare runs on the new machine before the loader (to hook interrupts or arm faults).
  loader::Ending Run(const std::string& tail, std::vector<ExpectedBox> boxes = {},
                     const std::function<void(platform::Machine&)>& prepare = {});

  // A file below the program directory (host path relative to it), or "" with exists false.
  bool Has(const std::string& relative) const;
  std::string Get(const std::string& relative) const { return dir.Read("ED/" + relative); }
  void Put(const std::string& relative, const std::string& bytes) const { dir.Write("ED/" + relative, bytes); }
  // The names of the files in TEMP\, sorted.
  std::vector<std::string> Pieces() const;
  // Row 1 to 25 of the last run's screen as text (CP437 bytes), and one cell's attribute.
  std::string ScreenRow(int row) const;
  int Attribute(int row, int column) const;
  // 1 when a scripted box did not come (a box that differs or comes unscripted fails the test).
  int boxes_left = 0;
  // Enter keys queued for boxes beyond the script (each answers one box with its default), for
  // runs whose last box is not known in advance; box_texts holds every box's text, in order.
  int spare_enters = 0;
  std::vector<std::string> box_texts;

  TempDir dir;

 private:
  std::unique_ptr<platform::Machine> machine_;
  std::unique_ptr<util::Library> lib_;
};

}  // namespace testing_support
