#include "FramePlacement.h"

#include <chrono>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "WindowFrame.h"

namespace {

// How long a window manager that answers frame requests may take to answer.
constexpr std::chrono::milliseconds kFrameRequestLimit(1000);

platform::WindowHandle handleOf(const QWidget* window)
{
    return static_cast<platform::WindowHandle>(window->internalWinId());
}

} // namespace

FramePlacement::FramePlacement(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

void FramePlacement::place(QPoint corner)
{
    makeNativeWindow();
    if (!m_placed) {
        const auto frame = platform::RequestFrameExtents(handleOf(m_window), kFrameRequestLimit);
        if (frame)
            m_frame = QMargins(frame->left, frame->top, frame->right, frame->bottom);
        m_placed = true;
    }
    m_corner = corner;
    if (!m_frame) {
        m_window->move(corner);
        return;
    }
    // A client geometry, not a frame position: the window manager keeps the
    // client where it is put (static gravity) and draws the frame around it.
    m_window->setGeometry(QRect(clientOrigin(corner), m_window->size()));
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

QPoint FramePlacement::corner() const
{
    if (!m_placed || !m_frame)
        return m_window->pos();
    return m_window->isVisible() && !m_window->isMinimized() ? shownCorner() : m_corner;
}

QPoint FramePlacement::clientOrigin(QPoint corner) const
{
    return corner + QPoint(m_frame->left(), m_frame->top());
}

QPoint FramePlacement::cornerAround(QPoint clientOrigin) const
{
    return clientOrigin - QPoint(m_frame->left(), m_frame->top());
}

// The toolkit's idea of a window's place can lag behind, or follow a window
// manager's passing report; the window system knows where the client is.
QPoint FramePlacement::shownCorner() const
{
    platform::ScreenPoint origin;
    if (!platform::ClientOrigin(handleOf(m_window), origin))
        return m_corner;
    return cornerAround(QPoint(origin.x, origin.y));
}

// While the window is shown normally its place follows the toolkit's moves,
// and is asked of the window system when it hides: it may then lose its
// native window, and a window manager may move the frame of a minimised or
// withdrawn window about (Openbox animates it, IceWM shifts the client).
bool FramePlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && m_frame && !m_window->isMinimized()) {
        if (event->type() == QEvent::Move)
            m_corner = cornerAround(m_window->geometry().topLeft());
        else if (event->type() == QEvent::Hide)
            m_corner = shownCorner();
    }
    return QObject::eventFilter(watched, event);
}
