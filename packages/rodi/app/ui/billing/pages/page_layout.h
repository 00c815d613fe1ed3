#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace rodi {

// Empties a layout that a page rebuilds from its state: its widgets are
// deleted, nested layouts emptied the same way.
inline void clearPageLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (item->layout()) clearPageLayout(item->layout());
        delete item->widget();
        delete item;
    }
}

// Where the keyboard focus is inside the page: the object names from the
// page's child down to the focused widget; empty when the focus is elsewhere.
// A rebuild deletes the focused control and its rebuilt twin carries the same
// names, so the focus can follow it.
inline QStringList pageFocusPath(const QWidget* page) {
    QStringList path;
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !page->isAncestorOf(focused)) return path;
    for (const QWidget* w = focused; w && w != page; w = w->parentWidget()) path.prepend(w->objectName());
    return path;
}

// The page's widget at that path of object names; null when there is none.
inline QWidget* pageWidgetAt(QWidget* page, const QStringList& path) {
    if (path.isEmpty()) return nullptr;
    for (QWidget* candidate : page->findChildren<QWidget*>(path.last())) {
        QStringList at;
        for (const QWidget* w = candidate; w && w != page; w = w->parentWidget()) at.prepend(w->objectName());
        if (at == path) return candidate;
    }
    return nullptr;
}

// A control the focus may go to: enabled, taking Tab, and shown or about to
// be (a rebuilt control is shown by its layout a moment later; one hidden on
// purpose, or inside a hidden part, is not).
inline bool takesPageFocus(const QWidget* w) {
    if (!w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) return false;
    for (const QWidget* part = w; part && !part->isWindow(); part = part->parentWidget()) {
        if (part->isHidden() && part->testAttribute(Qt::WA_WState_ExplicitShowHide)) return false;
    }
    return true;
}

// Hands the focus to the page's widget at that path. When the rebuild
// replaced that control by another (an "Add" by its stepper), the focus goes
// to the first control of the nearest part still there (the same row, else
// the same list).
inline void restorePageFocus(QWidget* page, const QStringList& path) {
    for (qsizetype depth = path.size(); depth > 0; --depth) {
        QWidget* found = pageWidgetAt(page, path.first(depth));
        if (!found) continue;
        if (takesPageFocus(found)) {
            found->setFocus(Qt::OtherFocusReason);
            return;
        }
        for (QWidget* inside : found->findChildren<QWidget*>()) {
            if (takesPageFocus(inside)) {
                inside->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
}

// The page's keys after a rebuild: Tab goes through its controls in the order
// they stand (a rebuilt control would join the window's chain at its end, after
// the page's last button), and Enter presses the focused button as Space does
// (outside a dialog a push button ignores Enter).
inline void orderPageKeys(QWidget* page) {
    QWidget* before = nullptr;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        if (auto* button = qobject_cast<QPushButton*>(w)) button->setAutoDefault(true);
        if (before) QWidget::setTabOrder(before, w);
        before = w;
    }
}

// For the span of a page's rebuild: the keys are ordered anew after it and the
// focus follows the control it was on.
class PageRebuild {
public:
    explicit PageRebuild(QWidget* page) : page_(page), focus_(pageFocusPath(page)) {}
    ~PageRebuild() {
        orderPageKeys(page_);
        restorePageFocus(page_, focus_);
    }
    PageRebuild(const PageRebuild&) = delete;
    PageRebuild& operator=(const PageRebuild&) = delete;

private:
    QWidget* page_;
    QStringList focus_;
};

}  // namespace rodi
