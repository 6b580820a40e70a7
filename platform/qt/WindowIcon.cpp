#include "WindowIcon.h"

#include <algorithm>

#include <QImage>
#include <QPixmap>

namespace {

// Each pixel of the design as a square of scale × scale.
QImage scaledUp(const QImage& design, int scale)
{
    QImage image(design.size() * scale, design.format());
    const int width = design.width();
    for (int y = 0; y < design.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(design.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y * scale));
        for (int x = 0; x < width; ++x)
            std::fill_n(row + x * scale, scale, from[x]);
        for (int copy = 1; copy < scale; ++copy)
            std::copy_n(row, width * scale, reinterpret_cast<QRgb*>(image.scanLine(y * scale + copy)));
    }
    return image;
}

} // namespace

// In the pixel format that pixmaps keep, so that none is converted again.
QIcon WindowIcon(const char* const* xpm)
{
    const QImage design = QImage(xpm).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QIcon icon;
    for (const int scale : { 1, 2, 3, 4 })
        icon.addPixmap(QPixmap::fromImage(scaledUp(design, scale)));
    return icon;
}
