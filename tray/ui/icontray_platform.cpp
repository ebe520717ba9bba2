// The platform entries behind the tray-icon object's declarations.
#include <QImage>

#include "platform/gdi/icon.h"
#include "platform/win32/shell_notifyicon.h"
#include "tray/ui/app_icon.h"
#include "tray/ui/module_file_name.h"
#include "tray/ui/xu_icontray.h"

namespace {

int32_t load_image(int32_t hinstance, const std::string& name, uint32_t type, int16_t width, int16_t height,
                   uint32_t flags) {
  return static_cast<int32_t>(
      gdi::LoadImageA(static_cast<gdi::Handle>(hinstance), name, type, width, height, flags));
}

// The program's own file gives the compiled-in icon (set below).
int32_t extract_icon(int32_t hinst, const std::string& file, uint32_t index) {
  return static_cast<int32_t>(gdi::ExtractIconA(static_cast<gdi::Handle>(hinst), file, index));
}

// The module handle is ignored. The answer is always the running program's own path in code page
// 936, cut to the buffer the way GetModuleFileNameA cuts it.
int16_t module_file_name(int32_t /*hinst*/, std::string& filename, uint32_t size) {
  return copy_module_file_name(running_program_path(), filename, size);
}

uint32_t notify(uint32_t message, notifyicondata& data) { return win32::Shell_NotifyIconA(message, &data); }

int32_t destroy_icon(int32_t hicon) { return gdi::DestroyIcon(static_cast<gdi::Handle>(hicon)); }

}  // namespace

icontray_entries icontray_entries::platform() {
  // The static sets the application icon only once per process, however often platform() is
  // called. The pixel reader below is installed again on each call.
  static const bool icon_set = [] {
    gdi::set_application_icon(app_icon_image());
    return true;
  }();
  (void)icon_set;
  win32::set_icon_pixels([](uint32_t hicon) { return gdi::icon_image(hicon); });
  return {load_image, extract_icon, module_file_name, notify, pb::GetEnvironment, destroy_icon};
}
