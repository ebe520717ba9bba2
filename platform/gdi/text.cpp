// Fonts and DrawTextA: text laid out and rasterised by Qt, without
// anti-aliasing, then put on the canvas in the DC's text colour.
#include "platform/gdi/object_table.h"
#include "platform/pb/codec.h"
#include "platform/pb/display_platform.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace gdi {

using namespace detail;

namespace {

constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

// Text needs a Qt GUI application. A program creates its own; a test or a
// library caller without one gets an offscreen application made here.
bool ensure_gui_application() {
  // An application object that is not a GUI one already exists; a second cannot be made, so text
  // is not drawn.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
  if (QCoreApplication::instance()) return false;
  pb::choose_offscreen_without_display();
  // Qt requires argc and argv to stay valid for the application's whole life, hence static
  // storage.
  static int argc = 1;
  static char name[] = "xov_gdi";
  static char* argv[] = {name, nullptr};
  // Made on the first call only and never deleted, so later calls reuse it.
  static auto* application = new QGuiApplication(argc, argv);
  return application != nullptr;
}

// A bold 16-pixel font, used for the system font and whenever the DC's font handle does not
// resolve.
LogFont default_font() {
  LogFont font;
  font.height = 16;
  font.weight = 700;
  return font;
}

QFont qfont_for(const LogFont& log) {
  QFont font(QString::fromStdString(qt_family_for_face(log.face)));
  // Height 0 means 12 pixels. A negative height is taken as its magnitude, so -16 and 16 both give
  // 16 pixels.
  font.setPixelSize(log.height == 0 ? 12 : std::abs(log.height));
  // Weight 0 means normal (400), and other weights are clamped to 100..900, so 1000 draws as 900.
  font.setWeight(static_cast<QFont::Weight>(std::clamp(log.weight == 0 ? 400 : log.weight, 100, 900)));
  font.setItalic(log.italic);
  font.setUnderline(log.underline);
  font.setStrikeOut(log.strikeout);
  // Without anti-aliasing each pixel is either ink or not, which suits the alpha threshold in
  // paint_ink.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

int qt_flags(uint32_t format) {
  int flags = 0;
  // DT_CENTER takes precedence when both DT_CENTER and DT_RIGHT are set.
  if (format & DT_CENTER) {
    flags |= Qt::AlignHCenter;
  } else if (format & DT_RIGHT) {
    flags |= Qt::AlignRight;
  } else {
    flags |= Qt::AlignLeft;
  }
  if (format & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
    if (format & DT_VCENTER) {
      flags |= Qt::AlignVCenter;
    } else if (format & DT_BOTTOM) {
      flags |= Qt::AlignBottom;
    } else {
      flags |= Qt::AlignTop;
    }
  } else {
    // Multi-line text is always top-aligned; DT_VCENTER and DT_BOTTOM act only with DT_SINGLELINE.
    flags |= Qt::AlignTop;
  }
  if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  // Unless DT_NOPREFIX is set, "&x" draws x underlined and "&&" draws one "&".
  if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
  return flags;
}

std::string_view counted(std::string_view text, int32_t count) {
  // A negative count means up to the first NUL. A count beyond the text is cut to the text's
  // length by substr.
  if (count < 0) return text.substr(0, text.find('\0'));
  return text.substr(0, static_cast<size_t>(count));
}

int32_t calc_rect(const QFont& font, const QString& text, int flags, Rect& rect) {
  const QFontMetrics metrics(font);
  // Without word wrap the width is effectively unbounded, so lines break only at explicit line
  // breaks.
  const int width = (flags & Qt::TextWordWrap) ? std::max(1, rect.right - rect.left) : 0x3FFFFFFF;
  // Vertical alignment is masked out because the measuring box has height 0.
  const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 0), flags & ~Qt::AlignVertical_Mask, text);
  // Only right and bottom move; left and top stay as the caller set them.
  rect.right = rect.left + bounds.width();
  rect.bottom = rect.top + bounds.height();
  return bounds.height();
}

// Text rasterised by Qt over the part of a rectangle that lies on the canvas.
struct TextLayer {
  QImage image;  // ink where alpha >= 0x80
  Rect at;       // where image lies on the canvas
  QRect bounds;  // the text's box, in image coordinates
};

