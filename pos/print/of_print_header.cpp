/*
 * Builds the receipt title from the model's piece list, chosen by whether a title is set and
 * whether the large form is wanted. The title is sent through of_print, flushed at each next_call
 * piece, so one header can go out in several calls.
 */
#include "pos/n_func.h"
#include "pos/print/printer_models.h"

namespace {

using receipt::piece;
using receipt::piece_kind;

bool wants_large_title(const n_func& func, receipt::large_title_when when) {
  switch (when) {
    case receipt::large_title_when::header_large:
      return func.gs_header_large == "1";
    case receipt::large_title_when::prt_option_first:
      // Only the first character counts: "1" and "10" both select the large title.
      return func.gs_prt_option.starts_with('1');
    case receipt::large_title_when::never:
      break;
  }
  return false;
}

std::span<const piece> title_pieces(const n_func& func, const receipt::title_layout& layout) {
  // An empty gs_title takes the no-title pieces before the large-title test is made.
  if (func.gs_title.empty()) return layout.no_title;
  if (wants_large_title(func, layout.large_when)) return layout.large_title;
  return layout.normal_title;
}

}  // namespace

void n_func::of_print_header() {
  const receipt::title_layout& layout = *receipt::find_printer_model(gs_printertype).title;
  const auto full_width = gi_prt_len;
  // Integer division: a print length of 33 centres title_half pieces in 16 bytes.
  const auto half_width = static_cast<int16_t>(gi_prt_len / 2);
  std::string ls_output;
  for (const piece& part : title_pieces(*this, layout)) {
    switch (part.kind) {
      case piece_kind::bytes:
        ls_output += part.bytes;
        break;
      case piece_kind::hz_bytes:
        if (gs_hz == "1") ls_output += part.bytes;
        break;
      case piece_kind::title_full:
        ls_output += of_xlen_str(gs_title, full_width, 2);
        break;
      case piece_kind::title_half:
        ls_output += of_xlen_str(gs_title, half_width, 2);
        break;
      case piece_kind::next_call:
        of_print(ls_output);
        ls_output.clear();
        break;
    }
  }
  // The text after the last next_call piece is sent too, even when it is empty.
  of_print(ls_output);
}

void n_func::of_print_header(const std::string&, const std::string&, const pb::datetime&, const std::string&) {}
