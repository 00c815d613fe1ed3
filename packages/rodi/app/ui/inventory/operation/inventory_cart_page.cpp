/*
 * Shows the lines of one inventory document and turns a confirmed question into a posting.
 * InventoryCartPage holds no cart of its own: it draws from the holders it is given, redraws when
 * their cart, details or priced state changes, and sends edits back to the cart as events.
 * handleInventoryOperation runs the confirm step for this page and for the operation page, and
 * picks its route by mode. A posting's outcome comes as a state change of the stock, request or
 * purchase holder, not as a return value. The holders must outlive the page, which keeps a bare
 * pointer to them.
 */
#include "rodi/app/ui/inventory/operation/inventory_cart_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "rodi/app/ui/cart/widgets/cart_tile.h"
#include "rodi/app/ui/common/cart_option_widgets.h"
#include "rodi/domain/billing/catalogue/billing_catalogue_cubits.h"
#include "rodi/domain/billing/cubits/product_interaction_cubit.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/inventory/operation/inventory_operation_rules.h"
#include "rodi/domain/inventory/operation/product_details_list_cubit.h"
#include "rodi/domain/inventory/stock_transaction_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/disabled_box.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/cart/cart_actions.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/payment/price_detail_widget.h"
#include "zt_l10n/app_localizations.h"
#include "rodi/domain/inventory/forms/request_stock_cubit.h"
#include "rodi/app/ui/inventory/purchase_orders/create_po_preview_dialog.h"
#include "rodi/domain/inventory/purchase_orders/create_purchase_order_cubit.h"

