#pragma once
// The processor identification of CPUID leaf 1.
#include <string>

namespace qdutils {

// EAX, EBX, ECX and EDX of leaf 1, each as 8 upper-case hexadecimal digits,
// joined (32 digits). Zeros where the processor has no CPUID.
std::string cpu_id_hex();

}  // namespace qdutils
