// Cost of the drawing a style button does per paint: an off-screen bitmap,
// one brush per ramp row, a caption and the copy to the window's canvas.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/gdi/gdi.h"

namespace {

// Size of the button face in pixels; the bitmap, the ramp rows, the caption rectangle and the
// final copy all use it.
constexpr int32_t kWidth = 75;
constexpr int32_t kHeight = 31;

// Every call creates and deletes its own memory DC, bitmap and brushes, so the measured cost
// includes the object churn of one paint.
void paint_button_face(gdi::Handle window_dc, gdi::Handle font, bool with_caption) {
  const gdi::Handle mem = gdi::CreateCompatibleDC(window_dc);
  const gdi::Handle bitmap = gdi::CreateCompatibleBitmap(window_dc, kWidth, kHeight);
  // The DC's original bitmap is kept so it can be selected back before the bitmap is deleted.
  const gdi::Handle old = gdi::SelectObject(mem, bitmap);
  for (int32_t row = 0; row < kHeight; ++row) {
    // Only the red part rises, by one per row: row 0 gets RGB(180, 209, 249) and the last row, 30,
    // gets RGB(210, 209, 249).
    const gdi::Handle brush = gdi::CreateSolidBrush(gdi::RGB(180 + row, 209, 249));
    gdi::FillRect(mem, gdi::Rect{0, row, kWidth, row + 1}, brush);
    gdi::DeleteObject(brush);
  }
  if (with_caption) {
    const gdi::Handle old_font = gdi::SelectObject(mem, font);
    gdi::SetBkMode(mem, gdi::TRANSPARENT);
    gdi::Rect text{0, 0, kWidth, kHeight};
    gdi::DrawTextA(mem, "退出", -1, text, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
    // Restores the previous font so the shared font is not left selected in a DC about to be
    // deleted.
    gdi::SelectObject(mem, old_font);
  }
  gdi::BitBlt(window_dc, 0, 0, kWidth, kHeight, mem, 0, 0, gdi::SRCCOPY);
  gdi::SelectObject(mem, old);
  gdi::DeleteObject(bitmap);
  gdi::DeleteDC(mem);
}

void BM_ButtonPaint(benchmark::State& state) {
  auto canvas = std::make_shared<gdi::Canvas>(kWidth, kHeight);
  const gdi::Handle window_dc = gdi::CreateCanvasDC(canvas);
  gdi::LogFont log;
  log.height = -12;
  log.face = "宋体";
  const gdi::Handle font = gdi::CreateFontIndirectA(log);
  // Argument 0 paints only the ramp and argument 1 adds the caption, so the gap between the two
  // runs is the text's cost.
  for (auto _ : state) paint_button_face(window_dc, font, state.range(0) != 0);
  gdi::DeleteObject(font);
  gdi::ReleaseDC(0, window_dc);
}
BENCHMARK(BM_ButtonPaint)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
