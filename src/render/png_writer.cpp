#include "render/png_writer.h"

#include <QIODevice>
#include <QImage>
#include <png.h>
#include <csetjmp>

namespace {

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<QIODevice*>(png_get_io_ptr(png));
  if (out->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
    png_error(png, "write failed");
}

void flushNothing(png_structp) {}

// The caller reports a failure in its own words.
[[noreturn]] void failQuietly(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// libpng reports errors by a long jump back to the caller: everything that
// owns memory is made before the jump target and outlives it.
bool writeRows(png_structp png, png_infop info, const QImage& image, QIODevice* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, writeBytes, flushNothing);
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
    png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()),
                 PNG_RESOLUTION_METER);
  // Choosing a filter per row costs more than all the compressing at the
  // fastest level, and for a drawing it packs no smaller than no filter.
  // (Looking for runs of equal bytes only is no faster on a real drawing,
  // and its file is far larger.)
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_compression_buffer_size(png, 1 << 18);
  png_write_info(png, info);
  // Rows are 32-bit pixels in memory (0xffRRGGBB): the padding byte is
  // dropped on the way out.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
  png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
  for (int y = 0; y < image.height(); ++y)
    png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
  png_write_end(png, info);
  return true;
}

}  // namespace

bool writeOpaquePng(const QImage& imageIn, QIODevice* out) {
  if (imageIn.isNull() || !out) return false;
  const QImage image = imageIn.format() == QImage::Format_RGB32
                           ? imageIn
                           : imageIn.convertToFormat(QImage::Format_RGB32);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  const bool ok = info && writeRows(png, info, image, out);
  png_destroy_write_struct(&png, &info);
  return ok;
}
