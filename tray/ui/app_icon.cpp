#include "tray/ui/app_icon.h"

#include <QImage>

#include "platform/pb/codec.h"
#include "tray/ui/embedded_images.h"

#include <filesystem>
#include <system_error>

QImage app_icon_image() {
  const std::span<const unsigned char> png = embedded_app_icon_png();
  return QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
}

std::string running_program_file() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

std::string running_program_path() {
  const std::string file = running_program_file();
  if (file.empty()) return file;
  return pb::file_name_as_cp936_path(file).value_or(std::string());
}
