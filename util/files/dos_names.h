// DOS paths made whole: the one normaliser that places a name in a drive's current directory.
#pragma once

#include <string>
#include <string_view>

namespace util {

class Library;

// "X:\DIR\NAME" for path (given without its drive) on drive X: a relative path is placed in
// current_directory (without drive and leading "\"), "/" is taken as "\", "." and ".." are
// applied (".." at the root stays there) and every component is in the code page's upper case.
// "X:\" for a root.
std::string NormalDosPath(char drive, std::string_view current_directory, std::string_view path);

// NormalDosPath with the current drive (19h) and the drive's directory (47h), so that two names
// of one file compare equal whatever their case or relative form. A trailing NUL is dropped.
// Empty when DOS cannot tell the current directory of the drive.
std::string FullDosPath(Library& lib, std::string_view name);

}  // namespace util
