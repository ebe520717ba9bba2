// A vendor's library in place of the stand-in libapi_com.so: the same file
// name and entry, an answer the stand-in never gives.
#include "platform/vendor/vendor_entries.h"

extern "C" int32_t com_init(int16_t /*com*/, int16_t /*baud*/) { return 42; }
