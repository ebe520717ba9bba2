/*
 * Describes each receipt-printer model as constant data and finds the row for a model name. Every
 * row of kModels points at one shared title_layout, and several rows share a layout; for example,
 * kTp serves TP POS58 and both RP-POS58 rows. A layout holds three piece sequences: one for no
 * title, one for a normal title and one for a large title, with large_when deciding between the
 * last two. find_printer_model searches kModels and hands back kFallback when no row matches, so
 * callers always get a row.
 */
#include "pos/print/printer_models.h"

#include <algorithm>

namespace receipt {
namespace {

using namespace std::string_view_literals;

// Wraps control bytes as a piece that goes out unchanged whatever gs_hz says.
constexpr piece bytes(std::string_view b) { return {piece_kind::bytes, b}; }
// Wraps bytes as a piece that depends on gs_hz; only kEpsonLarge uses it, for the codes around the
// half-width title.
constexpr piece hz(std::string_view b) { return {piece_kind::hz_bytes, b}; }
constexpr piece kLf{piece_kind::bytes, "\n"};
// The title pieces carry no bytes of their own; their text is the title laid out in the full or
// half receipt width.
constexpr piece kFull{piece_kind::title_full};
constexpr piece kHalf{piece_kind::title_half};
constexpr piece kNextCall{piece_kind::next_call};

// Control codes (ESC 0x1B, FS 0x1C, SO 0x0E, DC4 0x14).
constexpr std::string_view kIbmLargeOn = "\x1bW1\x1bh1";
constexpr std::string_view kIbmLargeOff = "\x1bW0\x1bh0";
constexpr std::string_view kEpsonLargeOn = "\x1b!!";         // ESC ! 33
constexpr std::string_view kEpsonLargeOff = "\x1b!\x01";     // ESC ! 1
constexpr std::string_view kEpsonHzOn = "\x1c!\x0c";         // FS ! 12
constexpr std::string_view kEpsonHzOff = "\x1c!\x01";        // FS ! 1
constexpr std::string_view kEscSo = "\x1b\x0e";
constexpr std::string_view kEscDc4 = "\x1b\x14";
constexpr std::string_view kWincorCodePage = "\x1bt\x90";    // ESC t 144
constexpr std::string_view kFsWideOn = "\x1cW\x01";          // FS W 1
// The sv suffix is needed because the sequence ends in a NUL byte: built from a plain literal, the
// view would stop before it and hold only two bytes.
constexpr std::string_view kFsWideOff = "\x1cW\x00"sv;       // FS W 0
constexpr std::string_view kZqLargeOn = "\x1b!0";            // ESC ! 48
// Uses the sv suffix for the same reason as kFsWideOff, so the trailing NUL byte is kept.
constexpr std::string_view kZqLargeOff = "\x1b!\x00"sv;      // ESC ! 0

// Paper-cut codes.
constexpr std::string_view kCutEscD1 = "\x1b" "d1";
constexpr std::string_view kCutEscI = "\x1bi";
constexpr std::string_view kCutGsVB = "\x1dVB";
// Unlike the other cut codes, this one ends with a line feed of its own.
constexpr std::string_view kCutGsV1 = "\x1dV1\n";
constexpr std::string_view kNoCut = "";

constexpr piece kOnlyLf[] = {kLf};
constexpr piece kTwoLf[] = {kLf, kLf};
// An empty sequence, used where a model sends nothing, such as no_title on some models or
// large_title on models that are never large.
constexpr std::span<const piece> kNothing{};

constexpr piece kLfFullLf[] = {kLf, kFull, kLf};
constexpr piece kFullLf[] = {kFull, kLf};

// The title is laid out in half the width while the IBM large codes are on, and the off codes
// follow its line feed.
constexpr piece kIbmLarge[] = {kLf, bytes(kIbmLargeOn), kHalf, kLf, bytes(kIbmLargeOff)};
constexpr title_layout kIbm{large_title_when::header_large, kOnlyLf, kLfFullLf, kIbmLarge};

// The gs_hz pieces sit inside the ESC ! pair, so with gs_hz other than "1" only the ESC ! codes
// and the title go out.
constexpr piece kEpsonLarge[] = {kLf,           bytes(kEpsonLargeOn), hz(kEpsonHzOn),
                                 kHalf,         kLf,                  hz(kEpsonHzOff),
                                 bytes(kEpsonLargeOff)};
constexpr title_layout kEpson{large_title_when::header_large, kOnlyLf, kLfFullLf, kEpsonLarge};

constexpr piece kSeikoNormal[] = {kLf, kFull};
// The three next_call pieces split the block into four calls: "\n" with SO, then the half title,
// then DC4, then the line feed.
constexpr piece kSeikoLarge[] = {bytes("\n\x0e"), kNextCall, kHalf, kNextCall,
                                 bytes("\x14"),   kNextCall, kLf};
// The normal Seiko title has a leading line feed but no trailing one, unlike the kLfFullLf
// layouts.
constexpr title_layout kSeiko{large_title_when::header_large, kOnlyLf, kSeikoNormal, kSeikoLarge};

constexpr piece kTpLarge[] = {kLf, bytes(kEscSo), kHalf, bytes(kEscDc4), kLf};
constexpr title_layout kTp{large_title_when::header_large, kOnlyLf, kLfFullLf, kTpLarge};

constexpr piece kBeiyangLarge[] = {bytes(kEscSo), kHalf, bytes(kEscDc4), kLf};
// With no title nothing is sent, and neither title form starts with a line feed.
constexpr title_layout kBeiyang{large_title_when::header_large, kNothing, kFullLf, kBeiyangLarge};

constexpr piece kWincorNormal[] = {kLf, bytes(kWincorCodePage), kFull, kLf, kLf};
constexpr piece kWincorLarge[] = {kLf, bytes(kWincorCodePage), kHalf, bytes(kEscDc4), kLf, kLf};
// Both title forms select the code page before the title and end with two line feeds.
constexpr title_layout kWincor{large_title_when::header_large, kOnlyLf, kWincorNormal, kWincorLarge};

constexpr piece kPp4000Normal[] = {bytes(kFsWideOn), kFull, bytes(kFsWideOff), kLf, kLf};
// Never large, so the large and no-title sequences are both empty; the normal title is wrapped in
// the FS W pair.
constexpr title_layout kPp4000{large_title_when::never, kNothing, kPp4000Normal, kNothing};

// With no title this model gets two line feeds; it is never large.
constexpr title_layout kBosch{large_title_when::never, kTwoLf, kLfFullLf, kNothing};

constexpr piece kZqNormal[] = {kFull, kLf, kLf};
constexpr piece kZqLarge[] = {bytes(kZqLargeOn), kHalf, kLf, bytes(kZqLargeOff), kLf};
// The only layout whose size follows the first character of gs_prt_option instead of
// gs_header_large.
constexpr title_layout kZhongqi{large_title_when::prt_option_first, kNothing, kZqNormal, kZqLarge};

// Serves the fallback row and every model without special codes: the title and one line feed, or
// nothing when there is no title.
constexpr title_layout kPlain{large_title_when::never, kNothing, kFullLf, kNothing};

// Short alias, so that the table columns stay aligned.
constexpr output_path kPort = output_path::port;

// clang-format off
constexpr printer_model kModels[] = {
  // name                            output                     array sends nothing  Chinese mode  title      cut code
  {"IBM 4614(SureOne)系列",          kPort,                     false,               false,        &kIbm,     kCutEscD1},
  {"IBM 4610-TF7",                   kPort,                     false,               false,        &kIbm,     kCutEscI},
  {"Epson TM300兼容针打",            kPort,                     false,               true,         &kEpson,   kCutEscI},
  {"Epson TM-U200兼容针打(黑标)",    kPort,                     false,               true,         &kEpson,   kCutEscI},
  {"Epson TM-U220",                  kPort,                     false,               false,        &kEpson,   kNoCut},
  {"Epson TM-88III",                 kPort,                     false,               false,        &kPlain,   kCutGsVB},
  {"SEIKO LTP2342兼容热敏",          kPort,                     false,               true,         &kSeiko,   kCutEscI},
  {"TP POS58热敏",                   kPort,                     false,               true,         &kTp,      kNoCut},
  {"TP 100针打",                     kPort,                     false,               false,        &kPlain,   kNoCut},
  {"北洋BTP-2002CP热敏",             kPort,                     false,               false,        &kBeiyang, kCutGsVB},
  {"RP-POS58NS-S热敏串口",           kPort,                     false,               false,        &kTp,      kNoCut},
  {"RP-POS58NS-P热敏并口",           kPort,                     false,               false,        &kTp,      kNoCut},
  {"WINCOR TM80 热敏",               kPort,                     false,               false,        &kWincor,  kNoCut},
  {"Posiflex PP3000",                kPort,                     false,               false,        &kPlain,   kNoCut},
  {"Posiflex PP4000",                kPort,                     false,               true,         &kPp4000,  kCutGsV1},
  {"博施-160K热敏并口",              kPort,                     false,               true,         &kBosch,   kCutEscI},
  {"中崎AB-58K热敏",                 kPort,                     false,               false,        &kZhongqi, kNoCut},
  {"通用文本打印机",                 kPort,                     false,               false,        &kPlain,   kNoCut},
  {"使用Windows驱动打印机",          output_path::print_buffer, false,               false,        &kPlain,   kNoCut},
  {"NONE",                           kPort,                     true,                false,        &kPlain,   kNoCut},
};

// Any other name.
constexpr printer_model kFallback{"",                kPort,     false,               false,        &kPlain,   kNoCut};
// clang-format on

}  // namespace

// Linear search in table order, so the first row with an equal name wins. The returned reference
// is to static storage and stays valid for the whole program.
const printer_model& find_printer_model(const std::string& printertype) {
  const auto* found = std::find_if(std::begin(kModels), std::end(kModels),
                                   [&](const printer_model& m) { return m.name == printertype; });
  return found == std::end(kModels) ? kFallback : *found;
}

}  // namespace receipt
