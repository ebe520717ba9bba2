#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it from a
# demo folder that holds a settings file and a SQLite database.
# The demo folder (build/demo) is made once; edit its XOVREG.DLL freely.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh

build="$root/build/run"
demo="$root/build/demo"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DXOV_WERROR=ON \
  -DXOV_BUILD_TESTS=OFF -DXOV_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"

mkdir -p "$demo"
if [ ! -f "$demo/XOVREG.DLL" ]; then
  cat > "$demo/XOVREG.DLL" <<'INI'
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
if [ ! -f "$demo/pos.db" ]; then
  sqlite3 "$demo/pos.db" < sql/schema.sqlite.sql
  sqlite3 "$demo/pos.db" "INSERT INTO pos_bt_company (ch_branchno) VALUES ('0001');"
fi

cd "$demo"
exec "$build/bin/xovreg" "$@"
