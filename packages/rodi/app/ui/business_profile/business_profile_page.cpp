/*
 * Shows the store's and the chain's records as two tabs over a sideways pager, with the master
 * logout bar below. A tab click or Ctrl+arrow goes through selectTab(), which marks the tab and
 * starts the slide; a drag moves the pager, which reports the page it settles on so that the tab
 * follows. Each detail page starts its read when it is first shown, so the pager's showing and
 * hiding of pages decides when data is loaded. The cubits then report states, and
 * showDetailState() turns each into a view.
 */
#include "rodi/app/ui/business_profile/business_profile_page.h"

#include <algorithm>
#include <cmath>

#include <QChildEvent>
#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/common/plain_label.h"
#include "rodi/app/ui/master_logout/master_logout.h"
#include "rodi/domain/business_profile/business_profile_cubits.h"
#include "rodi/domain/business_profile/business_profile_rows.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/logout_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/theme/app_colors.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kBusinessProfileTag = QStringLiteral("BusinessProfile");
constexpr int kSlideMs = 300;
// How far a drag must go, as a share of the width, to turn the page.
constexpr double kTurnShare = 0.2;
// How far the mouse may move before a press becomes a drag.
constexpr int kDragStart = 10;

QFrame* thinDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E8E8ED; border: none;"));
    return line;
}

// The list of a loaded record: the heading, a divider, one item per row.
QWidget* detailList(const QString& heading, const std::vector<DetailRow>& rows, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("detailList"));
    // The body takes the scroll area's width, so long values wrap instead of running off the side,
    // where no scroll bar would reach them.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("detailListBody"));
    body->setStyleSheet(QStringLiteral("#detailListBody { background: white; }"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    QLabel* title = plainLabel(heading, QStringLiteral("detailHeading"), 17, QFont::Bold, QColor(0xFF161747u), body);
    column->addWidget(title);
    column->addWidget(thinDivider(body));
    for (const DetailRow& row : rows) column->addWidget(new DetailItem(row.label, row.value, body));
    // The stretch takes the spare height, so a short list stays at the top instead of spreading
    // out.
    column->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}

QWidget* errorView(const QString& message, QWidget* parent) {
    QLabel* text = plainLabel(QStringLiteral("Error: ") + message, QStringLiteral("detailError"), 15, QFont::Normal,
                              QColor(0xFF161747u), parent);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    return text;
}

// What a detail page shows for a state: nothing, the spinner, the error or
// the list; the previous view goes.
void showView(QStackedWidget* body, QWidget* view) {
    // Removing a widget from the stack does not delete it, so each old view is also scheduled for
    // deletion. Afterwards the stack holds exactly one view.
    while (body->count() > 0) {
        QWidget* old = body->widget(0);
        body->removeWidget(old);
        old->deleteLater();
    }
    body->addWidget(view);
    body->setCurrentWidget(view);
}

QStackedWidget* detailBody(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* body = new QStackedWidget(page);
    column->addWidget(body);
    // An empty view stands in until the first state arrives.
    showView(body, new QWidget(body));
    return body;
}

// A detail page's view of its holder's state: the spinner, the error with the
// message once in a snackbar, the list, or nothing before the first read.
template <typename Loading, typename Failed, typename Loaded, typename State, typename MakeList>
void showDetailState(QWidget* page, QStackedWidget* body, const State& state, MakeList makeList) {
    // The three state types are named by the caller, while the variant and the list maker are
    // deduced. makeList runs inside this call and for a loaded state alone, so callers may hand
    // over a lambda that captures their locals by reference.
    if (std::holds_alternative<Loading>(state)) {
        showView(body, zt_widgets::CommonStates::loading(body));
    } else if (const auto* failed = std::get_if<Failed>(&state)) {
        showView(body, errorView(failed->message, body));
        zt_core::showSnackBar(page, failed->message);
    } else if (const auto* loaded = std::get_if<Loaded>(&state)) {
        showView(body, makeList(*loaded));
    } else {
        showView(body, new QWidget(body));
    }
}

// Tells the pager where a press belongs to text selection: a drag over such a label marks text and
// must not turn the page.
bool selectsText(const QObject* object) {
    const auto* label = qobject_cast<const QLabel*>(object);
    return label && (label->textInteractionFlags() & Qt::TextSelectableByMouse);
}

}  // namespace

