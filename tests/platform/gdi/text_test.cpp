/*
 * Checks DrawTextA on an 80 x 30 white canvas: ink colour and centring, Chinese face names mapped
 * to a CJK family, ampersand mnemonics, byte counts, the opaque background, DT_CALCRECT measuring,
 * clipping to the rectangle, and the stock font each new context starts with. TextBox owns a
 * canvas with a created font selected, transparent background and kInk text, and puts the old font
 * back before deleting its own. ink() collects every pixel that is no longer white, so tests
 * compare drawings as exact pixel sets.
 */
#include "gdi_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace gdi;

namespace {

constexpr ColorRef kWhite = 0x00FFFFFF;
constexpr ColorRef kInk = 0x000000C0;
// Default format: a single line centred both across and down the box.
constexpr uint32_t kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

using Pixels = std::set<std::pair<int32_t, int32_t>>;

struct TextBox {
  MemoryDc mem{80, 30, kWhite};
  Handle font = 0;
  Handle old_font = 0;

  // The default face is a Chinese name that qt_family_for_face maps to an installed CJK family.
  explicit TextBox(int32_t height = -12, std::string face = "宋体") {
    LogFont log;
    log.height = height;
    log.face = std::move(face);
    font = CreateFontIndirectA(log);
    old_font = SelectObject(mem.dc, font);
    SetBkMode(mem.dc, TRANSPARENT);
    SetTextColor(mem.dc, kInk);
  }
  // The old font goes back first so the context does not keep a deleted font selected.
  ~TextBox() {
    SelectObject(mem.dc, old_font);
    DeleteObject(font);
  }
  // The rectangle is a local copy because DrawTextA may rewrite it, as DT_CALCRECT does.
  int32_t draw(std::string_view text, int32_t count = -1, uint32_t format = kCentred) {
    Rect rect{0, 0, 80, 30};
    return DrawTextA(mem.dc, text, count, rect, format);
  }
  // A set of positions makes two drawings equal only if exactly the same pixels changed.
  Pixels ink() const {
    Pixels pixels;
    for (int32_t y = 0; y < 30; ++y) {
      for (int32_t x = 0; x < 80; ++x) {
        if (mem.at(x, y) != kWhite) pixels.insert({x, y});
      }
    }
    return pixels;
  }
};

// Each call draws on a fresh box, so two drawings never overlap.
Pixels ink_of(std::string_view text, int32_t count = -1, uint32_t format = kCentred) {
  TextBox box;
  box.draw(text, count, format);
  return box.ink();
}

}  // namespace

