#include "platform/platform.h"

namespace platform {

int Platform::runChild(std::string_view name) {
  // The terminal is taken back even when the child cannot be started.
  struct Resume {
    Console& c;
    ~Resume() { c.resume(); }
  };
  console.suspend();
  Resume resume{console};
  return programs.runChild(*this, name);
}

}  // namespace platform
