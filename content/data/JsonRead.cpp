/*
 * Turns the text of one data file into a JSON document, and values of that document into checked
 * C++ values. ParseDocument runs first and returns a document only when size, nesting, syntax and
 * key uniqueness all hold. The Read functions then each take one value with its Path. Apart from
 * the helper ReadFloats, they write their out parameter only on success, and on failure they
 * record a problem and return false. Problems collect in the report behind the FileReader, so a
 * caller can read on after a failure.
 */
#include "content/data/JsonRead.h"

#include <cstdio>

namespace grimward::json_read {

namespace {

// Highest depth the parser callback may report: a scalar inside 48 nested containers passes, one
// inside 49 gets the whole file refused.
constexpr int kMaxDepth = 48;

// Keeps six significant digits, enough for a message: 2.5 gives "2.5", 3.0 gives "3".
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Tracks where the parser is, to name the path of a duplicate key.
struct Frame {
  bool array = false;
  // Zero-based position of the element being read; it stays 0 in objects.
  std::size_t index = 0;
  std::string key;
  // Keys met so far in this one object; the same key in another object is no duplicate.
  std::set<std::string> keys;
};

// For {"a":[{},{"id":1,"id":2}]} the frames are key "a", index 1 and key "id", which gives "/a/1".
std::string FramesPath(const std::vector<Frame>& frames) {
  std::string p;
  // The innermost frame's own key is the duplicate; the path names its parent members.
  for (std::size_t i = 0; i + 1 < frames.size(); ++i)
    p += "/" + (frames[i].array ? std::to_string(frames[i].index) : EscapeKey(frames[i].key));
  return p.empty() ? "/" : p;
}

// A parser that only keeps the first error message.
struct ErrorOnly {
  std::string message;
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(Json::number_integer_t) { return true; }
  bool number_unsigned(Json::number_unsigned_t) { return true; }
  bool number_float(Json::number_float_t, const std::string&) { return true; }
  bool string(std::string&) { return true; }
  bool binary(Json::binary_t&) { return true; }
  bool start_object(std::size_t) { return true; }
  bool key(std::string&) { return true; }
  bool end_object() { return true; }
  bool start_array(std::size_t) { return true; }
  bool end_array() { return true; }
  // The other handlers return true to keep the parser running; false here stops it at the first
  // error.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    message = ex.what();
    return false;
  }
};

}  // namespace