namespace rodi {

namespace {

const QString kCartPageTag = QStringLiteral("InventoryCartPage");
namespace ops = inventory_operation;

}  // namespace

std::shared_ptr<const zt_l10n::AppLocalizations> inventoryTexts(const QWidget* context) {
    if (auto texts = zt_widgets::textsOf(context)) return texts;
    return zt_l10n::lookupAppLocalizations(QLocale(QStringLiteral("en")));
}

// Defined here, where the held types are complete: the header just forward-declares them, and
// unique_ptr needs the full type to delete its object.
InventoryOperationHolders::InventoryOperationHolders() = default;
InventoryOperationHolders::~InventoryOperationHolders() = default;

// Three routes, tried in order: a stock request if its holder exists, a purchase order if its
// holder exists, then the stock posting or, for another confirm action, a page pushed in its
// place. The coroutine waits while a dialog is up, so what is needed afterwards is watched through
// QPointers taken before the await.
QCoro::Task<void> handleInventoryOperation(QWidget* context, InventoryOperationHolders* holders,
                                           InventoryOperationMode mode) {
    const auto texts = inventoryTexts(context);
    const ops::Confirmation confirmation = ops::confirmationOf(mode, *texts);
    QPointer<QWidget> guard(context);
    if (confirmation.action == ops::ConfirmAction::requestStock && holders->request) {
        // Watches the cubit, which the holders own: while it is alive they are too, so this
        // pointer also vouches for the bare holders pointer in the action and after the await.
        QPointer<RequestStockCubit> request(holders->request.get());
        if (holders->asking) co_return;
        holders->asking = true;
        // The mode is moved into the action, so this branch must not read it after the call.
        co_await zt_widgets::ConfirmDialog::show(
            context, confirmation.title, confirmation.message, [guard, request, holders, mode = std::move(mode)] {
                if (!guard || !request) return;
                // postingOf answers in one of three ways: nothing to post, refused with a message,
                // or a posting. Nothing to post matches neither check below, so a cart emptied
                // meanwhile ends without a word.
                const ops::PostingDecision decision = ops::postingOf(holders->cart->state(), *holders->priced);
                if (const auto* refused = std::get_if<ops::PostingRefused>(&decision)) {
                    zt_core::showSnackBar(guard, refused->message);
                    return;
                }
                const auto* posting = std::get_if<ops::Posting>(&decision);
                // requestStock takes the request's own mode data, so the variant is opened here; a
                // mode of another kind posts nothing.
                const auto* asked = std::get_if<RequestStockMode>(&mode);
                if (posting && asked) {
                    request->requestStock(posting->amountDetail, posting->lineAmounts, posting->lines, *asked);
                }
            });
        if (request) holders->asking = false;
        co_return;
    }
    // order points into the mode parameter, which lives in the coroutine frame, so it stays valid
    // across the await; the action takes its own copy.
    if (const auto* order = std::get_if<CreatePurchaseOrderMode>(&mode); order && holders->purchase) {
        // The preview lists the lines, so the cart is judged before it opens, which the request
        // and stock questions leave to their action: an empty cart opens nothing, and a refusal
        // shows its message instead of the preview.
        const ops::PostingDecision shown = ops::postingOf(holders->cart->state(), *holders->priced);
        if (std::holds_alternative<ops::NothingToPost>(shown) || holders->asking) co_return;
        if (const auto* refused = std::get_if<ops::PostingRefused>(&shown)) {
            zt_core::showSnackBar(guard, refused->message);
            co_return;
        }
        // The preview lists this copy; the action below decides the posting afresh from the cart.
        std::vector<zt_core::CartItem> lines = std::get<ops::Posting>(shown).lines;
        QPointer<CreatePurchaseOrderCubit> purchase(holders->purchase.get());
        holders->asking = true;
        co_await CreatePoPreviewDialog::show(context, std::move(lines), *order, [guard, purchase, holders, mode = *order] {
            if (!guard || !purchase) return;
            // Read now: the amounts of the lines as they stand at the confirmation.
            const ops::PostingDecision decision = ops::postingOf(holders->cart->state(), *holders->priced);
            if (const auto* refused = std::get_if<ops::PostingRefused>(&decision)) {
                zt_core::showSnackBar(guard, refused->message);
                return;
            }
            if (const auto* posting = std::get_if<ops::Posting>(&decision)) {
                purchase->createPurchaseOrder(posting->amountDetail, mode, posting->lineAmounts, posting->lines);
            }
        });
        if (purchase) holders->asking = false;
        co_return;
    }
    // A confirm action other than a stock posting that got past both branches above ends here.
    // With lines in the cart a page titled for the mode is pushed, with none nothing happens.
    if (confirmation.action != ops::ConfirmAction::postStockTransaction) {
        if (std::holds_alternative<ops::NothingToPost>(ops::postingOf(holders->cart->state(), *holders->priced))) {
            co_return;
        }
        co_await zt_core::AppNavigator::push(context, rodiNotBuiltPage(ops::pageTitle(mode, *texts)));
        co_return;
    }
    // The posting runs in the confirmation itself: the dialog closes before
    // its action, so nothing after the await may decide it.
    QPointer<StockTransactionCubit> stock(holders->stock.get());
    if (holders->asking) co_return;
    holders->asking = true;
    co_await zt_widgets::ConfirmDialog::show(
        context, confirmation.title, confirmation.message, [guard, stock, holders, mode = std::move(mode)] {
            if (!guard || !stock) return;
            // Read now, not when the question opened: the cart may have changed.
            const ops::PostingDecision decision = ops::postingOf(holders->cart->state(), *holders->priced);
            if (const auto* refused = std::get_if<ops::PostingRefused>(&decision)) {
                zt_core::showSnackBar(guard, refused->message);
                return;
            }
            if (const auto* posting = std::get_if<ops::Posting>(&decision)) {
                stock->stockTransaction(posting->amountDetail, posting->lineAmounts, posting->lines, mode);
            }
        });
    // The stock holder lives as long as the holders: gone, nothing is left to reset.
    if (stock) holders->asking = false;
}

// One class serves two layouts. As a page it has a top bar, whose search field hides behind a
// toggle, and an action bar at the bottom. As a panel it has a search row 70 high and no bar,
// since barHolder_ is made for the page alone. Both share the heading, the line list, the empty
// label and the three subscriptions.
InventoryCartPage::InventoryCartPage(InventoryOperationHolders* holders, bool showAsPage, bool readOnly,
                                     InventoryOperationMode mode, QWidget* parent)
    : QWidget(parent), holders_(holders), showAsPage_(showAsPage), readOnly_(readOnly), mode_(std::move(mode)) {
    setObjectName(showAsPage ? QStringLiteral("inventoryCartPage") : QStringLiteral("inventoryCartPanel"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("inventoryCartSearch"));
    search_->setPlaceholderText(QStringLiteral("Search"));
    search_->setClearButtonEnabled(true);
    search_->setMinimumHeight(40);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { setSearchText(text); });
    if (showAsPage_) {
        auto* top = new QWidget(this);
        top->setObjectName(QStringLiteral("inventoryCartTopBar"));
        auto* row = new QHBoxLayout(top);
        row->setContentsMargins(8, 8, 8, 8);
        auto* back = new QToolButton(top);
        back->setObjectName(QStringLiteral("inventoryCartBack"));
        back->setText(QStringLiteral("\u2190"));
        back->setToolTip(QStringLiteral("Back"));
        connect(back, &QToolButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
        row->addWidget(back);
        auto* title = new QLabel(this->title(), top);
        title->setObjectName(QStringLiteral("inventoryCartTitle"));
        title->setTextFormat(Qt::PlainText);
        QFont font = title->font();
        font.setPointSize(13);
        font.setWeight(QFont::DemiBold);
        title->setFont(font);
        row->addWidget(title, 1);
        row->addWidget(search_, 1);
        // Title and field share the row's free width and take turns in it, so the field starts
        // hidden while the title shows.
        search_->hide();
        auto* toggle = new QToolButton(top);
        toggle->setObjectName(QStringLiteral("inventoryCartSearchToggle"));
        toggle->setText(QStringLiteral("Search"));
        toggle->setToolTip(QStringLiteral("Search"));
        connect(toggle, &QToolButton::clicked, this, [this, title, toggle] {
            const bool on = !search_->isVisible();
            search_->setVisible(on);
            title->setVisible(!on);
            toggle->setText(on ? QStringLiteral("Close") : QStringLiteral("Search"));
            toggle->setToolTip(on ? QStringLiteral("Close") : QStringLiteral("Search"));
            if (on) {
                search_->setFocus(Qt::OtherFocusReason);
            } else {
                // Clearing a field that held text emits textChanged, which resets the filter;
                // lines would otherwise stay left out by a search the user can no longer see.
                search_->clear();
            }
        });
        row->addWidget(toggle);
        column->addWidget(top);
    } else {
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(12, 14, 12, 14);
        layout->addWidget(search_);
        row->setFixedHeight(70);
        column->addWidget(row);
    }

    const auto texts = inventoryTexts(this);
    heading_ = new QLabel(texts->item_n_qty(), this);
    heading_->setObjectName(QStringLiteral("inventoryCartHeading"));
    heading_->setContentsMargins(12, 4, 12, 4);
    column->addWidget(heading_);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("inventoryCartLines"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    listHolder_ = new QWidget;
    list_ = new QVBoxLayout(listHolder_);
    list_->setContentsMargins(12, 4, 12, 4);
    list_->setSpacing(8);
    scroll->setWidget(listHolder_);
    column->addWidget(scroll, 1);
    empty_ = new QLabel(texts->no_cart_item(), this);
    empty_->setObjectName(QStringLiteral("inventoryCartEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    // The list and this label both have stretch 1, and rebuildLines shows one of them at a time,
    // so the visible one takes the free height.
    column->addWidget(empty_, 1);
    if (showAsPage_) {
        barHolder_ = new QWidget(this);
        auto* holderLayout = new QVBoxLayout(barHolder_);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        column->addWidget(barHolder_);
    }

    // The connections have this page as their context, so Qt drops them when the page is deleted
    // while the holders live on.
    connect(holders_->cart.get(), &zt_core::StateNotifier::stateChanged, this, [this] {
        rebuildLines();
        if (showAsPage_) rebuildBar();
    });
    connect(holders_->details.get(), &zt_core::StateNotifier::stateChanged, this, [this] { rebuildLines(); });
    connect(holders_->priced.get(), &zt_core::StateNotifier::stateChanged, this, [this] {
        // A new calculation makes the open breakdown stale.
        closePriceSheet();
        if (showAsPage_) rebuildBar();
    });
    // The holders may be filled already when the page is made, and no signal comes for a state
    // they are already in, so the first drawing is done by hand.
    rebuildLines();
    if (showAsPage_) rebuildBar();
}

QString InventoryCartPage::title() const { return QString::fromLatin1(inventoryModeRow(mode_).cartPageTitle); }

// The operation page gives its own proceed button the same table entry, so both carry one wording.
QString InventoryCartPage::buttonText() const { return QString::fromLatin1(inventoryModeRow(mode_).cartButton); }

QCoro::Task<QVariant> InventoryCartPage::navigate(QWidget* context, InventoryOperationHolders* holders, bool readOnly,
                                                  InventoryOperationMode mode) {
    auto* page = new InventoryCartPage(holders, true, readOnly, std::move(mode));
    co_return co_await zt_core::AppNavigator::push(context, page);
}

// Changes the filter and not the search field's text, so a caller that comes here directly leaves
// the field as it was.
void InventoryCartPage::setSearchText(const QString& text) {
    if (text == searchText_) return;
    searchText_ = text;
    rebuildLines();
}

// Drops the tiles and makes them anew from the cart's current state. A tile is numbered by its
// index in the whole cart, not by its place among the matches, because the remove event addresses
// the cart: with three lines and a search that matches just the third, its tile is
// inventoryCartTile_2 and its delete button removes index 2.
void InventoryCartPage::rebuildLines() {
    cart_options::clearLayout(list_);
    const cart::CartItemState* state = holders_->cart->itemState();
    const bool hasLines = state && !state->cartItems().empty();
    heading_->setVisible(hasLines);
    // The holder's parent is the scroll area's viewport, and that one's parent is the scroll area
    // itself, so this shows or hides the whole list.
    listHolder_->parentWidget()->parentWidget()->setVisible(hasLines);
    empty_->setVisible(!hasLines);
    // A panel without lines has nothing to search, so its whole row goes; the pushed page keeps
    // its toggle.
    if (!showAsPage_) search_->parentWidget()->setVisible(hasLines);
    if (!hasLines) return;
    const ProductDetailListState& detailState = holders_->details->state();
    const auto* loaded = std::get_if<ProductDetailsLoaded>(&detailState);
    const std::vector<cart::CartItemPtr> lines = state->cartItems();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const cart::CartItemPtr& line = lines[i];
        if (!line || !ops::lineMatches(*line, searchText_)) continue;
        std::optional<zt_core::ProductDetail> detail;
        // Details come from the loaded state's map when there is one, otherwise from what the
        // cubit answers for this product; with neither, the tile is built without a detail.
        if (loaded) {
            if (const auto hit = loaded->details.find(line->productId); hit != loaded->details.end()) detail = hit->second;
        } else {
            detail = holders_->details->getDetail(line->productId);
        }
        // Each product is asked for once: a failed read is not asked again
        // at every rebuild its own state causes.
        if (!holders_->details->getDetail(line->productId) && requested_.insert(line->productId).second) {
            zt_logging::runGuarded(holders_->details->loadDetail(line->productId), kCartPageTag);
        }
        // A batch line shows its batch's stock.
        if (detail && line->batchVariant) detail->inventory = line->batchVariant->inventory;
        cart::InventoryCartTile::Options options;
        options.line = *line;
        options.lineRef = line;
        options.cart = holders_->cart.get();
        options.productDetail = detail;
        const int index = static_cast<int>(i);
        // The tile's actions go through a QPointer instead of this, so one that fires after the
        // page is gone does nothing.
        QPointer<InventoryCartPage> self(this);
        if (!readOnly_) {
            // The index is the one of this rebuild. It stays right because a change of the cart
            // rebuilds the tiles with fresh indexes.
            options.onDelete = [self, index] {
                if (self) self->holders_->cart->add(cart::RemoveItemEvent(index));
            };
            // The tap keeps a copy of the line, so it does not depend on the cart still holding
            // this object.
            const zt_core::CartItem copy = *line;
            options.onTap = [self, copy] {
                if (self) {
                    zt_logging::runGuarded(
                        self->holders_->interaction->handleCartTap(copy, zt_database::ProductDaoSource::inventory), kCartPageTag);
                }
            };
        }
        auto* tile = new cart::InventoryCartTile(std::move(options), listHolder_);
        tile->setObjectName(QStringLiteral("inventoryCartTile_%1").arg(index));
        tile->setFocusPolicy(readOnly_ ? Qt::NoFocus : Qt::StrongFocus);
        // The tile is also handed the cart itself, so a read-only document disables the children
        // and lets mouse events pass by, besides leaving the actions empty.
        if (readOnly_) {
            for (QWidget* child : tile->findChildren<QWidget*>()) child->setEnabled(false);
            tile->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        list_->addWidget(tile);
    }
    // Takes up the spare height, so a few tiles stay at the top instead of spreading over the
    // list.
    list_->addStretch(1);
}

void InventoryCartPage::rebuildBar() {
    // Just the pushed page has a holder for the bar; for the embedded panel this does nothing.
    if (!barHolder_) return;
    // Deleting a widget also takes it out of its layout, so the holder does not end up with two
    // boxes.
    delete barBox_;
    barBox_ = nullptr;
    const auto texts = inventoryTexts(this);
    zt_widgets::CartActionWidgetOptions options;
    options.primaryButtonText = buttonText();
    options.headerText = texts->view_detail();
    QPointer<InventoryCartPage> self(this);
    options.onPrimary = [self] {
        // asking_ stands for this page's clear question, and Proceed waits for its answer. The
        // posting question is kept single by holders_->asking, which the operation page shares.
        if (self && !self->asking_) {
            zt_logging::runGuarded(handleInventoryOperation(self, self->holders_, self->mode_), kCartPageTag);
        }
    };
    options.onHeaderTap = [self] {
        if (self) self->togglePriceSheet();
    };
    options.onDeleteCart = [self] {
        if (self) self->clearCart();
    };
    options.disableDelete = readOnly_;
    options.flags.showPrimary = true;
    auto* bar = new zt_widgets::CartActionWidget(options);
    bar->setObjectName(QStringLiteral("inventoryCartActions"));
    const cart::CartItemState* state = holders_->cart->itemState();
    // A cart with no item state at all counts as empty too.
    const bool empty = !state || state->cartItems().empty();
    barBox_ = new zt_core::DisabledBox(bar, empty, 0.6, {}, barHolder_);
    barBox_->setObjectName(QStringLiteral("inventoryCartActionBox"));
    barHolder_->layout()->addWidget(barBox_);
}

void InventoryCartPage::togglePriceSheet() {
    if (priceSheet_) {
        closePriceSheet();
        return;
    }
    auto* sheet = new QFrame(this);
    sheet->setObjectName(QStringLiteral("inventoryPriceDetailSheet"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(
        QStringLiteral("#inventoryPriceDetailSheet { background: white; border-top: 1px solid #E6E6E6; }"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 12, 16, 12);
    column->addWidget(new zt_widgets::PriceDetailWidget(holders_->priced->state().amountDetail, std::nullopt, {}, sheet));
    sheet->adjustSize();
    // The sheet is laid over the page by hand, outside the column layout: full width, resting on
    // the action bar, and at most half the page high. On a page 800 high with a bar of 100 and a
    // breakdown that wants 500, the height is 400 and the top edge is at 800 - 100 - 400 = 300.
    // The panel has no bar, so there the sheet ends at the bottom edge.
    const int height = std::min(sheet->sizeHint().height(), this->height() / 2);
    const int barHeight = barHolder_ ? barHolder_->height() : 0;
    sheet->setGeometry(0, this->height() - barHeight - height, width(), height);
    sheet->show();
    sheet->raise();
    priceSheet_ = sheet;
}

void InventoryCartPage::closePriceSheet() {
    if (!priceSheet_) return;
    // The sheet goes once control is back in the event loop, but the pointer is cleared at once,
    // so a toggle in between opens a new sheet.
    priceSheet_->deleteLater();
    priceSheet_ = nullptr;
}

void InventoryCartPage::clearCart() {
    // The flag goes up here and comes down in askClearCart, so a second tap while the question is
    // open asks nothing.
    if (readOnly_ || asking_) return;
    asking_ = true;
    zt_logging::runGuarded(askClearCart(QPointer<InventoryCartPage>(this)), kCartPageTag);
}

// Static, with the page passed as a QPointer: the coroutine can outlive the page, and after the
// await a page that is gone ends it before a member is read.
QCoro::Task<void> InventoryCartPage::askClearCart(QPointer<InventoryCartPage> page) {
    const bool yes = co_await showConfirmClearCart(page);
    if (!page) co_return;
    page->asking_ = false;
    if (yes) page->holders_->cart->add(cart::ClearCartEvent{});
}

void InventoryCartPage::keyPressEvent(QKeyEvent* event) {
    // Embedded, the key is left to the base class, which ignores it, so it climbs to the operation
    // page and closes that one.
    if (showAsPage_ && event->key() == Qt::Key_Escape) {
        event->accept();
        zt_core::AppNavigator::pop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace rodi
