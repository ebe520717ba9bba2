#include "utils/export_support.h"

namespace qdutils {
namespace {

// One buffer per thread: a result stays put until the same thread calls
// again, and threads never write into each other's results.
std::string& result_buffer() {
  thread_local std::string buffer;
  return buffer;
}

}  // namespace

std::string_view arg_text(const char* p) { return p == nullptr ? std::string_view() : std::string_view(p); }

const char* keep_result(std::string_view text) {
  std::string& buffer = result_buffer();
  buffer.assign(text);
  return buffer.c_str();
}

const char* current_result() { return result_buffer().c_str(); }

}  // namespace qdutils
