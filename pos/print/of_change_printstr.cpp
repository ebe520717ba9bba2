/*
 * Wraps high-byte runs in Chinese-mode codes only when the configured printer model asks for it.
 */
#include "pos/n_func.h"
#include "pos/print/chinese_mode.h"
#include "pos/print/printer_models.h"

std::string n_func::of_change_printstr(const std::string& as_source) {
  if (!receipt::find_printer_model(gs_printertype).chinese_mode) return as_source;
  return receipt::wrap_chinese_mode(as_source);
}
