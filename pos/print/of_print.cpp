/*
 * Both print overloads look up the printer model first. The buffer path adds rows to gds_printfile
 * for a later print job. The other models write to the port named by gs_printer after Chinese-mode
 * conversion. The array form joins its elements into one block before writing.
 */
#include "pos/n_func.h"
#include "pos/print/printer_models.h"
#include "pos/print/receipt_port.h"

namespace {

constexpr const char* kPrintColumn = "print_string";

// Appends one row (left null for a null text); a failed insert drops the
// text.
void buffer_row(pb::datastore* buffer, const std::optional<std::string>& text) {
  if (buffer == nullptr) return;
  const int32_t row = buffer->InsertRow(0);
  if (row > 0 && text) buffer->SetItem(row, kPrintColumn, *text);
}

// The elements joined, each followed by a line feed; null when any element
// is null.
std::optional<std::string> join_lines(const std::vector<std::optional<std::string>>& elements) {
  std::string joined;
  for (const auto& element : elements) {
    // One null element voids the whole block: {"a", null} gives null, not "a\n".
    if (!element) return std::nullopt;
    joined += *element;
    joined += '\n';
  }
  return joined;
}

}  // namespace

void n_func::of_print(const std::optional<std::string>& outputstr) {
  if (!outputstr) return;
  // The buffer path skips both the port and the Chinese-mode conversion.
  if (receipt::find_printer_model(gs_printertype).output == receipt::output_path::print_buffer) {
    buffer_row(gds_printfile.get(), outputstr);
    return;
  }
  const auto ls_port = receipt::receipt_port_name(gs_printer);
  if (!ls_port) return;
  receipt::write_to_port(*this, *ls_port, of_change_printstr(*outputstr));
}

void n_func::of_print(const std::vector<std::optional<std::string>>& outputstr) {
  if (outputstr.empty()) return;
  const receipt::printer_model& model = receipt::find_printer_model(gs_printertype);
  if (model.output == receipt::output_path::print_buffer) {
    for (const auto& element : outputstr) buffer_row(gds_printfile.get(), element);
    return;
  }
  // Only array output is dropped for such models; single texts still reach the port.
  if (model.array_sends_nothing) return;
  const auto ls_port = receipt::receipt_port_name(gs_printer);
  if (!ls_port) return;
  auto ls_printstr = join_lines(outputstr);
  // Only a non-null block is converted; a null block is passed on as it is.
  if (ls_printstr) ls_printstr = of_change_printstr(*ls_printstr);
  receipt::write_to_port(*this, *ls_port, ls_printstr);
}
