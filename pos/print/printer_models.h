#pragma once
// The receipt-printer models that gs_printertype may name, as data: for each
// model the output path, whether runs of Chinese bytes are wrapped in the
// Chinese-mode codes, the layout of the receipt title and the paper-cut code.
// A name that no row lists takes the fallback row.
#include <span>
#include <string>
#include <string_view>

namespace receipt {

enum class output_path {
  port,          // written to the port of gs_printer, byte by byte
  print_buffer,  // appended to gds_printfile, printed later as one job
};

// One piece of a title block.
enum class piece_kind {
  bytes,          // control codes or line feeds, sent as they stand
  hz_bytes,       // sent only when gs_hz is "1" (Chinese enlarge codes)
  title_full,     // the title centred in the receipt width
  title_half,     // the title centred in half the receipt width
  next_call,      // the block so far goes out; the rest is a new call
};

struct piece {
  piece_kind kind;
  std::string_view bytes{};
};

// What makes a present title large on a model.
enum class large_title_when {
  never,
  header_large,        // gs_header_large is "1"
  prt_option_first,    // the first character of gs_prt_option is "1"
};

struct title_layout {
  large_title_when large_when;
  std::span<const piece> no_title;
  std::span<const piece> normal_title;
  std::span<const piece> large_title;
};

struct printer_model {
  std::string_view name;
  output_path output;
  // The array form of of_print sends nothing for this model.
  bool array_sends_nothing;
  bool chinese_mode;
  const title_layout* title;
  std::string_view cut_code;
};

// The row for a model name (exact, case-sensitive comparison); the fallback
// row for any other name.
const printer_model& find_printer_model(const std::string& printertype);

}  // namespace receipt
