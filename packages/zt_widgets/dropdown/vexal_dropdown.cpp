/*
 * Draws a compact trigger and lets the user pick one item, either from a menu laid over the window
 * or from a bottom sheet on mobile widths. A tap or key on the trigger goes through onTriggerTap,
 * which toggles the menu or pushes the sheet; both fill themselves from buildTiles, and a chosen
 * tile calls choose, which reports the value and closes what was open. The menu and its tap
 * catcher are children of the window, so closeMenu and the destructor have to remove them. The
 * selection itself never changes here: value_ is set at construction and the callback tells the
 * caller what was picked.
 */
#include "zt_widgets/dropdown/vexal_dropdown.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/theme/text_styles.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

namespace {
const QColor dropDark(0xFF161747u);

// One item: white, or #FEF4E8 with an orange border and a check when selected.
class VexalItemTile : public QWidget {
public:
    VexalItemTile(const VexalDropdownItem& item, bool selected, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("vexalItemTile"));
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        // focusChosenTile reads this property back to find the tile that should take the focus.
        setProperty("selected", selected);
        setStyleSheet(selected ? QStringLiteral("QWidget#vexalItemTile { background: #FEF4E8; border: 1px solid #F68E1E;"
                                                " border-radius: 16px; }")
                               : QStringLiteral("QWidget#vexalItemTile { background: white; border: 1px solid transparent;"
                                                " border-radius: 16px; }"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(0);
        auto* dot = new QWidget(this);
        dot->setFixedSize(24, 24);
        dot->setStyleSheet(QStringLiteral("background: #E8E8ED; border-radius: 12px;"));
        row->addWidget(dot);
        row->addSpacing(16);
        auto* label = new QLabel(item.label, this);
        label->setObjectName(QStringLiteral("vexalItemLabel"));
        applyTextStyle(label, zt_core::TextStyle{dropDark, 500, 14, false});
        // The width hint is ignored so that a long label is cut at the space the row has left
        // instead of widening the tile beyond the menu.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(label, 1);
        if (selected) row->addWidget(widgetIcon(QStringLiteral("check"), 18, 18, QColor(0xFFF68E1Eu), this));
        // The items are a list for the keys: arrows move, Enter or Space choose.
        KeyActivation::enable(this, [this] {
            // Called through a copy, because the choice may lead the caller to destroy the picker
            // and with it this tile and its onTap_ while the function is still running.
            const auto tap = onTap_;
            if (tap) tap();
        }, {.group = QStringLiteral("vexalItemTile"), .frameRadius = 16});
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Acting on release inside the tile lets the user back out by dragging off it before
        // letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
            // The copy also keeps the captured value alive, which choose receives by reference.
            // Nothing after the call may touch the tile's members.
            auto tap = onTap_;
            tap();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> onTap_;
};

// Covers the window under an open menu: a press anywhere off the menu closes
// it and goes no further, so the control beneath is not activated; the wheel
// goes on to what lies beneath.
class TapCatcher : public QWidget {
public:
    TapCatcher(QWidget* window, std::function<void()> onTap) : QWidget(window), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("vexalTapCatcher"));
        // The catcher sits at the window's origin with the window's size, so its own coordinates
        // equal the window's. wheelEvent relies on that, and the picker's eventFilter keeps the
        // size in step when the window is resized.
        setGeometry(window->rect());
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        // Closing the menu hides the catcher and schedules its deletion, so this handler can still
        // return normally.
        auto tap = onTap_;
        if (tap) tap();
    }
    void wheelEvent(QWheelEvent* event) override {
        // childAt skips widgets that are transparent for the mouse. Without this switch the lookup
        // would find the catcher itself; it is switched back at once so that presses are still
        // caught.
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        QWidget* beneath = parentWidget()->childAt(event->position().toPoint());
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        if (beneath) {
            // The position has to be expressed in the coordinates of the widget that receives the
            // event; the global position and the scroll data stay as they were.
            QWheelEvent copy(beneath->mapFrom(parentWidget(), event->position()), event->globalPosition(),
                             event->pixelDelta(), event->angleDelta(), event->buttons(), event->modifiers(),
                             event->phase(), event->inverted());
            QCoreApplication::sendEvent(beneath, &copy);
        }
    }

private:
    std::function<void()> onTap_;
};
}  // namespace

