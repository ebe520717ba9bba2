#pragma once
// Text in this program is code page 936 bytes in std::string. These are the
// only places where it is converted, at the edges that need another form.
#include <string>
#include <string_view>

class QString;

namespace pb {

std::string cp936_to_utf8(std::string_view cp936);
std::string utf8_to_cp936(std::string_view utf8);
QString to_qstring(std::string_view cp936);
std::string from_qstring(const QString& text);

}  // namespace pb
