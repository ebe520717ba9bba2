#pragma once
// The database server's clock, read on sqlca (which must be connected).
#include "platform/pb/datetime.h"

// The server's date and time; the initial datetime (1900-01-01 00:00:00)
// when the server cannot be asked.
pb::datetime uf_today();
// The server's date and time; the computer's own clock when the server
// cannot be asked or returns no row.
pb::datetime f_get_sysdatetime();
