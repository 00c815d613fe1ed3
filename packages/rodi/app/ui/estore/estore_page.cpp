/*
 * Shows the store's details and its sales figures, both read from one cubit, and rebuilds the
 * whole body whenever that cubit changes state or the width crosses a layout threshold. The
 * constructor starts the load of settings and figures together; a range picked in the date chip
 * reloads the figures alone. The app bar lies outside the rebuilt part. Keyboard focus is carried
 * from an old body to the new one by object name, so the names of focusable controls must stay the
 * same between builds. The store link and the QR dialog open only while this page is the top
 * route.
 */
#include "rodi/app/ui/estore/estore_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/config/page_openers.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/estore/estore_qr_dialog.h"
#include "rodi/app/ui/estore/estore_webview.h"
#include "rodi/domain/estore/estore_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/logout_cubit.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/navigation/route.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kEStoreRoute = QStringLiteral("/estore");
const QString kEStoreTag = QStringLiteral("EStorePage");
const QString kNoStoreUrl = QStringLiteral("Store URL not available");
const QString kSalesHeading = QStringLiteral("Sales Overview & Reports");

QLabel* label(const QString& text, const char* name, QWidget* parent, double scale = 1.0, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);  // names and links come from the back office
    // A label with the default scale and weight keeps the font it inherits. Otherwise the scale
    // multiplies the point size, so 10 points at 1.3 become 13.
    if (scale != 1.0 || bold) {
        QFont font = l->font();
        font.setPointSizeF(font.pointSizeF() * scale);
        if (bold) font.setWeight(QFont::DemiBold);
        l->setFont(font);
    }
    return l;
}

QFrame* card(const char* name, QWidget* parent, const QString& background = QStringLiteral("white"),
             const QString& border = QStringLiteral("#E5E7EB")) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    // The selector names this one frame. QLabel is a QFrame as well, so a rule without the name
    // would draw the border around the labels inside the card too.
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                             .arg(QString::fromLatin1(name), background, border));
    return frame;
}