// ---- a row ----

DetailItem::DetailItem(const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("detailItem"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    label_ = plainLabel(label, QStringLiteral("detailItemLabel"), 14, QFont::Bold, QColor(0xFF161747u), this);
    // Not selectable, unlike the value below, so selectsText() is false for it and a drag can
    // start on the label.
    label_->setTextInteractionFlags(Qt::NoTextInteraction);
    label_->setWordWrap(true);
    // The back office's texts: never read as markup, selectable to be copied.
    value_ = plainLabel(value, QStringLiteral("detailItemValue"), 13, QFont::Normal, QColor(0xFF737491u), this);
    value_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Focus comes by click alone, so the Tab key does not stop at every value of a long list.
    value_->setFocusPolicy(Qt::ClickFocus);
    value_->setWordWrap(true);
    value_->setCursor(Qt::IBeamCursor);
    column->addWidget(label_);
    column->addSpacing(4);
    column->addWidget(value_);
    column->addSpacing(10);
    column->addWidget(thinDivider(this));
}

// ---- a tab ----

BusinessProfileTabButton::BusinessProfileTabButton(const QString& title, QWidget* parent) : QPushButton(title, parent) {
    setCheckable(true);
    // The page marks both tabs itself in showSelected(). A click on the tab already selected
    // unchecks it first, as for any checkable button; the clicked handler then runs selectTab()
    // and checks it again.
    setAutoExclusive(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(44);
    setAccessibleName(title);
    const QColor accent = zt_core::PrimaryColor{}.main;
    // Every %1 takes the same accent colour, so the text and border of a resting tab match the
    // fill of the checked one.
    setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1.5px solid %1; border-radius: 10px;"
                                 " font-size: 15px; font-weight: 600; padding: 8px 12px; }"
                                 "QPushButton:checked { background: %1; color: white; }"
                                 "QPushButton:focus { border: 2px solid #161747; }")
                      .arg(accent.name()));
    zt_widgets::KeyActivationOptions keys;
    // Each tab a Tab stop of its own; Ctrl+Left and Right turn the pager.
    keys.group = title;
    keys.arrows = false;
    zt_widgets::KeyActivation::enable(this, [this] { click(); }, keys);
}

void BusinessProfileTabButton::setSelected(bool selected) { setChecked(selected); }

// ---- the pager ----

DetailPager::DetailPager(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("businessProfilePager"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#businessProfilePager { background: white; }"));
    slide_ = new QVariantAnimation(this);
    slide_->setDuration(kSlideMs);
    slide_->setEasingCurve(QEasingCurve::InOutCubic);
    // The animated value is the scroll offset in pixels: 0 shows the first page, one pager width
    // the second.
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        offset_ = value.toDouble();
        layoutPages();
    });
    // During the last animated step the slide still counts as running, so a page out of view may
    // not be hidden yet. settle() lays the pages out once more at rest and then reports the page.
    connect(slide_, &QVariantAnimation::finished, this, [this] { settle(current_); });
    installEventFilter(this);
}

// Reparents the page to the pager, which owns it from then on, and returns its index. Page 0 is
// the current one until another is chosen.
int DetailPager::addPage(QWidget* page) {
    page->setParent(this);
    pages_.push_back(page);
    watch(page);
    layoutPages();
    return count() - 1;
}

bool DetailPager::isSliding() const { return slide_->state() == QAbstractAnimation::Running; }

void DetailPager::setCurrentIndex(int index) {
    // Without pages the upper bound of the clamp would be -1, below its lower one, which
    // std::clamp does not allow.
    if (pages_.empty()) return;
    index = std::clamp(index, 0, count() - 1);
    const double target = static_cast<double>(index) * width();
    // Set before anything moves, since the end of the slide and a later drag both start from
    // current_. It names the page being headed for, not the one in view.
    current_ = index;
    slide_->stop();
    // Already in place, within half a pixel: there is nothing to animate, but currentChanged is
    // still sent through settle().
    if (std::abs(offset_ - target) < 0.5) {
        settle(index);
        return;
    }
    // Starting from the present offset lets a new target take over a running slide without a jump:
    // with pages 800 wide, a call for page 1 at offset 300 runs from 300 to 800.
    slide_->setStartValue(offset_);
    slide_->setEndValue(target);
    slide_->start();
}

