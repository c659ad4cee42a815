// A host program run to its end without a shell, its standard output kept and its run timed: the
// benchmarks' baselines (cp, awk, wc) and whole programs of ours that have no screen.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProcessRun {
  int exit_status = -1;  // -1 when it could not start or did not end normally
  double seconds = 0;
  std::string output;
};

// Runs argv[0] (looked up on PATH) with the arguments, in the directory given (the current one
// when empty).
ProcessRun RunProcess(const std::vector<std::string>& argv, const std::string& directory = {});

}  // namespace testing_support
