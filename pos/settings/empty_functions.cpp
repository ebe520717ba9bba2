/*
 * Each function ignores its arguments and returns a fixed value.
 */
#include "pos/n_func.h"

// Functions the class offers without doing any work.

int16_t n_func::f_choose_code(const std::string&, const std::string&, const std::string&, const std::string&,
                              const std::string&, const std::string&, const std::string&) {
  return 1;
}

// Encrypt and decrypt both return "", so a round trip does not give the text back.
std::string n_func::of_str_decrypt(const std::string&) { return ""; }

std::string n_func::of_str_encrypt(const std::string&) { return ""; }

int32_t n_func::destructor() { return 0; }
