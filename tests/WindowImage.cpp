#include "WindowImage.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <xcb/xcb.h>

namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
struct ReplyFree {
    void operator()(void* reply) const { std::free(reply); }
};

} // namespace

WindowImage WindowImage::Capture(const std::string& display, const std::string& window)
{
    WindowImage image;
    const std::unique_ptr<xcb_connection_t, ConnectionCloser> c(xcb_connect(display.c_str(), nullptr));
    if (xcb_connection_has_error(c.get()) || window.empty())
        return image;
    const auto id = static_cast<xcb_window_t>(std::stoul(window));
    const std::unique_ptr<xcb_get_geometry_reply_t, ReplyFree> geometry(
        xcb_get_geometry_reply(c.get(), xcb_get_geometry(c.get(), id), nullptr));
    if (!geometry)
        return image;
    const std::unique_ptr<xcb_get_image_reply_t, ReplyFree> reply(xcb_get_image_reply(c.get(),
        xcb_get_image(c.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, id, 0, 0, geometry->width, geometry->height, ~0U), nullptr));
    const std::size_t count = std::size_t { geometry->width } * geometry->height;
    // A 24-bit picture comes as 32-bit pixels, blue first.
    if (!reply || reply->depth != 24 || static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) < count * 4)
        return image;
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    image.m_width = geometry->width;
    image.m_height = geometry->height;
    image.m_pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        image.m_pixels[i] = std::uint32_t { data[4 * i] } | std::uint32_t { data[4 * i + 1] } << 8
            | std::uint32_t { data[4 * i + 2] } << 16;
    return image;
}

std::uint32_t WindowImage::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

bool WindowImage::differsInside(const WindowImage& other, const Rect& rect) const
{
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            if (pixel(x, y) != other.pixel(x, y))
                return true;
        }
    }
    return false;
}

bool WindowImage::differsOutside(const WindowImage& other, const std::vector<Rect>& rects) const
{
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            bool inside = false;
            for (const Rect& rect : rects)
                inside = inside || rect.contains(x, y);
            if (!inside && pixel(x, y) != other.pixel(x, y))
                return true;
        }
    }
    return false;
}

WindowImage WindowImage::part(const Rect& rect) const
{
    WindowImage image;
    image.m_width = rect.width;
    image.m_height = rect.height;
    image.m_pixels.reserve(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x)
            image.m_pixels.push_back(pixel(x, y));
    }
    return image;
}

// Through a binary PPM, which ImageMagick turns into PNG.
bool WindowImage::save(const std::string& path) const
{
    const std::string ppm = path + ".ppm";
    std::FILE* file = std::fopen(ppm.c_str(), "wb");
    if (!file)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", m_width, m_height);
    for (const std::uint32_t rgb : m_pixels) {
        const unsigned char bytes[3] = { static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
            static_cast<unsigned char>(rgb) };
        std::fwrite(bytes, 1, 3, file);
    }
    std::fclose(file);
    const bool converted = std::system(("convert " + ppm + " " + path).c_str()) == 0;
    std::filesystem::remove(ppm);
    return converted;
}

std::string ColourName(std::uint32_t rgb)
{
    return "srgb(" + std::to_string(rgb >> 16 & 0xFF) + "," + std::to_string(rgb >> 8 & 0xFF) + ","
        + std::to_string(rgb & 0xFF) + ")";
}

int Luma(std::uint32_t rgb)
{
    return static_cast<int>(((rgb >> 16 & 0xFF) * 299 + (rgb >> 8 & 0xFF) * 587 + (rgb & 0xFF) * 114) / 1000);
}
