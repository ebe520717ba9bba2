// dBASE tables as another program may leave them: any file is read without
// harm, and a table that reads is written in its own layout and reads back
// with the same rows.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/pb/dbase.h"
#include "platform/pb/dw_definition.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

std::string scratch(const char* suffix) {
  return "/tmp/xov_fuzz_dbase_" + std::to_string(::getpid()) + suffix;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string in = scratch(".dbf");
  static const std::string again = scratch("_again.dbf");
  {
    std::ofstream out(in, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const auto& columns = pb::find_dw_definition("retail_d_opendrawer_number")->columns;
  const pb::dbase::read_result first = pb::dbase::read_table(in, columns);
  if (first.status == pb::dbase::read_status::ok) {
    const auto layout = pb::dbase::columns_in_layout(columns, first.fields);
    fuzz::check(pb::dbase::write_table(again, layout, first.records), "what reads can be written");
    const pb::dbase::read_result second = pb::dbase::read_table(again, layout);
    fuzz::check(second.status == pb::dbase::read_status::ok, "written table reads");
    fuzz::check(second.records.size() == first.records.size(), "row count kept");
  }
  std::remove(in.c_str());
  std::remove(again.c_str());
  return 0;
}
