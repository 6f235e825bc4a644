#pragma once
// A throwaway self-signed certificate for the loopback address, made at start.

#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

struct DevCertificate {
  X509* cert = nullptr;
  EVP_PKEY* key = nullptr;
  std::string certPem;
  // Made for 127.0.0.1 and localhost, valid for a day; false (with why) on failure.
  bool Generate(std::string& why);
  ~DevCertificate();
};