TEST(GdiText, InkIsExactlyTheTextColourAndCentred) {
  TextBox box;
  EXPECT_GT(box.draw("NewStyle"), 0);
  const Pixels ink = box.ink();
  ASSERT_FALSE(ink.empty());
  int32_t left = 80, right = 0, top = 30, bottom = 0;
  for (auto [x, y] : ink) {
    // Each changed pixel is exactly kInk, so the glyphs are drawn without blended edges.
    EXPECT_EQ(box.mem.at(x, y), kInk);
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  // 79 - right is the right margin; centring allows 2 pixels of difference across and 4 down.
  EXPECT_LE(std::abs(left - (79 - right)), 2);
  EXPECT_LE(std::abs(top - (29 - bottom)), 4);
}

TEST(GdiText, ChineseFaceNamesMapToTheInstalledCjkFont) {
  EXPECT_EQ(qt_family_for_face("宋体"), "WenQuanYi Micro Hei");
  EXPECT_EQ(qt_family_for_face("黑体"), "WenQuanYi Micro Hei");
  EXPECT_FALSE(ink_of("服务费").empty());
  // Different Chinese text yields different pixels, so the glyphs are really drawn.
  EXPECT_NE(ink_of("服务费"), ink_of("服务"));
}

TEST(GdiText, AmpersandUnderlinesTheNextCharacter) {
  const Pixels plain = ink_of("AB");
  const Pixels mnemonic = ink_of("A&B");
  EXPECT_GT(mnemonic.size(), plain.size());
  // "&&" draws one literal ampersand, the same as "A&B" with DT_NOPREFIX, and unlike the
  // underlined mnemonic.
  EXPECT_EQ(ink_of("A&&B"), ink_of("A&B", -1, kCentred | DT_NOPREFIX));
  EXPECT_NE(ink_of("A&&B"), mnemonic);
}

TEST(GdiText, CountLimitsTheBytesDrawn) {
  // A count of 1 draws one byte, -1 stops at the embedded NUL, and a count of 3 draws all three
  // letters.
  EXPECT_EQ(ink_of("ABC", 1), ink_of("A"));
  EXPECT_EQ(ink_of(std::string_view("A\0B", 3), -1), ink_of("A"));
  EXPECT_EQ(ink_of("ABC", 3), ink_of("ABC"));
}

TEST(GdiText, OpaqueModeFillsTheTextBoxWithTheBackgroundColour) {
  TextBox box;
  SetBkMode(box.mem.dc, OPAQUE);
  SetBkColor(box.mem.dc, 0x0000FF00);
  box.draw("x", -1, DT_LEFT | DT_TOP | DT_SINGLELINE);
  // Opaque mode paints the text's box at the top left in the background colour, while the far
  // corner stays white.
  EXPECT_EQ(box.mem.at(0, 0), 0x0000FF00u);
  EXPECT_EQ(box.mem.at(79, 29), kWhite);
}

TEST(GdiText, PaletteFlagInTheTextColourDrawsBlack) {
  TextBox box;
  SetTextColor(box.mem.dc, 0x02000000);
  box.draw("X");
  const Pixels ink = box.ink();
  ASSERT_FALSE(ink.empty());
  // The high-byte flag in 0x02000000 gives black ink instead of the low bytes' colour.
  EXPECT_EQ(box.mem.at(ink.begin()->first, ink.begin()->second), 0u);
}

TEST(GdiText, CalcRectMeasuresWithoutDrawingAndBiggerFontsAreTaller) {
  TextBox small(-12);
  Rect rect{5, 5, 5, 5};
  const int32_t height = DrawTextA(small.mem.dc, "Wide text", -1, rect, DT_CALCRECT | DT_SINGLELINE);
  // DT_CALCRECT leaves the canvas untouched, sets the rectangle's height to the returned value and
  // widens it to fit the text.
  EXPECT_TRUE(small.ink().empty());
  EXPECT_EQ(rect.bottom - rect.top, height);
  EXPECT_GT(rect.right - rect.left, 20);

  TextBox big(-24);
  Rect big_rect{5, 5, 5, 5};
  EXPECT_GT(DrawTextA(big.mem.dc, "Wide text", -1, big_rect, DT_CALCRECT | DT_SINGLELINE), height);
}

TEST(GdiText, TextIsClippedToItsRectangle) {
  TextBox box;
  Rect rect{0, 0, 10, 30};
  DrawTextA(box.mem.dc, "WWWWWWWW", -1, rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // Text wider than its 10-pixel rectangle paints nothing at column 10 or beyond.
  for (auto [x, y] : box.ink()) EXPECT_LT(x, 10);
}

TEST(GdiText, RectangleReachingOffTheCanvasDrawsTheSameVisiblePixels) {
  TextBox whole;
  Rect full{0, 0, 30, 30};
  DrawTextA(whole.mem.dc, "WM", -1, full, kCentred);
  TextBox shifted;
  Rect off{-6, 0, 24, 30};
  DrawTextA(shifted.mem.dc, "WM", -1, off, kCentred);
  for (int32_t y = 0; y < 30; ++y) {
    // Moving the rectangle 6 pixels off the left edge shifts the visible pixels by exactly 6, so
    // the part off the canvas changes nothing that is seen.
    for (int32_t x = 0; x < 24; ++x) ASSERT_EQ(shifted.mem.at(x, y), whole.mem.at(x + 6, y)) << x << "," << y;
  }
}

TEST(GdiText, NewContextsStartWithTheStockFontWhichOutlivesDeletion) {
  const Counts before = counts(Kind::font);
  MemoryDc mem(8, 8);
  // A context over a shared canvas starts with the same stock font as a memory context and is
  // given back with ReleaseDC at the end.
  const Handle window_dc = CreateCanvasDC(std::make_shared<Canvas>(4, 4));
  const Handle stock = current_font(mem.dc);
  ASSERT_NE(stock, 0u);
  EXPECT_EQ(current_font(window_dc), stock);
  // A borrowed font selected and the returned one selected back.
  LogFont log;
  log.height = -12;
  log.face = "宋体";
  const Handle borrowed = CreateFontIndirectA(log);
  EXPECT_EQ(SelectObject(mem.dc, borrowed), stock);
  EXPECT_EQ(SelectObject(mem.dc, stock), borrowed);
  EXPECT_EQ(current_font(mem.dc), stock);
  EXPECT_EQ(DeleteObject(borrowed), 1);
  // Deleting the stock font returns nonzero, yet it stays valid, and the counts show neither a
  // lost font nor a bad destroy.
  EXPECT_NE(DeleteObject(stock), 0);
  EXPECT_TRUE(is_valid(stock, Kind::font));
  const Counts after = counts(Kind::font);
  EXPECT_EQ(after.live(), before.live());
  EXPECT_EQ(after.bad_destroys, before.bad_destroys);
  ReleaseDC(0, window_dc);
}
