#pragma once

// Stored window positions are the outer corners of the windows' frames, in
// the window system's pixels, whatever scale the toolkit draws at. A window
// is put in the window system itself before it is mapped, so that the
// window manager maps its frame once, on that pixel, or within the user's
// reach where it would be out of it there. Its corner is read back from the
// window system once the window manager has settled the frame, and again
// whenever the frame moves while it is shown; a reading taken while the
// manager is still taking the window in is never kept.

#include <optional>

#include <QBasicTimer>
#include <QObject>

#include "WindowFrame.h"

class QWidget;

class FramePlacement final : public QObject {
public:
    // Watches the window, which owns the placement.
    explicit FramePlacement(QWidget* window);

    QWidget* window() const { return m_window; }
    // Where the frame's corner is to stand when the window is next placed;
    // a coordinate not given stays as it is.
    void setCorner(std::optional<int> left, std::optional<int> top);
    // Puts the window, not shown, with its frame's corner at its corner.
    void place();
    // The corner of the window's frame: where the window system last
    // reported it settled while the window was shown, and otherwise where it
    // is to be placed; until a corner is given, the window's position as its
    // form sets it, which the form gives in the window system's pixels.
    platform::ScreenPoint corner() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    platform::WindowHandle handle() const;
    void makeNativeWindow() const;
    platform::ScreenPoint reachableCorner(platform::ScreenPoint wanted) const;
    void startSettling();
    void settle();

    QWidget* m_window;
    // Only on X11 is the window system asked; elsewhere (the tests'
    // offscreen platform) the toolkit's positions are taken as they are.
    bool m_native;
    std::optional<platform::ScreenPoint> m_corner;
    // The frame's extents: as the window manager names them before the
    // first showing, then as the frame was last found around the window.
    std::optional<platform::FrameExtents> m_extents;
    // From each showing until the frame has stood still for a few readings.
    QBasicTimer m_settling;
    int m_readings = 0;
    int m_stillReadings = 0;
    std::optional<platform::ScreenPoint> m_lastReading;
    bool m_settled = false;
};
