// Replacing a file so that it is never left half written: the new bytes go to a scratch file in
// the target's directory, which is written, checked and closed, and only then renamed over the
// target. On any failure the target keeps its bytes and the scratch file is removed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace util {

class Library;

// Each returns 0, or -1 with LibError (the first failure's code: 256 + the DOS code, a device
// code 1-15, 10 for a short write, 261 for a read-only target or one that is a directory). A
// missing target is simply created. Hidden and system bits of the target are kept.

// The whole file: exactly these bytes (no CR LF or end mark added).
[[nodiscard]] int16_t SafeReplaceBytes(Library& lib, std::string_view target, std::string_view bytes);
// A list file written as a whole array: each line followed by CR LF, then one Ctrl-Z.
[[nodiscard]] int16_t SafeReplaceLines(Library& lib, std::string_view target,
                                       const std::vector<std::string>& lines);
// The target becomes a copy of the source (the copy's date and time are the source's).
[[nodiscard]] int16_t SafeCopyFile(Library& lib, std::string_view source, std::string_view target);

// The general form: make creates and fills the scratch file at the path it is given (0, or -1
// with LibError); a file it leaves behind on failure is removed.
[[nodiscard]] int16_t ReplaceThroughScratch(Library& lib, std::string_view target,
                                            const std::function<int16_t(const std::string& scratch)>& make);

// Renames source over target, both in one directory (DOS renames only to a free name): the
// target is first renamed aside and put back when the second rename fails, so the target keeps
// its bytes on failure and the source stays where it was.
[[nodiscard]] int16_t RenameOver(Library& lib, std::string_view source, std::string_view target);

// The directory part of a path, up to and including its last "\", "/" or ":"; empty for a bare
// name (the current directory).
std::string_view DirectoryOf(std::string_view path);

}  // namespace util
