/*
 * The tests run in a fixed order, so a name containing both ".bmp" and ".ico" counts as an icon
 * file; an absent name is none.
 */
#include "style/icon_name.h"

icon_name_kind classify_icon_name(const pb::nstring& name) {
  if (!name) return icon_name_kind::none;
  const std::string lowered = pb::Lower(*name);
  if (lowered.find(".ico") != std::string::npos) return icon_name_kind::icon_file;
  if (lowered.find(".bmp") != std::string::npos) return icon_name_kind::bitmap_file;
  if (name->find('!') != std::string::npos) return icon_name_kind::stock_picture;
  return icon_name_kind::none;
}
