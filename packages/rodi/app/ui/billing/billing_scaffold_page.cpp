/*
 * Builds the billing screen once, in the constructor, and from then on changes it in place. What
 * is shown and run comes from params_: a setter stores its value there, then either updates the
 * living widget or has the cart bar built again. The window's width is the other input:
 * resizeEvent turns it into a width class, and applyWidthClass shows, hides or moves the parts to
 * suit. applyWidthClass uses the built widgets without null checks, so it must run after the
 * header, the catalogue, the cart pane and the bar holder exist.
 */
#include "rodi/app/ui/billing/billing_scaffold_page.h"
#include "rodi/app/ui/billing/widgets/hold_order_count_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/ui/billing/first_use_warmup.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/domain/billing/page/billing_catalogue_selection.h"
#include "rodi/domain/billing/page/billing_header.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/widgets/billing_header_title.h"
#include "zt_core/widgets/disabled_box.h"
#include "zt_widgets/cart/cart_actions.h"

namespace rodi {

namespace {

// The dotted line between the two panes.
class DottedLine : public QWidget {
public:
    explicit DottedLine(QWidget* parent) : QWidget(parent) { setFixedWidth(2); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen(QColor(0xFFC8C8C8u));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawLine(1, 0, 1, height());
    }
};

// The action is copied into the connection, so a header button keeps the one it was built with. An
// empty action leaves a button that looks enabled but does nothing when tapped.
QToolButton* headerButton(const QString& objectName, const QString& text, std::function<void()> onTap,
                          QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setAutoRaise(true);
    QObject::connect(button, &QToolButton::clicked, button, [onTap] {
        if (onTap) onTap();
    });
    return button;
}

}  // namespace

// Each limit belongs to the class above it: 599 is mobile and 600 medium, 839 is medium and 840
// between, 1199 is between and 1200 large. Zero counts as mobile.
BillingScaffoldPage::WidthClass BillingScaffoldPage::widthClassOf(int width) {
    if (width < 600) return WidthClass::mobile;
    if (width < 840) return WidthClass::medium;
    if (width < 1200) return WidthClass::between;
    return WidthClass::large;
}

// The prefilled cart is tested first, so its own title beats the mode's. "New Sale" counts as no
// own title: with it, a prefilled cart in salesOrder mode reads "Create Sales Order", while any
// other title stays as given. A null param fails the cast, is taken as a sale and returns the
// title unchanged.
QString BillingScaffoldPage::resolveBaseTitle(const QString& title, const BillingParam* param) {
    if (dynamic_cast<const InitialCartBillingParam*>(param) && title != QLatin1String("New Sale")) return title;
    switch (param ? param->billingMode() : BillingMode::sale) {
        case BillingMode::salesQuotation: return QStringLiteral("Create Sales Quotation");
        case BillingMode::salesOrder: return QStringLiteral("Create Sales Order");
        case BillingMode::proformaInvoice: return QStringLiteral("Create Proforma Invoice");
        case BillingMode::sale: break;
    }
    return title;
}

QString BillingScaffoldPage::orderTypeCode(const BillingParam* param) {
    return orderTypeCodeOf(param ? param->billingMode() : BillingMode::sale);
}

QString BillingScaffoldPage::blockedMessageFor(const BillingParam* param) {
    return BillingCatalogueSelection::blockedMessageFor(param);
}

BillingScaffoldPage::BillingScaffoldPage(BillingScaffoldParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("billingScaffold"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(buildHeader());
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:#E6E6E6;"));
    page->addWidget(divider);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    QWidget* catalogue = buildCatalogue();
    // The message is worked out at the tap, not here. The callback uses this, which holds because
    // the box is a child of the page.
    catalogueBox_ = new zt_core::DisabledBox(
        catalogue, params_.disableAddProduct, 0.6,
        [this] {
            if (params_.onBlockedTap) params_.onBlockedTap(blockedMessageFor(params_.param.get()));
        },
        zt_core::HitTestBehavior::opaque, this);
    catalogueBox_->setObjectName(QStringLiteral("billingCatalogueBox"));
    // The stretches 65 and 35 share the row: a 1200 wide page gives about 780 to the catalogue and
    // 420 to the cart, as far as minimum sizes allow. A hidden cart pane takes no space, so the
    // catalogue then fills the row.
    body->addWidget(catalogueBox_, 65);

    cartPane_ = new QWidget(this);
    cartPane_->setObjectName(QStringLiteral("billingCartPane"));
    auto* cartRow = new QHBoxLayout(cartPane_);
    cartRow->setContentsMargins(0, 0, 0, 0);
    cartRow->setSpacing(0);
    cartRow->addWidget(new DottedLine(cartPane_));
    if (params_.cartPanel) {
        // Setting the parent hands the panel to Qt's ownership: it is deleted with the pane. The
        // other widgets passed in through params_ are taken over in the same way.
        params_.cartPanel->setParent(cartPane_);
        cartRow->addWidget(params_.cartPanel, 1);
    }
    body->addWidget(cartPane_, 35);
    page->addLayout(body, 1);

    cartBarHolder_ = new QWidget(this);
    cartBarHolder_->setObjectName(QStringLiteral("billingCartBar"));
    auto* barLayout = new QVBoxLayout(cartBarHolder_);
    barLayout->setContentsMargins(0, 0, 0, 0);
    page->addWidget(cartBarHolder_);
    // A width of 0 would be read as mobile, so 1280, a large width, stands in for it. If the guess
    // is wrong, the first resize into another class corrects it.
    applyWidthClass(widthClassOf(width() > 0 ? width() : 1280));
}

// Both right-hand groups, largeHeader_ and mobileActions_, are built whatever the width;
// applyWidthClass later shows one of them. Crossing a limit thus needs no new header.
QWidget* BillingScaffoldPage::buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("billingHeader"));
    header->setFixedHeight(72);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 12, 0);

    leading_ = new QWidget(header);
    leading_->setObjectName(QStringLiteral("billingHeaderLeading"));
    auto* leadingRow = new QHBoxLayout(leading_);
    leadingRow->setContentsMargins(0, 0, 0, 0);
    if (params_.showDrawerButton) {
        leadingRow->addWidget(headerButton(QStringLiteral("billingDrawerButton"), QStringLiteral("\u2630"),
                                           params_.onOpenDrawer, leading_), 0, Qt::AlignCenter);
    } else {
        leadingRow->addWidget(headerButton(QStringLiteral("billingBackButton"), QStringLiteral("\u2190"),
                                           params_.onBack, leading_), 0, Qt::AlignCenter);
    }
    row->addWidget(leading_);

    const BillingParam* param = params_.param.get();
    // The icon is tested for presence before it is dereferenced below; a param that wants an icon
    // but names none gets no label. The ":/" prefix makes the name a path in the Qt resources.
    if (param && param->showHeaderIcon() && param->headerSvgIcon()) {
        QLabel* icon = svgPicture(QStringLiteral(":/") + *param->headerSvgIcon(), QSize(20, 20), header);
        icon->setObjectName(QStringLiteral("billingHeaderIcon"));
        row->addWidget(icon);
    }
    auto* title = new zt_core::BillingHeaderTitle(resolveBaseTitle(params_.title, param), header);
    title->setObjectName(QStringLiteral("billingHeaderTitle"));
    QFont font = title->font();
    font.setPointSizeF(13);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    row->addWidget(title);
    row->addStretch(1);

    // Large windows only: the header pills (on hold, last bill...), the
    // store and the clock. The order-type code is the held orders' filter,
    // not a text for the cashier: no pill shows "PROFORMA_INVOICEID".
    largeHeader_ = new QWidget(header);
    largeHeader_->setObjectName(QStringLiteral("billingHeaderLarge"));
    auto* large = new QHBoxLayout(largeHeader_);
    large->setContentsMargins(0, 0, 0, 0);
    // The socket chip starts out here at any width. On a page that opens below large, the first
    // applyWidthClass moves it to mobileActions_.
    for (QWidget* extra : {params_.socketStatusChip, params_.offlineIndicator, params_.headerPills}) {
        if (!extra) continue;
        extra->setParent(largeHeader_);
        large->addWidget(extra, 0, Qt::AlignVCenter);
    }
    // Read once while the header is built, so a store name that changes later does not reach this
    // label. Without a name the label stays, empty.
    const std::optional<QString> storeName = zt_auth::SessionManager::instance().storeName();
    auto* store = new QLabel(storeName.value_or(QString()), largeHeader_);
    // QLabel guesses the format by default; plain text makes a name that contains markup show as
    // it was typed.
    store->setTextFormat(Qt::PlainText);
    store->setObjectName(QStringLiteral("billingStoreName"));
    large->addWidget(store);
    if (params_.headerClock) {
        params_.headerClock->setParent(largeHeader_);
        large->addWidget(params_.headerClock);
    } else {
        // This label takes the time at which the page was built and is not updated here; a running
        // clock has to come in as headerClock.
        auto* clock = new QLabel(QTime::currentTime().toString(QStringLiteral("hh:mm")), largeHeader_);
        clock->setObjectName(QStringLiteral("billingClock"));
        large->addWidget(clock);
    }
    row->addWidget(largeHeader_);

    // Below large: the filter and the more buttons.
    mobileActions_ = new QWidget(header);
    mobileActions_->setObjectName(QStringLiteral("billingHeaderActions"));
    auto* actions = new QHBoxLayout(mobileActions_);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->addWidget(headerButton(QStringLiteral("billingFilterButton"), QStringLiteral("\u21c5"),
                                    params_.onFilterTap, mobileActions_));
    actions->addWidget(headerButton(QStringLiteral("billingMoreButton"), QStringLiteral("\u22ee"),
                                    params_.onMoreOptions, mobileActions_));
    row->addWidget(mobileActions_);
    return header;
}

