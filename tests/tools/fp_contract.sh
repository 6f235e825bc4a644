#!/bin/sh
# Every source of the game's layers (engine, game, store, content, app) is compiled with a*b+c
# rounded twice (-ffp-contract=off): a compiler that fuses it where the CPU can (ARM, x86-64
# built for newer chips) plays a fight differently.
# Reads the build's compile_commands.json; exits 77 (skipped) when the build writes none.
commands=${1:?usage: fp_contract.sh BUILD/compile_commands.json}
root=$(cd "$(dirname "$0")/../.." && pwd) || exit 2
[ -f "$commands" ] || { echo "no $commands (CMAKE_EXPORT_COMPILE_COMMANDS is off)"; exit 77; }
python3 - "$commands" "$root" <<'PY'
import json, os, sys
entries = json.load(open(sys.argv[1]))
root = sys.argv[2] + os.sep
layers = tuple(root + d + os.sep for d in ("engine", "game", "store", "content", "app"))
ours = [e for e in entries if e["file"].startswith(layers)]
missing = [e["file"][len(root):] for e in ours
           if "-ffp-contract=off" not in (e.get("command") or " ".join(e.get("arguments", [])))]
if not ours:
    sys.exit("no sources of ours in " + sys.argv[1])
if missing:
    print("compiled without -ffp-contract=off:")
    print("\n".join(sorted(missing)[:50]))
    sys.exit(1)
print(f"fp contraction: off for all {len(ours)} sources")
PY
