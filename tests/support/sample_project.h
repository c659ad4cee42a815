// A small project that the loader's tests and its end-to-end tests share: a module with two
// subroutines, the pieces it divides into, a text file, the list files and state file they are
// expected in, and the loader's box texts that more than one test waits for.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

// Lines each followed by CR LF, then one Ctrl-Z: a list file written as a whole array or by
// appends of one line.
std::string ListFile(const std::vector<std::string>& lines);
// The state file of a load: the program directory (with its "\"), the project or "NONE", the
// start item, the number of piece files and their total size, and five lines of one blank.
std::string StateFile(const std::string& program_directory, const std::string& project, const std::string& start,
                      std::size_t files, std::size_t bytes);

namespace sample {

// MAIN.TPS: module text, then SUB A (with a tab the loader expands) and SUB B.
inline const std::string kMain =
    "; main module\r\nPRINTLN \"START\"\r\n\r\nSUB A\r\n\tPRINTLN \"A\"\r\nEND SUB\r\n\r\n"
    "SUB B\r\n  PRINTLN \"B\"\r\nEND SUB\r\n";
inline const std::string kMainMod = "; main module\r\nPRINTLN \"START\"\r\n";
inline const std::string kASub = "SUB A\r\n     PRINTLN \"A\"\r\nEND SUB\r\n";
inline const std::string kBSub = "SUB B\r\n  PRINTLN \"B\"\r\nEND SUB\r\n";
inline const std::size_t kMainPieces = kMainMod.size() + kASub.size() + kBSub.size();
// NOTES.TXT, taken whole.
inline const std::string kNotes = "Some notes\r\n\tindented\r\n";

}  // namespace sample

// The last line of the loader's question before it converts a file.
inline const std::string kConversionLastLine = "NO Quits to DOS, ESC starts TARNIVO without loading the file.";
// The loader's box for a subroutine name already taken, and the name it offers instead.
std::string DuplicateSubroutineBox(const std::string& name, const std::string& renamed);

}  // namespace testing_support