QWidget* BillingScaffoldPage::buildCatalogue() {
    auto* catalogue = new QWidget(this);
    catalogue->setObjectName(QStringLiteral("billingCatalogue"));
    auto* column = new QVBoxLayout(catalogue);
    column->setContentsMargins(params_.leftInset, 8, 0, 0);
    column->setSpacing(6);

    zt_widgets::SearchFieldOptions options;
    options.typeAhead = params_.searchParam;
    options.onFilter = params_.onFilterTap;
    options.onScan = params_.onScanTap;
    options.showScan = false;
    search_ = new zt_widgets::SearchField(options, catalogue);
    search_->setObjectName(QStringLiteral("billingSearch"));
    if (params_.channelDropdown) {
        // The channel choice sits beside the search field.
        auto* searchRow = new QHBoxLayout;
        searchRow->setSpacing(8);
        searchRow->addWidget(search_, 1);
        params_.channelDropdown->setParent(catalogue);
        searchRow->addWidget(params_.channelDropdown);
        column->addLayout(searchRow);
    } else {
        column->addWidget(search_);
    }

    // The strip passes a string with its tap, which is dropped: onViewHeldOrders takes no
    // argument. The callback is looked up in params_ at the tap.
    holdStrip_ = new HoldOrderCountWidget(params_.holdOrderCount, params_.holdOrderType, [this](const QString&) {
        if (params_.onViewHeldOrders) params_.onViewHeldOrders();
    }, catalogue);
    column->addWidget(holdStrip_);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    categoryHolder_ = new QWidget(catalogue);
    categoryHolder_->setObjectName(QStringLiteral("billingCategoryColumn"));
    categoryHolder_->setFixedWidth(96);
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // column colour set below would not show.
    categoryHolder_->setAutoFillBackground(true);
    QPalette palette = categoryHolder_->palette();
    palette.setColor(QPalette::Window, params_.categoryColumnColor.value_or(QColor(0xFFF7F7F7u)));
    categoryHolder_->setPalette(palette);
    auto* categoryLayout = new QVBoxLayout(categoryHolder_);
    categoryLayout->setContentsMargins(0, 0, 0, 0);
    if (params_.customSalesButton) {
        params_.customSalesButton->setParent(categoryHolder_);
        categoryLayout->addWidget(params_.customSalesButton);
    }
    if (params_.categoryColumn) categoryLayout->addWidget(params_.categoryColumn, 1);
    row->addWidget(categoryHolder_);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    subCategoryHolder_ = new QWidget(catalogue);
    subCategoryHolder_->setObjectName(QStringLiteral("billingSubCategoryRow"));
    subCategoryHolder_->setFixedHeight(44);
    auto* subLayout = new QVBoxLayout(subCategoryHolder_);
    subLayout->setContentsMargins(0, 0, 0, 0);
    if (params_.subCategoryRow) subLayout->addWidget(params_.subCategoryRow);
    // The holder is hidden rather than the row inside it, so its fixed 44 pixels go back to the
    // product area when there are no sub-categories to show.
    subCategoryHolder_->setVisible(params_.showSubCategories);
    right->addWidget(subCategoryHolder_);
    if (params_.productArea) right->addWidget(params_.productArea, 1);
    row->addLayout(right, 1);
    column->addLayout(row, 1);
    // widthClass_ still has its initial value, large, during construction, so this call leaves the
    // strip closed even for a count of 3. applyWidthClass repeats it with the real class, and on a
    // 500 wide page the strip then opens.
    setHoldOrderCount(params_.holdOrderCount);
    return catalogue;
}

