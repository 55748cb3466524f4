#!/usr/bin/env bash
# Builds the demo data folder, starts the game headless on it as `make play`
# does (from the demo's classic save) and checks that the folder was validated
# and the content reader opened, and that it reaches the game scene, pushes
# the HUD, stands Aldric in Harrowgate, names its buildings, loads the item
# catalogue, plays a song and greets the player with the town's name; has the
# pointer capture ready, and with --mobile watches the screen and sizes the
# touch controls' sticks; starts
# new characters at Harrowgate (with the new game's regions) and in Blackfen
# Barrow (where a random foe stands, until the first-day quest takes the
# traveller to Harrowgate) from a settings file, with its start quests and the
# quest of sites and people;
# that 300 frames there log nothing missing; quick saves in one run and
# loads the save in the next (--start load:0); plays an
# all-lower-case copy of it (with the same building names); starts it on an
# empty folder and checks that it goes on without the classic data; checks the
# start-up messages.
set -euo pipefail
make_demo="$1"
game="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$make_demo" "$work/demo" > /dev/null
"$game" --headless --frames 5 --data "$work/demo" --persistent-data "$work/p1" --start classic:0 > "$work/demo.log" 2>&1
grep -q "Found valid vessa2 path at '$work/demo/VESSA2'." "$work/p1/Player.log"
grep -q "Setting up content readers with vessa2 path" "$work/p1/Player.log"
grep -q "Content reader is ready." "$work/p1/Player.log"
# The valid folder leads into the game scene, where a game starts.
grep -q "Welcome to Korvanmere Core 1.1.1" "$work/p1/Player.log"
grep -q "Game state: Start" "$work/p1/Player.log"
grep -q "Game state: Game" "$work/p1/Player.log"
# The program's assets carry the demo's mod, The Lantern Fair: started at the
# title, its script listed and never run.
grep -q "ModManager - init finished.  Mod Count: [1-9]" "$work/p1/Player.log"
grep -q "Mods with settings during play: " "$work/p1/Player.log"
grep -q "started loading mod: The Lantern Fair" "$work/p1/Player.log"
# The built-in travel extension starts from its own package.
grep -q "Begin mod init: TravelOptions" "$work/p1/Player.log"
grep -q "Finished mod init: TravelOptions" "$work/p1/Player.log"
# So do the archaeologists.
grep -q "Begin mod init: Archaeologists" "$work/p1/Player.log"
grep -q "Finished mod init: Archaeologists" "$work/p1/Player.log"
# Its travel map replaces the classic one when the interface's root makes it.
grep -q "Travel-options map: 378 ports, roads off" "$work/p1/Player.log"
grep -q "\[The Lantern Fair\] 1 script file(s) not run: mod packages bring assets only" "$work/p1/Player.log"
grep -q "TextAssetReader: 1 entry of ItemTemplates.json merged from The Lantern Fair" "$work/p1/Player.log"
# Its lantern posts stand in for Harrowgate's wells.
grep -q "Model 5000 replaced by The Lantern Fair" "$work/p1/Player.log"
grep -q "Added 1 new KMLocation's to region 17" "$work/p1/Player.log"
# The interface's root asks for its persistent windows in its first frame;
# their window classes come with their windows (the pause menu, the controls
# windows, the character sheet, the inventory, the spellbook, the spell
# maker, the item maker, the potion maker, the book reader, the quest journal and the court have their classes).
# With every class there, the line is not written at all.
if grep "Persistent window types without a registered class: " "$work/p1/Player.log" |
  grep -Eq "PauseOptions|Controls|JoystickControls|CoreMouseControls|SpellBook|SpellMaker|ItemMaker|PotionMaker|BookReader|QuestJournal|Court"; then
  echo "the pause menu, a controls window, a spell window, a crafting window, the book reader, the journal or the court has no class" >&2
  exit 1
