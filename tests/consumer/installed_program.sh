#!/bin/sh
# The installed program, started from an empty folder with the README's
# SQLite settings and a database made by the README's command from the
# installed schema, is still running after a few seconds.
#   installed_program.sh WORK
set -eu
work=$1
folder="$work/program"

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
cat > XOVREG.DLL <<'INI'
[XOVSOFT]
vername=demo
versions=1.0

[XOVDatabase]
DBMS=SQLite
Database=pos.db
Logid=
Logpass=
Servername=

[pos]
printertype=NONE
printer=COM1
custdisp_type=NONE
custdisp_port=NONE
drawer=NONE
INI
sqlite3 pos.db < "$work/prefix/share/xovreg/schema.sqlite.sql"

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