// Stores the class first, because setHoldOrderCount and the cart bar code called below read
// widthClass_ and would otherwise follow the old one. A 1000 wide page is neither large nor
// narrow: it gets the wide leading area of 100, yet the small header actions, no cart pane and the
// smaller cart bar.
void BillingScaffoldPage::applyWidthClass(WidthClass widthClass) {
    widthClass_ = widthClass;
    const bool large = widthClass == WidthClass::large;
    const bool narrow = widthClass == WidthClass::mobile || widthClass == WidthClass::medium;
    leading_->setFixedWidth(narrow ? 60 : 100);
    largeHeader_->setVisible(large);
    mobileActions_->setVisible(!large);
    if (QWidget* chip = params_.socketStatusChip) {
        // One chip: beside the pills on large windows, before the actions below.
        QWidget* holder = large ? largeHeader_ : mobileActions_;
        if (chip->parentWidget() != holder) {
            // Changing the parent takes the chip out of its old layout and hides it, hence the
            // insert and the show() that follow. When the chip is already in the right holder,
            // nothing is touched.
            chip->setParent(holder);
            static_cast<QBoxLayout*>(holder->layout())->insertWidget(large ? 1 : 0, chip, 0, Qt::AlignVCenter);
            chip->show();
        }
    }
    cartPane_->setVisible(large);
    setHoldOrderCount(params_.holdOrderCount);
    rebuildCartBars();
}

