// What COMMAND.COM runs: the interactive shell with its start-up file, or one program.
#include "platform/exec/command_interpreter.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/exec/host_paths.h"
#include "platform/filesystem/drive_map.h"
#include "platform/exec/tail_handoff.h"

namespace platform {

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsBatchFile(const std::string& path) {
  const std::string upper = Upper(path);
  return upper.size() > 4 && upper.substr(upper.size() - 4) == ".BAT";
}

// The first of the names that is a batch file in one of the directories, found as DOS finds a
// name (case-insensitively). Other programs on PATH are left to the host's own search.
std::optional<std::string> BatchFileOnPath(const std::vector<std::string>& names, DriveMap& drives,
                                           const std::vector<std::string>& directories) {
  for (const std::string& directory : directories) {
    const std::optional<std::string> dos = drives.HostToDosPath(directory);
    if (!dos) continue;
    for (const std::string& name : names) {
      if (!IsBatchFile(name)) continue;
      const std::optional<std::string> host = drives.DosToHostPath(*dos + (dos->back() == '\\' ? "" : "\\") + name);
      if (host && Exists(*host)) return host;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string ExitStartupText(const std::string& user_startup, int own_descriptor,
                            const std::string& restore_env_line) {
  std::string text = "# Start-up of a shell under the command interpreter.\n";
  text += "exec " + std::to_string(own_descriptor) + "<&-\n";
  if (!restore_env_line.empty()) text += restore_env_line + "\n";
  if (!user_startup.empty()) text += "[ -f " + Quoted(user_startup) + " ] && . " + Quoted(user_startup) + "\n";
  for (int mask = 1; mask < 16; ++mask) {
    std::string name = "exit";
    for (int i = 0; i < 4; ++i)
      if (mask & (1 << i)) name[static_cast<size_t>(i)] = static_cast<char>(std::toupper(name[static_cast<size_t>(i)]));
    text += name + "() { exit \"$@\"; }\n";
  }
  return text;
}

InterpreterPlan PlanInterpreter(const std::string& tail, DriveMap& drives, const std::string& shell,
                                int startup_descriptor, const std::optional<std::string>& user_env,
                                const std::vector<std::string>& search_directories) {
  InterpreterPlan plan;
  std::vector<std::string> words = TailWords(tail);
  if (words.empty()) {
    std::string name = BaseName(shell);
    plan.path = shell;
    plan.arguments = {name};
    const char* home = std::getenv("HOME");
    std::string home_dir = home ? home : "";
    const bool startup = startup_descriptor >= 0;
    const std::string startup_file = "/dev/fd/" + std::to_string(startup_descriptor);
    if (startup && name == "bash") {
      plan.startup_file_text = ExitStartupText(home_dir.empty() ? "" : home_dir + "/.bashrc", startup_descriptor, "");
      plan.arguments.insert(plan.arguments.end(), {"--rcfile", startup_file, "-i"});
    } else if (startup && (name == "sh" || name == "dash")) {
      std::string restore = user_env ? "ENV=" + Quoted(*user_env) : "unset ENV";
      plan.startup_file_text = ExitStartupText(user_env.value_or(""), startup_descriptor, restore);
      plan.environment_changes.push_back("ENV=" + startup_file);
      plan.arguments.push_back("-i");
    } else {
      plan.arguments.push_back("-i");
    }
    return plan;
  }

  if (Upper(words[0]) != "/C") {
    plan.error = "Bad command or file name";
    return plan;
  }
  words.erase(words.begin());
  if (words.empty()) return plan;

  std::string name = words[0];
  std::optional<std::string> program;
  // Only the last part of the name tells: a dot in a directory's name is no extension.
  bool has_extension = name.substr(name.find_last_of("/\\:") + 1).find('.') != std::string::npos;
  std::vector<std::string> tries = {name};
  if (!has_extension) tries = {name + ".COM", name + ".EXE", name + ".BAT", name};
  for (auto& t : tries) {
    auto host = drives.DosToHostPath(t);
    if (host && Exists(*host)) {
      program = host;
      break;
    }
  }

  const bool bare_name = name.find_first_of("\\:/") == std::string::npos;
  if (!program && bare_name) program = BatchFileOnPath(tries, drives, search_directories);

  std::vector<std::string> arguments;
  for (size_t i = 1; i < words.size(); ++i) {
    std::string word = words[i];
    if (IsDrivePath(word)) {
      if (auto host = drives.DosToHostPath(word)) word = *host;
    }
    arguments.push_back(word);
  }

  if (!program) {
    // Not a file here: a program of the host, found on its search path.
    if (!bare_name) {
      plan.error = "Bad command or file name";
      return plan;
    }
    plan.path = name;
    plan.search_path = true;
    plan.arguments = {name};
    plan.arguments.insert(plan.arguments.end(), arguments.begin(), arguments.end());
    return plan;
  }
  if (IsBatchFile(*program)) {
    // The script's text is given to the shell as it is, without its CRs and end mark, so a file
    // written on DOS reads as well as one written on Linux; the words become $1, $2, ...
    std::ifstream in(*program, std::ios::binary);
    std::string script, text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (char c : text)
      if (c != '\r' && c != '\x1a') script += c;
    plan.path = "/bin/sh";
    plan.arguments = {"sh", "-c", script, *program};
    plan.arguments.insert(plan.arguments.end(), arguments.begin(), arguments.end());
    return plan;
  }
  // One of our programs takes the rest of the tail byte for byte, as it would from DOS.
  // The name is looked for after the switch, which may hold the same letters.
  size_t after_name = tail.find(name, tail.find_first_not_of(" \t") + 2) + name.size();
  plan.environment_changes.push_back(std::string(kTailEntryName) + "=" +
                                     TailEntryValue(*program, tail.substr(after_name)));
  plan.path = *program;
  plan.arguments = {*program};
  plan.arguments.insert(plan.arguments.end(), arguments.begin(), arguments.end());
  return plan;
}

}  // namespace platform