// The offset is worked out from the width as it is now, which also corrects a slide whose pager
// was resized on the way. The signal is sent even when the page is the same as before, as after a
// short drag that springs back, so receivers must bear repeats.
void DetailPager::settle(int index) {
    offset_ = static_cast<double>(index) * width();
    layoutPages();
    emit currentChanged(index);
}

void DetailPager::layoutPages() {
    const int w = width();
    const int h = height();
    const bool resting = !isSliding() && !dragging_;
    for (int i = 0; i < count(); ++i) {
        QWidget* page = pages_[static_cast<size_t>(i)];
        // With a width of 800 and an offset of 200, page 0 lies at -200 and page 1 at 600, so both
        // reach into the view.
        const int left = static_cast<int>(std::lround(static_cast<double>(i) * w - offset_));
        page->setGeometry(left, 0, w, h);
        // At rest only the page in view is shown; while it moves, each page
        // that reaches into the view.
        const bool inView = resting ? i == current_ : left < w && left + w > 0;
        // Showing a page is what triggers its first read: the chain is loaded once it first slides
        // or is dragged into view, even if the drag then springs back.
        page->setVisible(inView);
    }
}

void DetailPager::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At rest the offset has to follow the width, or the current page would sit beside the view. A
    // slide or drag is left alone here and put right when it settles.
    if (!isSliding() && !dragging_) offset_ = static_cast<double>(current_) * width();
    layoutPages();
}

// Mouse events go to the innermost widget, so the filter sits on the page and on every widget
// below it. Installing it twice on one object does no harm, as Qt keeps a single entry.
void DetailPager::watch(QObject* object) {
    object->installEventFilter(this);
    for (QObject* child : object->children()) {
        if (child->isWidgetType()) watch(child);
    }
}

bool DetailPager::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded: {
            // The detail pages fill their lists later: a drag on those starts too.
            QObject* child = static_cast<QChildEvent*>(event)->child();
            // A child is announced while it is still being built and usually has no children yet;
            // its own filter catches those as they are added. Pages added to the pager itself are
            // watched by addPage().
            if (watched != this && child->isWidgetType()) watch(child);
            break;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || selectsText(watched)) break;
            pressed_ = true;
            dragging_ = false;
            // Screen coordinates, because the events come from different widgets and the pages
            // move under the pointer. The press itself is not consumed, so the widget below still
            // receives it.
            pressAt_ = mouse->globalPosition().toPoint();
            pressOffset_ = offset_;
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (!pressed_ || !(mouse->buttons() & Qt::LeftButton)) break;
            const QPoint moved = mouse->globalPosition().toPoint() - pressAt_;
            if (!dragging_) {
                // A drag needs at least 10 px sideways and more sideways than up or down: (12, 5)
                // starts one, while (9, 0) and (12, 12) do not. Vertical moves are left to the
                // list.
                if (std::abs(moved.x()) < kDragStart || std::abs(moved.x()) <= std::abs(moved.y())) break;
                dragging_ = true;
                // The drag takes over from a running slide. Offset and pointer are read again,
                // since the slide may have moved on after the press, and so the page does not jump
                // by the distance spent on recognising the drag.
                slide_->stop();
                pressOffset_ = offset_;
                pressAt_ = mouse->globalPosition().toPoint();
                return true;
            }
            // The last page's offset, 800 for two pages 800 wide. Moving the pointer left gives a
            // negative x and so raises the offset; the clamp stops the pages at both ends.
            const double last = static_cast<double>(std::max(0, count() - 1)) * width();
            offset_ = std::clamp(pressOffset_ - moved.x(), 0.0, last);
            layoutPages();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!pressed_) break;
            pressed_ = false;
            if (!dragging_) break;
            // Cleared before setCurrentIndex(), which may settle at once and must then find the
            // pager at rest to hide the other page.
            dragging_ = false;
            const double w = std::max(1, width());
            const double from = static_cast<double>(current_) * w;
            int next = current_;
            // With a width of 800 the limit is 160 px: released at offset 200 from page 0, the
            // pager goes on to page 1; at 100 it slides back. A drag turns one page at most, and
            // setCurrentIndex() keeps the index in range.
            if (offset_ - from > kTurnShare * w) ++next;
            if (from - offset_ > kTurnShare * w) --next;
            setCurrentIndex(next);
            return true;
        }
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the store tab ----