// Builds the trigger once from the given items and value. Without triggerWidth the trigger is as
// wide as its content and the label is shown whole; with it the width is fixed and the label is
// shortened to fit.
VexalDropdown::VexalDropdown(std::vector<VexalDropdownItem> items, QVariant value,
                             std::function<void(const QVariant&)> onChanged, QString hint,
                             std::optional<int> triggerWidth, QWidget* parent)
    : QWidget(parent), items_(std::move(items)), value_(std::move(value)), onChanged_(std::move(onChanged)),
      hint_(std::move(hint)) {
    setObjectName(QStringLiteral("vexalDropdown"));
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(36);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    auto* dot = new QWidget(this);
    dot->setFixedSize(18, 18);
    dot->setStyleSheet(QStringLiteral("background: #E8E8ED; border-radius: 9px;"));
    row->addWidget(dot);
    row->addSpacing(8);
    QString text = hint_;
    for (const auto& item : items_) {
        // The first item with an equal value gives the label, so with duplicate values the later
        // labels are not shown on the trigger. With no match the hint stays.
        if (item.value == value_) {
            text = item.label;
            break;
        }
    }
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("vexalTriggerLabel"));
    applyTextStyle(label_, zt_core::TextStyle{dropDark, 500, 13, false});
    // Keeps the whole text available, since the visible text may be elided below.
    label_->setProperty("fullText", text);
    row->addWidget(label_, triggerWidth ? 1 : 0);
    row->addSpacing(4);
    arrow_ = new QLabel(this);
    arrow_->setObjectName(QStringLiteral("vexalTriggerArrow"));
    row->addWidget(arrow_);
    if (triggerWidth) {
        setFixedWidth(*triggerWidth);
        // What is left for the text after both margins, the dot, the two gaps and the arrow, 72 in
        // all: a trigger 160 wide leaves 88. Below 72 the result is negative, hence the clamp to
        // 0. The subtracted numbers must follow the layout above.
        const int room = *triggerWidth - 12 - 18 - 8 - 4 - 18 - 12;
        label_->setText(label_->fontMetrics().elidedText(text, Qt::ElideRight, std::max(room, 0)));
    } else {
        label_->setText(text);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    // One animation serves every opening. It drives the opacity effect of the menu built by
    // openMenu, and closing stops it without fading out.
    open_ = new QVariantAnimation(this);
    open_->setDuration(180);
    open_->setStartValue(0.0);
    open_->setEndValue(1.0);
    open_->setEasingCurve(QEasingCurve::OutCubic);
    restyle();
    // Enter or Space on the focused trigger opens the items with the focus
    // on the chosen one.
    KeyActivation::enable(this, [this] {
        // The flag is up just for the duration of the call. openMenu and openSheet read it before
        // returning, so a later mouse opening does not move the focus into the items.
        openedByKey_ = true;
        onTriggerTap();
        openedByKey_ = false;
    }, {.arrows = false});
}

VexalDropdown::~VexalDropdown() {
    // The menu lives in the window, not in the picker.
    delete menu_.data();
    // Both pointers are QPointers: if the window has already destroyed its children they are null,
    // and deleting null does nothing.
    delete catcher_.data();
}

// Draws the trigger from isOpen(), that is from menu_. Callers must therefore set or clear menu_
// before calling it. The sheet leaves menu_ null, so the trigger keeps its closed look while a
// sheet is up.
void VexalDropdown::restyle() {
    const bool open = isOpen();
    setStyleSheet(open ? QStringLiteral("QWidget#vexalDropdown { background: #FEF4E8; border: 1px solid #F68E1E;"
                                        " border-radius: 8px; }")
                       : QStringLiteral("QWidget#vexalDropdown { background: white; border: 1px solid #E5E7EB;"
                                        " border-radius: 8px; }"));
    // The arrow points up while open.
    QImage arrow = zt_core::SvgIcon::render(QStringLiteral(":/packages/zt_widgets/assets/svg/drop_down_arrow.svg"),
                                            QSize(18, 18), dropDark);
    if (open) arrow = arrow.mirrored(false, true);
    arrow_->setPixmap(QPixmap::fromImage(arrow));
}

