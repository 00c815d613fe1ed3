/*
 * Runs one inventory document from picking products to its result screen. The page owns the state
 * holders and lends them to the cart panel and the pushed cart page. Taps and scans become cart
 * events, a changed cart starts the pricing, and the handlers connected in the constructor redraw
 * what a new state affects. Proceed leads to handleInventoryOperation; the stock, request or
 * purchase holder then reports to its own handler, which empties the cart after a success. Work
 * that waits holds the page by QPointer, and closing_ silences the handlers during tear-down.
 */
#include "rodi/app/ui/inventory/operation/inventory_operation_page.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "rodi/app/ui/billing/billing_scaffold_page.h"
#include "rodi/app/ui/common/cart_option_widgets.h"
#include "rodi/app/ui/billing/pages/batch_variant_page.h"
#include "rodi/app/ui/billing/pages/weigh_scale_page.h"
#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "rodi/app/ui/billing/widgets/billing_search_tiles.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/app/ui/billing/widgets/product_sort_item_page.h"
#include "rodi/app/ui/inventory/stock_validation_page.h"
#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/domain/inventory/forms/request_stock_cubit.h"
#include "rodi/domain/inventory/purchase_orders/create_purchase_order_cubit.h"
#include "rodi/domain/billing/add_flow/line_building.h"
#include "rodi/domain/billing/catalogue/billing_catalogue_cubits.h"
#include "rodi/domain/billing/cubits/product_interaction_cubit.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/inventory/operation/product_details_list_cubit.h"
#include "rodi/domain/inventory/stock_transaction_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/scanner/barcode_scan_controller.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/shortcuts/key_event_hub.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_l10n/app_localizations.h"

// Lets a product travel inside a QVariant, as it does from suggestionRows to the search's item
// builder and selection callback. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(zt_core::Product)

namespace rodi {

namespace {

const QString kOperationPageTag = QStringLiteral("InventoryOperationPage");
namespace ops = inventory_operation;
// Suggestions come once typing has rested this long.
constexpr int kInventorySearchPauseMs = 4000;


// The stored product sort, or nothing when no preference service is registered or no value is
// stored; the product query is then built without a sort.
std::optional<qint64> inventorySortValue() {
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) return std::nullopt;
    const auto value = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->getInt(QStringLiteral("sortValue"));
    if (!value) return std::nullopt;
    return static_cast<qint64>(*value);
}

}  // namespace

