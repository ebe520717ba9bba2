#!/bin/sh
# Makes a demo folder for the program: the README's SQLite settings file
# XOVREG.DLL (with a port mapping to uncomment) and the database pos.db made
# from SCHEMA, with one branch. Either file that is already there is left as
# it is, so the settings may be edited freely.
#   demo_setup.sh FOLDER SCHEMA
# scripts/run.sh uses it with the schema of sql/, the installed-program test
# (tests/consumer/installed_program.sh) with the installed one.
set -eu
folder=$1 schema=$2

mkdir -p "$folder"
if [ ! -f "$folder/XOVREG.DLL" ]; then
  cat > "$folder/XOVREG.DLL" <<'INI'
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

[ports]
;COM1=/dev/ttyUSB0
INI
fi
if [ ! -f "$folder/pos.db" ]; then
  # Made beside it and moved into place, so that a failed run leaves no
  # half-made database that the next run would take as done.
  rm -f "$folder/pos.db.new"
  sqlite3 "$folder/pos.db.new" < "$schema"
  sqlite3 "$folder/pos.db.new" "INSERT INTO pos_bt_company (ch_branchno) VALUES ('0001');"
  mv "$folder/pos.db.new" "$folder/pos.db"
fi