fi
# The spell icons are cut once the classic folder is ready: the classic
# ones, the target and element icons and the shipped pack.
grep -q "Loaded 5 spell target icons and 5 element icons." "$work/p1/Player.log"
grep -q "Spell icons: 69 classic, 1 pack (KorvanmereSigils, 12)" "$work/p1/Player.log"
# The HUD lies over the world as the bottom window.
grep -q "HUD pushed to stack." "$work/p1/Player.log"
# The console's built-in commands, every library's set handed in.
grep -q "DefaultCommands: 78 commands registered" "$work/p1/Player.log"
# The UI root makes the effects window with itself.
grep -q "Post-processing effects window created" "$work/p1/Player.log"
# The demo save stands Aldric in Harrowgate, on the demo region's politic and climate.
grep -q "Assigned character Aldric Vane" "$work/p1/Player.log"
grep -q "Player: Aldric Vane, .*, gold 250" "$work/p1/Player.log"
grep -q "Player at map pixel (180, 150): region 17 '.*', climate 231, politic 145" "$work/p1/Player.log"
grep -q "Player entered Harrowgate" "$work/p1/Player.log"
# Arriving, the player is greeted with the town's name (logged until the HUD shows it).
grep -q "HUD: You are entering Harrowgate" "$work/p1/Player.log"
# The streaming world stands the hills and the town around the player.
grep -q "Entering new map pixel X=180, Y=150" "$work/p1/Player.log"
grep -q "Time to update terrains:" "$work/p1/Player.log"
grep -q "Time to update location" "$work/p1/Player.log"
# Once the world stands the player stands on the ground, once, and has not
# fallen on the way.
[ "$(grep -c "Player stands on " "$work/p1/Player.log")" -eq 1 ]
grep -Eq "Player stands on (terrain|static geometry '.*'|'.*') at \(" "$work/p1/Player.log"
if grep -q "Player fell " "$work/p1/Player.log"; then
  echo "the player fell on arriving" >&2
  exit 1
fi
# The travel map knows the player's region, once.
[ "$(grep -c "Travel map: the player is in region 17" "$work/p1/Player.log")" -eq 1 ]
# The classic save's bank record: one account, Harrowgate's region.
grep -q "Bank: 1 account with gold or a loan (region 17: 1200)" "$work/p1/Player.log"
grep -q "Guilds: 1 membership (MagesGuild rank 2), 1 in the vampire set" "$work/p1/Player.log"
# The talk manager knows Harrowgate's buildings on arrival.
grep -q "TalkManager: building list for Harrowgate (12 buildings)" "$work/p1/Player.log"
# Entering Harrowgate draws the townspeople with work.
grep -q "Populated work available from NPCs." "$work/p1/Player.log"
# The town map of Harrowgate is built on arrival.
grep -q "Town map: Harrowgate, 2 x 2 blocks" "$work/p1/Player.log"
# The town's shops, taverns and bank are named by the rules.
grep -Eq "^Harrowgate: .+ \(Tavern\)" "$work/p1/Player.log"
grep -Eq "^Harrowgate: .*The Bank of .+ \(Bank\)" "$work/p1/Player.log"
# The rules' item catalogue is loaded with the game scene (the classic 288
# and the archaeologists' locator device, 512).
grep -Eq "Item catalogue: 289 item templates, [0-9]+ magic items \(23 artifacts\), [1-9][0-9]* books" "$work/p1/Player.log"
# The game scene plays one of the game's own songs on the built-in bank, a
# town song of the day's weather.
grep -q "Using default SoundFont BaseGM6mb.sf2" "$work/p1/Player.log"
grep -Eq "Music: song_[a-z0-9_]+ of (Sunny|Cloudy|Overcast|Rain|Snow)Songs, SoundFont 'BaseGM6mb.sf2'" "$work/p1/Player.log"
# The pointer capture's Java class (the desktop's own) is ready before the first scene.
grep -q "PointerCaptureNativeInterface: Android PointerCaptureHelper initialized." "$work/p1/Player.log"
# The mobile profile: the Android version, the window standing in for the
# display, and the touch controls' floating sticks sized to the screen.
"$game" --headless --frames 120 --mobile --data "$work/demo" --persistent-data "$work/pm" --start classic:0 > "$work/mobile.log" 2>&1
grep -q "Welcome to Korvanmere Core 1.1.1.8" "$work/pm/Player.log"
grep -q "AndroidScreenManager: Current screen updated to new resolution" "$work/pm/Player.log"
grep -q "VirtualJoystick: Updating size of rect tf" "$work/pm/Player.log"
grep -q "Loaded layout: default-layout" "$work/pm/Player.log"
test -f "$work/pm/TouchscreenLayouts/default-layout/default-layout.json"