TextLayer rasterise(const QFont& font, const QString& text, int flags, const Rect& area, const Canvas& canvas) {
  TextLayer layer;
  // Only the on-canvas part gets an image, but the layout box keeps the full area's position
  // relative to that part. For example, area.left -5 on a canvas starting at 0 gives layout x -5,
  // so glyphs land where they would unclipped.
  layer.at = on_canvas(area, canvas);
  if (IsRectEmpty(layer.at)) return layer;
  // Keeps very wide areas within int; the width is computed in 64 bits first.
  const auto clamp_int = [](int64_t v) { return static_cast<int>(std::min<int64_t>(v, 0x3FFFFFFF)); };
  const QRect layout(area.left - layer.at.left, area.top - layer.at.top,
                     clamp_int(int64_t{area.right} - area.left), clamp_int(int64_t{area.bottom} - area.top));
  layer.image = QImage(layer.at.right - layer.at.left, layer.at.bottom - layer.at.top,
                       QImage::Format_ARGB32_Premultiplied);
  layer.image.fill(Qt::transparent);
  QPainter painter(&layer.image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(layout, flags, text, &layer.bounds);
  // The text box is clipped to the requested area, which fixes both the opaque fill and the
  // returned height.
  layer.bounds = layer.bounds.intersected(layout);
  return layer;
}

void fill_text_box(const Target& target, const TextLayer& layer, ColorRef color) {
  // QRect right() and bottom() are inclusive, hence the <= bounds below.
  const QRect box = layer.bounds.intersected(layer.image.rect());
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) target.plot(layer.at.left + x, layer.at.top + y, color);
  }
}

void paint_ink(const Target& target, const TextLayer& layer, ColorRef color) {
  for (int y = 0; y < layer.image.height(); ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(layer.image.constScanLine(y));
    for (int x = 0; x < layer.image.width(); ++x) {
      // In ARGB32 each pixel's alpha is its top byte; half coverage or more counts as ink.
      if ((line[x] >> 24) >= 0x80) target.plot(layer.at.left + x, layer.at.top + y, color);
    }
  }
}

}  // namespace

// An empty face, these CJK faces and "System" map to the bundled CJK family. Any other face is
// converted from code page 936 to UTF-8 and used as the family name.
std::string qt_family_for_face(std::string_view face_cp936) {
  if (face_cp936.empty() || face_cp936 == "宋体" || face_cp936 == "黑体" || face_cp936 == "新宋体" ||
      face_cp936 == "System") {
    return kCjkFamily;
  }
  return pb::cp936_to_utf8(face_cp936);
}

Handle CreateFontIndirectA(const LogFont& font) { return table().add(FontObject{font}); }

Handle detail::system_font() {
  // Created as a stock object on the first call; later calls return the same handle.
  static const Handle font = table().add_stock(FontObject{default_font()});
  return font;
}

LogFont font_info(Handle hfont) {
  Lock lock(table().mutex());
  auto* font = table().get<FontObject>(hfont);
  return font ? font->font : LogFont{};
}

int32_t DrawTextA(Handle hdc, std::string_view text, int32_t count, Rect& rect, uint32_t format) {
  // The table lock is held for the whole call, including layout and painting.
  Lock lock(table().mutex());
  const Target target = target_of(hdc);
  if (!target || !ensure_gui_application()) return 0;
  auto* font_object = table().get<FontObject>(target.dc->font);
  const QFont font = qfont_for(font_object ? font_object->font : default_font());
  const QString shown = pb::to_qstring(counted(text, count));
  const int flags = qt_flags(format);
  // Measures only: sets rect's right and bottom, returns the height and draws nothing.
  if (format & DT_CALCRECT) return calc_rect(font, shown, flags, rect);

  const TextLayer layer = rasterise(font, shown, flags, normalized(rect), *target.canvas);
  // A null image means the rectangle is empty or lies off the canvas. Nothing is drawn, but one
  // line's height is still returned.
  if (layer.image.isNull()) return QFontMetrics(font).height();
  // In opaque mode only the text's own box is filled, not the whole rectangle.
  if (target.dc->bk_mode == OPAQUE) fill_text_box(target, layer, target.dc->bk_color);
  // The high byte of the ColorRef is dropped, leaving only the RGB colour.
  paint_ink(target, layer, target.dc->text_color & 0x00FFFFFF);
  return layer.bounds.height();
}

}  // namespace gdi
