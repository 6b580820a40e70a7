#include "ClassicPageControl.h"

#include <algorithm>

#include <QResizeEvent>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QToolButton>

namespace {

// Tabs are shown whole from the first one in view for as long as they fit
// before the arrows; the others are laid out with no width.
class WholeTabBar final : public QTabBar {
public:
    explicit WholeTabBar(QWidget* parent)
        : QTabBar(parent)
        , m_left(arrow(Qt::LeftArrow, -1))
        , m_right(arrow(Qt::RightArrow, 1))
    {
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
        connect(this, &QTabBar::currentChanged, this, &WholeTabBar::showCurrent);
    }

    // The whole row, so that the bar spans the page control and the arrows
    // stand at its right edge whichever tabs are in view.
    QSize sizeHint() const override { return { naturalWidth(0, count() - 1), QTabBar::sizeHint().height() }; }

protected:
    QSize tabSizeHint(int index) const override
    {
        const QSize natural = QTabBar::tabSizeHint(index);
        return inView(index) ? natural : QSize(0, natural.height());
    }

    // A tab out of view, the current one too, is drawn nowhere.
    void initStyleOption(QStyleOptionTab* option, int tabIndex) const override
    {
        QTabBar::initStyleOption(option, tabIndex);
        if (!inView(tabIndex))
            option->rect.moveLeft(-width() - option->rect.width());
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QTabBar::resizeEvent(event);
        placeArrows();
        showCurrent();
    }

    void tabInserted(int index) override
    {
        QTabBar::tabInserted(index);
        placeArrows();
    }

private:
    QToolButton* arrow(Qt::ArrowType type, int step)
    {
        auto* button = new QToolButton(this);
        button->setArrowType(type);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        connect(button, &QToolButton::clicked, this, [this, step] { setFirst(m_first + step); });
        return button;
    }

    int naturalWidth(int first, int last) const
    {
        int sum = 0;
        for (int i = first; i <= last; ++i)
            sum += QTabBar::tabSizeHint(i).width();
        return sum;
    }

    bool overflows() const { return naturalWidth(0, count() - 1) > width(); }
    int arrowWidth() const { return style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, this); }
    int available() const { return overflows() ? width() - 2 * arrowWidth() : width(); }

    bool inView(int index) const { return index >= m_first && naturalWidth(m_first, index) <= available(); }

    void placeArrows()
    {
        const bool shown = overflows();
        const int w = arrowWidth();
        m_left->setGeometry(width() - 2 * w, 0, w, height());
        m_right->setGeometry(width() - w, 0, w, height());
        m_left->setVisible(shown);
        m_right->setVisible(shown);
        m_left->raise();
        m_right->raise();
        m_left->setEnabled(m_first > 0);
        m_right->setEnabled(naturalWidth(m_first, count() - 1) > available());
    }

    // The fewest tabs scrolled out on the left that show the current one whole.
    void showCurrent()
    {
        const int current = currentIndex();
        if (current < 0)
            return;
        int first = std::min(m_first, current);
        while (first < current && naturalWidth(first, current) > available())
            ++first;
        setFirst(first);
    }

    void setFirst(int first)
    {
        const int last = count() - 1;
        int limit = 0;
        while (limit < last && naturalWidth(limit, last) > available())
            ++limit;
        first = std::clamp(first, 0, std::max(limit, 0));
        if (first != m_first) {
            m_first = first;
            // Lays the tabs out again.
            setElideMode(elideMode());
        }
        placeArrows();
    }

    QToolButton* m_left;
    QToolButton* m_right;
    int m_first = 0;
};

} // namespace

ClassicPageControl::ClassicPageControl(QWidget* parent)
    : QTabWidget(parent)
{
    QTabBar* bar = new WholeTabBar(this);
    setTabBar(bar);
    // Tabs as wide as their captions; setTabBar makes them fill the row.
    bar->setExpanding(false);
}
