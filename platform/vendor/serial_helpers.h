#pragma once
// Small port helpers shared by the serial stand-in libraries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win32/win32_types.h"

namespace vendor {

// Opens a port exclusively and sets baud,n,8,1; INVALID_HANDLE_VALUE on failure.
win32::HANDLE open_serial(const std::string& name, uint32_t baud);
// Closes the port if open and marks it closed.
void close_port(win32::HANDLE& port);
// Writes all bytes; true when they went out.
bool send(win32::HANDLE port, const char* bytes, std::size_t count);

}  // namespace vendor