void VexalDropdown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        onTriggerTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// The width is tested on each tap, so the same picker may use the sheet at one time and the menu
// at another.
void VexalDropdown::onTriggerTap() {
    if (zt_core::ContextExt::isMobile(this)) {
        openSheet();
        return;
    }
    if (isOpen()) closeMenu();
    else openMenu();
}

// Makes a fresh list for each opening, used by both the menu and the sheet. Every item whose value
// equals value_ is marked as selected, so duplicates are all marked.
QWidget* VexalDropdown::buildTiles(QWidget* parent) {
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("vexalTiles"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const auto& item : items_) {
        // The tile's callback holds its own copy of the value and does not depend on items_ or on
        // the loop variable.
        const QVariant v = item.value;
        column->addWidget(new VexalItemTile(item, item.value == value_, [this, v] { choose(v); }, list));
    }
    return list;
}

// Stacks the catcher over the window and the menu over the catcher, then hooks up the ways to
// close it. Expects no menu to be open, which onTriggerTap checks first.
void VexalDropdown::openMenu() {
    QWidget* window = this->window();
    catcher_ = new TapCatcher(window, [this] { closeMenu(); });
    catcher_->show();
    catcher_->raise();
    auto* menu = new QWidget(window);
    menu->setObjectName(QStringLiteral("vexalMenu"));
    menu->setAttribute(Qt::WA_StyledBackground);
    menu->setStyleSheet(QStringLiteral("QWidget#vexalMenu { background: #F2F9FA; border: 1px solid #E5E7EB; border-radius: 16px; }"));
    auto* box = new QVBoxLayout(menu);
    box->setContentsMargins(12, 12, 12, 12);
    auto* scroll = new QScrollArea(menu);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    QWidget* tiles = buildTiles(scroll);
    scroll->setWidget(tiles);
    box->addWidget(scroll);
    // Short lists get their natural height and longer ones scroll: tiles adding up to 164 give
    // 164, tiles adding up to 500 give 320. The menu's own 12 margins come on top.
    const int contentHeight = std::min(tiles->sizeHint().height(), menuMaxHeight);
    scroll->setFixedHeight(contentHeight);
    menu->setFixedWidth(menuWidth);
    menu->adjustSize();
    // 40 below the trigger's top-left corner: 4 under its lower edge.
    menu->move(mapTo(window, QPoint(0, 40)));
    auto* fade = new QGraphicsOpacityEffect(menu);
    fade->setOpacity(0.0);
    menu->setGraphicsEffect(fade);
    // The effect is the connection's context and belongs to the menu, so the connection ends when
    // the menu is deleted and does not pile up over repeated openings.
    connect(open_, &QVariantAnimation::valueChanged, fade, [fade](const QVariant& v) { fade->setOpacity(v.toDouble()); });
    menu->show();
    menu->raise();
    // Set before the filters, the focus watch and restyle, all of which depend on menu_.
    menu_ = menu;
    // The window's resize events are needed for the catcher. Installing the same filter again on a
    // later opening does not make it run twice.
    window->installEventFilter(this);
    // The focused tile gets the key presses first, so Escape has to be caught on the tiles.
    for (QWidget* tile : tiles->findChildren<QWidget*>(QStringLiteral("vexalItemTile"))) tile->installEventFilter(this);
    if (openedByKey_) focusChosenTile(tiles);
    // Tab or a click elsewhere takes the focus out of the menu: it closes.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A null widget means the application has lost the focus, which leaves the menu open.
        // Focus on the trigger is also accepted, as choose moves it there while the menu is still
        // up.
        if (menu_ && now && now != this && !menu_->isAncestorOf(now)) closeMenu();
    });
    open_->stop();
    open_->start();
    restyle();
}

void VexalDropdown::closeMenu() {
    // Comes first because the focus changes caused below would otherwise call closeMenu again from
    // within itself.
    disconnect(focusWatch_);
    // Hiding the focused item would send the focus on down the chain: it
    // comes back to the trigger instead.
    if (menu_ && menu_->isAncestorOf(QApplication::focusWidget())) setFocus(Qt::OtherFocusReason);
    if (menu_) {
        menu_->hide();
        // Deferred, since the call may come from an event of a tile or the catcher that is being
        // removed.
        menu_->deleteLater();
    }
    if (catcher_) {
        catcher_->hide();
        catcher_->deleteLater();
    }
    // Cleared now and not when the deferred deletion happens, so that isOpen() and restyle see the
    // closed state and a new menu can be opened at once.
    menu_ = nullptr;
    catcher_ = nullptr;
    open_->stop();
    restyle();
}

