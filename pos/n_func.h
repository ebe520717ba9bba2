#pragma once
// The general point-of-sale class. One instance, gfunc, serves the program;
// its public variables are the program-wide settings and state. The member
// functions are defined in the subsystem folders below pos/ (and the start-up
// part in pos/n_func_process.cpp).
#include <cstdint>
#include <optional>
#include <string>

class n_func {
 public:
  n_func();
  ~n_func();
  n_func(const n_func&) = delete;
  n_func& operator=(const n_func&) = delete;

  // ---- start-up ----
  std::string gs_appname;
  std::string gs_apppath;
  std::string initfile;
  int16_t of_process(const std::string& as_processname);

  // ---- settings, parameters and device access (pos/settings) ----

  // ---- receipt printing (pos/print) ----

  // ---- customer displays (pos/display) ----

  // ---- report formatting (pos/report) ----
};
