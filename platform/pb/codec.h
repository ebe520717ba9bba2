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

// A file or folder name as the system gives it (and the system's words about
// it, such as an error's text) in code page 936, for a text the program shows.
// The names are read in the codeset of the process's locale (see codec.cpp).
// A byte that is no character there is shown as "\xNN"; a character code
// page 936 lacks (an emoji, Korean) becomes "?".
std::string file_name_to_cp936(std::string_view name);
// The same for names in `codeset`, spelled as nl_langinfo(CODESET) spells it.
std::string file_name_to_cp936(std::string_view name, std::string_view codeset);

}  // namespace pb
