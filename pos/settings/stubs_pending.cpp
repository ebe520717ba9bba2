/*
 * Gives the listed n_func members bodies that return a fixed value or one of their own arguments,
 * without touching sqlca, gefunc, ports or files.
 */
#include "pos/n_func.h"

// Bodies that are being filled in.
bool n_func::of_default_global_var() { return true; }
pb::datetime n_func::f_get_sysdatetime() { return {}; }
// Hands back the caller's default for any name, which is what sysparm.cpp's version returns when
// the query finds no row.
std::optional<std::string> n_func::f_get_sysparm(const std::string&, const std::string& as_default) {
  return as_default;
}
int16_t n_func::f_set_sysparm(const std::string&, const std::string&, const std::string&) { return 0; }
int16_t n_func::of_get_dbconnect_num() { return 0; }
std::string n_func::of_get_sysvar(const std::string&) { return ""; }
bool n_func::of_set_sysvar(const std::string&, const std::string&) { return false; }
std::string n_func::of_init_port(const std::string&, int16_t, int16_t, int16_t, int16_t) { return "NONE"; }
std::string n_func::pos_f_init_port(const std::string&, int16_t, int16_t, int16_t, int16_t) { return "NONE"; }
void n_func::of_open_drawer() {}
void n_func::of_open_drawer_last() {}
void n_func::of_add_opendrawer_number() {}
std::string n_func::f_get_spell(const std::string& as_inputstring) { return as_inputstring; }
std::string n_func::uf_getpym(const std::string& as_input) { return as_input; }
