#pragma once
// The dev server's routes driven without a socket: one request's bytes in, the answer's bytes
// out, through the same parse and routing a connection thread runs.

#include <httplib.h>

#include <string>

class InProcessServer : public httplib::Server {
 public:
  // Handles one request; the status of the answer, or 0 when none was written.
  int Serve(const std::string& request, std::string& response);
};
