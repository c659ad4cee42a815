// Where the end-to-end tests find the stand-in compiler (stand_in_compiler.cpp), and a copy of it
// in a program directory, so that its DOS path stays as short as the editor needs (64 characters).
#pragma once

#include <string>

namespace testing_support {

// The host path of the stand-in compiler that the build made.
std::string StandInCompilerPath();

// Copies the stand-in compiler into the directory under the name given (PPLC.EXE, the name that
// Desktop, Environment offers) and returns the copy's host path.
std::string CopyStandInCompiler(const std::string& directory, const std::string& name = "PPLC.EXE");

}  // namespace testing_support