// Replaces the bar with one made from the current params_ and widthClass_, or leaves the holder
// empty and hidden when no bar is wanted. Two rebuilds before the event loop runs meet the same
// old bar twice, which does no harm: deleteLater may be called again.
void BillingScaffoldPage::rebuildCartBars() {
    // The old bar leaves the layout at once: its deletion waits for the event
    // loop (a tapped bar may be what asked for the rebuild), and meanwhile it
    // would stand beside the new one.
    for (QWidget* old : cartBarHolder_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->hide();
        cartBarHolder_->layout()->removeWidget(old);
        old->deleteLater();
    }
    // Cleared before the early return below, so that setCartBar and setCartBarLabel never reach a
    // bar that is waiting for its deletion.
    largeBar_ = nullptr;
    smallBar_ = nullptr;
    cartBarHolder_->setVisible(params_.showCartBar);
    if (!params_.showCartBar) return;
    // Remembers what this bar was built with; setProceedText compares against it to see whether
    // the button is still right.
    barShowsShortcut_ = proceedShowsShortcut();
    QWidget* bar = makeCartBar();
    // The cast that does not fit gives null, so these two pointers also tell which shape of bar is
    // shown.
    largeBar_ = qobject_cast<zt_widgets::CartActionBar*>(bar);
    smallBar_ = qobject_cast<zt_widgets::CartActionWidget*>(bar);
    cartBarHolder_->layout()->addWidget(bar);
}

void BillingScaffoldPage::warmCartBar() {
    // A bar of the shape the first line will bring, drawn once and dropped:
    // the first line's bar then finds its fonts, glyphs and icons loaded.
    if (params_.showCartBar || barWarmed_) return;
    barWarmed_ = true;
    // The bar is not stored in largeBar_ or smallBar_, so the setters go on treating the page as
    // one without a bar.
    drawOnceAndDrop(makeCartBar());
}

