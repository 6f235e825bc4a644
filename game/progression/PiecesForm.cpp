/*
 * Turns lists of owned pieces into text and back. Decode first tries ReadEncodedPieces, a strict
 * scan in which a Cursor steps through the bytes while ReadDataItem::Fields drives a MemberReader
 * over one record. On a mismatch the same text goes to the general list codec, which also does the
 * encoding, so the scan has to match that codec's output byte for byte.
 */
#include "game/progression/PiecesForm.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "game/foundation/SavedJson.h"

namespace backpack {

namespace {

struct Cursor {
  const char* p;
  const char* end;

  // A failed match leaves p where it was, so a caller can try "]" first and then go on to read a
  // record.
  bool Lit(const char* s) {
    std::size_t n = std::strlen(s);
    if (static_cast<std::size_t>(end - p) < n || std::memcmp(p, s, n) != 0) return false;
    p += n;
    return true;
  }
  // An integer as the encoder writes it: "0" or an optional "-" and digits without a leading
  // zero, within the int range.
  bool Int(int& out) {
    bool negative = Lit("-");
    if (p == end || *p < '0' || *p > '9' || (*p == '0' && negative)) return false;
    if (*p == '0') {
      ++p;
      out = 0;
      return p == end || *p < '0' || *p > '9';
    }
    std::int64_t v = 0;
    int digits = 0;
    // The largest int has 10 digits, so stopping after 11 keeps v well inside 64 bits; a twelfth
    // digit is refused below.
    while (p != end && *p >= '0' && *p <= '9' && digits < 11) {
      v = v * 10 + (*p++ - '0');
      ++digits;
    }
    if (p != end && *p >= '0' && *p <= '9') return false;
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  }
};

// Reads the members in the order Fields lists them, each "name":int.
struct MemberReader {
  Cursor& at;
  bool ok = true;
  bool first = true;
  void operator()(const char* name, int& field) {
    // Fields calls this for the remaining members even after a mismatch; the leading ok stops them
    // from reading further.
    ok = ok && (first || at.Lit(",")) && at.Lit("\"") && at.Lit(name) && at.Lit("\":") &&
         at.Int(field);
    first = false;
  }
};

}  // namespace

bool ReadEncodedPieces(std::string_view text, std::vector<ReadDataItem>& list) {
  Cursor at{text.data(), text.data() + text.size()};
  if (!at.Lit("{\"Items\":[")) return false;
  std::vector<ReadDataItem> out;
  if (!at.Lit("]")) {
    do {
      ReadDataItem piece;
      MemberReader read{at};
      if (!at.Lit("{")) return false;
      piece.Fields(read);
      if (!read.ok || !at.Lit("}")) return false;
      out.push_back(piece);
    } while (at.Lit(","));
    if (!at.Lit("]")) return false;
  }
  if (!at.Lit("}") || at.p != at.end) return false;
  // The result is handed over only once the whole text has matched, so the fallback decoder starts
  // with the caller's list untouched.
  list = std::move(out);
  return true;
}

std::string PiecesForm::Encode(const std::vector<ReadDataItem>& list) {
  return saved::ListForm<ReadDataItem>::Encode(list);
}

bool PiecesForm::Decode(std::string_view text, std::vector<ReadDataItem>& list,
                        std::string& error) {
  return ReadEncodedPieces(text, list) || saved::ListForm<ReadDataItem>::Decode(text, list, error);
}

}  // namespace backpack
