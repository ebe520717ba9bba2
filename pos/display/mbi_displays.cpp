#include <cerrno>

#include "platform/pb/file_problem.h"
#include "platform/pb/line_file.h"
#include "platform/win32/layer_log.h"
#include "platform/win32/port_map.h"
#include "pos/display/display_port.h"
#include "pos/display/display_text.h"
#include "pos/n_func.h"

namespace {

// The MBIG-24064G display answers to this name.
constexpr char kStartName[] = "cdisplay";
// Its start line, written with the line end CR LF.
constexpr char kStartLine[] = "\xFF\x07";

constexpr int16_t kLastRow = 1;
constexpr int16_t kLastColumn = 14;

// A value outside 0..last becomes 0.
int16_t within(int16_t value, int16_t last) { return value < 0 || value > last ? 0 : value; }

// One MBI-2406G command to the display port: port check, overlapped open,
// one whole-frame write, close.
void send_command(const std::string& custdisp, const std::string& ls_number) {
  display_port::direct_write out(display_port::com1_to_6(custdisp), display_port::kFileFlagOverlapped);
  out.write(ls_number);
}

// A device mapped to the name takes the line in one write.
void write_start_line_to_device() {
  display_port::direct_write out(kStartName, display_port::kFileAttributeNormal);
  out.write_bytes(std::string(kStartLine) + "\r\n");
}

// The start line is only a greeting: a name that does not take it costs a
// line in the log, never the rest of the start. A file the program may not
// or cannot open is named with whose it is and why, once: the greeting is
// tried at every start of the display.
void log_start_line_not_opened() {
  const pb::file_problem problem = pb::describe_file_problem(kStartName, errno);
  win32::log_line_once("start line not written to " + problem.text());
}

void log_start_line_not_written() {
  win32::log_line("start line not written to " + pb::absolute_name(kStartName) + ": write failed (" +
                  win32::error_words(errno) + ")");
}

// Otherwise the file of that name in the current folder is replaced by the
// line; a device or FIFO a site put there (or linked there) gets it as it is.
void write_start_line_to_file() {
  const int16_t file = pb::FileOpenLines(kStartName);
  if (file < 1) return log_start_line_not_opened();
  if (pb::FileWrite(file, kStartLine) < 0) log_start_line_not_written();
  pb::FileClose(file);
}

}  // namespace

void n_func::pos_f_cust_init() {
  if (win32::port_map::is_known(kStartName)) return write_start_line_to_device();
  write_start_line_to_file();
}

void n_func::pos_f_mbi_custdisp_init() { send_command(gs_custdisp, "~B~"); }

void n_func::pos_f_custdisp_line(int16_t ai_row, int16_t ai_colum) {
  const int16_t row = within(ai_row, kLastRow);
  const int16_t column = within(ai_colum, kLastColumn);
  send_command(gs_custdisp, "~L" + display_text::decimal_digits(row) + display_text::decimal_digits(column) + "~");
}

void n_func::pos_f_mbi_custdisp(const std::optional<std::string>& outputstr) {
  if (!outputstr) return;
  send_command(gs_custdisp, "~S" + *outputstr + "~");
}
