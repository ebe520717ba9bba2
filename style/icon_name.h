#pragma once
// What an icon name designates: a name whose lower-case form contains
// ".ico" anywhere is an icon file, else one containing ".bmp" a bitmap
// file, else one containing "!" a stock picture of the runtime.
#include "platform/pb/pbstring.h"

enum class icon_name_kind { none, icon_file, bitmap_file, stock_picture };

icon_name_kind classify_icon_name(const pb::nstring& name);
