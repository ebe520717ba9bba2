#pragma once
// GetModuleFileNameA's way of handing out a program's path.
#include <cstdint>
#include <string>

// The path (code page 936) in a buffer of `size` bytes: cut to size - 1 bytes
// on a whole character. Returns the length, or `size` when the path was cut,
// as the system call does: a cut path names another file, or none.
int16_t copy_module_file_name(const std::string& path, std::string& filename, uint32_t size);