# A new character (--start new) at Harrowgate from the settings file:
# the new character of the demo's first class, its Mage, with its pack and gold.
mkdir -p "$work/pn" "$work/pd"
printf '[Startup]\nStartCellX = 180\nStartCellY = 150\nStartInDungeon = True\n' > "$work/pn/settings.ini"
"$game" --headless --frames 5 --data "$work/demo" --persistent-data "$work/pn" --start new --quest KMSITES > "$work/new.log" 2>&1
grep -q "New character: outdoors at map pixel (180, 150)" "$work/pn/Player.log"
grep -q "Assigned character Nameless" "$work/pn/Player.log"
grep -q "Player: Nameless, Arcanist, level 1, health 33/33, fatigue 5760/5760, magicka 195/195" "$work/pn/Player.log"
grep -q "New character: the Arcanist's steel shortsword pack (4 items) and 100 gold" "$work/pn/Player.log"
# The new game's regions have their prices and a developed political state.
grep -Eq "Regions: 12 simulation steps; Korvanmere price level [0-9]+, legal reputation 0" "$work/pn/Player.log"
grep -q "Game state: Game" "$work/pn/Player.log"
# The new character's start quests are read from the game's own scripts.
grep -q "Parsing quest _SERWENN" "$work/pn/Player.log"
# The game's quest pack is registered, and its start-of-game quest is read.
grep -q "RegisterQuestList: " "$work/pn/Player.log"
grep -q "Parsing quest HGBARROW" "$work/pn/Player.log"
# The traveller's first day plays the demo's movie when the player asks for tips.
grep -q "vid name: ANIM0011.VID" "$work/pn/Player.log"
# The quest of sites and people (--quest KMSITES) gives its smith a home in town.
grep -q "Generated Home for Person _smith_" "$work/pn/Player.log"
# The errand (--quest KMERRAND) links its parcel to a tavern in town. The
# quest ticks on game time, which a frame advances by its own length: a
# quick build passes 150 frames before the first ticks, so it runs 600.
mkdir -p "$work/pq"
cp "$work/pn/settings.ini" "$work/pq/settings.ini"
"$game" --headless --frames 600 --data "$work/demo" --persistent-data "$work/pq" --start new --quest KMERRAND > "$work/errand.log" 2>&1
grep -Eq "Created Building SiteLink to .* in Korvanmere/Harrowgate" "$work/pq/Player.log"
# In Blackfen Barrow, whose location has a dungeon: the player starts inside, standing.
printf '[Startup]\nStartCellX = 210\nStartCellY = 170\nStartInDungeon = True\n' > "$work/pd/settings.ini"
"$game" --headless --frames 600 --data "$work/demo" --persistent-data "$work/pd" --start new > "$work/dungeon.log" 2>&1
grep -q "New character: in the dungeon of Blackfen Barrow" "$work/pd/Player.log"
grep -q "Game state: Game" "$work/pd/Player.log"
grep -q "Player stands on " "$work/pd/Player.log"
# The 3D map's copy of the barrow is laid out with the dungeon's ten blocks.
grep -q "Automap: Blackfen Barrow, 10 blocks" "$work/pd/Player.log"
# The way-in block's random-monster marker draws its foe from the crypt's table.
grep -q "RDBLayout: N0000001.RDB: random foes KorvanmereEnemy \[Rat\]" "$work/pd/Player.log"
# Then the demo's first-day quest takes the traveller to Harrowgate's gate, as
# it does every new character of the demo (so the barrow's foes, which notice
# the player on rolls over time, are watched by the game-scene enemy tests).
grep -q "Player entered Harrowgate" "$work/pd/Player.log"
# Without --start the game opens at its title menu and waits there, paused.
"$game" --headless --frames 5 --data "$work/demo" --persistent-data "$work/pt" > /dev/null 2>&1
grep -q "Title menu: the game waits paused for a start." "$work/pt/Player.log"
if grep -q "Game state: Game" "$work/pt/Player.log"; then
  echo "the title start began a game" >&2
  exit 1
fi

# A longer start at Harrowgate finds every building, block, file and record
# the demo names: no line of the log says one is missing.
"$game" --headless --frames 300 --data "$work/demo" --persistent-data "$work/p5" --start classic:0 > "$work/long.log" 2>&1
grep -q "Time to update terrains:" "$work/p5/Player.log"
# Harrowgate's crowd starts with the town: 24 people for its four blocks.
grep -q "Population: Harrowgate, limit 24" "$work/p5/Player.log"
missing='missing|not found|no such|cannot (load|open|read|find|be read)|could not (find|load|open|read)'
missing="$missing|does not (exist|contain)|has no (size|picture|texture|building data)|lies outside the file"
missing="$missing|End of city building list|but has building data|buildings but lists"
# (The sound library's own lines, routed to the log, are not the demo's; nor
# is the note that the program's assets ship no classic fonts, which the
# interface then reads from the data folder; nor the first run's note that
# a mod's settings values are written anew from its defaults.)
if grep -q "Player fell " "$work/p5/Player.log"; then
  echo "the player fell in the first 300 frames at Harrowgate" >&2
  exit 1
