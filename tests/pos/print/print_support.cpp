/*
 * Reads printed PDFs back for the print tests, and makes the one QGuiApplication that print jobs
 * need. pdftotext is run with UTF-8 output sent to standard output. pdf_lines takes its layout
 * text as cleaned lines, while pdf_words parses its bbox HTML into words with box positions. Both
 * give an empty result when the tool does not finish in time.
 */
#include "tests/pos/print/print_support.h"

#include "platform/pb/codec.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace print_test {

void ensure_gui_application() {
  // Any existing application is reused. argc and argv are static because QGuiApplication keeps
  // referring to them while it lives.
  if (QGuiApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "print_test";
  static char* argv[] = {name, nullptr};
  // The application is never deleted, so it lasts until the process ends.
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

namespace {

// What pdftotext writes for the PDF in the given mode ("-layout", "-bbox"),
// or none when it does not finish within 30 seconds.
std::optional<QString> pdftotext_output(const QString& mode, const std::string& pdf_path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {mode, QStringLiteral("-enc"), QStringLiteral("UTF-8"), QString::fromStdString(pdf_path),
                   QStringLiteral("-")});
  // A run that has not finished after 30 seconds yields no output instead of a partial one.
  if (!pdftotext.waitForFinished(30000)) return std::nullopt;
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace

std::vector<std::string> pdf_lines(const std::string& pdf_path) {
  const std::optional<QString> text = pdftotext_output(QStringLiteral("-layout"), pdf_path);
  if (!text) return {};
  std::vector<std::string> lines;
  for (QString line : text->split(QLatin1Char('\n'))) {
    // Pages are joined by a form feed, which is dropped so it does not stick to the first line of
    // the next page.
    line.remove(QLatin1Char('\f'));
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    lines.push_back(pb::from_qstring(line));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::vector<pdf_word> pdf_words(const std::string& pdf_path) {
  const std::optional<QString> html = pdftotext_output(QStringLiteral("-bbox"), pdf_path);
  if (!html) return {};
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)"[^>]*>([^<]*)</word>)re"));
  std::vector<pdf_word> words;
  for (auto it = word.globalMatch(*html); it.hasNext();) {
    const auto match = it.next();
    words.push_back({pb::from_qstring(match.captured(4)), match.captured(1).toDouble(),
                     match.captured(2).toDouble(), match.captured(3).toDouble()});
  }
  // The stable sort orders by top, then by left, so words on one line are ordered by x only when
  // their tops are exactly equal.
  std::stable_sort(words.begin(), words.end(), [](const pdf_word& a, const pdf_word& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return words;
}

std::string temp_pdf_path(const std::string& stem) {
  const auto path = std::filesystem::current_path() /
                    (stem + "_" + std::to_string(::getpid()) + ".pdf");
  // A file left behind by an earlier run with the same process id is removed.
  std::filesystem::remove(path);
  return path.string();
}

}  // namespace print_test
