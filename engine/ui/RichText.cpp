/*
 * Splits tagged text into runs of uniform style in a single pass. Characters gather in cur, and
 * each accepted tag first flushes them as a run in the style at the top of a stack, then pushes or
 * pops a style. The open tag names form a parallel stack, one entry shorter because the base style
 * has no tag. Stripping reuses the same parser, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>

namespace engine {

namespace {
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColor(std::string_view v, Color& out) {
  struct Named {
    const char* name;
    Color c;
  };
  static const Named names[] = {{"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},
                                {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
                                {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
                                {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
  if (!v.empty() && v[0] == '#') {
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    // Alpha starts at 1, so six digits give an opaque colour. Each pair becomes one channel: "80"
    // is 8 * 16 + 0 = 128, about 0.502.
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size() / 2; ++i) {
      int hi = Hex(v[i * 2]), lo = Hex(v[i * 2 + 1]);
      if (hi < 0 || lo < 0) return false;
      ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  for (auto& n : names)
    if (v == n.name) {
      out = n.c;
      return true;
    }
  return false;
}

struct State {
  Color color;
  float size = 0;
  bool bold = false, italic = false;
};
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  std::vector<State> stack{{base, 0, false, false}};
  std::vector<std::string> open;  // tag names, to match closings
  std::string cur;
  auto flush = [&] {
    if (cur.empty()) return;
    const State& s = stack.back();
    runs.push_back({cur, s.color, s.size, s.bold, s.italic});
    cur.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      std::size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, end - i - 1);
        bool handled = false;
        if (!tag.empty() && tag[0] == '/') {
          std::string_view name = tag.substr(1);
          // Only the innermost open tag can be closed. In <b><i>x</b> the closing tag stays as
          // text and both styles run on.
          if (!open.empty() && open.back() == name) {
            flush();
            open.pop_back();
            stack.pop_back();
            handled = true;
          }
        } else {
          // Starts from the current style, so nested tags add up. The copy is dropped if the tag
          // proves invalid.
          State next = stack.back();
          std::string_view name = tag.substr(0, tag.find('='));
          std::string_view value = tag.find('=') == std::string_view::npos
                                       ? std::string_view{}
                                       : tag.substr(tag.find('=') + 1);
          if (name == "color") {
            handled = ParseColor(value, next.color);
          } else if (name == "size") {
            char* stop = nullptr;
            std::string v(value);
            float sz = std::strtof(v.c_str(), &stop);
            // The whole value must be a positive number: "12px" leaves stop on the 'p' and is
            // refused.
            handled = !v.empty() && stop && *stop == 0 && sz > 0;
            next.size = sz;
          } else if (tag == "b") {
            next.bold = handled = true;
          } else if (tag == "i") {
            next.italic = handled = true;
          }
          if (handled) {
            flush();
            stack.push_back(next);
            open.emplace_back(name);
          }
        }
        if (handled) {
          i = end + 1;
          continue;
        }
      }
    }
    // After a refused tag only the '<' is taken as text and scanning resumes right behind it, so
    // in "<x<b>" the "<b>" still works.
    cur += text[i++];
  }
  // Emits the tail; tags left open simply apply to the end.
  flush();
  return runs;
}

std::string StripRichText(std::string_view text) {
  // The base colour has no effect here, since only the text of the runs is joined.
  std::string out;
  for (auto& r : ParseRichText(text, Color::white())) out += r.text;
  return out;
}

}  // namespace engine
