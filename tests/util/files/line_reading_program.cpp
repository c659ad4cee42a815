// A whole process that reads a text file as the programs do, for the line benchmark: `count FILE`
// prints LineCount, `read FILE` the number of lines a ReadLine loop returns. The file's directory
// is drive C: of a headless machine.
#include <cstdio>
#include <string>

#include "tests/support/headless_machine.h"
#include "util/files/file_handles.h"
#include "util/files/line_count.h"
#include "util/files/line_reader.h"
#include "util/lib/library.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s count|read FILE\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  const std::string host = argv[2];
  const size_t slash = host.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : host.substr(0, slash == 0 ? 1 : slash);
  const std::string dos = "C:\\" + host.substr(slash == std::string::npos ? 0 : slash + 1);
  platform::Machine machine(testing_support::TestProfile(dir));
  util::Library lib(machine);
  long lines = 0;
  if (mode == "count") {
    lines = util::LineCount(lib, dos);
  } else {
    const int16_t handle = util::OpenRead(lib, 64, dos);
    if (handle < 0) return 1;
    for (int16_t end = 0;;) {
      util::ReadLine(lib, handle, end);
      if (end != 0) break;
      ++lines;
    }
    (void)util::CloseFile(lib, handle);  // a file only read
  }
  std::printf("%ld\n", lines);
  return 0;
}
