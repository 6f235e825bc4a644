#!/bin/sh
# Fails when one of the given programs or libraries exports a copy of libstdc++'s shared-pointer
# inline functions. WebKit's JavaScript engine calls those through the dynamic symbol table, so
# an exported copy in a sanitized build is the one it runs, and its vptr check cannot see
# WebKit's hidden types ("invalid vptr"). -fvisibility-inlines-hidden keeps them unexported.
status=0
for f in "$@"; do
  found=$(nm -D --defined-only "$f" | grep '_ZNSt16_Sp_counted_base' || true)
  if [ -n "$found" ]; then
    echo "$f exports:"
    echo "$found"
    status=1
  fi
done
[ $status -eq 0 ] && echo "no shared-pointer inline function exported by $#"
exit $status
