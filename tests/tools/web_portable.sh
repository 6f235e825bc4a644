#!/bin/sh
# What the web build's libraries lack, refused where the desktop build would not notice:
#  - std::to_chars and std::from_chars (libc++ 14 has no floating-point forms): use
#    engine/codec/NumberChars.h, which gives the same digits everywhere;
#  - a GL header other than app/desktop/Gl.h (epoxy is not in a page; WebGL 2 is).
cd "$(dirname "$0")/../.." || exit 2
found=$(grep -rnE 'std::(to|from)_chars\(' engine game store content app tools bench fuzz \
          --include='*.cpp' --include='*.h' | grep -v '^engine/codec/NumberChars\.h:')
gl=$(grep -rnE '#include *[<"](epoxy/|GL/|GLES)' app --include='*.cpp' --include='*.h' |
     grep -v '^app/desktop/Gl\.h:')
status=0
if [ -n "$found" ]; then
  echo "std::to_chars/from_chars (use engine::codec::ToChars/FromChars):"
  echo "$found"
  status=1
fi
if [ -n "$gl" ]; then
  echo "a GL header other than app/desktop/Gl.h:"
  echo "$gl"
  status=1
fi
[ $status -eq 0 ] && echo "web portable: number texts through the codec, GL through app/desktop/Gl.h"
exit $status
