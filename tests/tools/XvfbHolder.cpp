// Starts the tests' X server the way a test does, prints its process id and waits to be
// killed: the window tests kill it as a timeout would and look for the server afterwards.
// Prints "skip: WHY" and exits 2 when no X server can be started.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/webkit/XvfbProcess.h"

int main() {
  storetest::Xvfb x;
  std::string why;
  if (!x.Start(why)) {
    std::printf("skip: %s\n", why.c_str());
    return 2;
  }
  std::printf("%d\n", static_cast<int>(x.pid()));
  std::fflush(stdout);
  for (;;) pause();
}
