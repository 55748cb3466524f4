#!/usr/bin/env bash
# Builds the demo data folder, starts the game headless on it and checks that
# the folder was validated and the content reader opened; then starts it on an
# empty folder and checks that it goes on without the classic data.
# With the demo data it must reach the game scene and start a game.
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
# The valid folder leads into the game scene, where a game starts.
grep -q "Welcome to Korvanmere Core 1.1.1" "$work/p1/Player.log"
grep -q "Game state: Start" "$work/p1/Player.log"
grep -q "Game state: Game" "$work/p1/Player.log"

mkdir -p "$work/empty"
"$game" --headless --frames 5 --data "$work/empty" --persistent-data "$work/p2" > "$work/empty.log" 2>&1
grep -q "Setting up content readers without vessa2 path. Not all features will be available." "$work/p2/Player.log"
grep -q "No valid classic data folder: the game cannot start." "$work/p2/Player.log"
if grep -q "Game state:" "$work/p2/Player.log"; then
  echo "the game scene was loaded without a valid data folder" >&2
  exit 1
fi
echo "demo data start: ok"
