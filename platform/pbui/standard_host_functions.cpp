/*
 * Registers loadimage and destroyicon in the host table, adapting the library's unsigned arguments
 * to the raster GDI calls. The declared std::function types must match what callers pass to
 * call<R, A...> exactly, or the any_cast fails and a runtime error is raised.
 */
#include "platform/pbui/standard_host_functions.h"

#include "platform/gdi/icon.h"
#include "platform/pbui/global_functions.h"

namespace pb::ui {

void declare_standard_image_functions() {
  host_functions().declare("loadimage", loadimage_function([](uint32_t hinst, std::string name, uint32_t type,
                                                                   uint32_t cx, uint32_t cy, uint32_t flags) {
                             // Sizes arrive unsigned and are cast to the signed values LoadImageA
                             // takes.
                             return gdi::LoadImageA(hinst, name, type, static_cast<int32_t>(cx),
                                                    static_cast<int32_t>(cy), flags);
                           }));
  host_functions().declare("destroyicon",
                           destroyicon_function([](uint32_t hicon) { return static_cast<uint32_t>(gdi::DestroyIcon(hicon)); }));
}

}  // namespace pb::ui
