/*
 * Reads CPUID leaf 1 and formats its four registers as one 32-digit hex string.
 */
#include "utils/cpu_id.h"

#include <cpuid.h>

#include <cstdio>

namespace qdutils {

std::string cpu_id_hex() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // A failed query gives all zeros.
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) eax = ebx = ecx = edx = 0;
  char text[33];
  std::snprintf(text, sizeof text, "%08X%08X%08X%08X", eax, ebx, ecx, edx);
  return std::string(text, 32);
}

}  // namespace qdutils