// The order matters. The holders come first, since the panel, the scaffold and the connections all
// point into them; then the widgets, then the connections; the first loads come last, so that
// their state changes find a handler and something to draw on.
InventoryOperationPage::InventoryOperationPage(InventoryOperationMode mode, std::vector<zt_core::CartItem> cartItems,
                                               QWidget* parent)
    : QWidget(parent), mode_(std::move(mode)), scans_(ops::catalogueLocked(mode_)) {
    setObjectName(QStringLiteral("inventoryOperationPage"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    holders_.categories = std::make_unique<BillingCategoryCubit>();
    holders_.subCategories = std::make_unique<BillingSubCategoryCubit>();
    holders_.products = std::make_unique<BillingProductCubit>();
    holders_.cart = std::make_unique<cart::CartBloc>();
    holders_.priced = std::make_unique<cart::CalculateCartCubit>();
    // The default sale mode keeps the stock check active where a tap asks for it.
    holders_.interaction = std::make_unique<ProductInteractionCubit>();
    holders_.search = std::make_unique<SearchProductCubit>();
    holders_.barcode = std::make_unique<BarcodeProductCubit>();
    holders_.stock = std::make_unique<StockTransactionCubit>(StockTransactionServices::fromLocator());
    holders_.details = std::make_unique<ProductDetailsListCubit>();
    // Just the matching mode gets a request or purchase holder. handleInventoryOperation tests
    // these two pointers to choose its route, so they must stay null for other modes.
    if (std::holds_alternative<RequestStockMode>(mode_)) {
        holders_.request = std::make_unique<RequestStockCubit>(RequestStockServices::fromLocator());
    }
    if (std::holds_alternative<CreatePurchaseOrderMode>(mode_)) {
        holders_.purchase = std::make_unique<CreatePurchaseOrderCubit>(CreatePurchaseOrderServices::fromLocator());
    }
    currency_ = zt_widgets::sessionCurrencyCode();
    if (currency_.isEmpty()) currency_ = QStringLiteral("INR");

    // One rule locks the whole document: the same answer makes the panel read-only, tells the
    // scaffold to block adding, and gave the scan gate its setting in the initializer list.
    const bool locked = disableUserInteraction();
    cartPanel_ = new InventoryCartPage(&holders_, false, locked, mode_);
    BillingScaffoldParams params;
    params.title = getTitle();
    params.categoryColumn = buildCategoryWidget();
    params.subCategoryRow = buildSubCategoryWidget();
    params.productArea = buildProductsWidget();
    params.cartPanel = cartPanel_;
    params.showDrawerButton = false;
    params.disableAddProduct = locked;
    params.onBlockedTap = [this](const QString&) {
        zt_core::showSnackBar(this, QString::fromLatin1(ops::kCannotAddProducts));
    };
    params.onBack = [this] { zt_core::AppNavigator::pop(this); };
    params.onProceed = [this] { handleProceedTap(); };
    // Proceed leads to no payment here, whatever the argument says.
    params.proceedOpensPayment = [](bool) { return false; };
    params.proceedText = QString::fromLatin1(inventoryModeRow(mode_).cartButton);
    params.onClearCart = [this] { handleDeleteCart(); };
    // Viewing the cart and proceeding share one handler, which decides by width between asking the
    // question and opening the cart page.
    params.onViewCart = [this] { handleProceedTap(); };
    params.onViewDetail = [this](QWidget*) {
        if (cartPanel_) cartPanel_->togglePriceSheet();
    };
    params.onFilterTap = [this] { zt_logging::runGuarded(openSortPage(QPointer<InventoryOperationPage>(this)), kOperationPageTag); };
    params.onScanTap = [this] { zt_logging::runGuarded(handleOnScanTap(), kOperationPageTag); };
    // Starts at zero; refreshSummary puts the priced total in its place.
    params.cartBarLabel = ops::summaryTitle(getTitle(), zt_core::AmountDetail::zero(), currency_);
    params.cartQtyDisplay = cartQtyDisplay_;
    params.searchParam.minQueryLength = 1;
    params.searchParam.pauseMs = kInventorySearchPauseMs;
    // A page of fifty matches of which the list shows five: each tile is
    // made as it comes into view.
    params.searchParam.rowsMadeInView = true;
    params.searchParam.suggestionsCallback = [this](QString text) {
        // The search's pause ends what a person typed: those keys are no
        // part of a scan that follows (a scanner's burst never pauses).
        zt_core::KeyEventScannerUtil::forget();
        return suggestionRows(QPointer<InventoryOperationPage>(this), std::move(text));
    };
    params.searchParam.itemBuilder = [](const QVariant& value) -> QWidget* {
        return new SearchProductTile(value.value<zt_core::Product>(), {});
    };
    params.searchParam.onSelected = [this](const QVariant& value) {
        // The keys typed for the search were no scan: the next scan is read alone.
        zt_core::KeyEventScannerUtil::forget();
        const zt_core::Product product = value.value<zt_core::Product>();
        if (scaffold_ && scaffold_->searchField()) scaffold_->searchField()->lineEdit()->clear();
        std::optional<zt_core::CartItem> line;
        // The product's line in the cart, if there is one, is copied and goes along with the tap,
        // so the quantity page can be told what the cart already holds.
        if (const cart::CartItemState* state = holders_.cart->itemState()) {
            if (const zt_core::CartItem* item = cart::asCartItem(state->hasProduct(product.id))) line = *item;
        }
        // The lock is checked here as well, so a chosen suggestion adds nothing to a locked
        // document.
        if (disableUserInteraction()) {
            zt_core::showSnackBar(this, QString::fromLatin1(ops::kCannotAddProducts));
            return;
        }
        handleProductTap(product, line);
    };
    scaffold_ = new BillingScaffoldPage(std::move(params), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
    summary_ = buildSummary();
    // The summary becomes the last item of the panel's column, below its lines. This page keeps it
    // up to date; a pushed cart page has an action bar instead.
    cartPanel_->layout()->addWidget(summary_);

    connect(holders_.categories.get(), &zt_core::StateNotifier::stateChanged, this, [this] { rebuildCategories(); });
    // A marked category loads its sub categories and its products. The entry with id -1 counts the
    // same as no selection and stands for the whole catalogue: the sub category mark is dropped
    // and the products load without a filter.
    connect(&categorySelection_, &zt_core::StateNotifier::stateChanged, this, [this] {
        refreshCategorySelection();
        const auto& selected = categorySelection_.state().selected;
        if (selected && selected->id != -1) {
            holders_.subCategories->getSubCategoriesByCategoryId(selected->id);
            loadProducts(selected->id);
        } else {
            // If this changes the selection, the handler below finds nothing marked and just
            // refreshes the chips, so the load on the next line is the only one.
            subCategorySelection_.remove();
            loadProducts();
        }
    });
    connect(holders_.subCategories.get(), &zt_core::StateNotifier::stateChanged, this, [this] { rebuildSubCategories(); });
    connect(&subCategorySelection_, &zt_core::StateNotifier::stateChanged, this, [this] {
        refreshSubCategorySelection();
        // The sub category brings its own category id, so the query does not depend on which
        // category is marked at that moment.
        if (const auto& sub = subCategorySelection_.state().selected) loadProducts(sub->categoryId, sub->id);
    });
    connect(holders_.products.get(), &zt_core::StateNotifier::stateChanged, this, [this] { rebuildProducts(); });
    connect(holders_.cart.get(), &zt_core::StateNotifier::stateChanged, this, [this] { onCartChanged(); });
    connect(holders_.priced.get(), &zt_core::StateNotifier::stateChanged, this, [this] { refreshSummary(); });
    connect(holders_.interaction.get(), &zt_core::StateNotifier::stateChanged, this, [this] { onInteraction(); });
    connect(holders_.barcode.get(), &zt_core::StateNotifier::stateChanged, this, [this] { onBarcode(); });
    connect(holders_.stock.get(), &zt_core::StateNotifier::stateChanged, this, [this] { onStockTransaction(); });
    if (holders_.purchase) {
        connect(holders_.purchase.get(), &zt_core::StateNotifier::stateChanged, this, [this] { onPurchaseOrder(); });
    }
    if (holders_.request) {
        connect(holders_.request.get(), &zt_core::StateNotifier::stateChanged, this, [this] { onRequestStock(); });
    }
    connect(gridScroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Reaching the very end asks for the next page. The test for a value above 0 keeps out a
        // grid with nothing to scroll, where value and maximum are both 0, as when a long list is
        // replaced by a short one.
        if (value == gridScroll_->verticalScrollBar()->maximum() && value > 0) holders_.products->loadMore();
    });

    // The keyboard scanner: every key while the page is in front (and, held
    // for later, while its own quantity or batch page is open and no text
    // field takes the keys) goes to the plain collector.
    // Keys collected on an earlier page are no part of this page's first scan.
    zt_core::KeyEventScannerUtil::forget();
    // The handler listens without claiming a key: it returns false on each path. That is why a
    // scan can also land in a focused search field, from which onScan takes it out again.
    keyHandler_ = zt_core::KeyEventHub::instance().addHandler([this](QKeyEvent& event) {
        if (closing_ || event.type() != QEvent::KeyPress) return false;
        const bool typing = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
        if (inFront() || (scans_.addPageOpen() && !typing)) {
            zt_core::KeyEventScannerUtil::onScanning(event, [this](const QString& code) { onScan(code); });
        }
        return false;
    });

    // From here on the first states may arrive; the widgets and connections they need are in
    // place.
    zt_logging::runGuarded(holders_.categories->getCategories(), kOperationPageTag);
    loadProducts();
    if (!cartItems.empty()) {
        // One state for the whole source document: one pricing, one rebuild.
        // The count until the cart's own state replaces it.
        cartQtyDisplay_ = ops::startCartSizeText(cartItems.size());
        cart::InitializeCart init;
        for (zt_core::CartItem& line : cartItems) init.items.push_back(cart::lineOf(std::move(line)));
        holders_.cart->add(std::move(init));
    }
}

// Tear-down is done by hand and in this order. closing_ silences the handlers, the key handler
// goes because it captures this page, a progress display still up is taken down, and the scaffold
// is deleted while the holders exist. Left to QWidget, the children would go after this class's
// members, and so after the holders they read.
InventoryOperationPage::~InventoryOperationPage() {
    closing_ = true;
    zt_core::KeyEventHub::instance().removeHandler(keyHandler_);
    if (progressShown_) zt_core::ProgressHelper::hideProgress(this);
    delete scaffold_;  // its widgets read the holders
    // The connections last until the QObject part of the page goes, which is after its members, so
    // a late signal must find this pointer null.
    scaffold_ = nullptr;
}

// Returns at once while the push runs on as a guarded task, so the caller does not learn when the
// page closes.
void InventoryOperationPage::navigate(QWidget* context, InventoryOperationMode mode,
                                      std::vector<zt_core::CartItem> cartItems) {
    auto* page = new InventoryOperationPage(std::move(mode), std::move(cartItems));
    zt_logging::runGuarded(pushPage(context, page), kOperationPageTag);
}

QString InventoryOperationPage::getTitle() const { return ops::pageTitle(mode_, *inventoryTexts(this)); }

bool InventoryOperationPage::disableUserInteraction() const { return ops::catalogueLocked(mode_); }

std::vector<std::pair<QString, QString>> InventoryOperationPage::inventoryCartOptions() const {
    // Worked out anew at each call from the quantity text and the priced amounts, so
    // cartQtyDisplay_ has to be up to date first; onCartChanged sees to that before it refreshes
    // the summary.
    return ops::inventoryCartOptions(mode_, cartQtyDisplay_, holders_.priced->state().amountDetail, currency_,
                                     *inventoryTexts(this));
}

// Without a navigator, being visible is what counts. With one, the page must be on the top route,
// and a page that has no route there is not in front.
bool InventoryOperationPage::inFront() const {
    zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    if (!navigator) return isVisible();
    zt_core::Route* mine = navigator->routeOf(this);
    return mine && navigator->topRoute() == mine;
}

void InventoryOperationPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Just the first showing takes the focus. When the page is shown again, the focus is left
    // where it is.
    if (firstShown_) return;
    firstShown_ = true;
    // Keys start on the page itself: a scanner's Enter presses no button.
    setFocus(Qt::OtherFocusReason);
}

void InventoryOperationPage::keyPressEvent(QKeyEvent* event) {
    // A key climbs from the focused widget to its parents until one accepts it, so an Escape that
    // a child leaves alone closes the page.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        zt_core::AppNavigator::pop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- the catalogue ----

void InventoryOperationPage::loadProducts(std::optional<qint64> categoryId, std::optional<qint64> subCategoryId) {
    // The sort is read from the preferences at each load, so a newly stored one counts from the
    // next load on and no copy here can go stale.
    zt_logging::runGuarded(holders_.products->getProducts(ops::productQuery(categoryId, subCategoryId, inventorySortValue())),
                           kOperationPageTag);
}

// Builds an empty rail and keeps its layout; rebuildCategories fills it at each new category
// state.
QWidget* InventoryOperationPage::buildCategoryWidget() {
    categoryScroll_ = new QScrollArea;
    categoryScroll_->setObjectName(QStringLiteral("inventoryCategoryRail"));
    categoryScroll_->setWidgetResizable(true);
    categoryScroll_->setFrameShape(QFrame::NoFrame);
    categoryScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    categoryScroll_->setFixedWidth(96);
    auto* content = new QWidget;
    categoryList_ = new QVBoxLayout(content);
    categoryList_->setContentsMargins(0, 0, 0, 0);
    categoryList_->setSpacing(0);
    categoryScroll_->setWidget(content);
    return categoryScroll_;
}

void InventoryOperationPage::rebuildCategories() {
    cart_options::clearLayout(categoryList_);
    const BillingCategoryState& state = holders_.categories->state();
    if (const auto* result = std::get_if<BillingCategoryResult>(&state)) {
        for (std::size_t i = 0; i < result->categories.size(); ++i) {
            const zt_core::Category category = result->categories[i];
            // Dividers stand between tiles, so the first tile gets none: three categories make two
            // lines.
            if (i > 0) {
                auto* divider = new QFrame;
                divider->setFrameShape(QFrame::HLine);
                divider->setStyleSheet(QStringLiteral("color:#EDEDED;"));
                categoryList_->addWidget(divider);
            }
            auto* tile = new CategoryTile(
                category.id, category.name, category.imageLocation.value_or(QString()), false,
                [this, category] {
                    const auto& selected = categorySelection_.state().selected;
                    // Without a selection the tile with id -1 counts as the marked one, as it does
                    // in refreshCategorySelection. A tap on the marked tile takes the selection
                    // away, which leads back to the whole catalogue: with category 5 marked, a tap
                    // on 5 clears the mark and a tap on 7 moves it to 7.
                    const bool marked = selected ? selected->id == category.id : category.id == -1;
                    if (marked) {
                        categorySelection_.remove();
                    } else {
                        categorySelection_.select(category);
                    }
                },
                QColor(0xFFFEF4E8u), QColor(0xFFF68E1Eu));
            tile->setObjectName(QStringLiteral("inventoryCategory_%1").arg(category.id));
            categoryList_->addWidget(tile);
        }
        categoryList_->addStretch(1);
        // The new tiles are made unmarked, so the mark is put back from the selection, which
        // outlives them.
        refreshCategorySelection();
        return;
    }
    // Without a result a single label fills the rail: the error's message, or the loading text
    // while there is no message.
    QString text;
    if (const auto* error = std::get_if<BillingCategoryError>(&state)) text = error->message;
    auto* message = new QLabel(text.isEmpty() ? QStringLiteral("Loading\u2026") : text);
    message->setTextFormat(Qt::PlainText);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    categoryList_->addWidget(message, 1);
}

void InventoryOperationPage::refreshCategorySelection() {
    const std::optional<zt_core::Category>& selected = categorySelection_.state().selected;
    for (CategoryTile* tile : categoryScroll_->widget()->findChildren<CategoryTile*>()) {
        tile->setSelected(selected ? selected->id == tile->categoryId() : tile->categoryId() == -1);
    }
}

QWidget* InventoryOperationPage::buildSubCategoryWidget() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("inventoryChipScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(44);
    chipContainer_ = new QWidget;
    chipRow_ = new QHBoxLayout(chipContainer_);
    chipRow_->setContentsMargins(12, 4, 12, 4);
    chipRow_->setSpacing(12);
    scroll->setWidget(chipContainer_);
    return scroll;
}

void InventoryOperationPage::rebuildSubCategories() {
    cart_options::clearLayout(chipRow_);
    const BillingSubCategoryState& state = holders_.subCategories->state();
    bool shown = false;
    if (const auto* result = std::get_if<BillingSubCategoryResult>(&state)) {
        for (const zt_core::SubCategory& sub : result->subCategories) {
            // A tap here selects and does not take the mark off again, unlike a tap on a marked
            // category tile.
            auto* chip = new CategoryFilterChip(sub.name, false, [this, sub] { subCategorySelection_.select(sub); });
            chip->setObjectName(QStringLiteral("inventorySubCategory_%1").arg(sub.id));
            // The chip is given a name and an action but no id, so the id goes along as a
            // property, by which refreshSubCategorySelection finds the chip to mark.
            chip->setProperty("subCategoryId", static_cast<qlonglong>(sub.id));
            chipRow_->addWidget(chip);
        }
        shown = true;
    } else if (const auto* error = std::get_if<BillingSubCategoryError>(&state)) {
        auto* message = new QLabel(error->message);
        message->setTextFormat(Qt::PlainText);
        chipRow_->addWidget(message);
        shown = true;
    }
    chipRow_->addStretch(1);
    // The row needs something to show, chips or an error, and a marked category. Sub categories
    // that arrive after the category's mark was taken off therefore stay hidden.
    if (scaffold_) scaffold_->setShowSubCategories(shown && categorySelection_.state().selected.has_value());
    refreshSubCategorySelection();
}

void InventoryOperationPage::refreshSubCategorySelection() {
    const std::optional<zt_core::SubCategory>& selected = subCategorySelection_.state().selected;
    for (CategoryFilterChip* chip : chipContainer_->findChildren<CategoryFilterChip*>()) {
        chip->setSelected(selected && selected->id == chip->property("subCategoryId").toLongLong());
    }
    // Taking the category's mark off loads no sub categories, so no rebuild follows that would
    // hide the row; it is hidden here.
    if (!categorySelection_.state().selected && scaffold_) scaffold_->setShowSubCategories(false);
}

// The grid and the message label share this area, both with stretch 1. rebuildProducts shows one
// and hides the other, so the visible one fills it.
QWidget* InventoryOperationPage::buildProductsWidget() {
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("inventoryProductArea"));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    gridScroll_ = new QScrollArea(area);
    gridScroll_->setObjectName(QStringLiteral("inventoryProductGrid"));
    gridScroll_->setWidgetResizable(true);
    gridScroll_->setFrameShape(QFrame::NoFrame);
    gridScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridContainer_ = new QWidget;
    grid_ = new QGridLayout(gridContainer_);
    grid_->setContentsMargins(12, 12, 12, 0);
    grid_->setSpacing(20);
    gridScroll_->setWidget(gridContainer_);
    column->addWidget(gridScroll_, 1);
    gridMessage_ = new QLabel(area);
    gridMessage_->setTextFormat(Qt::PlainText);
    gridMessage_->setObjectName(QStringLiteral("inventoryGridMessage"));
    gridMessage_->setAlignment(Qt::AlignCenter);
    gridMessage_->setWordWrap(true);
    gridMessage_->hide();
    column->addWidget(gridMessage_, 1);
    return area;
}

void InventoryOperationPage::rebuildProducts() {
    // Emptied before the layout lets go of the tiles, so refreshTileLabels cannot reach one that
    // is gone.
    productTiles_.clear();
    cart_options::clearLayout(grid_);
    const BillingProductState& state = holders_.products->state();
    // get_if matches the exact alternative, so both are tried. The loading-more state is itself a
    // BillingProductResult, which keeps the products already listed on screen while the next page
    // is read.
    const BillingProductResult* result = std::get_if<BillingProductLoadingMore>(&state);
    if (!result) result = std::get_if<BillingProductResult>(&state);
    if (!result) {
        gridScroll_->hide();
        gridMessage_->show();
        if (std::holds_alternative<BillingProductNoResult>(state)) {
            gridMessage_->setText(QStringLiteral("No products available"));
        } else if (const auto* error = std::get_if<BillingProductError>(&state)) {
            gridMessage_->setText(error->message);
        } else {
            gridMessage_->setText(QStringLiteral("Loading\u2026"));
        }
        return;
    }
    gridMessage_->hide();
    gridScroll_->show();
    // Before the first layout the viewport has no useful width, so 100 or less is replaced by six
    // tenths of the page's width. The 24 are the grid's left and right margins of 12 each. A page
    // 1000 wide then gives 600 - 24 = 576, and the result does not go below 150.
    const int available = std::max(150, (gridScroll_->viewport()->width() > 100 ? gridScroll_->viewport()->width()
                                                                                 : width() * 6 / 10) - 24);
    // Tiles at most 150 wide, 24 to 31.
    const int columns = std::max(1, static_cast<int>(std::ceil((available + 20) / 170.0)));
    // Each column after the first costs a gap of 20. With 576 available, (576 + 20) / 170 is about
    // 3.5, which rounds up to 4 columns; the cells are (576 - 60) / 4 = 129 wide and 129 * 31 / 24
    // = 166 high, rounded down.
    const int cellWidth = std::max(60, (available - 20 * (columns - 1)) / columns);
    const int cellHeight = static_cast<int>(cellWidth * 31.0 / 24.0);
    const std::vector<zt_core::Product>& products = *result->products;
    productTiles_.reserve(products.size());
    for (std::size_t i = 0; i < products.size(); ++i) {
        const zt_core::Product product = products[i];
        // Quantity labels are kept by product id, apart from the tiles, so tiles made for another
        // category or a further page show what the cart holds from the start.
        std::optional<QString> label;
        if (const auto hit = tileLabels_.find(product.id); hit != tileLabels_.end()) label = hit->second;
        // The action keeps its own copy of the product but looks the cart line up when tapped,
        // since the cart changes without the grid being rebuilt.
        auto* tile = new ProductTile(product, label, [this, product] {
            std::optional<zt_core::CartItem> line;
            if (const cart::CartItemState* cartState = holders_.cart->itemState()) {
                if (const zt_core::CartItem* item = cart::asCartItem(cartState->hasProduct(product.id))) line = *item;
            }
            handleProductTap(product, line);
        });
        tile->setObjectName(QStringLiteral("inventoryProductTile_%1").arg(product.id));
        tile->setFixedHeight(cellHeight);
        // Filled row by row: with 4 columns, the product at index 9 stands in row 2, column 1.
        grid_->addWidget(tile, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
        productTiles_.push_back(tile);
    }
    for (int c = 0; c < columns; ++c) grid_->setColumnStretch(c, 1);
    // rowCount() is the index just past the last row, so the stretch goes to an empty row and a
    // short list stays at the top.
    grid_->setRowStretch(grid_->rowCount(), 1);
    // Once the first page is shown: the search's texts of the whole
    // catalogue, which the first search after a start would otherwise read
    // (a tenth of a second for 100,000 products) while the user waits for
    // the suggestions. Asked before the page shows, the first page would
    // wait behind it on the database's worker.
    if (!searchPrepared_ && zt_core::CoreDependencyInjection::isRegistered<zt_data_source::ProductRepository>()) {
        // Set before the task starts, so the rebuilds that follow do not ask for it again.
        searchPrepared_ = true;
        zt_logging::runGuarded(
            zt_core::CoreDependencyInjection::inject<zt_data_source::ProductRepository>()->prepareSearch(),
            kOperationPageTag);
    }
}

// A cart change touches just the labels, so the grid keeps its tiles and its scroll position. A
// product that is no longer in the map loses its label.
void InventoryOperationPage::refreshTileLabels() {
    for (ProductTile* tile : productTiles_) {
        const auto hit = tileLabels_.find(tile->productId());
        tile->setQuantityLabel(hit == tileLabels_.end() ? std::nullopt : std::optional<QString>(hit->second));
    }
}

// ---- the cart ----

QWidget* InventoryOperationPage::buildSummary() {
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("inventorySummary"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#inventorySummary { background:#F7F8FA; border-top:1px solid #E6E6E6; }"));
    summaryRows_ = new QVBoxLayout(box);
    summaryRows_->setContentsMargins(12, 8, 12, 8);
    summaryRows_->setSpacing(4);
    // Stays hidden until refreshSummary finds a line in the cart.
    box->hide();
    return box;
}

// Runs on a cart change and again when the priced state changes. Between the two the quantity can
// already be new while the amounts are still those of the last calculation.
void InventoryOperationPage::refreshSummary() {
    if (closing_ || !scaffold_) return;
    const cart::CartItemState* state = holders_.cart->itemState();
    const bool hasLines = state && !state->cartItems().empty();
    scaffold_->setShowCartBar(hasLines);
    const zt_core::AmountDetail& amount = holders_.priced->state().amountDetail;
    scaffold_->setCartBar(amount.total(), cartQtyDisplay_);
    // Below large widths the bar's header carries the total: it follows the
    // priced cart, never the empty one the page opened with.
    scaffold_->setCartBarLabel(ops::summaryTitle(getTitle(), amount, currency_));
    cart_options::clearLayout(summaryRows_);
    summary_->setVisible(hasLines);
    // The old rows were cleared above, before this return, so an emptied cart leaves no figures
    // behind.
    if (!hasLines) return;
    auto* title = new QLabel(ops::summaryTitle(getTitle(), amount, currency_), summary_);
    title->setObjectName(QStringLiteral("inventorySummaryTitle"));
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setWeight(QFont::DemiBold);
    title->setFont(bold);
    summaryRows_->addWidget(title);
    int index = 0;
    for (const auto& [label, value] : inventoryCartOptions()) {
        auto* row = new QHBoxLayout;
        auto* name = new QLabel(label, summary_);
        name->setTextFormat(Qt::PlainText);
        name->setObjectName(QStringLiteral("inventorySummaryLabel_%1").arg(index));
        auto* text = new QLabel(value, summary_);
        text->setTextFormat(Qt::PlainText);
        text->setObjectName(QStringLiteral("inventorySummaryValue_%1").arg(index));
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(name);
        row->addWidget(text, 1);
        summaryRows_->addLayout(row);
        ++index;
    }
}

// Starts the pricing, then sets the quantity text and the tile labels, and refreshes last: both
// refreshes read those two members, so they would show the old cart if they ran earlier.
void InventoryOperationPage::onCartChanged() {
    if (closing_) return;
    const cart::CartState& state = holders_.cart->state();
    const cart::CartItemState* lines = holders_.cart->itemState();
    if (lines && !lines->cartItems().empty()) {
        zt_logging::runGuarded(holders_.priced->calculateCart(lines->cartItems(), {}), kOperationPageTag);
    } else {
        // An empty cart is not priced. The last calculation is cleared instead, so that no total
        // is left over from lines that are gone.
        holders_.priced->clearCalculation();
    }
    cartQtyDisplay_ = ops::cartSizeText(state, *inventoryTexts(this));
    tileLabels_ = ops::tileLabels(lines);
    refreshTileLabels();
    refreshSummary();
}

void InventoryOperationPage::addLine(const zt_core::Product& product, const ops::InventoryLineChoice& choice,
                                     bool replaceQty) {
    zt_core::CartItem line = ops::inventoryLineOf(product, choice);
    // The quantity is taken out first: the line is moved from in the call below, and C++ does not
    // fix the order in which a call's arguments are evaluated.
    const double qty = line.qty;
    // replaceQty goes to the cart event as given. The quantity page, the batch page and a scanned
    // batch pass true; a product added without a page passes false.
    holders_.cart->add(cart::AddItemEvent(cart::lineOf(std::move(line)), qty, replaceQty));
}

void InventoryOperationPage::handleDeleteCart() {
    // A locked document's cart cannot be cleared, so the question is not even asked.
    if (disableUserInteraction()) return;
    zt_logging::runGuarded(askClearCart(QPointer<InventoryOperationPage>(this)), kOperationPageTag);
}

void InventoryOperationPage::handleProceedTap() {
    if (closing_) return;
    // On a large width the cart panel stands beside the grid, so Proceed asks the question right
    // away. On a narrower one it opens the cart page, whose own button asks it.
    if (zt_core::ContextExt::isLargeWidth(width())) {
        zt_logging::runGuarded(handleInventoryOperation(this, &holders_, mode_), kOperationPageTag);
        return;
    }
    zt_logging::runGuarded(openCartPage(QPointer<InventoryOperationPage>(this)), kOperationPageTag);
}

// ---- taps ----

void InventoryOperationPage::handleProductTap(const zt_core::Product& product,
                                              std::optional<zt_core::CartItem> existCart) {
    if (closing_) return;
    // The mode and the product decide between a refusal, the batch page and the quantity page. No
    // page opens here: the interaction cubit is asked, along with whether stock is to be checked,
    // and its next state brings onInteraction.
    const ops::TapDecision decision = ops::decideProductTap(mode_, product);
    if (const auto* refused = std::get_if<ops::RefuseTap>(&decision)) {
        zt_core::showSnackBar(this, refused->message);
    } else if (const auto* batch = std::get_if<ops::OpenBatchPage>(&decision)) {
        holders_.interaction->showBatchVariantPage(product, batch->checkStock);
    } else if (const auto* quantity = std::get_if<ops::OpenQuantityPage>(&decision)) {
        holders_.interaction->showWeighScalePage(product, quantity->checkStock, existCart);
    }
}

// Acts on the interaction cubit's new state by its type; a state not named below is passed over. A
// tap on a cart line goes through the same cubit, so the pages for changing a line open from here
// too.
void InventoryOperationPage::onInteraction() {
    if (closing_) return;
    QPointer<InventoryOperationPage> self(this);
    std::visit(
        [this, self](const auto& state) {
            using S = std::decay_t<decltype(state)>;
            if constexpr (std::is_same_v<S, ProductOutOfStockError>) {
                zt_core::showSnackBar(this, QStringLiteral("%1 is out of stock").arg(state.productName));
            } else if constexpr (std::is_same_v<S, ProductInteractionError>) {
                zt_core::showSnackBar(this, state.message);
            } else if constexpr (std::is_same_v<S, ShowBatchVariantPage>) {
                zt_logging::runGuarded(navigateBatchVariantPage(self, state.request.product, std::nullopt), kOperationPageTag);
            } else if constexpr (std::is_same_v<S, ShowWeighScalePage>) {
                zt_logging::runGuarded(navigateWeighScalePage(self, state.request.product, state.existCart), kOperationPageTag);
            } else if constexpr (std::is_same_v<S, ProductAddToCart>) {
                // Needs no page: the product goes in with a default choice, and its quantity is
                // not marked as a replacement.
                addLine(state.request.product, {}, false);
            } else if constexpr (std::is_same_v<S, ShowBundlePage>) {
                zt_core::showSnackBar(this, ops::notImplementedText("ShowBundlePage"));
            } else if constexpr (std::is_same_v<S, ShowModifierPage>) {
                zt_core::showSnackBar(this, ops::notImplementedText("ShowModifierPage"));
            }
        },
        holders_.interaction->state());
}

// Opens the batch page with the quantities the cart holds for the product's batches, then sends
// each chosen batch to the cart. preloaded is filled when a barcode has already found the batches;
// a tap passes none.
QCoro::Task<void> InventoryOperationPage::navigateBatchVariantPage(
    QPointer<InventoryOperationPage> page, zt_core::Product product,
    std::optional<std::vector<zt_core::BatchVariant>> preloaded) {
    if (!page) co_return;
    std::vector<zt_core::CartItem> batchLines;
    for (const cart::CartItemPtr& line : page->holders_.cart->getBatchCart(product.id)) {
        if (line) batchLines.push_back(*line);
    }
    std::map<qint64, double> inCart = add_flow::cartQtyByVariant(batchLines);
    BatchVariantParam param = ops::batchVariantParamOf(product, inCart, std::move(preloaded), page->getTitle());
    // Tells the scan gate that a page is open, until addPageClosed. The two calls belong together:
    // after the await, a path that still has a page must reach the second one, or the gate would
    // go on taking the page for open.
    page->scans_.addPageOpened();
    const std::optional<BatchVariantSelection> chosen = co_await BatchVariantPage::navigate(page, std::move(param));
    if (!page) co_return;
    if (chosen) {
        for (const zt_core::CartBatchVariant& variant : *chosen) {
            const auto hit = inCart.find(variant.batchVariant.id);
            // What the cart held before the page opened, 0 for a batch new to it. batchLine is
            // given it beside the chosen quantity.
            const double held = hit == inCart.end() ? 0 : hit->second;
            page->addLine(product, ops::batchLine(variant.batchVariant, held, variant.qty), true);
        }
    }
    // Comes after the lines were sent to the cart, so a scan held back meanwhile is looked up when
    // this choice is done with.
    page->addPageClosed();
}

QCoro::Task<void> InventoryOperationPage::navigateWeighScalePage(QPointer<InventoryOperationPage> page,
                                                                 zt_core::Product product,
                                                                 std::optional<zt_core::CartItem> existCart) {
    if (!page) co_return;
    WeighScaleParam param = ops::weighScaleParamOf(page->mode_, product, existCart, page->getTitle());
    page->scans_.addPageOpened();
    const std::optional<add_flow::WeighResult> result = co_await WeighScalePage::navigate(page, std::move(param));
    if (!page) co_return;
    // Leaving the page without a result adds nothing, but the held scans are still released on the
    // next line.
    if (result) page->addLine(product, ops::weighedLine(*result), true);
    page->addPageClosed();
}

// Hands out the codes scanned while a page was open. Each one gets its own look-up, in the order
// the gate returns them.
void InventoryOperationPage::addPageClosed() {
    for (const QString& code : scans_.addPageClosed()) lookUp(code);
}

// ---- scans ----

void InventoryOperationPage::onScan(const QString& code) {
    if (closing_) return;
    // A wedge scanner types into the focused field: the code the search
    // field took is the scan's, not a search, so it is taken back (its late
    // suggestions then show nothing, and what is typed next starts afresh).
    if (scaffold_ && scaffold_->searchField()) {
        QLineEdit* field = scaffold_->searchField()->lineEdit();
        // With tea in the field and 4006 scanned after it, the field reads tea4006 and is cut back
        // to tea. If the text does not end with the code, it is left alone.
        if (!code.isEmpty() && field->text().endsWith(code)) field->setText(field->text().chopped(code.size()));
    }
    // The gate answers with a refusal and its message, with a code to look up now, or with
    // neither, as for a code held until the open page closes.
    const ops::InventoryScanGate::Decision decision = scans_.onScan(code);
    if (const auto* refused = std::get_if<ops::InventoryScanGate::Refused>(&decision)) {
        zt_core::showSnackBar(this, refused->message);
    } else if (const auto* lookUpCode = std::get_if<ops::InventoryScanGate::LookUp>(&decision)) {
        lookUp(lookUpCode->code);
    }
}

// Just starts the look-up; the answer comes as a new barcode state in onBarcode.
void InventoryOperationPage::lookUp(const QString& code) {
    zt_logging::runGuarded(holders_.barcode->findProducts(code, zt_data_source::ProductDaoSource::inventory), kOperationPageTag);
}

QCoro::Task<void> InventoryOperationPage::handleOnScanTap() {
    // This is a member coroutine, so the page may be gone when the camera is done: after the await
    // nothing but self may be used.
    QPointer<InventoryOperationPage> self(this);
    const std::optional<QString> code = co_await scanWithCamera(this);
    // Dropped when the page is gone, the scan gave no code, or another page lies on top by now.
    if (!self || !code || !self->inFront()) co_return;
    // A camera code takes the keyboard scanner's path from here, so the gate judges it in the same
    // way.
    self->onScan(*code);
}

// Sorts a look-up's answer by how much is left to ask: several products open a choice, several
// batches open the batch page with those batches, and a single hit needs no choosing.
void InventoryOperationPage::onBarcode() {
    if (closing_) return;
    QPointer<InventoryOperationPage> self(this);
    const BarcodeProductState& state = holders_.barcode->state();
    if (const auto* error = std::get_if<BarcodeResultError>(&state)) {
        zt_core::showSnackBar(this, error->message);
    } else if (std::holds_alternative<EmptyBarcodeResult>(state)) {
        zt_core::showSnackBar(this, inventoryTexts(this)->no_product_found());
    } else if (const auto* list = std::get_if<ShowProductList>(&state)) {
        zt_logging::runGuarded(chooseProduct(self, list->products), kOperationPageTag);
    } else if (const auto* batch = std::get_if<AddToCartBatchVariant>(&state)) {
        // One matching batch goes into the cart at once, without a page, as 0 held and a quantity
        // of 1.
        addLine(batch->product, ops::batchLine(batch->batchVariant, 0, 1), true);
    } else if (const auto* product = std::get_if<AddToCartProduct>(&state)) {
        // One matching product goes through the same decision as a tapped tile, so the mode can
        // still refuse it.
        handleProductTap(product->product);
    } else if (const auto* variants = std::get_if<ShowBarcodeBatchVariantList>(&state)) {
        zt_logging::runGuarded(navigateBatchVariantPage(self, variants->product, variants->batchVariants), kOperationPageTag);
    }
}

QCoro::Task<void> InventoryOperationPage::chooseProduct(QPointer<InventoryOperationPage> page,
                                                        std::vector<zt_core::Product> products) {
    if (!page) co_return;
    page->scans_.addPageOpened();
    const std::optional<zt_core::Product> chosen = co_await ProductSelectionDialog::openDialog(page, std::move(products));
    if (!page) co_return;
    // The dialog is reported closed before the choice is acted on, since that can open a quantity
    // or batch page which tells the gate of its own opening.
    page->addPageClosed();
    if (chosen) page->handleProductTap(*chosen);
}

// Joins two searches into one list of at most fifty products: exact barcode hits first, then the
// ordinary matches that are not in it yet.
QCoro::Task<std::vector<zt_core::Product>> InventoryOperationPage::searchSuggestions(QPointer<InventoryOperationPage> page,
                                                                                     QString text) {
    if (!page) co_return {};
    // One page of matches, as billing's search gives: a word most of a large
    // catalogue holds would otherwise read and list every product.
    constexpr int kSuggestedProducts = 50;
    // A barcode typed by hand is looked up whole first: the page of matches
    // is in row order and could be filled by products merely holding its
    // digits, leaving out the one product whose barcode it is.
    std::vector<zt_core::Product> rows;
    if (!text.trimmed().isEmpty()) {
        auto exact = zt_core::CoreDependencyInjection::inject<zt_data_source::ProductRepository>()->getProductsByBarcode(
            text.trimmed(), zt_data_source::ProductDaoSource::inventory, std::nullopt,
            zt_database::BarcodeMatch::exactOnly);
        rows = co_await std::move(exact);
        // The search below goes through the page's holders, so the page must have outlived the
        // look-up. After the second await just the local rows are used, and no further check is
        // needed.
        if (!page) co_return {};
    }
    // The text is moved away here, after both uses of its trimmed form.
    auto matching = page->holders_.products->search(std::move(text), zt_data_source::ProductDaoSource::inventory,
                                                    std::nullopt, kSuggestedProducts);
    for (zt_core::Product& product : co_await std::move(matching)) {
        // Barcode hits count towards the fifty. With one hit and fifty matches that include it,
        // the list is the hit and the other 49, each product once.
        if (static_cast<int>(rows.size()) >= kSuggestedProducts) break;
        const bool shown = std::any_of(rows.begin(), rows.end(), [&](const zt_core::Product& p) { return p.id == product.id; });
        if (!shown) rows.push_back(std::move(product));
    }
    co_return rows;
}

// Wraps the products as QVariants for the search field; its item builder and selection callback
// take them out again.
QCoro::Task<QVariantList> InventoryOperationPage::suggestionRows(QPointer<InventoryOperationPage> page, QString text) {
    const std::vector<zt_core::Product> found = co_await searchSuggestions(page, std::move(text));
    QVariantList rows;
    for (const zt_core::Product& p : found) rows << QVariant::fromValue(p);
    co_return rows;
}

QCoro::Task<void> InventoryOperationPage::openSortPage(QPointer<InventoryOperationPage> page) {
    if (!page) co_return;
    // chosen just tells that the page ended with a choice. Its value is not used, since
    // loadProducts reads the sort from the preferences.
    const std::optional<zt_core::BillingProductFilter> chosen = co_await ProductSortItemPage::navigate(page);
    // A filter reloads every product with the stored sort, whatever category is marked.
    if (page && chosen && !page->closing_) page->loadProducts();
}

QCoro::Task<void> InventoryOperationPage::pushPage(QWidget* context, QWidget* page) {
    // The pushed page's result is dropped, as navigate has nobody to give it to.
    co_await zt_core::AppNavigator::push(context, page);
}

QCoro::Task<void> InventoryOperationPage::askClearCart(QPointer<InventoryOperationPage> page) {
    const bool yes = co_await showConfirmClearCart(page);
    // The cart's new state does the rest: onCartChanged clears the calculation, the tile labels
    // and the summary.
    if (page && yes) page->holders_.cart->add(cart::ClearCartEvent{});
}

QCoro::Task<void> InventoryOperationPage::openCartPage(QPointer<InventoryOperationPage> page) {
    if (!page) co_return;
    // The cart page works on this page's own holders, so an edit made there shows here as well. It
    // must not outlive this page, which owns them.
    co_await InventoryCartPage::navigate(page, &page->holders_, page->disableUserInteraction(), page->mode_);
}

// ---- outcomes ----

QCoro::Task<void> InventoryOperationPage::openResult(QPointer<InventoryOperationPage> page,
                                                     zt_core::StatusScreenModel model) {
    if (!page) co_return;
    co_await OrderSuccessPage::navigate(page, std::move(model));
}

QCoro::Task<void> InventoryOperationPage::openReview(QPointer<InventoryOperationPage> page) {
    if (!page) co_return;
    // The review is given the stock cubit itself, so a state set from there also reaches
    // onStockTransaction.
    co_await StockValidationPage::navigate(page, page->holders_.stock.get());
}

// Follows a stock request from loading to its outcome. The request was started by
// handleInventoryOperation, from the cart panel's side or from the pushed cart page, and both end
// here.
void InventoryOperationPage::onRequestStock() {
    if (closing_ || !holders_.request) return;
    const RequestStockState& state = holders_.request->state();
    if (std::holds_alternative<RequestStockLoading>(state)) {
        progressShown_ = true;
        zt_core::ProgressHelper::showProgress(this);
        return;
    }
    // The first state that is not loading takes the progress down, whatever it is, before a
    // message or a result screen appears.
    if (progressShown_) {
        progressShown_ = false;
        zt_core::ProgressHelper::hideProgress(this);
    }
    QPointer<InventoryOperationPage> self(this);
    if (const auto* result = std::get_if<RequestStockResult>(&state)) {
        // Raised: a way back from the result screen must not raise it again.
        zt_core::StatusScreenModel model{result->status};
        // The model above is a copy on purpose: state refers into the cubit, and clearing the cart
        // sets off other handlers before the result opens.
        holders_.cart->add(cart::ClearCartEvent{});
        zt_logging::runGuarded(openResult(self, std::move(model)), kOperationPageTag);
    } else if (const auto* error = std::get_if<RequestStockError>(&state)) {
        // The cart stays so the request can be sent again.
        zt_core::showSnackBar(this, error->message);
    }
}

void InventoryOperationPage::onPurchaseOrder() {
    if (closing_ || !holders_.purchase) return;
    const CreatePurchaseOrderState& state = holders_.purchase->state();
    if (std::holds_alternative<CreatePurchaseOrderLoading>(state)) {
        // A second loading state in a row must not raise the progress again, since it is taken
        // down once.
        if (!progressShown_) {
            progressShown_ = true;
            zt_core::ProgressHelper::showProgress(this, inventoryTexts(this)->creating_purchase_order());
        }
        return;
    }
    if (progressShown_) {
        progressShown_ = false;
        zt_core::ProgressHelper::hideProgress(this);
    }
    QPointer<InventoryOperationPage> self(this);
    if (const auto* success = std::get_if<CreatePurchaseOrderSuccess>(&state)) {
        // Saved: a way back from the result screen must not save it again.
        zt_core::StatusScreenModel model{success->statusModel};
        // Clears the cart before the result screen is pushed, so this page is already empty
        // beneath it.
        holders_.cart->add(cart::ClearCartEvent{});
        zt_logging::runGuarded(openResult(self, std::move(model)), kOperationPageTag);
    } else if (const auto* error = std::get_if<CreatePurchaseOrderError>(&state)) {
        // The cart stays: a refusal is corrected, a lost answer sent again.
        zt_core::showSnackBar(this, error->message);
    }
}

// A stock posting ends in one of three ways: a result empties the cart and opens its screen, an
// error shows its message, and a required validation opens the review.
void InventoryOperationPage::onStockTransaction() {
    if (closing_) return;
    const StockTransactionState& state = holders_.stock->state();
    if (std::holds_alternative<StockTransactionLoading>(state)) {
        progressShown_ = true;
        zt_core::ProgressHelper::showProgress(this);
        return;
    }
    if (progressShown_) {
        progressShown_ = false;
        zt_core::ProgressHelper::hideProgress(this);
    }
    QPointer<InventoryOperationPage> self(this);
    if (const auto* result = std::get_if<AddStockTransactionResult>(&state)) {
        // The back office has booked these lines: the page stays below the
        // result screen, and whatever closes that screen must not find them
        // here to post as a second document. A refused post keeps the cart.
        zt_core::StatusScreenModel model{result->status};
        holders_.cart->add(cart::ClearCartEvent{});
        zt_logging::runGuarded(openResult(self, std::move(model)), kOperationPageTag);
    } else if (const auto* error = std::get_if<StockTransactionError>(&state)) {
        zt_core::showSnackBar(this, error->message);
    } else if (std::holds_alternative<StockValidationRequired>(state)) {
        // Neither booked nor refused: the cart keeps its lines while the review is open.
        zt_logging::runGuarded(openReview(self), kOperationPageTag);
    }
}

}  // namespace rodi
