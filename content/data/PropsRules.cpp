// The rules of props.json.
#include "content/data/LoadContext.h"

#include <string>

namespace grimward::json_read {

namespace {
struct PropsFile {
  // Required by Fields below, but no rule here looks at its value.
  std::string schema;
  PropsData props;
};
}  // namespace

// Each read stands left of `&& ok`, so it runs even after an earlier field failed. With `ok`
// first, && would skip the remaining reads.
bool Fields(Obj& o, PropData& p) {
  bool ok = o.Req("model", p.model);
  ok = o.Req("pos", p.pos) && ok;
  ok = o.Opt("turn", p.turn) && ok;
  return o.Opt("scale", p.scale) && ok;
}

bool Fields(Obj& o, ScatterData& s) {
  bool ok = o.Req("model", s.model);
  ok = o.Req("count", s.count) && ok;
  ok = o.Req("min", s.min) && ok;
  ok = o.Req("max", s.max) && ok;
  ok = o.Opt("seed", s.seed) && ok;
  ok = o.Opt("keepOff", s.keepOff) && ok;
  return o.Opt("scale", s.scale) && ok;
}

bool Fields(Obj& o, NameTagData& t) {
  bool ok = o.Req("text", t.text);
  ok = o.Req("pos", t.pos) && ok;
  ok = o.Opt("size", t.size) && ok;
  return o.Opt("color", t.color) && ok;
}

// A list that is absent stays empty, so a file with nothing but its schema is accepted.
bool Fields(Obj& o, PropsFile& f) {
  bool ok = o.Req("schema", f.schema);
  ok = o.Opt("props", f.props.props) && ok;
  ok = o.Opt("scatter", f.props.scatter) && ok;
  return o.Opt("tags", f.props.tags) && ok;
}

namespace {
// Says nothing when templates.json did not load, as every id would then look unknown. Templates
// must therefore be loaded before props.
void CheckModel(LoadContext& c, FileReader& r, const Path& p, const std::string& id) {
  const TemplateData* t = c.Loaded("templates.json") ? c.set.Template(id) : nullptr;
  if (!c.Loaded("templates.json")) return;
  if (!t)
    r.Error(p, "unknown template \"" + id + "\"");
  else if (t->kind != TemplateKind::Model)
    r.Error(p, "\"" + id + "\" is not a Model template (props only show)");
}

void CheckProps(LoadContext& c, FileReader& r, const PropsData& d) {
  const Path props("/props"), scatter("/scatter"), tags("/tags");
  for (std::size_t i = 0; i < d.props.size(); ++i) {
    const Path p = props.Index(i);
    CheckModel(c, r, p + "/model", d.props[i].model);
    // Written as !(x > 0) rather than x <= 0 so that a NaN is refused as well.
    if (!(d.props[i].scale > 0)) r.Error(p + "/scale", "must be > 0");
  }
  for (std::size_t i = 0; i < d.scatter.size(); ++i) {
    const ScatterData& s = d.scatter[i];
    const Path p = scatter.Index(i);
    CheckModel(c, r, p + "/model", s.model);
    // 0 is allowed and strews nothing.
    if (s.count < 0 || s.count > 2000) r.Error(p + "/count", "must be in 0..2000");
    // Both axes must have a positive extent: min (0, 0) with max (5, 0) is an error because z does
    // not grow.
    if (!(s.min.x < s.max.x && s.min.z < s.max.z))
      r.Error(p + "/max", "must lie beyond min on x and z");
    // The size test comes first, so the indexing is reached with exactly two values. {0.8, 1.2}
    // and {1, 1} pass, {1.2, 0.8} fails; a positive smallest that is <= the largest makes both
    // positive.
    if (s.scale.size() != 2 || !(s.scale[0] > 0 && s.scale[0] <= s.scale[1]))
      r.Error(p + "/scale", "is [smallest, largest], both > 0");
    const Path off = p + "/keepOff";
    // keepOff holds template ids like `model`, so each entry gets the same check, reported at its
    // own index.
    for (std::size_t k = 0; k < s.keepOff.size(); ++k) CheckModel(c, r, off.Index(k), s.keepOff[k]);
  }
  for (std::size_t i = 0; i < d.tags.size(); ++i) {
    const Path p = tags.Index(i);
    if (d.tags[i].text.empty()) r.Error(p + "/text", "needs a text");
    if (d.tags[i].size <= 0) r.Error(p + "/size", "must be > 0");
  }
}
}  // namespace

}  // namespace grimward::json_read

namespace grimward {

// When Open fails, the set keeps the props it had. Rule errors do not hold the data back: they go
// to the report and the props are still copied in.
void LoadProps(LoadContext& ctx) {
  json_read::FileReader r(ctx.report, "props.json");
  json_read::PropsFile f;
  if (!ctx.Open("props.json", r, f)) return;
  json_read::CheckProps(ctx, r, f.props);
  ctx.set.props = f.props;
}

}  // namespace grimward
