// The runtime libraries: loading, freeing, and their stock pictures.
#include "platform/gdi/stock.h"

#include "platform/gdi/icon.h"
#include "platform/gdi/object_table.h"
#include "platform/gdi/picture_load.h"
#include "platform/gdi/stock_art.h"
#include "platform/win32/ascii_case.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace gdi {

using namespace detail;

namespace {

// Module handles count up from this value, one per distinct name, in the order the names are first
// loaded.
constexpr Handle kFirstModule = 0x7F000000u;

using win32::upper;

struct Modules {
  std::mutex mutex;
  std::vector<std::string> available{"PBVM90.DLL"};
  // Entries are never removed, so a name keeps its handle across frees, resets and changes to the
  // available list.
  std::map<std::string, Handle> handles;  // stable per name
  // Outstanding loads per name (loads minus frees); FreeLibrary refuses once this reaches 0.
  std::map<std::string, int64_t> references;
  std::map<std::string, LibraryCounts> counts;

  bool is_available(const std::string& name) const {
    return std::find(available.begin(), available.end(), name) != available.end();
  }
  // For example, the first name loaded gets 0x7F000000 and the second 0x7F000001.
  Handle handle_for(const std::string& name) {
    auto it = handles.find(name);
    if (it != handles.end()) return it->second;
    const Handle handle = kFirstModule + static_cast<Handle>(handles.size());
    handles.emplace(name, handle);
    return handle;
  }
  // Name of a module handle whose library is still available, or "".
  std::string name_of(Handle handle) const {
    for (const auto& [name, h] : handles) {
      if (h == handle && is_available(name)) return name;
    }
    return {};
  }
};

Modules& modules() {
  static Modules m;
  return m;
}

// The picture name is cut at its first NUL and compared in upper case, so "SORT!" finds the
// "sort!" entry.
const StockPicture* find_picture(std::string_view picture) {
  size_t count = 0;
  const StockPicture* pictures = stock_pictures(count);
  const std::string wanted = upper(picture.substr(0, picture.find('\0')));
  for (size_t i = 0; i < count; ++i) {
    if (upper(pictures[i].name) == wanted) return &pictures[i];
  }
  return nullptr;
}

bool library_bound(std::string_view library) {
  Modules& m = modules();
  std::lock_guard lock(m.mutex);
  return m.is_available(upper(library));
}

// Only checks that the handle was given out and its library is still available; the reference
// count is not consulted.
bool module_loaded(Handle hmodule) {
  Modules& m = modules();
  std::lock_guard lock(m.mutex);
  return !m.name_of(hmodule).empty();
}

}  // namespace

// Replaces the whole list. Handles and reference counts already held are kept.
void set_available_libraries(std::vector<std::string> names) {
  Modules& m = modules();
  std::lock_guard lock(m.mutex);
  m.available.clear();
  for (const auto& name : names) m.available.push_back(upper(name));
}

Handle LoadLibraryA(std::string_view name) {
  Modules& m = modules();
  std::lock_guard lock(m.mutex);
  const std::string key = upper(name.substr(0, name.find('\0')));
  if (!m.is_available(key)) {
    // A failed load is counted under the upper-cased name and takes no reference.
    m.counts[key].failed_loads++;
    return 0;
  }
  m.references[key]++;
  m.counts[key].loads++;
  return m.handle_for(key);
}

int32_t FreeLibrary(Handle hmodule) {
  Modules& m = modules();
  std::lock_guard lock(m.mutex);
  // Each handle belongs to one name, so at most one entry matches; 0 comes back for an unknown
  // handle or one with no load left to release.
  for (const auto& [name, handle] : m.handles) {
    if (handle != hmodule || m.references[name] <= 0) continue;
    m.references[name]--;
    m.counts[name].frees++;
    return 1;
  }
  return 0;
}

LibraryCounts library_counts(std::string_view name) {
  Modules& m = modules();
  std::lock_guard lock(m.mutex);
  auto it = m.counts.find(upper(name));
  return it == m.counts.end() ? LibraryCounts{} : it->second;
}

void reset_library_counts() {
  Modules& m = modules();
  std::lock_guard lock(m.mutex);
  // Handles are kept, so a name reloaded after a reset gets its old handle back.
  m.counts.clear();
  m.references.clear();
}

// The library is checked before the picture. A known name without a bitmap, such as "AppIcon!",
// gives its bitmap_id of 0, the same as an unknown name.
std::optional<int32_t> FN_ResGetBitmapID(std::string_view library, std::string_view picture) {
  if (!library_bound(library)) return std::nullopt;
  const StockPicture* found = find_picture(picture);
  return found ? found->bitmap_id : 0;
}

std::optional<int32_t> FN_ResGetIconID(std::string_view library, std::string_view picture) {
  if (!library_bound(library)) return std::nullopt;
  const StockPicture* found = find_picture(picture);
  return found ? found->icon_id : 0;
}

QImage stock_bitmap_image(int32_t resource_id) { return draw_stock_bitmap(resource_id); }

QImage stock_icon_image(int32_t resource_id) { return draw_stock_icon(resource_id); }

Handle LoadBitmapA(Handle hinst, int32_t resource_id) {
  if (!module_loaded(hinst)) return 0;
  return bitmap_from_image(draw_stock_bitmap(resource_id));
}

Handle LoadImageA(Handle hinst, int32_t resource_id, uint32_t type, int32_t cx, int32_t cy, uint32_t flags) {
  if (!module_loaded(hinst)) return 0;
  // An unknown resource number yields a null image, which bitmap_from_image turns into 0.
  if (type == IMAGE_BITMAP) return bitmap_from_image(at_bitmap_load_size(draw_stock_bitmap(resource_id), cx, cy));
  // Cursors are drawn from the icon artwork, like icons.
  if (type != IMAGE_ICON && type != IMAGE_CURSOR) return 0;
  const QImage image = draw_stock_icon(resource_id);
  if (image.isNull()) return 0;
  const std::optional<QSize> size = icon_load_size(cx, cy, flags);
  // Scaling ignores the aspect ratio and uses nearest-pixel sampling, so the hard-edged artwork
  // stays unblurred.
  return CreateIconFromImage(size ? image.scaled(*size, Qt::IgnoreAspectRatio, Qt::FastTransformation) : image);
}

}  // namespace gdi
