#!/usr/bin/env bash
# The layer check passes on the tree and fails, naming the file, on an include planted against the order.
set -euo pipefail
root=$1
check="$root/scripts/check-layers"

"$check" "$root"

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
for layer in protocol platform resources core controls pages wizard launcher app cli tools; do
  [ -d "$root/$layer" ] && mkdir -p "$copy/$(dirname "$layer")" && cp -r "$root/$layer" "$copy/$layer"
done
"$check" "$copy" >/dev/null

planted() { # file, include: the check must fail and name the file
  cp -r "$copy" "$copy.$$"
  echo "#include \"$2\"" >>"$copy.$$/$1"
  if out=$("$check" "$copy.$$"); then
    echo "not caught: $1 including $2"
    exit 1
  fi
  grep -q "^$1:" <<<"$out" || { echo "finding does not name $1: $out"; exit 1; }
  rm -rf "$copy.$$"
}
planted protocol/TFormUDP.cpp pages/FrameBase.h
planted core/GlobalVar.h protocol/TFormUDP.h
planted protocol/wire/Packet.cpp platform/Program.h
planted pages/FrameBase.cpp wizard/FormMain.h
planted cli/CliCommands.cpp pages/TFrameWPSMethod.h
echo "planted upward includes caught"
