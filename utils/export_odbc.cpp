// ODBC data source exports of the local database.
#include "utils/export_support.h"
#include "utils/odbc_data_source.h"
#include "utils/qdutils.h"

namespace {

// Shared body of both exports: 1 when every value was written, 0 when the name or directory was
// refused, a write failed, or an exception was thrown.
uint8_t write_source(const char* dsnname, const char* dir, qdutils::DatabaseEngine engine) {
  return qdutils::guarded(uint8_t{0}, [&] {
    bool ok = qdutils::write_local_data_source(qdutils::arg_text(dsnname), qdutils::arg_text(dir),
                                               engine);
    return static_cast<uint8_t>(ok ? 1 : 0);
  });
}

}  // namespace

// Writes the version 8 set of values, the only set that adds EngineName.
QDUTILS_EXPORT uint8_t YYYYYY5(const char* dsnname, const char* dir) {
  return write_source(dsnname, dir, qdutils::DatabaseEngine::version8);
}

// Writes the version 7 set, without EngineName.
QDUTILS_EXPORT uint8_t VORIDE15(const char* dsnname, const char* dir) {
  return write_source(dsnname, dir, qdutils::DatabaseEngine::version7);
}
