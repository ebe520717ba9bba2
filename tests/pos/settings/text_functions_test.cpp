// Padding, field splitting, waiting and pinyin.
#include <gtest/gtest.h>

#include "decl/globals.h"
#include "decl/nvo_external_func.h"
#include "platform/pb/clock.h"
#include "platform/pb/manual_clock.h"
#include "platform/pb/pbstring.h"
#include "pos/n_func.h"

namespace {

TEST(TextFunctions, PaddingTable) {
  struct {
    std::string text;
    int16_t width;
    int16_t alignment;
    std::string expected;
  } cases[] = {
      {"ab", 6, 1, "ab    "},
      {"ab", 6, 3, "    ab"},
      {"ab", 7, 2, "  ab   "},
      {"ab", 6, 0, "ab    "},       // any other alignment is left
      {"中文", 8, 2, "  中文  "},  // widths count bytes
      {"abcdef", 4, 1, "abcdef"},   // too wide: unchanged
      {"abcdef", 4, 3, "abcdef"},
      {"abcdef", 6, 2, "abcdef"},
      {"abc", 0, 1, ""},
      {"abc", -3, 1, ""},
      {"   ", 2, 1, "  "},  // blank text: width blanks, before the width rule
      {"", 5, 3, "     "},
      {" a ", 5, 1, " a   "},  // the text's own blanks stay
      {"\t", 3, 3, "  \t"},    // only 0x20 counts as blank
  };
  n_func f;
  for (const auto& c : cases) {
    EXPECT_EQ(f.of_xlen_str(c.text, c.width, c.alignment), c.expected) << c.text << " " << c.width;
    EXPECT_EQ(f.pos_f_xlen_str(c.text, c.width, c.alignment), c.expected) << c.text << " " << c.width;
  }
  EXPECT_EQ(f.of_xlen_str("ab", 4), "ab  ");
}

TEST(TextFunctions, FieldTable) {
  struct {
    std::string text;
    char separator;
    int16_t n;
    std::string expected;
  } cases[] = {
      {"a,b,c", ',', 1, "a"},  {"a,b,c", ',', 2, "b"}, {"a,b,c", ',', 3, "c"},  {"a,b,c", ',', 0, ""},
      {"a,b,c", ',', 4, ""},   {"a,b,c", ',', -1, ""}, {"a,,b", ',', 2, ""},    {"a,,b", ',', 3, "b"},
      {"a,b,", ',', 3, ""},    {",a", ',', 1, ""},     {"", ',', 1, ""},        {"", ',', 2, ""},
      {"abc", ',', 1, "abc"},  {"abc", ',', 2, ""},
      // The separator is matched byte by byte, also as a trail byte: 0x5C is
      // the second byte of the character below.
      {"\x95\x5C" "x", '\\', 2, "x"},
  };
  n_func f;
  for (const auto& c : cases) {
    EXPECT_EQ(f.pub_f_xsubs(c.text, c.separator, c.n), c.expected) << c.text << " " << c.n;
  }
}

// Waits run on an injected clock: the pauses are recorded and no time passes.
TEST(TextFunctions, WaitSleepsUntilTheCounterHasMoved) {
  n_func f;
  using wait = void (n_func::*)(int32_t);
  for (wait w : {&n_func::of_delay, &n_func::pos_f_delay}) {
    pb::manual_clock clock;
    pb::scoped_clock_backend use(clock);
    (f.*w)(0);
    (f.*w)(-5);
    EXPECT_TRUE(clock.pauses().empty());
    EXPECT_EQ(pb::Cpu(), 0u);

    (f.*w)(1);
    EXPECT_EQ(pb::Cpu(), 1u);
    (f.*w)(8);
    EXPECT_EQ(pb::Cpu(), 9u);
    EXPECT_EQ(clock.pauses(), (std::vector<uint32_t>{1, 8}));
  }
}

// A backend whose sleeps end early: the wait goes on until the full time has
// passed on the counter.
class short_sleep_clock : public pb::manual_clock {
 public:
  void sleep_ms(uint32_t ms) override { pb::manual_clock::sleep_ms(ms > 3 ? 3 : ms); }
};

TEST(TextFunctions, WaitCoversSleepsThatEndEarly) {
  short_sleep_clock clock;
  pb::scoped_clock_backend use(clock);
  n_func f;
  f.of_delay(8);
  EXPECT_EQ(pb::Cpu(), 8u);
  EXPECT_EQ(clock.pauses(), (std::vector<uint32_t>{3, 3, 2}));
}

TEST(TextFunctions, WaitOnTheRealClockLastsAtLeastTheTimeAsked) {
  n_func f;
  const uint32_t start = pb::Cpu();
  f.of_delay(30);
  EXPECT_GE(pb::Cpu() - start, 30u);
}

// Pinyin through the stand-ins of h2p.dll and XOVPYM.dll.
TEST(TextFunctions, PinyinComesBackFromTheLibraryBuffers) {
  nvo_external_func ext;
  gefunc = &ext;
  n_func f;
  const std::string text = "ab中文";
  std::string raw = text;
  ext.getpy(raw, 3);
  std::string spelled = f.f_get_spell(text);
  EXPECT_EQ(spelled, pb::Upper(raw.substr(0, raw.find('\0'))));
  EXPECT_EQ(spelled.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
  EXPECT_EQ(f.f_get_spell("abc"), "ABC");

  std::string code = f.uf_getpym(text);
  EXPECT_LE(code.size(), text.size());  // never more than the buffer it was given
  EXPECT_EQ(f.uf_getpym(""), "");
  gefunc = nullptr;
}

}  // namespace
