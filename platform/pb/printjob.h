#pragma once
// Print jobs of the runtime: PrintOpen starts a job on the default printer,
// Print adds one line of text, PrintClose sends the job. Texts are code page
// 936 bytes; they are drawn as lines in a monospaced font that has the
// Chinese characters. A line feed inside a text starts a new line; other
// control bytes are not drawn.
//
// Without a default printer PrintOpen fails quietly with -1, and Print and
// PrintClose on that job number return -1, as the runtime does.
//
// Needs a running QGuiApplication (the program has one; tests make one).
#include <cstdint>
#include <string>

namespace pb {

// Job number above 0, or -1 when no job could be started.
int32_t PrintOpen();
int32_t PrintOpen(const std::string& jobname, bool showprintdialog = false);

// 1 on success, -1 for an unknown job.
int32_t Print(int32_t job, const std::string& text);

// 1 on success, -1 for an unknown job or when the job could not be finished.
int32_t PrintClose(int32_t job);

// Sends every following job to a PDF file at this path instead of the
// default printer (the file is rewritten by each job). An empty path
// restores the default printer.
void set_print_output_file(const std::string& pdf_path);

// The font family the jobs are drawn in (a fixed-pitch family with Chinese
// characters when one is installed).
std::string print_font_family();

}  // namespace pb
