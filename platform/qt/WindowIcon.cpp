#include "WindowIcon.h"

#include <algorithm>

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kDesignSize = 16;
constexpr int kLargestScale = 4;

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

class WindowIconEngine final : public QIconEngine {
public:
    explicit WindowIconEngine(const char* const* xpm)
        : m_xpm(xpm)
    {
    }

    // The largest size that fits, and the design itself below 32 pixels.
    QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        const int scale = std::clamp(std::min(size.width(), size.height()) / kDesignSize, 1, kLargestScale);
        return QPixmap::fromImage(scaledUp(design(), scale));
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        QList<QSize> sizes;
        for (int scale = 1; scale <= kLargestScale; ++scale)
            sizes.append(QSize(kDesignSize, kDesignSize) * scale);
        return sizes;
    }
    QIconEngine* clone() const override { return new WindowIconEngine(m_xpm); }
    bool isNull() override { return false; }

private:
    // In the pixel format that pixmaps keep, so that none is converted again.
    const QImage& design()
    {
        if (m_design.isNull())
            m_design = QImage(m_xpm).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return m_design;
    }

    const char* const* m_xpm;
    QImage m_design;
};

} // namespace

QIcon WindowIcon(const char* const* xpm)
{
    return QIcon(new WindowIconEngine(xpm));
}
