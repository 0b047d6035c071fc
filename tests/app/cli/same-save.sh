#!/bin/sh
# Plays the same script with the same seed into two new data folders and compares the two
# "Save" documents byte for byte, as stored. The store's other keys are the analytics' session
# clock (wall-clock dates and play time) and are not part of the saved game.
# usage: same-save.sh HEARTHOLD SCRIPT SEED DIR
set -e
hearthold=$1 script=$2 seed=$3 dir=$4
mkdir -p "$dir"
for run in a b; do
    rm -rf "$dir/$run"
    "$hearthold" --headless --script "$script" --seed "$seed" --data-dir "$dir/$run" >"$dir/$run.log" 2>&1 || {
        tail -5 "$dir/$run.log"
        exit 1
    }
    # The raw string value of "Save" in the store, escapes and all.
    grep -o '"Save":"\([^"\\]\|\\.\)*"' "$dir/$run/preferences.json" >"$dir/$run.save"
    test -s "$dir/$run.save" || { echo "run $run stored no Save"; exit 1; }
done
cmp "$dir/a.save" "$dir/b.save"
echo "same save ($(wc -c <"$dir/a.save") bytes)"