// Works in one pass, so an inserted "~" is never escaped again: "a/b~c" becomes "a~1b~0c".
std::string EscapeKey(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// Recurses to the parent first, so parts come out from the root down: text "/maps", key "a/b",
// index 2 and tail "/collider" give "/maps/a~1b/2/collider". Only keys are escaped; text and tails
// must bring their own slashes.
void Path::AppendTo(std::string& out) const {
  if (parent_) parent_->AppendTo(out);
  switch (part_) {
    case Part::Text:
      out += text_;
      break;
    case Part::Key:
      out += '/';
      out += EscapeKey(text_);
      break;
    case Part::Index:
      out += '/';
      out += std::to_string(index_);
      break;
  }
}

void FileReader::Error(std::string path, std::string reason) {
  report_->problems.push_back(
      {ContentProblem::Severity::Error, file_, std::move(path), std::move(reason)});
}
void FileReader::Warn(std::string path, std::string reason) {
  report_->problems.push_back(
      {ContentProblem::Severity::Warning, file_, std::move(path), std::move(reason)});
}

std::optional<Json> ParseDocument(FileReader& r, std::string_view text) {
  // Checked before parsing, so an oversized file costs no parse; exactly 4194304 bytes still
  // passes.
  if (text.size() > kMaxContentFileBytes) {
    r.Error("/", "file too large (" + std::to_string(text.size()) + " bytes, at most " +
                     std::to_string(kMaxContentFileBytes) + ")");
    return std::nullopt;
  }
  std::vector<Frame> frames;
  bool tooDeep = false;
  std::vector<std::pair<std::string, std::string>> duplicates;  // (path, key)
  auto afterElement = [&frames] {
    if (!frames.empty() && frames.back().array) ++frames.back().index;
  };
  // Runs during parsing because the finished document holds one value per key and can no longer
  // show duplicates. Once tooDeep is set, it rejects everything that follows.
  Json::parser_callback_t cb = [&](int depth, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    if (depth > kMaxDepth) tooDeep = true;
    switch (event) {
      case E::object_start:
        frames.push_back({});
        break;
      case E::array_start:
        frames.push_back({});
        frames.back().array = true;
        break;
      case E::key: {
        auto& f = frames.back();
        f.key = parsed.get<std::string>();
        if (!f.keys.insert(f.key).second) duplicates.emplace_back(FramesPath(frames), f.key);
        break;
      }
      case E::object_end:
      case E::array_end:
        if (!frames.empty()) frames.pop_back();
        // Must follow the pop: the container just closed is an element of its parent, so it is the
        // parent's index that moves on.
        afterElement();
        break;
      case E::value:
        afterElement();
        break;
    }
    return !tooDeep;
  };
  Json j = Json::parse(text.begin(), text.end(), cb, /*allow_exceptions=*/false,
                       /*ignore_comments=*/false);
  // Tested before is_discarded, since rejecting deep parts can itself discard the document and the
  // report would then blame the syntax.
  if (tooDeep) {
    r.Error("/", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return std::nullopt;
  }
  if (j.is_discarded()) {
    // Say why: run the parser again for its own message.
    ErrorOnly sax;
    Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true,
                    false);
    r.Error("/", "not valid JSON" + (sax.message.empty() ? "" : ": " + sax.message));
    return std::nullopt;
  }
  for (const auto& [path, key] : duplicates) r.Error(path, "duplicate key \"" + key + "\"");
  if (!duplicates.empty()) return std::nullopt;
  return j;
}

bool ReadBool(FileReader& r, const Json& j, const Path& path, bool& out) {
  if (!j.is_boolean()) {
    r.Error(path, std::string("expected true or false, found ") + j.type_name());
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool ReadInt(FileReader& r, const Json& j, const Path& path, int& out) {
  // Unsigned comes first because is_number_integer is true for unsigned values too. Read as int64,
  // 18446744073709551615 would turn into -1 and pass the range check.
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      r.Error(path, "integer out of range");
      return false;
    }
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_integer()) {
    auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      r.Error(path, "integer out of range");
      return false;
    }
    out = static_cast<int>(v);
    return true;
  }
  // Any number written with a fraction or exponent lands here, so 3.0 and 1e3 are refused although
  // their values are whole.
  if (j.is_number_float()) {
    r.Error(path, "expected an integer, found " + Number(j.get<double>()));
    return false;
  }
  r.Error(path, std::string("expected an integer, found ") + j.type_name());
  return false;
}

bool ReadFloat(FileReader& r, const Json& j, const Path& path, float& out) {
  if (!j.is_number()) {
    r.Error(path, std::string("expected a number, found ") + j.type_name());
    return false;
  }
  double v = j.get<double>();
  // Checked as a double, before narrowing; 1e9 itself passes. Integers are accepted as well.
  if (!std::isfinite(v) || std::fabs(v) > 1e9) {
    r.Error(path, "number out of range");
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool ReadString(FileReader& r, const Json& j, const Path& path, std::string& out) {
  if (!j.is_string()) {
    r.Error(path, std::string("expected a string, found ") + j.type_name());
    return false;
  }
  out = j.get<std::string>();
  return true;
}

namespace {
// Needs room for n floats at out. A wrong length gives one problem for the whole list, and on
// failure out may be partly filled, so callers pass a local array.
bool ReadFloats(FileReader& r, const Json& j, const Path& path, float* out, std::size_t n,
                const char* what) {
  if (!j.is_array() || j.size() != n) {
    r.Error(path, std::string("expected ") + what);
    return false;
  }
  bool ok = true;
  // ReadFloat stands left of && so that it still runs after a failure and each bad component gets
  // its own problem.
  for (std::size_t i = 0; i < n; ++i) ok = ReadFloat(r, j[i], path.Index(i), out[i]) && ok;
  return ok;
}
}  // namespace

bool ReadVec3(FileReader& r, const Json& j, const Path& path, engine::Vec3& out) {
  float v[3] = {};
  if (!ReadFloats(r, j, path, v, 3, "[x,y,z]")) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ReadColor(FileReader& r, const Json& j, const Path& path, engine::Color& out) {
  float v[4] = {};
  if (!ReadFloats(r, j, path, v, 4, "[r,g,b,a]")) return false;
  // Exactly 0 and 1 pass; the first component outside ends the check, so a colour gets at most one
  // range problem.
  for (float c : v)
    if (c < 0 || c > 1) {
      r.Error(path, "colour components must be in 0..1");
      return false;
    }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace grimward::json_read
