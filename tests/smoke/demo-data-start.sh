#!/usr/bin/env bash
# Builds the demo data folder, starts the game headless on it and checks that
# the folder was validated and the content reader opened; then starts it on an
# empty folder and checks that it goes on without the classic data.
set -euo pipefail
make_demo="$1"
game="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$make_demo" "$work/demo" > /dev/null
"$game" --headless --frames 5 --data "$work/demo" --persistent-data "$work/p1" > "$work/demo.log" 2>&1
grep -q "Found valid vessa2 path at '$work/demo/VESSA2'." "$work/p1/Player.log"
grep -q "Setting up content readers with vessa2 path" "$work/p1/Player.log"
grep -q "Content reader is ready." "$work/p1/Player.log"

# The same folder with every name in lower case plays the same: it is found,
# and it gives exactly the errors of the upper-case folder, no more.
mkdir -p "$work/lower"
cp -r "$work/demo/VESSA2" "$work/lower/vessa2"
find "$work/lower/vessa2" -depth -mindepth 1 | while read -r path; do
  lowered="$(dirname "$path")/$(basename "$path" | tr 'A-Z' 'a-z')"
  [ "$path" = "$lowered" ] || mv "$path" "$lowered"
done
"$game" --headless --frames 5 --data "$work/lower" --persistent-data "$work/p3" > "$work/lower.log" 2>&1
grep -q "Found valid vessa2 path at '$work/lower/vessa2'." "$work/p3/Player.log"
grep -q "Content reader is ready." "$work/p3/Player.log"
errors_of() { grep '^\[Error\]' "$1" | sed -e "s|$2||g" || true; }
diff <(errors_of "$work/p1/Player.log" "$work/demo/VESSA2") <(errors_of "$work/p3/Player.log" "$work/lower/vessa2")

mkdir -p "$work/empty"
"$game" --headless --frames 5 --data "$work/empty" --persistent-data "$work/p2" > "$work/empty.log" 2>&1
grep -q "Setting up content readers without vessa2 path. Not all features will be available." "$work/p2/Player.log"
echo "demo data start: ok"
