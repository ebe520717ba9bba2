#pragma once
// Text in this program is code page 936 bytes in std::string. These are the
// only places where it is converted, at the edges that need another form.
#include <optional>
#include <string>
#include <string_view>

class QString;

namespace pb {

std::string cp936_to_utf8(std::string_view cp936);
// A character code page 936 lacks becomes "?", an invisible one (a zero-width
// space, a byte-order mark) too.
std::string utf8_to_cp936(std::string_view utf8);
QString to_qstring(std::string_view cp936);
std::string from_qstring(const QString& text);

// A file or folder name as the system gives it (and the system's words about
// it, such as an error's text) in code page 936, for a text the program shows.
// The names are read in the codeset of the process's locale (see codec.cpp).
// A byte that is no character there is shown as "\xNN"; a character code
// page 936 lacks (an emoji, Korean, a zero-width space) becomes "?".
std::string file_name_to_cp936(std::string_view name);
// The same for names in `codeset`, spelled as nl_langinfo(CODESET) spells it.
std::string file_name_to_cp936(std::string_view name, std::string_view codeset);

// A file or folder name as the system gives it, in code page 936 for use as a
// path again: the program opens a code page 936 path (a SQLite database, an
// image, an autostart entry's folder) by its UTF-8 form. Nothing where that
// form would not be the very bytes of the name, as for a name holding a
// character code page 936 lacks or bytes that are no UTF-8: there the text
// would name another file, or none.
std::optional<std::string> file_name_as_cp936_path(std::string_view name);
// Why a name has no such form, as the end of a sentence that begins with it:
// a name on disk in another encoding (GBK) is not UTF-8; any other holds
// characters code page 936 lacks.
std::string why_no_cp936_path(std::string_view name);

}  // namespace pb
