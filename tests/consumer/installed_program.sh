#!/bin/sh
# The installed program, started from a fresh demo folder (the README's SQLite
# settings and a database made from the installed schema, as
# scripts/demo_setup.sh makes them), is still running after a few seconds.
#   installed_program.sh WORK
set -eu
work=$1
folder="$work/program"

rm -rf "$folder"
sh "$(dirname "$0")/../../scripts/demo_setup.sh" "$folder" "$work/prefix/share/xovreg/schema.sqlite.sql"
cd "$folder"

QT_QPA_PLATFORM=offscreen XDG_STATE_HOME="$folder/state" "$work/prefix/bin/xovreg" >output.txt 2>&1 &
pid=$!
sleep 3
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  wait "$pid" || true
  exit 0
fi
status=0
wait "$pid" || status=$?
echo "the program ended (status $status):"
cat output.txt
exit 1
