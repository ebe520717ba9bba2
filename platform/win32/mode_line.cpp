/*
 * Parses serial line definitions into line_settings. parse_line_definition trims the text and
 * drops a leading "COMn:" or "LPTn:" head. Text with an '=' then goes to the keyword parser, and
 * any other text goes to the comma-separated positional parser. Both parsers share the field
 * parsers for baud, parity, data bits and stop bits. Each returns nothing as soon as any field is
 * bad, so a result always has every field set.
 */
#include "platform/win32/mode_line.h"

#include <cctype>
#include <string>
#include <vector>

#include "platform/win32/ascii_case.h"
#include "platform/win32/win32_types.h"

namespace win32 {
namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Runs one past the end so the last field is pushed too. "a,,b" gives three parts with an empty
  // middle, and empty text gives one empty part.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(trim(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  return parts;
}

std::optional<uint32_t> parse_number(std::string_view text) {
  // At most seven digits keeps the value below 10,000,000, so it cannot overflow uint32_t; signs,
  // blanks and empty text are refused.
  if (text.empty() || text.size() > 7) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value;
}

// The mode command's two-digit abbreviations: "96" is 9600 baud.
std::optional<uint32_t> parse_baud(std::string_view text) {
  auto value = parse_number(text);
  if (!value || *value == 0) return std::nullopt;
  // Only these two-digit codes are rewritten; any other value is taken as the rate itself, e.g.
  // "115200" stays 115200. So rates 11, 12, 15, 19, 24, 30, 48, 60 and 96 cannot be given
  // literally.
  switch (*value) {
    case 11: return 110;
    case 15: return 150;
    case 30: return 300;
    case 60: return 600;
    case 12: return 1200;
    case 24: return 2400;
    case 48: return 4800;
    case 96: return 9600;
    case 19: return 19200;
    default: return value;
  }
}

std::optional<uint8_t> parse_parity(std::string_view text) {
  // Letters match in either case, so "E" reads as "e"; longer words such as "none" are refused.
  const std::string p = lower(text);
  if (p == "n") return NOPARITY;
  if (p == "o") return ODDPARITY;
  if (p == "e") return EVENPARITY;
  if (p == "m") return MARKPARITY;
  if (p == "s") return SPACEPARITY;
  return std::nullopt;
}

std::optional<uint8_t> parse_data_bits(std::string_view text) {
  auto value = parse_number(text);
  if (!value || *value < 5 || *value > 8) return std::nullopt;
  return static_cast<uint8_t>(*value);
}

std::optional<uint8_t> parse_stop_bits(std::string_view text) {
  // Matched exactly, so "1.0" or "2.0" is refused.
  if (text == "1") return ONESTOPBIT;
  if (text == "1.5") return ONE5STOPBITS;
  if (text == "2") return TWOSTOPBITS;
  return std::nullopt;
}

// "COM1:" in front of the definition names the port; it is not checked here.
std::string_view drop_port_prefix(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return text;
  const std::string head = lower(trim(text.substr(0, colon)));
  // The head must have at least four letters and start with com or lpt, e.g. "COM1: 9600,n,8,1"
  // becomes "9600,n,8,1". "com:" or "x:" leaves the text whole, and the colon then fails the field
  // parse.
  if (head.size() < 4 || (head.rfind("com", 0) != 0 && head.rfind("lpt", 0) != 0)) return text;
  return trim(text.substr(colon + 1));
}

// "9600,n,8,1" with an optional fifth field x (XON/XOFF) or p (hardware).
std::optional<line_settings> parse_positional(std::string_view text) {
  const auto fields = split(text, ',');
  if (fields.size() != 4 && fields.size() != 5) return std::nullopt;
  auto baud = parse_baud(fields[0]);
  auto parity = parse_parity(fields[1]);
  auto data = parse_data_bits(fields[2]);
  auto stop = parse_stop_bits(fields[3]);
  if (!baud || !parity || !data || !stop) return std::nullopt;
  // Aggregate order is baud, byte size, parity, stop bits, so data bits go before parity here
  // although the text lists parity first.
  line_settings line{*baud, *data, *parity, *stop, line_settings::flow::none};
  if (fields.size() == 5) {
    const std::string flow = lower(fields[4]);
    if (flow == "x") {
      line.flow_control = line_settings::flow::xon_xoff;
    } else if (flow == "p") {
      line.flow_control = line_settings::flow::hardware;
    } else {
      return std::nullopt;
    }
  }
  return line;
}

// "baud=9600 parity=n data=8 stop=1"; baud is required.
std::optional<line_settings> parse_keywords(std::string_view text) {
  // Words not given keep these defaults (8 data bits, no parity, one stop bit, no flow control). A
  // baud of 0 marks that no baud word was seen.
  line_settings line{0, 8, NOPARITY, ONESTOPBIT, line_settings::flow::none};
  // Splitting on single spaces turns runs of blanks into empty words, which are skipped. When a
  // key appears twice, the last value wins.
  for (std::string_view word : split(text, ' ')) {
    if (word.empty()) continue;
    const std::size_t eq = word.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string key = lower(word.substr(0, eq));
    const std::string_view value = word.substr(eq + 1);
    if (key == "baud") {
      auto baud = parse_baud(value);
      if (!baud) return std::nullopt;
      line.baud = *baud;
    } else if (key == "parity") {
      auto parity = parse_parity(value);
      if (!parity) return std::nullopt;
      line.parity = *parity;
    } else if (key == "data") {
      auto data = parse_data_bits(value);
      if (!data) return std::nullopt;
      line.byte_size = *data;
    } else if (key == "stop") {
      auto stop = parse_stop_bits(value);
      if (!stop) return std::nullopt;
      line.stop_bits = *stop;
    } else {
      return std::nullopt;
    }
  }
  if (line.baud == 0) return std::nullopt;
  return line;
}

}  // namespace

std::optional<line_settings> parse_line_definition(std::string_view text) {
  text = drop_port_prefix(trim(text));
  if (text.empty()) return std::nullopt;
  // Any '=' picks the keyword form, so "9600,n,8,1 x=1" is parsed as keywords and refused.
  if (text.find('=') != std::string_view::npos) return parse_keywords(text);
  return parse_positional(text);
}

}  // namespace win32
