#pragma once
// Writes large opaque pictures (the whole drawing as PNG) quickly: no
// per-row filter search and the fastest compression level. A drawing is
// mostly plain white rows, which pack small without filtering.
class QImage;
class QIODevice;

// Writes `image` as an 8-bit RGB PNG with its resolution (pHYs) to `out`;
// alpha, if any, is dropped. False when the image is null or writing fails.
bool writeOpaquePng(const QImage& image, QIODevice* out);
