#pragma once

// Stored window positions are the corners of the windows' frames. A window
// is placed by its client area, inside the frame that the window manager
// names before the window is mapped, so that it is mapped once, where it
// belongs; its frame's corner is read back from where the window system
// says the client area is, so that it reads as it was stored while nobody
// moves the window.

#include <optional>

#include <QMargins>
#include <QObject>
#include <QPoint>

class QWidget;

class FramePlacement final : public QObject {
public:
    // Watches the window, which owns the placement.
    explicit FramePlacement(QWidget* window);

    QWidget* window() const { return m_window; }
    // Puts the window, not shown, with its frame's corner at corner.
    void place(QPoint corner);
    // The corner of the window's frame: where it stands while it is shown,
    // where it last stood shown once it is minimised or hidden, and before
    // it was ever placed, its position as the toolkit keeps it.
    QPoint corner() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeNativeWindow() const;
    QPoint clientOrigin(QPoint corner) const;
    QPoint cornerAround(QPoint clientOrigin) const;
    QPoint shownCorner() const;

    QWidget* m_window;
    bool m_placed = false;
    // The frame the window manager named; none where the window system
    // cannot be asked, and the toolkit then places by the frame itself.
    std::optional<QMargins> m_frame;
    QPoint m_corner;
};