StoreDetailPage::StoreDetailPage(GetStoreDetailCubit* cubit, QWidget* parent) : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("storeDetailPage"));
    // The page takes ownership of the cubit passed in, which must not be null.
    cubit_->setParent(this);
    body_ = detailBody(this);
    connect(cubit_, &GetStoreDetailCubit::stateChanged, this, &StoreDetailPage::onState);
}

void StoreDetailPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    // Set before the read starts, so coming into view again does not start another one, whatever
    // became of the first.
    loaded_ = true;
    // Without a store in the session the read is made with id 0.
    const qint64 storeId = zt_auth::SessionManager::instance().storeID().value_or(0);
    zt_logging::runGuarded(cubit_->getStoreDetail(storeId), kBusinessProfileTag);
}

void StoreDetailPage::onState() {
    const auto texts = zt_widgets::textsOf(this);
    // The store's rows are built from the result and the current language alone, so this list
    // needs nothing further from the session.
    showDetailState<GetStoreDetailLoading, GetStoreDetailError, GetStoreDetailResult>(
        this, body_, cubit_->state(), [&](const GetStoreDetailResult& loaded) {
            return detailList(texts->store_details(), storeDetailRows(loaded.store, *texts), body_);
        });
}

// ---- the chain tab ----

QCoro::Task<QVariant> ChainDetailPage::navigate(QWidget* context) {
    // Opens the chain's details as a screen of their own, outside the tabs, with an app bar and a
    // cubit of its own. The coroutine ends when that screen is popped and passes on its result.
    const auto texts = zt_widgets::textsOf(context);
    auto* screen = new QWidget();
    screen->setObjectName(QStringLiteral("chainDetailScreen"));
    screen->setAttribute(Qt::WA_StyledBackground);
    screen->setStyleSheet(QStringLiteral("#chainDetailScreen { background: white; }"));
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(texts->chain_details(), {}, true, screen));
    column->addWidget(new ChainDetailPage(new GetChainDetailCubit(), screen), 1);
    zt_core::PushOptions options;
    options.routeName = QStringLiteral("/business-profile/chain");
    auto opening = zt_core::AppNavigator::push(context, screen, options);
    co_return co_await std::move(opening);
}

ChainDetailPage::ChainDetailPage(GetChainDetailCubit* cubit, QWidget* parent) : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("chainDetailPage"));
    // Ownership and the single read at first showing work as on the store page.
    cubit_->setParent(this);
    body_ = detailBody(this);
    connect(cubit_, &GetChainDetailCubit::stateChanged, this, &ChainDetailPage::onState);
}

void ChainDetailPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    const qint64 chainId = zt_auth::SessionManager::instance().chainID().value_or(0);
    zt_logging::runGuarded(cubit_->getChainDetail(chainId), kBusinessProfileTag);
}

void ChainDetailPage::onState() {
    const auto texts = zt_widgets::textsOf(this);
    showDetailState<GetChainDetailLoading, GetChainDetailError, GetChainDetailResult>(
        this, body_, cubit_->state(), [&](const GetChainDetailResult& loaded) {
            // The counters and the industry as they are now: the page loads once.
            const std::vector<DetailRow> rows = chainDetailRows(loaded.chain, TillCounters::current(),
                                                                zt_auth::SessionManager::instance().industry(), *texts);
            return detailList(texts->chain_details(), rows, body_);
        });
}

// ---- the page ----

QCoro::Task<QVariant> BusinessProfilePage::navigate(QWidget* context) {
    co_return co_await rodiNavigate(context, QStringLiteral("/business-profile"), withBlocProvider(), true);
}

