#pragma once

// Pictures of a window taken from outside the program, through the X
// server, and the rectangles of a form that the tests look at.

#include <cstdint>
#include <string>
#include <vector>

struct Rect {
    int x;
    int y;
    int width;
    int height;

    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    Rect moved(int dx, int dy) const { return { x + dx, y + dy, width, height }; }
};

class WindowImage {
public:
    // The window's contents as the X server holds them; empty when the
    // window cannot be read.
    static WindowImage Capture(const std::string& display, const std::string& window);

    bool empty() const { return m_pixels.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // 0xRRGGBB; 0 outside the picture.
    std::uint32_t pixel(int x, int y) const;
    bool differsInside(const WindowImage& other, const Rect& rect) const;
    bool differsOutside(const WindowImage& other, const std::vector<Rect>& rects) const;
    // The part of the picture within the rectangle.
    WindowImage part(const Rect& rect) const;
    // Writes a PNG file for a person to look at.
    bool save(const std::string& path) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

// The brightness of a pixel, 0 to 255.
int Luma(std::uint32_t rgb);
// How ImageMagick and people name a pixel: "srgb(166,202,240)".
std::string ColourName(std::uint32_t rgb);
