// The whole DOS path of a name as the current drive and directory place it.
#pragma once

#include <string>
#include <string_view>

namespace util {

class Library;

// "X:\DIR\NAME" in upper case with "." and ".." applied and "/" taken as "\"; "X:\" for a root.
// Two names of one file compare equal whatever their case or relative form. Empty when DOS
// cannot tell the current directory of the drive.
std::string FullDosPath(Library& lib, std::string_view name);

}  // namespace util
