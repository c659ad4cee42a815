// The PC speaker on timer channel 2 and port 61h, with a log of every tone.
#pragma once

namespace platform {

class Machine;

class Speaker {
 public:
  explicit Speaker(Machine& machine);

 private:
  Machine& machine_;
};

}  // namespace platform
