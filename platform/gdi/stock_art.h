#pragma once
// Internal: the artwork of the runtime libraries' stock pictures.
#include <QImage>

#include <cstdint>
#include <string_view>

namespace gdi::detail {

constexpr int32_t kAppIconId = 2001;  // "AppIcon!", the program's own icon

struct StockPicture {
  std::string_view name;  // as the user writes it, "!" included
  int32_t bitmap_id;      // 0: no bitmap of this name
  int32_t icon_id;        // 0: no icon of this name
};

// Every stock picture the libraries hold.
const StockPicture* stock_pictures(size_t& count);
// 16 x 16 bitmaps on the mask grey; 32 x 32 icons with alpha. Null when unknown.
QImage draw_stock_bitmap(int32_t id);
QImage draw_stock_icon(int32_t id);

}  // namespace gdi::detail