fi
if grep -v '^ALSA: ' "$work/p5/Player.log" | grep -v 'Fonts directory path .* not found. Falling back to Vessa2 folder.' |
  grep -v 'New settings have been recreated with default values' |
  grep -Ei "$missing"; then
  echo "the demo start logs something missing (above)" >&2
  exit 1
fi

# A quick save (F9, tapped once the game runs) in one run, loaded in the
# next from the command line: the player is back as saved, with the
# character as it started, and the title's way in finds the world.
"$game" --headless --frames 400 --data "$work/demo" --persistent-data "$work/p6" --start classic:0 --tap F9@300 \
  > "$work/save.log" 2>&1
"$game" --headless --frames 300 --data "$work/demo" --persistent-data "$work/p6" --start load:0 > "$work/load.log" 2>&1
grep -Eq "Game loaded: Player: Aldric Vane, .*, gold 250, at map pixel \(180, 150\)" "$work/p6/Player.log"
# The character comes back whole: the player line of the load (class, level,
# health, fatigue and magicka with their maxima, gold) is the one the save
# logged, and the start's but for the fatigue a minute of play may have cost
# (the run before is kept as Player-prev.log).
started="$(grep -m1 -o "^Player: Aldric Vane, .*, gold [0-9]*" "$work/p6/Player-prev.log" || true)"
saved="$(grep -m1 -o "^Saving Player: Aldric Vane, .*, gold [0-9]*" "$work/p6/Player-prev.log" | sed 's/^Saving //' || true)"
loaded="$(grep -m1 -o "Game loaded: Player: Aldric Vane, .*, gold [0-9]*" "$work/p6/Player.log" | sed 's/^Game loaded: //' || true)"
but_fatigue() { sed -E 's|fatigue [0-9]+/|fatigue /|'; }
if [ -z "$started" ] || [ "$saved" != "$loaded" ] ||
  [ "$(but_fatigue <<< "$started")" != "$(but_fatigue <<< "$loaded")" ]; then
  echo "the loaded character differs: '$loaded', saved as '$saved', started as '$started'" >&2
  exit 1
fi
if grep -Eq "could not find StreamingWorld|Could not load save" "$work/p6/Player.log"; then
  echo "the save made in the run before did not load" >&2
  exit 1
fi

# The same folder with every name in lower case plays the same: it is found,
# and it gives exactly the errors of the upper-case folder, no more.
mkdir -p "$work/lower"
cp -r "$work/demo/VESSA2" "$work/lower/vessa2"
cp -r "$work/demo/SAVE0" "$work/lower/SAVE0"
find "$work/lower/vessa2" -depth -mindepth 1 | while read -r path; do
  lowered="$(dirname "$path")/$(basename "$path" | tr 'A-Z' 'a-z')"
  [ "$path" = "$lowered" ] || mv "$path" "$lowered"
done
"$game" --headless --frames 5 --data "$work/lower" --persistent-data "$work/p3" --start classic:0 > "$work/lower.log" 2>&1
grep -q "Found valid vessa2 path at '$work/lower/vessa2'." "$work/p3/Player.log"
grep -q "Content reader is ready." "$work/p3/Player.log"
grep -q "Game state: Game" "$work/p3/Player.log"
# The building names come out the same on every run.
diff <(grep '^Harrowgate: ' "$work/p1/Player.log") <(grep '^Harrowgate: ' "$work/p3/Player.log")
errors_of() { grep '^\[Error\]' "$1" | sed -e "s|$2||g" || true; }
diff <(errors_of "$work/p1/Player.log" "$work/demo/VESSA2") <(errors_of "$work/p3/Player.log" "$work/lower/vessa2")

