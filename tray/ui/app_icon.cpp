/*
 * Decodes the embedded PNG into the program's icon, and finds the running program's path through
 * the /proc/self/exe link, both as the file system names it and in code page 936.
 */
#include "tray/ui/app_icon.h"

#include <QImage>

#include "platform/pb/codec.h"
#include "platform/win32/exe_link.h"
#include "tray/ui/embedded_images.h"

QImage app_icon_image() {
  const std::span<const unsigned char> png = embedded_app_icon_png();
  return QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
}

std::string running_program_file() { return win32::read_exe_link("/proc/self/exe"); }

std::string running_program_path() {
  return pb::file_name_as_cp936_path(running_program_file()).value_or(std::string());
}
