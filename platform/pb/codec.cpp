#include "platform/pb/codec.h"

#include <QString>
#include <langinfo.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <memory>

namespace pb {
namespace {

struct converter_closer {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using converter_ptr = std::unique_ptr<UConverter, converter_closer>;

converter_ptr open_converter(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  converter_ptr conv(ucnv_open(name, &status));
  if (U_FAILURE(status)) return nullptr;
  return conv;
}

// ICU's own substitution leaves out, without a trace, the characters Unicode
// marks as default ignorable (zero-width space, byte-order mark, soft hyphen,
// word joiner, ...). Here every character code page 936 lacks is written as
// the converter's substitute, "?", so that a text never silently loses one.
void substitute_every_missing_character(const void* /*context*/, UConverterFromUnicodeArgs* args,
                                        const UChar* /*units*/, int32_t /*length*/, UChar32 /*code_point*/,
                                        UConverterCallbackReason reason, UErrorCode* status) {
  if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR) return;
  *status = U_ZERO_ERROR;
  ucnv_cbFromUWriteSub(args, 0, status);
}

converter_ptr open_code_page_936() {
  converter_ptr conv = open_converter("windows-936");
  if (conv == nullptr) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setFromUCallBack(conv.get(), substitute_every_missing_character, nullptr, nullptr, nullptr, &status);
  return U_FAILURE(status) ? nullptr : std::move(conv);
}

// One converter per thread: ICU converters keep state and are not shareable.
UConverter* gbk() {
  thread_local converter_ptr conv = open_code_page_936();
  return conv.get();
}

UConverter* utf8() {
  thread_local converter_ptr conv = open_converter("UTF-8");
  return conv.get();
}

// The converter that reads file names in `codeset`. Linux keeps a name as the
// bytes its maker wrote, in the codeset of the maker's locale: UTF-8 on
// today's desktops and in Qt 6, GBK or GB18030 on a till kept in a Chinese
// legacy locale. So names are read in the codeset of the process's locale
// (LC_CTYPE, which QApplication sets from the environment), in which the
// system's own words (an error's text) come as well. ASCII, the codeset of
// the C locale that a process has before it chooses one, holds none of the
// names a till has: there, and for a codeset ICU does not know, names are
// read as UTF-8.
converter_ptr open_name_reader(const std::string& codeset) {
  converter_ptr conv = codeset.empty() ? nullptr : open_converter(codeset.c_str());
  if (conv == nullptr || ucnv_getType(conv.get()) == UCNV_US_ASCII) conv = open_converter("UTF-8");
  if (conv == nullptr) return nullptr;
  // A byte that is no character is written as "\xNN", so that it is seen and
  // the rest of the name stays as it is.
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_ESCAPE, UCNV_ESCAPE_C, nullptr, nullptr, &status);
  return U_FAILURE(status) ? nullptr : std::move(conv);
}

// The thread's name reader, opened again when the codeset asked for changes.
UConverter* name_reader(std::string_view codeset) {
  thread_local std::string opened_for;
  thread_local converter_ptr conv;
  if (conv == nullptr || opened_for != codeset) {
    opened_for = codeset;
    conv = open_name_reader(opened_for);
  }
  return conv.get();
}

// Converts through the thread's own converters (reset first), so that no
// converter is opened per call. Four bytes per input byte always suffice.
std::string convert(UConverter* to, UConverter* from, std::string_view text) {
  if (text.empty() || to == nullptr || from == nullptr) return std::string();
  std::string out(text.size() * 4 + 16, '\0');
  char* target = out.data();
  const char* source = text.data();
  UErrorCode status = U_ZERO_ERROR;
  ucnv_convertEx(to, from, &target, out.data() + out.size(), &source, text.data() + text.size(), nullptr, nullptr,
                 nullptr, nullptr, true, true, &status);
  if (U_FAILURE(status)) return std::string();
  out.resize(static_cast<size_t>(target - out.data()));
  return out;
}

}  // namespace

std::string cp936_to_utf8(std::string_view cp936) { return convert(utf8(), gbk(), cp936); }

std::string utf8_to_cp936(std::string_view text) { return convert(gbk(), utf8(), text); }

// The code page 936 converter writes "?" for a character it lacks.
std::string file_name_to_cp936(std::string_view name, std::string_view codeset) {
  return convert(gbk(), name_reader(codeset), name);
}

std::string file_name_to_cp936(std::string_view name) { return file_name_to_cp936(name, nl_langinfo(CODESET)); }

// Paths in code page 936 are opened by their UTF-8 form, so a name is read as
// UTF-8 here whatever the locale, and kept only where it converts back to
// itself byte for byte.
std::optional<std::string> file_name_as_cp936_path(std::string_view name) {
  std::string cp936 = utf8_to_cp936(name);
  if (cp936_to_utf8(cp936) != name) return std::nullopt;
  return cp936;
}

std::string why_no_cp936_path(std::string_view name) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(nullptr, 0, &length, name.data(), static_cast<int32_t>(name.size()), &status);
  if (status == U_INVALID_CHAR_FOUND) return " is not UTF-8, the form in which the program opens the files it names";
  return " holds characters that the program's texts (code page 936) cannot carry";
}

QString to_qstring(std::string_view cp936) {
  std::string u = cp936_to_utf8(cp936);
  return QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
}

std::string from_qstring(const QString& text) {
  QByteArray u = text.toUtf8();
  return utf8_to_cp936(std::string_view(u.constData(), static_cast<size_t>(u.size())));
}

}  // namespace pb
