// A stand-in for the PPL compiler that end-to-end tests set as the editor's compiler: given
// NAME.PPS (the host path that the editor's DOS path becomes) and any switches, it writes
// NAME.PPE beside the source and prints one line saying so.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The path with its extension replaced by .PPE; a name without an extension gains one.
std::string PpePath(const std::string& source) {
  const size_t slash = source.find_last_of('/');
  const size_t dot = source.find_last_of('.');
  const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has_extension ? source.substr(0, dot) : source) + ".PPE";
}

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '\0') {
    std::cout << "Stand-in compiler: no source file given\n";
    return 1;
  }
  const std::string source = argv[1];
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::cout << "Stand-in compiler: cannot read " << source << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string switches;
  for (int i = 2; i < argc; ++i) switches += (switches.empty() ? "" : " ") + std::string(argv[i]);

  const std::string target = PpePath(source);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << "PPE compiled from " << BaseName(source) << "\r\n" << text.str();
  out.close();
  if (!out) {
    std::cout << "Stand-in compiler: cannot write " << target << "\n";
    return 1;
  }
  std::cout << "Compiled " << BaseName(source) << " to " << BaseName(target);
  if (!switches.empty()) std::cout << " with " << switches;
  std::cout << "\n";
  return 0;
}
