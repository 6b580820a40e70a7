#include "FramePlacement.h"

#include <algorithm>
#include <chrono>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QTimerEvent>
#include <QWidget>

#include "Monitors.h"
#include "WindowReach.h"

namespace {

// How long a window manager that answers frame requests may take to answer.
// Some list the request and never answer it; the frame's size only tells
// where its title bar lies, and the frame is measured once it is shown.
constexpr std::chrono::milliseconds kFrameRequestLimit(100);
// The frame is read every few milliseconds after a showing; it has settled
// once it stood still for a few readings, and is given up on after a while.
constexpr int kReadingInterval = 10;
constexpr int kStillReadings = 3;
constexpr int kMostReadings = 300;
// Where a frame has no title bar, the top rows of the window stand for it.
constexpr int kUntitledTop = 20;

} // namespace

FramePlacement::FramePlacement(QWidget* window)
    : QObject(window)
    , m_window(window)
    , m_native(QGuiApplication::platformName() == QStringLiteral("xcb"))
{
    window->installEventFilter(this);
}

platform::WindowHandle FramePlacement::handle() const
{
    return static_cast<platform::WindowHandle>(m_window->internalWinId());
}

void FramePlacement::setCorner(std::optional<int> left, std::optional<int> top)
{
    const platform::ScreenPoint now = corner();
    m_corner = platform::ScreenPoint { left.value_or(now.x), top.value_or(now.y) };
}

platform::ScreenPoint FramePlacement::corner() const
{
    return m_corner.value_or(platform::ScreenPoint { m_window->x(), m_window->y() });
}

// The dialog gets a new native window at each showing, which the window
// manager reads as the client's place (static gravity) from the second on:
// the extents the frame had then place it.
void FramePlacement::place()
{
    if (!m_native) {
        m_window->move(corner().x, corner().y);
        return;
    }
    makeNativeWindow();
    if (!m_extents)
        m_extents = platform::RequestFrameExtents(handle(), kFrameRequestLimit).value_or(platform::FrameExtents {});
    m_corner = reachableCorner(corner());
    platform::PlaceFrame(handle(), *m_corner, *m_extents);
}

// winId() marks the window native, and a native window that has a parent
// (the dialog's is the palette) makes every other child of that parent a
// native window too, unless the application says otherwise meanwhile.
void FramePlacement::makeNativeWindow() const
{
    const bool siblingsStay = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    m_window->winId();
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, siblingsStay);
}

// The frame as it will stand around the client area, and its title bar.
platform::ScreenPoint FramePlacement::reachableCorner(platform::ScreenPoint wanted) const
{
    const platform::ScreenRect client = platform::ClientArea(handle()).value_or(platform::ScreenRect {});
    const platform::FrameExtents& extents = *m_extents;
    const platform::ScreenRect frame { wanted.x, wanted.y, client.width + extents.left + extents.right,
        client.height + extents.top + extents.bottom };
    const int titleHeight = extents.top > 0 ? extents.top : std::min(kUntitledTop, client.height);
    const platform::ScreenRect titleBar { wanted.x, wanted.y, frame.width, titleHeight };
    return platform::ReachableCorner(frame, titleBar, platform::Monitors());
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && m_native) {
        if (event->type() == QEvent::Show) {
            startSettling();
        } else if (event->type() == QEvent::Hide) {
            m_settling.stop();
        } else if (event->type() == QEvent::Move && m_settled && m_window->isVisible()) {
            // A frame that the user or the manager moves once it has settled.
            if (const auto frame = platform::ShownFrameOf(handle()))
                m_corner = frame->corner;
        } else if (event->type() == QEvent::Resize && m_settled && m_window->isVisible()) {
            // The toolkit resizes a shown window at its own idea of the
            // place, a pixel off at a fractional scale: put back, and read
            // again once the manager has settled it.
            platform::PlaceFrame(handle(), *m_corner, *m_extents);
            startSettling();
        }
    }
    return QObject::eventFilter(watched, event);
}

void FramePlacement::startSettling()
{
    m_settled = false;
    m_readings = 0;
    m_stillReadings = 0;
    m_lastReading.reset();
    m_settling.start(kReadingInterval, this);
}

void FramePlacement::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_settling.timerId())
        settle();
    else
        QObject::timerEvent(event);
}

void FramePlacement::settle()
{
    const auto frame = platform::ShownFrameOf(handle());
    const std::optional<platform::ScreenPoint> reading = frame ? std::optional(frame->corner) : std::nullopt;
    m_stillReadings = reading && reading == m_lastReading ? m_stillReadings + 1 : 0;
    m_lastReading = reading;
    if (m_stillReadings + 1 >= kStillReadings) {
        const bool moved = corner() != frame->corner;
        m_corner = frame->corner;
        m_extents = frame->extents;
        m_settled = true;
        m_settling.stop();
        // Those who follow the window's moves learn the settled place too.
        if (moved) {
            QMoveEvent settledMove(m_window->pos(), m_window->pos());
            QCoreApplication::sendEvent(m_window, &settledMove);
        }
    } else if (++m_readings >= kMostReadings) {
        m_settling.stop();
    }
}