mkdir -p "$work/empty"
"$game" --headless --frames 5 --data "$work/empty" --persistent-data "$work/p2" > "$work/empty.log" 2>&1
grep -q "Setting up content readers without vessa2 path. Not all features will be available." "$work/p2/Player.log"
grep -q "No valid classic data folder: the game cannot start." "$work/p2/Player.log"
if grep -q "Game state:" "$work/p2/Player.log"; then
  echo "the game scene was loaded without a valid data folder" >&2
  exit 1
fi
# Start-up messages: the data folder itself given instead of its parent is
# named on standard error (and the game goes on without it), as is a file;
# a file as the persistent folder ends the start with 2; an unknown
# option or a bad frame count prints the usage and exits with 2.
"$game" --headless --frames 1 --data "$work/demo/VESSA2" --persistent-data "$work/p4" > /dev/null 2> "$work/itself.err"
grep -q "is the VESSA2 folder itself; give the folder that holds it: '$work/demo'" "$work/itself.err"
# A file given as the data folder is named as a file; a file given as the
# persistent folder ends the start at once with exit code 2.
printf 'root:x:0:0\n' > "$work/afile"
"$game" --headless --frames 1 --data "$work/afile" --persistent-data "$work/p7" > /dev/null 2> "$work/file.err"
grep -q -- "--data: '$work/afile' is a file, not a folder" "$work/file.err"
set +e
"$game" --headless --frames 1 --data "$work/demo" --persistent-data "$work/afile" > /dev/null 2> "$work/file.err"
rc=$?
set -e
[ "$rc" -eq 2 ]
grep -q -- "--persistent-data: '$work/afile' is a file, not a folder" "$work/file.err"
# The usage names the title as the default start.
"$game" --help > "$work/help.out"
grep -q "title, the default" "$work/help.out"
# A save whose SaveInfo.txt nests 30 000 arrays deep is left out; the game
# still starts at the title and as a new character.
mkdir -p "$work/pdeep/Saves/SAVE1"
{ head -c 30000 /dev/zero | tr '\0' '['; head -c 30000 /dev/zero | tr '\0' ']'; } > "$work/pdeep/Saves/SAVE1/SaveInfo.txt"
"$game" --headless --frames 5 --data "$work/demo" --persistent-data "$work/pdeep" --start title > /dev/null 2>&1
grep -q "Title menu: the game waits paused for a start." "$work/pdeep/Player.log"
grep -q "Failed to read SaveInfo.txt in save folder" "$work/pdeep/Player.log"
cp "$work/pn/settings.ini" "$work/pdeep/settings.ini"
"$game" --headless --frames 5 --data "$work/demo" --persistent-data "$work/pdeep" --start new > /dev/null 2>&1
grep -q "Game state: Game" "$work/pdeep/Player.log"
for bad in "--start classic:x" "--start later" "--start classic:99" "--no-such-option" "--tap F9" "--tap Nokey@3" "--quest ../../../../etc/passwd" "--frames 99999999999" "--frames -1" "--frames many"; do
  set +e
  # shellcheck disable=SC2086
  "$game" $bad > /dev/null 2> "$work/bad.err"
  rc=$?
  set -e
  [ "$rc" -eq 2 ]
  grep -q "Usage:" "$work/bad.err"
done
grep -q -- "--frames: must be a whole number from 0 to 2147483647, not 'many'" "$work/bad.err"
set +e
"$game" --start later > /dev/null 2> "$work/bad.err"
set -e
grep -q -- "--start: must be new, title, classic:N or load:N, not 'later'" "$work/bad.err"
set +e
"$game" --start classic:99 > /dev/null 2> "$work/bad.err"
set -e
grep -q -- "--start: the classic save slots are classic:0 to classic:5, not 'classic:99'" "$work/bad.err"
# A quest that the Quests folder does not hold is named, and nothing starts.
set +e
"$game" --headless --frames 5 --data "$work/demo" --persistent-data "$work/pnq" --start classic:0 --quest NOSUCHQ > /dev/null 2> "$work/bad.err"
rc=$?
set -e
[ "$rc" -eq 2 ]
grep -q -- "--quest: there is no quest 'NOSUCHQ' in the Quests folder " "$work/bad.err"
[ ! -e "$work/pnq/Player.log" ]
# A quest asked for with a classic save starts in the imported game.
"$game" --headless --frames 30 --data "$work/demo" --persistent-data "$work/pcq" --start classic:0 --quest KMSITES > /dev/null 2>&1
grep -q "Parsing quest KMSITES" "$work/pcq/Player.log"
echo "demo data start: ok"
