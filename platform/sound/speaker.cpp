// The PC speaker on timer channel 2 and port 61h, with a log of every tone.
#include "platform/sound/speaker.h"

#include "platform/machine/machine.h"

namespace platform {

Speaker::Speaker(Machine& machine) : machine_(machine) { (void)machine_; }

}  // namespace platform
