#!/bin/sh
# The simulation's trigonometry goes through engine/math/Portable (the same bits on every CPU
# and C library): a direct call of the C library's in the engine, game, store or content
# layers is refused, with its place. The window's drawing and sound may use the C library's.
cd "$(dirname "$0")/../.." || exit 2
found=$(grep -rnE '(std::|\b)(sin|cos|tan|asin|acos|atan|atan2)f?\(' engine game store content \
          --include='*.cpp' --include='*.h' | grep -v '^engine/math/Portable\.' |
        grep -vE '(portable|mathf)::(Sin|Cos|Tan|Asin|Acos|Atan|Atan2)\(' |
        grep -E '(std::|[^A-Za-z0-9_:.>])(sin|cos|tan|asin|acos|atan|atan2)f?\(')
if [ -n "$found" ]; then
  echo "C library trigonometry in the simulation (use engine::portable):"
  echo "$found"
  exit 1
fi
echo "portable maths: no C library trigonometry in the simulation"