QPushButton* actionButton(const QString& text, const char* name, std::function<void()> onTap, QWidget* parent) {
    zt_widgets::ButtonOptions options;
    options.fontSize = 14;
    options.verticalPadding = 8;
    auto* button = new zt_widgets::PrimaryOutlineButton(text, std::move(onTap), options, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Reachable by Tab as well as by click. Together with the object name this lets rebuild() find
    // the button and return the focus to it.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// One figure tile: an icon, the figure as a whole number, its caption.
QWidget* figureTile(const char* name, const QString& icon, qint64 figure, const QString& caption, QWidget* parent) {
    QFrame* tile = card(name, parent, QStringLiteral("#F8FAFC"));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(6);
    column->addWidget(zt_widgets::widgetIcon(icon, 28, 28, zt_widgets::themePrimary(), tile));
    // The names of the parts derive from the tile's name: "eStoreTileOrders" gives
    // "eStoreTileOrdersValue" and "eStoreTileOrdersCaption". The temporary byte array lives until
    // the statement ends, and label() has copied the name into a QString by then.
    column->addWidget(label(QString::number(figure), (QByteArray(name) + "Value").constData(), tile, 1.6, true));
    column->addWidget(label(caption, (QByteArray(name) + "Caption").constData(), tile));
    return tile;
}

}  // namespace

QCoro::Task<QVariant> EStorePage::navigate(QWidget* context) {
    co_return co_await rodiNavigate(context, kEStoreRoute, new EStorePage(), false);
}

// Returns a reference to one function-local static, created on the first call. Assigning to it
// replaces the opener for every page in the process, not for a single instance.
EStorePage::WebviewOpener& EStorePage::webviewOpener() {
    static WebviewOpener open = [](QWidget* context, const QString& title, const QString& link) {
        // The coroutine lambda takes its values as parameters instead of captures. Parameters are
        // copied into the coroutine's frame, while captures would live in the temporary lambda
        // object, which is gone by the time a suspended coroutine resumes.
        zt_logging::runGuarded(
            [](QWidget* c, QString t, QString l) -> QCoro::Task<void> { co_await EStoreWebview::navigate(c, t, l); }(
                context, title, link),
            kEStoreTag);
    };
    return open;
}

EStorePage::EStorePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("eStorePage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#eStorePage { background: #F3F4F6; }"));
    zt_widgets::ensureWidgetAssets();
    cubit_ = new EStoreCubit({}, this);
    logout_ = new zt_auth::LogoutCubit(this);
    menuSelection_ = new zt_core::SingleSelectionCubit<QString>(std::nullopt, this);

    // Today: both ends the same moment, from one reading of the clock.
    const QDateTime now = QDateTime::currentDateTime();
    // These are the ends the chip shows at first and the picker opens with, until applyRange()
    // replaces them.
    range_ = EStoreDateRange{now, now};

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("eStoreAppBar"));
    bar->setStyleSheet(QStringLiteral("QFrame#eStoreAppBar { background: white; border-bottom: 1px solid #E5E7EB; }"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(12, 8, 16, 8);
    QPointer<EStorePage> self(this);
    QPushButton* menu = zt_widgets::hamburgerButton(40, [self] {
        if (!self) return;
        PageDrawerOptions options;
        // The selection is read when the button is pressed, so the drawer gets the entry set by
        // the timer below, although it was still empty when this button was made.
        options.selectedTitle = self->menuSelection_->state().selected;
        openPageDrawer(self, std::move(options));
    }, bar);
    menu->setObjectName(QStringLiteral("eStoreMenu"));
    menu->setFocusPolicy(Qt::StrongFocus);
    barRow->addWidget(menu);
    barRow->addWidget(label(zt_widgets::textsOf(this)->estore(), "eStoreTitle", bar, 1.3, true));
    barRow->addStretch();
    column->addWidget(bar);
    // Holds only the current body. The stretch of 1 gives it all the height the app bar leaves.
    bodyLayout_ = new QVBoxLayout;
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bodyLayout_, 1);

    // Connected before the load below, so a state change sent while the load is being started
    // already rebuilds the body. The recorded shape is cleared first, as the body no longer
    // matches the state even when the width is unchanged.
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] {
        builtFor_.reset();
        rebuild();
    });

    const std::optional<qint64> store = zt_auth::SessionManager::instance().storeID();
    // Without a store in the session the id is an empty string, and the requests are built with
    // that.
    storeId_ = store ? QString::number(*store) : QString();
    zt_core::EStoreSettingRequest settings;
    settings.storeID = storeId_;
    // The first load asks for no range: the back office answers today.
    cubit_->loadEStore(settings, eStoreStatsRequest(storeId_, std::nullopt));
    // Builds the first body whether or not starting the load has already caused a rebuild.
    rebuild();

    // After the first frame: the drawer's entry of this page.
    QTimer::singleShot(0, this, [self] {
        if (self) self->menuSelection_->select(zt_widgets::textsOf(self)->estore());
    });
}

EStorePage::~EStorePage() = default;

// The current date is read on each call, so a chip built after midnight is labelled against the
// new day. The text of an existing chip changes only when the chip is built again.
QString EStorePage::rangeLabel() const {
    return eStoreRangeLabel(range_, zt_widgets::textsOf(this)->today(), QDate::currentDate());
}

QString EStorePage::storeName() const { return zt_auth::SessionManager::instance().storeName().value_or(QString()); }

// The middle range of widths shows the store card alone, without the sales figures. A width of
// exactly mediumBelow already belongs to the middle range, since the first comparison is strict.
EStorePage::Shape EStorePage::shapeFor(int width) const {
    if (width < zt_core::ContextExt::mediumBelow) return Shape::oneColumn;
    if (!zt_core::ContextExt::isLargeWidth(width)) return Shape::storeOnly;
    return Shape::twoPanes;
}

void EStorePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Within one shape the layouts absorb the new size, so only a crossed threshold costs a
    // rebuild. An empty builtFor_ differs from every shape and therefore always leads to one.
    if (builtFor_ != shapeFor(width())) rebuild();
}

void EStorePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The constructor builds the body before the page has its final width, so the shape is checked
    // again when the page is shown.
    if (builtFor_ != shapeFor(width())) rebuild();
}

// Replaces the body in a fixed order: note the focused control, discard the old body, build the
// new one for the current width, show it, then give the focus back. The cards take their content
// from the cubit's state at this moment, so no card needs updating in place.
void EStorePage::rebuild() {
    const Shape shape = shapeFor(width());
    // A rebuilt body gives the focus back to the control that had it.
    // A card that shows its progress meanwhile gets it back once it is drawn again.
    QWidget* focused = QApplication::focusWidget();
    // This must come before the hide below, because hiding a widget takes the focus away from its
    // children. A control without an object name could not be found again and is not noted. When
    // nothing in the body has the focus, a name noted earlier is kept.
    if (focused && content_ && content_->isAncestorOf(focused) && !focused->objectName().isEmpty()) {
        refocus_ = focused->objectName();
    }
    if (content_) {
        content_->hide();
        // The deletion waits for the event loop, since a rebuild may be set off by a control
        // inside the old body whose handler is still running.
        content_->deleteLater();
    }
    builtFor_ = shape;
    QWidget* store = buildStoreCard();
    if (shape == Shape::oneColumn) {
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("eStoreScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* inner = new QWidget(scroll);
        inner->setObjectName(QStringLiteral("eStoreColumn"));
        inner->setStyleSheet(QStringLiteral("QWidget#eStoreColumn { background: #F3F4F6; }"));
        auto* column = new QVBoxLayout(inner);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(16);
        // The card was created with the page as its parent. It moves into the scrolled column so
        // that it scrolls with it and is deleted with this body.
        store->setParent(inner);
        column->addWidget(store);
        QWidget* sales = buildSalesCard();
        sales->setParent(inner);
        column->addWidget(sales);
        column->addStretch();
        scroll->setWidget(inner);
        content_ = scroll;
    } else {
        auto* panes = new QWidget(this);
        panes->setObjectName(QStringLiteral("eStorePanes"));
        auto* row = new QHBoxLayout(panes);
        row->setContentsMargins(24, 24, 24, 24);
        row->setSpacing(24);
        store->setParent(panes);
        // The stretches share the width 3 to 2. On a page 1200 wide, margins and spacing take 72,
        // and the remaining 1128 split into about 677 for the store and 451 for the sales, as far
        // as the cards' minimum sizes allow. Without the sales card the store gets the whole row.
        row->addWidget(store, 3, Qt::AlignTop);
        if (shape == Shape::twoPanes) {
            QWidget* sales = buildSalesCard();
            sales->setParent(panes);
            row->addWidget(sales, 2, Qt::AlignTop);
        }
        content_ = panes;
    }
    bodyLayout_->addWidget(content_);
    // Shown before the focus is given back, so that the control is visible when it receives it.
    content_->show();
    if (!refocus_.isEmpty()) {
        // The search covers the new body only, so the control waiting for deletion is not found.
        // If the new body lacks the name, as when the sales card shows progress and has no date
        // chip, the name is kept for the next rebuild.
        if (auto* again = content_->findChild<QWidget*>(refocus_)) {
            again->setFocus(Qt::OtherFocusReason);
            refocus_.clear();
        }
    }
}

// Builds the card for one of four states: loading, an error, nothing at all, or the store's
// details. Loading is tested first, so settings still held from before are not shown during a
// load. The caller moves the card into its layout.
QWidget* EStorePage::buildStoreCard() {
    const EStoreState& s = cubit_->state();
    QFrame* box = card("eStoreStoreCard", this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    if (s.isSettingsLoading) {
        column->addWidget(zt_widgets::CommonStates::loading(box));
        return box;
    }
    if (!s.settings) {
        if (s.settingsError) {
            QLabel* error = label(*s.settingsError, "eStoreStoreError", box);
            error->setAlignment(Qt::AlignCenter);
            error->setWordWrap(true);
            error->setStyleSheet(QStringLiteral("color: #DC2626;"));
            column->addWidget(error);
        } else {
            box->hide();  // nothing to show
        }
        return box;
    }
    const zt_core::EStoreSettingData& settings = *s.settings;
    auto* heading = new QHBoxLayout;
    heading->addWidget(label(QStringLiteral("Store Details"), "eStoreDetailsHeading", box, 1.25, true));
    heading->addStretch();
    heading->addWidget(label(QStringLiteral("Online"), "eStoreOnlineWord", box));
    auto* dot = new QLabel(box);
    dot->setObjectName(QStringLiteral("eStoreStatusDot"));
    dot->setFixedSize(12, 12);
    // The state is also kept as a property and named in the tooltip, so it can be read without
    // relying on the colour.
    dot->setProperty("online", settings.isActive);
    dot->setToolTip(settings.isActive ? QStringLiteral("Online") : QStringLiteral("Offline"));
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;")
                           .arg(settings.isActive ? QStringLiteral("#16A34A") : QStringLiteral("#9CA3AF")));
    heading->addWidget(dot);
    column->addLayout(heading);

    QFrame* panel = card("eStorePanel", box, QStringLiteral("#F8FAFC"));
    auto* panelRow = new QHBoxLayout(panel);
    panelRow->setContentsMargins(16, 16, 16, 16);
    panelRow->setSpacing(16);
    panelRow->addWidget(zt_widgets::widgetIcon(QStringLiteral("estore"), 56, 56, zt_widgets::themePrimary(), panel),
                        0, Qt::AlignTop);
    auto* facts = new QVBoxLayout;
    facts->setSpacing(6);
    facts->addWidget(label(storeName(), "eStoreName", panel, 1.15, true));
    // The address is shown as the settings hold it, while the buttons below pass it through
    // eStoreLink() when pressed. It may wrap, so a long one does not force the card wider.
    QLabel* link = label(settings.url, "eStoreLink", panel);
    link->setWordWrap(true);
    link->setStyleSheet(QStringLiteral("color: #2A6AB4;"));
    facts->addWidget(link);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    QPointer<EStorePage> self(this);
    // The button callbacks hold only a guarded pointer to the page and read the settings when
    // pressed, not when the card was built.
    buttons->addWidget(actionButton(QStringLiteral("Visit Store"), "eStoreVisit", [self] { if (self) self->openStoreUrl(); }, panel));
    buttons->addWidget(actionButton(QStringLiteral("Share"), "eStoreShare", [self] { if (self) self->openStoreUrl(); }, panel));
    buttons->addWidget(actionButton(QStringLiteral("View QR"), "eStoreViewQr", [self] { if (self) self->showQrDialog(); }, panel));
    buttons->addStretch();
    facts->addLayout(buttons);
    panelRow->addLayout(facts, 1);
    column->addWidget(panel);

    QFrame* pending = card("eStorePendingCard", box);
    auto* pendingRow = new QHBoxLayout(pending);
    pendingRow->setContentsMargins(16, 12, 16, 12);
    pendingRow->addWidget(label(QStringLiteral("Incoming/Pending Orders"), "eStorePendingCaption", pending));
    pendingRow->addStretch();
    pendingRow->addWidget(label(QStringLiteral("0"), "eStorePendingCount", pending, 1.3, true));
    column->addWidget(pending);
    return box;
}

QWidget* EStorePage::buildDateChip(QWidget* parent) {
    auto* chip = new QPushButton(parent);
    chip->setObjectName(QStringLiteral("eStoreDateChip"));
    chip->setFocusPolicy(Qt::StrongFocus);
    chip->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(6);
    row->addWidget(zt_widgets::widgetIcon(QStringLiteral("calendar"), 16, 16, zt_widgets::themePrimary(), chip));
    row->addWidget(label(rangeLabel(), "eStoreDateChipLabel", chip));
    row->addWidget(label(QStringLiteral("\u25BE"), "eStoreDateChipArrow", chip));
    // The button has no text or icon of its own, and a QPushButton measures itself by those and
    // not by a layout placed inside it. Without this minimum the chip would be too small for its
    // icon, label and arrow. The size is right for the label it was built with; a new range comes
    // with a new chip.
    chip->setMinimumSize(row->sizeHint());
    chip->setStyleSheet(QStringLiteral("QPushButton#eStoreDateChip { background: #EFF6FF; border: 1px solid #BFDBFE;"
                                       " border-radius: 14px; }"
                                       "QPushButton#eStoreDateChip:focus { border: 2px solid #2A6AB4; }"));
    QPointer<EStorePage> self(this);
    connect(chip, &QPushButton::clicked, this, [self] {
        // The click handler cannot await the picker, so the task is started here and left to
        // runGuarded() under this page's tag.
        if (self) zt_logging::runGuarded(self->pickDateRange(), kEStoreTag);
    });
    return chip;
}

// Builds the card for the current state of the figures. During a load it holds only the progress
// display, without heading or chip, so no other range can be picked until the load ends.
QWidget* EStorePage::buildSalesCard() {
    const EStoreState& s = cubit_->state();
    QFrame* box = card("eStoreSalesCard", this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    if (s.isStatsLoading) {
        column->addWidget(zt_widgets::CommonStates::loading(box));
        return box;
    }
    auto* heading = new QHBoxLayout;
    QLabel* title = label(kSalesHeading, "eStoreSalesHeading", box, 1.25, true);
    title->setWordWrap(true);
    heading->addWidget(title, 1);
    column->addLayout(heading);
    // An error outranks figures still held from an earlier load, so old numbers are not shown
    // under a newly picked range. With neither figures nor an error the neutral "no data" text
    // appears, and without figures there is no chip.
    if (!s.stats || s.statsError) {
        // A failed fetch of a picked range keeps the chip, so another range can be picked.
        if (s.stats) heading->addWidget(buildDateChip(box), 0, Qt::AlignRight);
        QLabel* text = label(s.statsError ? *s.statsError : QStringLiteral("No sales data available"),
                             s.statsError ? "eStoreSalesError" : "eStoreSalesEmpty", box);
        text->setWordWrap(true);
        if (s.statsError) text->setStyleSheet(QStringLiteral("color: #DC2626;"));
        column->addWidget(text);
        return box;
    }
    heading->addWidget(buildDateChip(box), 0, Qt::AlignRight);
    const zt_core::EStoreStatsData& stats = *s.stats;
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    tiles->addWidget(figureTile("eStoreTileOrders", QStringLiteral("estore"), stats.totalOrder,
                                QStringLiteral("Total eStore Orders"), box));
    tiles->addWidget(figureTile("eStoreTileInvoices", QStringLiteral("print"), stats.totalInvoice,
                                QStringLiteral("Total Invoices"), box));
    tiles->addWidget(figureTile("eStoreTileSales", QStringLiteral("qr_code"), stats.totalInvoiceAmount,
                                QStringLiteral("Total Sales"), box));
    column->addLayout(tiles);

    QFrame* credits = card("eStoreCreditsPanel", box, QStringLiteral("#161747"), QStringLiteral("#161747"));
    auto* creditsRow = new QHBoxLayout(credits);
    creditsRow->setContentsMargins(16, 12, 16, 12);
    creditsRow->setSpacing(10);
    creditsRow->addWidget(zt_widgets::widgetIcon(QStringLiteral("search"), 22, 22, QColor(Qt::white), credits));
    auto* creditsText = new QVBoxLayout;
    QLabel* caption = label(QStringLiteral("Available Credits"), "eStoreCreditsCaption", credits);
    caption->setStyleSheet(QStringLiteral("color: white;"));
    creditsText->addWidget(caption);
    auto* buyMore = new QPushButton(QStringLiteral("Buy more"), credits);
    buyMore->setObjectName(QStringLiteral("eStoreBuyMore"));
    buyMore->setFlat(true);
    buyMore->setFocusPolicy(Qt::StrongFocus);
    buyMore->setStyleSheet(QStringLiteral("QPushButton { color: #93C5FD; border: none; text-align: left; padding: 0; }"
                                          "QPushButton:focus { text-decoration: underline; }"));
    creditsText->addWidget(buyMore, 0, Qt::AlignLeft);
    creditsRow->addLayout(creditsText, 1);
    QLabel* count = label(QStringLiteral("0"), "eStoreCreditsCount", credits, 1.6, true);
    count->setStyleSheet(QStringLiteral("color: white;"));
    creditsRow->addWidget(count);
    column->addWidget(credits);
    return box;
}

// Compares the content of the top route with this page. Without a navigator or a route the page
// counts as being in front, so its buttons also work when it is hosted outside the navigator.
bool EStorePage::isFrontPage() const {
    const zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    const zt_core::Route* top = navigator ? navigator->topRoute() : nullptr;
    return !top || top->content() == this;
}

void EStorePage::openStoreUrl() {
    // A double tap's second press finds the browser page (or the dialog) in front and opens nothing more.
    if (!isFrontPage()) return;
    const auto& settings = cubit_->state().settings;
    // Settings may not be loaded yet; an empty address then goes through the same check as a real
    // one. When eStoreLink() yields no link, the user gets a short message and nothing opens.
    const std::optional<QString> link = eStoreLink(settings ? settings->url : QString());
    if (!link) {
        zt_core::showSnackBar(this, kNoStoreUrl);
        return;
    }
    const QString name = storeName();
    // The opener is looked up on every press, so a replacement takes effect at once. The name
    // serves as the title, with "Store" in its place when the session has none.
    webviewOpener()(this, name.isEmpty() ? QStringLiteral("Store") : name, *link);
}

void EStorePage::showQrDialog() {
    if (!isFrontPage()) return;
    const auto& settings = cubit_->state().settings;
    const std::optional<QString> link = eStoreLink(settings ? settings->url : QString());
    if (!link) {
        zt_core::showSnackBar(this, kNoStoreUrl);
        return;
    }
    // Passes the checked link, not the raw address, and the store name even when it is empty.
    EStoreQrDialog::open(this, *link, storeName());
}

// Runs the picker from tap to reload. The flag is set before the first suspension and cleared
// after the dialog's answer, so at most one picker per page is open. A cancelled dialog returns no
// range, and the figures and the chip's label then stay as they are.
QCoro::Task<void> EStorePage::pickDateRange() {
    if (picking_) co_return;  // a second tap while the picker is up
    picking_ = true;
    QPointer<EStorePage> self(this);
    const QDateTime now = QDateTime::currentDateTime();
    const EStoreDateRange current = range_.value_or(EStoreDateRange{now, now});
    auto picking = zt_core::DatePickerDialogUtils::showDateRangePickerDialog(
        this, zt_core::DateTimeRange{current.start, current.end});
    const std::optional<zt_core::DateTimeRange> picked = co_await std::move(picking);
    // The page may have been destroyed while the dialog was open. The guarded pointer lives in the
    // coroutine's own frame and can still be read; no member may be touched before this check.
    if (!self) co_return;
    picking_ = false;
    // Set before the range is applied, because the reload can rebuild the body, and rebuild()
    // needs the name to return the focus to the new chip.
    refocus_ = QStringLiteral("eStoreDateChip");
    if (picked) applyRange(EStoreDateRange{picked->start, picked->end});
    if (auto* chip = content_ ? content_->findChild<QWidget*>(refocus_) : nullptr) {
        chip->setFocus(Qt::OtherFocusReason);
        refocus_.clear();
    }
}

void EStorePage::applyRange(EStoreDateRange range) {
    // Stored before the load starts: the request is made from it, and a rebuild during the load
    // reads it for the chip's label. Only the figures are requested again; the store's settings
    // are not.
    range_ = range;
    cubit_->loadStats(eStoreStatsRequest(storeId_, range_));
}

}  // namespace rodi

#include "moc_estore_page.cpp"
