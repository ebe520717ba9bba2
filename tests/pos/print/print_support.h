#pragma once
// Helpers shared by the receipt-printing tests: a GUI application for print
// jobs, and the text of a PDF file as pdftotext reads it back.
#include <string>
#include <vector>

namespace print_test {

// Makes the process's QGuiApplication once (offscreen in tests).
void ensure_gui_application();

// The lines of the PDF's text in layout order, converted to code page 936,
// trailing blanks removed; the form feed between pages is dropped.
std::vector<std::string> pdf_lines(const std::string& pdf_path);

struct pdf_word {
  std::string text;  // code page 936
  double x = 0;
  double y = 0;
  double right = 0;
};

// Every word of the PDF with the left, top and right of its box, top to bottom
// and left to right (one page).
std::vector<pdf_word> pdf_words(const std::string& pdf_path);

// A fresh path for a PDF file in the test's working directory.
std::string temp_pdf_path(const std::string& stem);

}  // namespace print_test
