// Message and question texts.
#include "loader/loader_messages.h"

#include "loader/command_line.h"
#include "swapshell/dos_error_text.h"

namespace loader {

namespace {
// Builds the texts of the loader's boxes from file names, paths and flags. The functions return
// new strings and touch neither the screen nor the run, so callers such as PromptConversion and
// ResolveDuplicate decide whether a text goes to Tell or Ask. Failure texts take one more step:
// AbortOnWriteFailure passes them through WithDosErrorText before showing them.
constexpr std::string_view kCrLf = "\r\n";
// Makes an owned string of a view or literal, so that operator+ can join the parts.
std::string S(std::string_view text) { return std::string(text); }
}  // namespace

std::string ConversionQuestion(std::string_view current_file, bool started_by_editor) {
  std::string text = "TARNIVO does not recognize " + S(current_file) + S(kCrLf);
  text += "as a qualified filename. You may load files having: PRJ, TPS," + S(kCrLf);
  text += "or TXT extensions." + S(kCrLf);
  text += S(kCrLf);
  text += "Choosing YES copies " + S(current_file) + " to the current directory " + S(kCrLf);
  text += "and Renames it using the TPS extension." + S(kCrLf);
  text += S(kCrLf);
  // Must agree with the box style chosen in PromptConversion: the editor's run gets Yes and No
  // only, so its text does not mention ESC.
  text += started_by_editor ? "NO returns, without loading the file."
                            : "NO Quits to DOS, ESC starts TARNIVO without loading the file.";
  return text;
}

std::string OverwriteQuestion(std::string_view new_name) {
  return S(new_name) + " already exists, should I overwrite it?";
}

std::string AlreadyLoaded(std::string_view current_file) {
  return S(current_file) + " has already been loaded!";
}

std::string DuplicateModule(std::string_view current_file) {
  return "TARNIVO has found a duplicate Module name," + S(kCrLf) +
         "in its attempt to load your programs.  The" + S(kCrLf) + "module " + S(current_file) +
         " will not be loaded.";
}

// The new name is settled before the question is put; ResolveDuplicate uses it only on Yes, and
// any other answer aborts the load.
std::string DuplicateSubroutine(std::string_view name_as_written, std::string_view new_name) {
  return "TARNIVO has found a duplicate Subroutine name," + S(kCrLf) +
         "in its attempt to load your modules." + S(kCrLf) + " " + S(kCrLf) + "The Subroutine " +
         S(name_as_written) + " will be renamed" + S(kCrLf) + "as " + S(new_name) + ".";
}

std::string CopyFailed(std::string_view current_file, std::string_view piece_path) {
  return "TARNIVO encountered a problem while loading " + S(current_file) + "!" + S(kCrLf) +
         "Couldn't copy " + S(current_file) + " to " + S(piece_path);
}

std::string InvalidProject(std::string_view current_file) {
  return S(current_file) + " is an invalid format or was not found.";
}

std::string TextFileAtTop() {
  return "    TARSYS can not load your Project file..." + S(kCrLf) +
         "A TPS File must be the Startup or top list file!";
}

std::string InvalidProjectLine(std::string_view project_path, std::string_view upper_line,
                               bool one_line_project) {
  std::string text = UpperText(project_path) + " contains files with invalid formats." + S(kCrLf);
  text += "Either load or add the files separately, or See Help" + S(kCrLf);
  text += "on Proper File Extensions and Building Project Files." + S(kCrLf);
  text += S(kCrLf);
  // For a one-line project upper_line goes unused, since losing that line means losing the whole
  // project.
  text += one_line_project ? S("Your Project file was not loaded.")
                           : S(upper_line) + " was not loaded.";
  text += S(kCrLf);
  return text;
}

std::string IsADirectory(std::string_view current_file) {
  return S(current_file) + " is a directory. TARNIVO loads project (PRJ), module (TPS) and text (TXT) files.";
}

// The general failure sentence comes first and the path second; the DOS error text added later
// makes a third line.
std::string CouldNotWrite(std::string_view path) {
  return S(kConversionCopyFailed) + S(kCrLf) + "Couldn't write " + S(path);
}

std::string CouldNotDelete(std::string_view path) {
  return S(kConversionCopyFailed) + S(kCrLf) + "Couldn't delete " + S(path);
}

// Expects the LibError of the failed call, which AbortOnWriteFailure copies before it does
// anything else.
std::string WithDosErrorText(std::string_view message, int16_t lib_error) {
  // The library reports a short write of lines or arrays as 11, which the message table holds
  // as a read fault: a write that came up short is a full disk, the text of 10.
  constexpr int16_t kShortWriteOfLines = 11;
  constexpr int16_t kWriteFaultOrDiskFull = 10;
  // Only 11 is changed: 11 looks up the text of 10, while 5 stays 5.
  const int16_t code = lib_error == kShortWriteOfLines ? kWriteFaultOrDiskFull : lib_error;
  return S(message) + S(kCrLf) + S(swapshell::ErrorTextOf(code));
}

std::string CreateQuestion(std::string_view current_file) {
  return S(current_file) + " does not exist, would you like to create it?";
}

}  // namespace loader
