#include "platform/pb/printjob.h"

#include "platform/pb/codec.h"
#include "platform/pb/pbstring.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>

namespace pb {
namespace {

constexpr int kFontPointSize = 10;

struct print_job {
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<QPainter> painter;
  QFont narrow_font;
  QFont wide_font;
  int cell = 0;
  int ascent = 0;
  int line_height = 0;
  int y = 0;
};

std::string& output_file() {
  static std::string path;
  return path;
}

std::map<int32_t, print_job>& jobs() {
  static std::map<int32_t, print_job> open_jobs;
  return open_jobs;
}

int32_t next_job_number() {
  static int32_t last = 0;
  last = last == INT32_MAX ? 1 : last + 1;
  return last;
}

bool is_fixed_pitch_name(const QString& family) {
  return family.contains(QLatin1String("Mono"), Qt::CaseInsensitive);
}

// Prefers a Chinese family that is fixed-pitch, then one named so, then any
// Chinese family, then the system's fixed font.
QString choose_font_family() {
  const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
  for (const QString& family : chinese) {
    if (QFontDatabase::isFixedPitch(family)) return family;
  }
  for (const QString& family : chinese) {
    if (is_fixed_pitch_name(family)) return family;
  }
  if (!chinese.isEmpty()) return chinese.front();
  return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

const QString& font_family() {
  static const QString family = choose_font_family();
  return family;
}

QFont job_font() {
  QFont font(font_family(), kFontPointSize);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

std::unique_ptr<QPrinter> make_printer(const std::string& jobname) {
  std::unique_ptr<QPrinter> printer;
  if (!output_file().empty()) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(output_file()));
  } else {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  }
  printer->setDocName(to_qstring(jobname));
  return printer;
}

// Bytes below 32 are printer commands: not drawn.
std::string drawable(const std::string& line) {
  std::string kept;
  kept.reserve(line.size());
  for (char c : line) {
    if (static_cast<unsigned char>(c) >= 0x20) kept.push_back(c);
  }
  return kept;
}

// A lead byte starts a double-byte character; every other byte (0x80 and
// 0xFF too) is one column.
bool is_wide(char c) { return is_lead_byte(static_cast<unsigned char>(c)); }

// Double-byte characters are drawn stretched to exactly two columns of
// `cell` pixels; `metrics` are those of the narrow font.
QFont wide_font(const QFont& narrow, const QFontMetrics& metrics, int cell) {
  const int advance = metrics.horizontalAdvance(QChar(0x4E2D));
  QFont wide = narrow;
  if (advance > 0) wide.setStretch(std::clamp(100 * 2 * cell / advance, 1, 4000));
  return wide;
}

// Lines are laid out on a grid of one column per byte, as on a receipt
// printer: a single-byte character takes one column, a double-byte
// character two, so texts padded by byte count line up on paper. Each run of
// narrow or of wide characters starts at its own column.
void draw_on_grid(print_job& job, int baseline, const std::string& line) {
  QPainter& painter = *job.painter;
  size_t i = 0;
  while (i < line.size()) {
    const bool wide = is_wide(line[i]);
    size_t end = i;
    while (end < line.size() && is_wide(line[end]) == wide) end += wide ? 2 : 1;
    end = std::min(end, line.size());
    painter.setFont(wide ? job.wide_font : job.narrow_font);
    painter.drawText(static_cast<int>(i) * job.cell, baseline, to_qstring(line.substr(i, end - i)));
    i = end;
  }
}

void draw_line(print_job& job, const std::string& line) {
  const int page_height = job.printer->pageLayout().paintRectPixels(job.printer->resolution()).height();
  if (job.y + job.line_height > page_height && job.y > 0) {
    job.printer->newPage();
    job.y = 0;
  }
  draw_on_grid(job, job.y + job.ascent, drawable(line));
  job.y += job.line_height;
}

}  // namespace

int32_t PrintOpen() { return PrintOpen(std::string()); }

int32_t PrintOpen(const std::string& jobname, bool /*showprintdialog*/) {
  if (QGuiApplication::instance() == nullptr) return -1;
  print_job job;
  job.printer = make_printer(jobname);
  if (!job.printer) return -1;
  job.painter = std::make_unique<QPainter>();
  if (!job.painter->begin(job.printer.get())) return -1;
  job.narrow_font = job_font();
  const QFontMetrics metrics(job.narrow_font, job.printer.get());
  job.cell = metrics.horizontalAdvance(QLatin1Char('W'));
  job.ascent = metrics.ascent();
  job.line_height = metrics.lineSpacing();
  job.wide_font = wide_font(job.narrow_font, metrics, job.cell);
  const int32_t number = next_job_number();
  jobs()[number] = std::move(job);
  return number;
}

int32_t Print(int32_t job, const std::string& text) {
  auto found = jobs().find(job);
  if (found == jobs().end()) return -1;
  size_t start = 0;
  for (size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', start)) {
    draw_line(found->second, text.substr(start, lf - start));
    start = lf + 1;
  }
  draw_line(found->second, text.substr(start));
  return 1;
}

int32_t PrintClose(int32_t job) {
  auto found = jobs().find(job);
  if (found == jobs().end()) return -1;
  const bool ended = found->second.painter->end();
  jobs().erase(found);
  return ended ? 1 : -1;
}

void set_print_output_file(const std::string& pdf_path) { output_file() = pdf_path; }

std::string print_font_family() { return from_qstring(font_family()); }

}  // namespace pb
