#include <algorithm>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/pbstring.h"
#include "pos/n_func.h"

namespace {

std::string up_to_zero(const std::string& buffer) { return buffer.substr(0, buffer.find('\0')); }

}  // namespace

// Pinyin of the text through h2p.dll's getpy (selector 3), in capitals.
std::string n_func::f_get_spell(const std::string& as_inputstring) {
  std::string buffer = as_inputstring;
  if (gefunc) gefunc->getpy(buffer, 3);
  return pb::Upper(up_to_zero(buffer));
}

// Pinyin code of the text through XOVPYM.dll's __hz2py, as the library left
// it in a buffer as long as the input.
std::string n_func::uf_getpym(const std::string& as_input) {
  const int16_t length = static_cast<int16_t>(std::min<size_t>(as_input.size(), 32767));
  std::string ls_pym(static_cast<size_t>(length), '\0');
  xovpym_hz2py(as_input, ls_pym, length);
  return up_to_zero(ls_pym);
}
