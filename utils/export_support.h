#pragma once
// What every export does at its edge: arguments become byte strings, text
// results go to the calling thread's result buffer, and no exception leaves.
#include <string>
#include <string_view>

#define QDUTILS_EXPORT extern "C" __attribute__((visibility("default")))

namespace qdutils {

// The bytes up to the first zero byte; a null pointer is the empty text.
std::string_view arg_text(const char* p);

// Copies `text` into the calling thread's result buffer and returns it,
// zero-terminated.
const char* keep_result(std::string_view text);

// The calling thread's current result (the empty text before the first).
const char* current_result();

// Runs `body`; any exception becomes `fallback`.
template <class Result, class Body>
Result guarded(Result fallback, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return fallback;
  }
}

}  // namespace qdutils