// Picks the bar's shape from widthClass_ and fills it from params_, without changing any member.
// That lets warmCartBar use it for a bar that is never shown, while rebuildCartBars does the
// bookkeeping for the real one.
QWidget* BillingScaffoldPage::makeCartBar() {
    const BillingParam* param = params_.param.get();
    zt_widgets::CartSituation situation;
    situation.isDedoDodi = param && param->isDineIn();
    situation.isTakeaway = param && param->isTakeaway();
    situation.isQsr = dynamic_cast<const QsrBillingParam*>(param) != nullptr;
    // The buttons run the actions given last, so a bar kept across new
    // actions of the same shape stays true to them. A copy runs: the action
    // may hand the scaffold new ones while it runs.
    BillingTableActions table = params_.tableActions;
    // Wrapped only when an action is given: a wrapper around an empty one would count as set and
    // make a disabled button look usable. Whether a button has an action is therefore fixed when
    // the bar is built, and only which action it runs is looked up at the tap. The same holds for
    // the four below.
    if (table.onCreateKot) {
        table.onCreateKot = [this](bool print) {
            if (auto run = params_.tableActions.onCreateKot) run(print);
        };
    }
    if (table.onPrintBill) {
        table.onPrintBill = [this](bool print) {
            if (auto run = params_.tableActions.onPrintBill) run(print);
        };
    }
    if (table.onReopenBill) {
        table.onReopenBill = [this] {
            if (auto run = params_.tableActions.onReopenBill) run();
        };
    }
    if (table.onToggleVoidMode) {
        table.onToggleVoidMode = [this] {
            if (auto run = params_.tableActions.onToggleVoidMode) run();
        };
    }
    if (table.onSubmitVoid) {
        table.onSubmitVoid = [this] {
            if (auto run = params_.tableActions.onSubmitVoid) run();
        };
    }
    situation.isVoidMode = table.isVoidMode;
    situation.tableStatus = table.tableStatus;
    // Other kinds of order keep the situation's default here, as hasNewItems is about restaurant
    // orders only.
    if (param && param->isRestaurantOrder()) situation.showDeleteCart = table.hasNewItems;
    QWidget* bar = nullptr;
    if (widthClass_ == WidthClass::large) {
        zt_widgets::CartActionBarOptions options;
        options.amount = params_.cartAmount;
        options.chargeLabel = params_.proceedText.value_or(QStringLiteral("Charge"));
        // Copied as it is, unlike the table actions: no setter replaces onProceed, so the copy
        // cannot go out of date.
        options.onCharge = params_.onProceed;
        options.chargeShowsPaymentShortcut = proceedShowsShortcut();
        options.onDeleteCart = params_.onClearCart;
        options.options = params_.actionBarOptions;
        options.onOptionTap = params_.onCartOption;
        options.onKot = table.onCreateKot;
        options.onPrintBill = table.onPrintBill;
        options.onReOpen = table.onReopenBill;
        options.onVoidCancel = table.onToggleVoidMode;
        options.onVoidReprint = table.onSubmitVoid;
        // The holder is passed as the tapped element, not the bar: the holder lives as long as the
        // page, while a rebuild during the action would delete the bar.
        if (params_.onViewDetail) options.onMoreDetail = [this] { params_.onViewDetail(cartBarHolder_); };
        options.situation = situation;
        // Must come after the line above, which replaces the whole situation and would wipe this
        // flag.
        options.situation.showMoreDetail = static_cast<bool>(params_.onViewDetail);
        bar = new zt_widgets::CartActionBar(options, cartBarHolder_);
    } else {
        zt_widgets::CartActionWidgetOptions options;
        options.primaryButtonText = params_.proceedText.value_or(QStringLiteral("Charge"));
        options.headerText = params_.cartBarLabel.value_or(QStringLiteral("View Cart"));
        options.headerSuffix = params_.cartQtyDisplay;
        options.onPrimary = params_.onProceed;
        options.primaryShowsPaymentShortcut = proceedShowsShortcut();
        options.onViewCart = params_.onViewCart;
        options.onDeleteCart = params_.onClearCart;
        options.onMoreOptions = params_.onCartMoreOptions;
        options.onOptionTap = params_.onCartOption;
        options.onKot = table.onCreateKot;
        options.onPrintBill = table.onPrintBill;
        options.onReOpen = table.onReopenBill;
        options.onVoidCancel = table.onToggleVoidMode;
        options.onVoidReprint = table.onSubmitVoid;
        if (params_.onViewDetail) options.onHeaderTap = [this] { params_.onViewDetail(cartBarHolder_); };
        options.flags.showPrimary = true;
        options.flags.showViewCart = true;
        options.useSafeArea = true;
        options.situation = situation;
        bar = new zt_widgets::CartActionWidget(options, cartBarHolder_);
    }
    bar->setObjectName(QStringLiteral("billingCartActions"));
    return bar;
}

