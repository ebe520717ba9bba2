#pragma once
// The program's own icon, the image that its executable file stands for.
#include <cstdint>
#include <string>

class QImage;

QImage app_icon_image();

// The path of the running program as the file system names it; empty when
// it cannot be read.
std::string running_program_file();
// The path of the running program (code page 936), as GetModuleFileNameA
// reports it for the program itself; empty where that text would not name
// the program's own file (see pb::file_name_as_cp936_path).
std::string running_program_path();
