// Every message and question text of the loader. All its boxes are titled "TARNIVO".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace loader {

inline constexpr std::string_view kBoxTitle = "TARNIVO";
inline constexpr std::string_view kHelpFilesRefused = "You may not open the THELP HELP Files!";
inline constexpr std::string_view kConversionCopyFailed =
    "TARNIVO encountered a problem while loading the file.";
inline constexpr std::string_view kFarewell = "Thanks for using TARNIVO!";
inline constexpr std::string_view kStateProcessing = "          Processing......          ";
inline constexpr std::string_view kModuleLimit = "TARNIVO can not load more than 32500 modules.";

std::string ConversionQuestion(std::string_view current_file, bool started_by_editor);
std::string OverwriteQuestion(std::string_view new_name);
std::string AlreadyLoaded(std::string_view current_file);
std::string DuplicateModule(std::string_view current_file);
std::string DuplicateSubroutine(std::string_view name_as_written, std::string_view new_name);
std::string CopyFailed(std::string_view current_file, std::string_view piece_path);
std::string InvalidProject(std::string_view current_file);
std::string TextFileAtTop();
std::string InvalidProjectLine(std::string_view project_path, std::string_view upper_line,
                               bool one_line_project);
std::string CreateQuestion(std::string_view current_file);
std::string IsADirectory(std::string_view current_file);

// A work file, a list or a new module that could not be written or deleted: the abort message.
std::string CouldNotWrite(std::string_view path);
std::string CouldNotDelete(std::string_view path);
// The message with the DOS error text of a library error on a line of its own.
std::string WithDosErrorText(std::string_view message, int16_t lib_error);

}  // namespace loader
