// grimward-devserver: a local game server and pay center over HTTPS on the loopback address.
//   grimward-devserver --listen 127.0.0.1:PORT --settings FILE [--cert PEM --key PEM]
//                      [--cert-out PATH] [--db PATH] [--exit-with-parent]
// Prints "listening on https://127.0.0.1:PORT" once it accepts connections (PORT 0 picks a
// free port and prints the one it got).

#include <sys/prctl.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <fstream>
#include <iostream>

#include "Certificate.h"
#include "DevServer.h"
#include "engine/services/Log.h"

// Setup runs in a fixed order: options, settings, order database, certificate, routes, port, and
// last the blocking listen loop. Failures found by the checks below exit with 2, before any
// request is served.
int main(int argc, char** argv) {
  CLI::App app{"Grimward local game server and pay center (loopback only)"};
  std::string listen = "127.0.0.1:8443", settingsPath, certPath, keyPath, certOut,
              dbPath = ":memory:";
  app.add_option("--listen", listen, "HOST:PORT on the loopback address");
  app.add_option("--settings", settingsPath, "the app settings file the game uses")->required();
  app.add_option("--cert", certPath, "server certificate (PEM)");
  app.add_option("--key", keyPath, "server private key (PEM)");
  app.add_option("--cert-out", certOut, "where to write the generated certificate (PEM)");
  app.add_option("--db", dbPath, "SQLite file for the orders (default: in memory)");
  bool withParent = false;
  app.add_flag("--exit-with-parent", withParent,
               "stop when the process that started it ends (tests that crash leave no server)");
  CLI11_PARSE(app, argc, argv);
  // Asks the Linux kernel to send this process SIGTERM when its parent ends, which also covers a
  // parent that crashed and could not clean up.
  if (withParent) prctl(PR_SET_PDEATHSIG, SIGTERM);

  auto colon = listen.rfind(':');
  std::string host = listen.substr(0, colon);
  int port = colon == std::string::npos ? -1 : std::atoi(listen.c_str() + colon + 1);
  if (host != "127.0.0.1" && host != "localhost") {
    std::cerr << "grimward-devserver: only the loopback address 127.0.0.1 may be used, not " << host
              << "\n";
    return 2;
  }
  if (port < 0 || port > 65535) {
    std::cerr << "grimward-devserver: bad port in --listen " << listen << "\n";
    return 2;
  }
  // True when exactly one of the two is given; both or neither pass.
  if (certPath.empty() != keyPath.empty()) {
    std::cerr << "grimward-devserver: --cert and --key go together\n";
    return 2;
  }

  AppSettings settings;
  std::string why;
  if (!LoadAppSettings(settingsPath, settings, why)) {
    std::cerr << "grimward-devserver: " << why << "\n";
    return 2;
  }
  RegisterAppSecrets(settings);

  OrderBook orders;
  if (!orders.Open(dbPath, why)) {
    std::cerr << "grimward-devserver: " << why << "\n";
    return 2;
  }

  std::unique_ptr<httplib::SSLServer> server;
  DevCertificate generated;
  if (certPath.empty()) {
    if (!generated.Generate(why)) {
      std::cerr << "grimward-devserver: " << why << "\n";
      return 2;
    }
    // The stream closes at the end of this block, well before the "listening on" line is printed,
    // so a client that waits for that line can then load the certificate.
    if (!certOut.empty()) {
      std::ofstream out(certOut, std::ios::binary);
      out << generated.certPem;
      if (!out) {
        std::cerr << "grimward-devserver: cannot write " << certOut << "\n";
        return 2;
      }
    }
    server = std::make_unique<httplib::SSLServer>(generated.cert, generated.key);
  } else {
    server = std::make_unique<httplib::SSLServer>(certPath.c_str(), keyPath.c_str());
  }
  if (!server->is_valid()) {
    std::cerr << "grimward-devserver: the TLS setup failed\n";
    return 2;
  }

  DevServer dev(settings, orders);
  dev.Install(*server);
  // Port 0 binds here and yields the port the system chose, or a negative value on failure. A
  // fixed port is bound inside the condition below, which skips that second bind for port 0.
  int bound = port == 0 ? server->bind_to_any_port("127.0.0.1") : port;
  if (bound <= 0 || (port != 0 && !server->bind_to_port("127.0.0.1", port))) {
    std::cerr << "grimward-devserver: cannot listen on 127.0.0.1:" << port << "\n";
    return 2;
  }
  std::string base = "https://127.0.0.1:" + std::to_string(bound);
  // The base URL needs the real port, so it can only be set after binding, and it must be in place
  // before the listen loop starts handling requests.
  dev.set_baseUrl(base);
  // std::endl flushes, so a parent reading this through a pipe gets the line now and not when the
  // buffer fills.
  std::cout << "listening on " << base << std::endl;
  // Blocks until the server stops; exit code 1 means the loop itself failed, as opposed to 2 for
  // setup.
  return server->listen_after_bind() ? 0 : 1;
}
