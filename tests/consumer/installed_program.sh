#!/bin/sh
# The installed program, started from a fresh demo folder (the README's SQLite
# settings and a database made from the installed schema, as
# scripts/demo_setup.sh makes them), gets as far as holding its database open
# and is still running a few seconds later. A slow start (a busy machine, the
# sanitizers) is waited for, up to a minute.
#   installed_program.sh WORK
set -eu
work=$1
folder="$work/program"

rm -rf "$folder"
sh "$(dirname "$0")/../../scripts/demo_setup.sh" "$folder" "$work/prefix/share/xovreg/schema.sqlite.sql"
cd "$folder"
database=$(realpath pos.db)

# Whether the process $1 holds the database open.
holds_database() {
  for fd in /proc/"$1"/fd/*; do
    [ "$(readlink "$fd" 2>/dev/null)" = "$database" ] && return 0
  done
  return 1
}

QT_QPA_PLATFORM=offscreen XDG_STATE_HOME="$folder/state" "$work/prefix/bin/xovreg" >output.txt 2>&1 &
pid=$!
tenths=0
while kill -0 "$pid" 2>/dev/null && ! holds_database "$pid" && [ "$tenths" -lt 600 ]; do
  sleep 0.1
  tenths=$((tenths + 1))
done
if kill -0 "$pid" 2>/dev/null; then
  if ! holds_database "$pid"; then
    echo "the program did not open its database within a minute:"
    kill "$pid"
    wait "$pid" || true
    cat output.txt
    exit 1
  fi
  sleep 3
fi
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