BusinessProfilePage* BusinessProfilePage::withBlocProvider() {
    // The logout cubit made here passes to the page, which takes it as a child in its constructor.
    return new BusinessProfilePage(new zt_auth::LogoutCubit());
}

BusinessProfilePage::BusinessProfilePage(zt_auth::LogoutCubit* logout, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("businessProfilePage"));
    logout->setParent(this);
    const auto texts = zt_widgets::textsOf(parent);
    setProperty("screenTitle", texts->business_profile());
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#businessProfilePage { background: white; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(texts->business_profile(), {}, true, this));

    auto* tabs = new QWidget(this);
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(16, 12, 16, 12);
    tabRow->setSpacing(12);
    // Fixed English titles, as the back office's staff call the two records.
    storeTab_ = new BusinessProfileTabButton(QStringLiteral("Store"), tabs);
    storeTab_->setObjectName(QStringLiteral("businessProfileStoreTab"));
    chainTab_ = new BusinessProfileTabButton(QStringLiteral("Chain"), tabs);
    chainTab_->setObjectName(QStringLiteral("businessProfileChainTab"));
    tabRow->addWidget(storeTab_, 1);
    tabRow->addWidget(chainTab_, 1);
    column->addWidget(tabs);

    pager_ = new DetailPager(this);
    // Created without a parent; addPage() gives them one. Their order sets the indexes, 0 for the
    // store and 1 for the chain, which the tab handlers and showSelected() use as fixed numbers.
    store_ = new StoreDetailPage(new GetStoreDetailCubit());
    chain_ = new ChainDetailPage(new GetChainDetailCubit());
    pager_->addPage(store_);
    pager_->addPage(chain_);
    column->addWidget(pager_, 1);

    bar_ = new MasterLogoutBar(logout, this);
    column->addWidget(bar_);

    // Closed while the device reset or the wipe runs, the page would take the
    // logout holder with it and the wipe would never follow the release.
    connect(bar_, &MasterLogoutBar::busyChanged, this, [this](bool busy) {
        setProperty("barrierLocked", busy);
        // The back buttons are found by object name anywhere below the page, so the app bar's
        // button has to keep the name appBarBack for the lock to reach it.
        for (QWidget* back : findChildren<QWidget*>(QStringLiteral("appBarBack"))) back->setEnabled(!busy);
    });
    connect(storeTab_, &QPushButton::clicked, this, [this] { selectTab(0); });
    connect(chainTab_, &QPushButton::clicked, this, [this] { selectTab(1); });
    // This keeps the tabs in step after a drag. showSelected() does not call the pager, so the two
    // cannot set each other off in a loop.
    connect(pager_, &DetailPager::currentChanged, this, &BusinessProfilePage::showSelected);
    // The shortcuts work while the focus is somewhere in this page. At either end they ask for
    // index -1 or 2, which selectTab() brings back into range.
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left), this);
    previous->setContext(Qt::WidgetWithChildrenShortcut);
    connect(previous, &QShortcut::activated, this, [this] { selectTab(selected_ - 1); });
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right), this);
    next->setContext(Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, this, [this] { selectTab(selected_ + 1); });
    // The Tab key goes from Store to Chain and then straight to the logout button.
    setTabOrder(storeTab_, chainTab_);
    setTabOrder(chainTab_, bar_->button());
    showSelected(0);
}

void BusinessProfilePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Opened from the home by keyboard, the keys go on in the page.
    QWidget* focused = window()->focusWidget();
    // A focus already inside the page is kept, for instance when the page is shown again;
    // otherwise it goes to the selected tab.
    if (!focused || !isAncestorOf(focused)) tab(selected_)->setFocus(Qt::OtherFocusReason);
}

void BusinessProfilePage::selectTab(int index) {
    index = std::clamp(index, 0, pager_->count() - 1);
    // The tab is marked at once, without waiting for the slide; the pager's currentChanged
    // confirms the same index at the end.
    showSelected(index);
    pager_->setCurrentIndex(index);
}

void BusinessProfilePage::showSelected(int index) {
    selected_ = index;
    storeTab_->setSelected(index == 0);
    chainTab_->setSelected(index == 1);
}

}  // namespace rodi

#include "moc_business_profile_page.cpp"
