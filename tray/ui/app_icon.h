#pragma once
// The program's own icon, the image that its executable file stands for.
#include <cstdint>
#include <string>

class QImage;

QImage app_icon_image();

// The path of the running program (code page 936), as GetModuleFileNameA
// reports it for the program itself.
std::string running_program_path();
