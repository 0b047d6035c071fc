#!/bin/sh
# Plays the first-loop script in a new game and checks what the saved game holds after it:
# the goblin camp's three kills, the castle's first upgrade, the mill, and the chest's sword worn
# by the first hero (gone from the owned items).
# usage: first-loop-check.sh HEARTHOLD SCRIPT DATA_DIR
set -e
hearthold=$1 script=$2 data=$3
rm -rf "$data"
"$hearthold" --headless --script "$script" --data-dir "$data" --seed 1 >"$data.log" 2>&1 || {
    tail -5 "$data.log"
    exit 1
}
"$hearthold" save show --data-dir "$data" >"$data.save"
flat=$(tr -d ' \n' <"$data.save")
for want in '{"name":"Hut1","count":3}' '{"name":"Castle","level":1}' '{"name":"Mill","level":0}' \
    '"inventory":[]' '"weapon":"Sword"'; do
    case $flat in
    *"$want"*) ;;
    *)
        echo "the saved game lacks $want"
        cat "$data.save"
        exit 1
        ;;
    esac
done
echo "first loop saved: Hut1 3 kills, Castle 1, Mill 0, Sword worn"
