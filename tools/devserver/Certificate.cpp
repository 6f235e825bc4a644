/*
 * Makes a key pair and a certificate signed with that same key, and leaves the certificate as PEM
 * text. Generate sets the fields, adds the extensions through AddExt and signs last, since the
 * signature covers all that was set before it.
 */
#include "Certificate.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace {
// The certificate is its own issuer and subject here, so "hash" is computed from its own public
// key, which must be set first.
bool AddExt(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  // X509_add_ext stores a copy, so ext is freed on success and failure alike.
  bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}
}  // namespace

bool DevCertificate::Generate(std::string& why) {
  key = EVP_EC_gen("P-256");
  cert = X509_new();
  if (!key || !cert) {
    why = "cannot make a key";
    return false;
  }
  // Versions count from zero: 2 means X.509 v3, which extensions need.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(time(nullptr)));
  // Starting an hour back tolerates a client clock that runs slightly behind.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("grimward-devserver"), -1, -1,
                             0);
  X509_set_issuer_name(cert, name);
  if (!AddExt(cert, NID_basic_constraints, "critical,CA:TRUE") ||
      !AddExt(cert, NID_key_usage, "critical,digitalSignature,keyCertSign") ||
      !AddExt(cert, NID_ext_key_usage, "serverAuth") ||
      !AddExt(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
      !AddExt(cert, NID_subject_key_identifier, "hash")) {
    why = "cannot add certificate extensions";
    return false;
  }
  if (X509_sign(cert, key, EVP_sha256()) == 0) {
    why = "cannot sign the certificate";
    return false;
  }
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert);
  char* data = nullptr;
  long len = BIO_get_mem_data(bio, &data);
  // data points into the BIO's own buffer, so it is copied before BIO_free.
  certPem.assign(data, static_cast<std::size_t>(len));
  BIO_free(bio);
  return true;
}

DevCertificate::~DevCertificate() {
  // Both calls accept null, so a Generate that failed early needs no special case.
  X509_free(cert);
  EVP_PKEY_free(key);
}