// Focuses the selected tile, the last one if several are marked, or the first tile when none is.
// An empty list leaves the focus alone.
void VexalDropdown::focusChosenTile(QWidget* tiles) {
    QWidget* first = nullptr;
    for (QWidget* tile : tiles->findChildren<QWidget*>(QStringLiteral("vexalItemTile"))) {
        if (!first) first = tile;
        if (tile->property("selected").toBool()) first = tile;
    }
    if (first) first->setFocus(Qt::OtherFocusReason);
}

bool VexalDropdown::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched != window() && menu_ && watched->isWidgetType() &&
        menu_->isAncestorOf(static_cast<QWidget*>(watched)) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeMenu();
        return true;
    }
    // Only the catcher follows the window's new size; the event itself is passed on.
    if (watched == window() && event->type() == QEvent::Resize && catcher_) catcher_->setGeometry(window()->rect());
    return QWidget::eventFilter(watched, event);
}

void VexalDropdown::openSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("vexalSheet"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("QWidget#vexalSheet { background: white; border-top-left-radius: 20px;"
                                        " border-top-right-radius: 20px; }"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 12, 0, 8);
    column->setSpacing(0);
    auto* handle = new QWidget(sheet);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: #E5E7EB; border-radius: 2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto* title = new QLabel(hint_, sheet);
    title->setObjectName(QStringLiteral("vexalSheetTitle"));
    title->setContentsMargins(20, 0, 20, 0);
    applyTextStyle(title, zt_core::TextStyle{dropDark, 600, 16, false});
    column->addWidget(title);
    column->addSpacing(12);
    auto* divider = new QWidget(sheet);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #E5E7EB;"));
    column->addWidget(divider);
    auto* scroll = new QScrollArea(sheet);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    QWidget* tiles = buildTiles(scroll);
    tiles->setContentsMargins(12, 12, 12, 12);
    scroll->setWidget(tiles);
    // The list takes at most half the screen height and scrolls beyond that: 400 on a screen 800
    // high.
    scroll->setMaximumHeight(zt_core::ContextExt::screenHeight(this) / 2);
    column->addWidget(scroll);
    zt_core::Navigator* nav = zt_core::Navigator::of(this);
    if (!nav) return;
    zt_core::Navigator::OverlayOptions options;
    options.kind = zt_core::RouteKind::bottomSheet;
    // choose recognises the open sheet by this name, so the two strings must stay the same.
    options.routeName = QStringLiteral("vexalSheet");
    nav->pushOverlay(sheet, options);
    if (openedByKey_) focusChosenTile(tiles);
}

// Reports the value, then closes the sheet or menu. The callback may destroy the picker, so it
// runs from a copy and self is checked before any member is used again.
void VexalDropdown::choose(const QVariant& value) {
    auto onChanged = onChanged_;
    QPointer<VexalDropdown> self(this);
    // The sheet closes after the choice is reported, as the menu does.
    QWidget* sheet = nullptr;
    if (zt_core::Navigator* nav = zt_core::Navigator::of(this)) {
        // Looked up before the callback, which may itself change what is on top of the navigator.
        if (zt_core::Route* top = nav->topRoute(); top && top->name() == QLatin1String("vexalSheet")) sheet = top->content();
    }
    // A choice made by the keys leaves the focus on the trigger, which the
    // caller's rebuilt picker takes over.
    if (menu_ && menu_->isAncestorOf(QApplication::focusWidget())) setFocus(Qt::OtherFocusReason);
    if (onChanged) onChanged(value);
    if (!self) return;
    if (sheet) zt_core::AppNavigator::pop(sheet);
    // After a choice from the sheet there is no menu, and this amounts to a restyle of the
    // trigger.
    closeMenu();
}

}  // namespace zt_widgets

#include "moc_vexal_dropdown.cpp"
