#pragma once

// A page control as the classic one behaves: when its tabs do not fit, two
// scroll arrows at the right of the tab row move it by whole tabs, so the
// leftmost tab shown is never cut; the arrows take no focus, so Tab goes
// from the tab row straight to the page's first control. Whatever selects
// a tab (a click, an arrow key, Alt with its access key) brings it into view.

#include <QTabWidget>

class ClassicPageControl final : public QTabWidget {
    Q_OBJECT
public:
    explicit ClassicPageControl(QWidget* parent = nullptr);
};
