// Where a printer's bytes go on the host: a file (appended to), or a command that takes them on
// its standard input (a spooler such as lp; one run of the command is one print job).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/machine/machine_profile.h"

namespace platform {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // False when the host refused the bytes; the printer then goes off line.
  virtual bool Write(std::string_view bytes) = 0;
  // Ends the current job: a command is closed (the spooler prints), a file is flushed.
  virtual void EndJob() = 0;
};

class FileSink : public PrinterSink {
 public:
  explicit FileSink(std::string path) : path_(std::move(path)) {}
  ~FileSink() override;
  bool Write(std::string_view bytes) override;
  void EndJob() override;

 private:
  std::string path_;
  int fd_ = -1;
};

class CommandSink : public PrinterSink {
 public:
  explicit CommandSink(std::string command) : command_(std::move(command)) {}
  ~CommandSink() override;
  bool Write(std::string_view bytes) override;
  void EndJob() override;

 private:
  bool Start();
  std::string command_;
  int fd_ = -1;
  pid_t pid_ = -1;
};

// True when an executable of that name lies on the host's PATH.
bool HostHasCommand(const std::string& name);

// LPT1 of a user's run: the host's lp when it exists, else the file LPT1.PRN in the program
// directory (a relative sink file is taken relative to it).
PrinterProfile DefaultFirstPrinter();

}  // namespace platform