void BillingScaffoldPage::setDisableAddProduct(bool disabled) {
    params_.disableAddProduct = disabled;
    catalogueBox_->setDisabledState(disabled);
}

void BillingScaffoldPage::setShowSubCategories(bool show) {
    params_.showSubCategories = show;
    subCategoryHolder_->setVisible(show);
}

// The early return matters: without it, repeating the same value would throw away a working bar
// and build another.
void BillingScaffoldPage::setShowCartBar(bool show) {
    if (params_.showCartBar == show) return;
    params_.showCartBar = show;
    rebuildCartBars();
}

// Both values are stored even when no bar is shown or the shown one uses just one of them, so the
// next bar built, of either shape, starts with the current figures.
void BillingScaffoldPage::setCartBar(double amount, const QString& qtyDisplay) {
    params_.cartAmount = amount;
    params_.cartQtyDisplay = qtyDisplay;
    // The large bar shows the amount, the smaller one the quantity text.
    if (largeBar_) largeBar_->setAmount(amount);
    if (smallBar_) smallBar_->setHeaderSuffix(qtyDisplay);
}

// The comparison includes the order: the same options in another sequence build the bar again.
void BillingScaffoldPage::setActionBarOptions(std::vector<std::pair<QString, QString>> options) {
    if (params_.actionBarOptions == options) return;
    params_.actionBarOptions = std::move(options);
    rebuildCartBars();
}

// Without proceedOpensPayment the answer is true. Otherwise it depends on the width class, so the
// same params_ can give the shortcut on a large window and not on a smaller one.
bool BillingScaffoldPage::proceedShowsShortcut() const {
    return !params_.proceedOpensPayment || params_.proceedOpensPayment(widthClass_ == WidthClass::large);
}

void BillingScaffoldPage::setProceedText(const QString& text) {
    // A new billing mode may keep the text but not what the button does.
    if (params_.proceedText == text && barShowsShortcut_ == proceedShowsShortcut()) return;
    params_.proceedText = text;
    rebuildCartBars();
}

// With the large bar shown, the label is only stored; the smaller bar picks it up when a narrower
// window has it built.
void BillingScaffoldPage::setCartBarLabel(const QString& text) {
    if (params_.cartBarLabel == text) return;
    params_.cartBarLabel = text;
    // The large bar shows the amount on its own.
    if (smallBar_) rebuildCartBars();
}

// Functions cannot be compared, so only whether each is set counts. Exchanging one onCreateKot for
// another keeps the bar, whose wrapper finds the new one at the next tap; giving one where there
// was none needs a rebuild, since that button has no wrapper yet.
void BillingScaffoldPage::setTableActions(BillingTableActions actions) {
    const BillingTableActions& was = params_.tableActions;
    const bool sameButtons = bool(was.onCreateKot) == bool(actions.onCreateKot) &&
                             bool(was.onPrintBill) == bool(actions.onPrintBill) &&
                             bool(was.onReopenBill) == bool(actions.onReopenBill) &&
                             bool(was.onToggleVoidMode) == bool(actions.onToggleVoidMode) &&
                             bool(was.onSubmitVoid) == bool(actions.onSubmitVoid) &&
                             was.tableStatus == actions.tableStatus && was.isVoidMode == actions.isVoidMode &&
                             was.hasNewItems == actions.hasNewItems;
    // The comparison has to be finished by now: was refers to this very member and shows the new
    // actions after the move.
    params_.tableActions = std::move(actions);
    if (!sameButtons) rebuildCartBars();
}

// The strip opens only for a count above 0 on a window below large. As the width class counts too,
// applyWidthClass calls this again with an unchanged count.
void BillingScaffoldPage::setHoldOrderCount(int count) {
    params_.holdOrderCount = count;
    if (!holdStrip_) return;
    holdStrip_->setCount(count);
    holdStrip_->slide(count > 0 && widthClass_ != WidthClass::large);
}

void BillingScaffoldPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const WidthClass next = widthClassOf(event->size().width());
    // Acts only when a limit is crossed: going from 1000 to 1100 leaves the parts and the bar
    // alone, going from 1199 to 1200 switches to the large layout. Without the test, dragging the
    // window's edge would rebuild the cart bar at each step.
    if (next != widthClass_) applyWidthClass(next);
}

}  // namespace rodi

#include "moc_billing_scaffold_page.cpp"
