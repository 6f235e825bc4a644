#pragma once
// Typed, checked reading of one data file: every mismatch becomes a problem at its JSON
// path, and reading goes on so that all problems of a file are reported at once.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/ContentLoader.h"

namespace grimward::json_read {

using Json = nlohmann::json;

std::string EscapeKey(std::string_view key);

// A JSON path spelled out only when a problem names it, so a clean load builds no path
// strings: a text, or a parent path followed by one member key (escaped when spelled), one
// list index or a literal tail such as "/collider". A path points at its parent and at its
// text, so both must outlive it: keep paths built on named paths or strings, or pass them
// straight on as arguments.
class Path {
 public:
  Path(const char* text) : text_(text) {}
  Path(const std::string& text) : text_(text) {}
  Path Key(std::string_view key) const { return Path(this, Part::Key, key, 0); }
  Path Index(std::size_t i) const { return Path(this, Part::Index, {}, i); }
  Path Tail(std::string_view text) const { return Path(this, Part::Text, text, 0); }
  std::string str() const {
    std::string out;
    AppendTo(out);
    return out;
  }
  operator std::string() const { return str(); }

 private:
  enum class Part { Text, Key, Index };
  Path(const Path* parent, Part part, std::string_view text, std::size_t index)
      : parent_(parent), part_(part), text_(text), index_(index) {}
  void AppendTo(std::string& out) const;

  const Path* parent_ = nullptr;
  Part part_ = Part::Text;
  std::string_view text_;
  std::size_t index_ = 0;
};
inline Path operator+(const Path& base, const char* tail) { return base.Tail(tail); }

// Problems of one file.
class FileReader {
 public:
  FileReader(ContentReport& report, std::string file) : report_(&report), file_(std::move(file)) {}
  void Error(std::string path, std::string reason);
  void Warn(std::string path, std::string reason);
  const std::string& file() const { return file_; }
  ContentReport& report() { return *report_; }

 private:
  ContentReport* report_;
  std::string file_;
};

// Parses strict JSON text: UTF-8 only, no duplicate keys, bounded nesting. Null (and the
// problems recorded) when the text is not such a document.
std::optional<Json> ParseDocument(FileReader& r, std::string_view text);

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::names;
};

std::string JoinNames(const auto& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) out += ", ";
    out += names[i];
  }
  return out;
}

class Obj;

// Struct records read their members through an Obj; each has an overload of Fields.
template <class T>
concept Record = requires(Obj& o, T& t) {
  Fields(o, t);
};

template <class T>
bool ReadValue(FileReader& r, const Json& j, const Path& path, T& out);

// One JSON object being read. Members whose key starts with '_' are comments; any other
// member not asked for is reported as unknown when the reader goes out of scope.
class Obj {
 public:
  Obj(FileReader& r, const Json& j, const Path& path) : r_(&r), j_(&j), path_(&path) {
    ok_ = j.is_object();
    if (!ok_) {
      std::string p = path;
      r.Error(p.empty() ? "/" : p, std::string("expected an object, found ") + j.type_name());
    }
  }
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;
  ~Obj() {
    if (!ok_) return;
    for (auto it = j_->begin(); it != j_->end(); ++it) {
      const std::string& k = it.key();
      if (!k.empty() && k[0] == '_') continue;
      if (!seen_.count(k)) r_->Error(At(k), "unknown key");
    }
  }

  bool ok() const { return ok_; }
  const Path& path() const { return *path_; }
  Path At(std::string_view key) const { return path_->Key(key); }
  FileReader& reader() { return *r_; }
  bool Has(std::string_view key) const { return ok_ && j_->contains(key); }
  // Marks a key as known without reading it.
  void Accept(std::string_view key) { seen_.emplace(key); }

  // A required member; false (and a problem) when missing or malformed.
  template <class T>
  bool Req(std::string_view key, T& out) {
    seen_.emplace(key);
    if (!ok_) return false;
    auto it = j_->find(key);
    if (it == j_->end()) {
      r_->Error(At(key), "missing");
      return false;
    }
    return ReadValue(*r_, *it, At(key), out);
  }
  // An optional member: absent leaves out unchanged and is fine.
  template <class T>
  bool Opt(std::string_view key, T& out) {
    seen_.emplace(key);
    if (!ok_) return false;
    auto it = j_->find(key);
    if (it == j_->end()) return true;
    return ReadValue(*r_, *it, At(key), out);
  }
  const Json& json() const { return *j_; }

 private:
  FileReader* r_;
  const Json* j_;
  const Path* path_;
  bool ok_ = false;
  std::set<std::string, std::less<>> seen_;
};

bool ReadBool(FileReader& r, const Json& j, const Path& path, bool& out);
bool ReadInt(FileReader& r, const Json& j, const Path& path, int& out);
bool ReadFloat(FileReader& r, const Json& j, const Path& path, float& out);
bool ReadString(FileReader& r, const Json& j, const Path& path, std::string& out);
bool ReadVec3(FileReader& r, const Json& j, const Path& path, engine::Vec3& out);
bool ReadColor(FileReader& r, const Json& j, const Path& path, engine::Color& out);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};

template <class T>
bool ReadValue(FileReader& r, const Json& j, const Path& path, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    return ReadBool(r, j, path, out);
  } else if constexpr (std::is_same_v<T, int>) {
    return ReadInt(r, j, path, out);
  } else if constexpr (std::is_same_v<T, float>) {
    return ReadFloat(r, j, path, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ReadString(r, j, path, out);
  } else if constexpr (std::is_same_v<T, engine::Vec3>) {
    return ReadVec3(r, j, path, out);
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    return ReadColor(r, j, path, out);
  } else if constexpr (NamedEnum<T>) {
    if (!j.is_string()) {
      r.Error(path, std::string("expected a name, found ") + j.type_name());
      return false;
    }
    const auto& s = j.template get_ref<const std::string&>();
    if (auto e = EnumFromName<T>(s)) {
      out = *e;
      return true;
    }
    r.Error(path, "unknown name \"" + s + "\" (one of: " + JoinNames(EnumNames<T>::names) + ")");
    return false;
  } else if constexpr (IsOptional<T>::value) {
    typename T::value_type v{};
    if (!ReadValue(r, j, path, v)) return false;
    out = std::move(v);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) {
      r.Error(path, std::string("expected a list, found ") + j.type_name());
      return false;
    }
    bool ok = true;
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename T::value_type v{};
      ok = ReadValue(r, j[i], path.Index(i), v) && ok;
      out.push_back(std::move(v));
    }
    return ok;
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) {
      r.Error(path, std::string("expected an object, found ") + j.type_name());
      return false;
    }
    bool ok = true;
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!it.key().empty() && it.key()[0] == '_') continue;
      typename T::mapped_type v{};
      ok = ReadValue(r, it.value(), path.Key(it.key()), v) && ok;
      out.emplace(it.key(), std::move(v));
    }
    return ok;
  } else {
    static_assert(Record<T>, "no reader for this type");
    Obj o(r, j, path);
    if (!o.ok()) return false;
    return Fields(o, out);
  }
}

}  // namespace grimward::json_read
