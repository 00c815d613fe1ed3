/*
 * Shows a product's batches as a searchable list of tiles and lets the cashier collect quantities
 * in a small cart of the page's own. Each state of the variants cubit, and each change of the
 * search text, runs rebuildList, which works out the places to list and binds a first page of
 * tiles; scrolling adds more. A tile's buttons call addOne or removeOne, the cart's state change
 * then refreshes the tiles whose quantity differs, and "Done" closes the page with the lines.
 * listed_, built_ and tiles_ run in parallel: the same index means the same row in all three. The
 * info dialog and the voucher panel only display what they are given.
 */
#include "rodi/app/ui/billing/pages/batch_variant_page.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "rodi/app/ui/billing/pages/add_batch_page.h"
#include "rodi/app/ui/billing/pages/add_page_texts.h"
#include "rodi/app/ui/billing/pages/page_layout.h"
#include "rodi/domain/billing/cubits/batch_variant_cubits.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/widgets/flow_layout.h"

namespace rodi {

namespace {

// An empty session currency code falls back to rupees, so prices are formatted with some currency
// in either case.
QString currency() {
    const QString code = zt_widgets::sessionCurrencyCode();
    return code.isEmpty() ? QStringLiteral("INR") : code;
}

}  // namespace

// One variant's row. The page keeps its rows and fills them again for each
// key typed: a row made anew (its labels, badges and buttons polished against
// the page's style sheet) cost about a millisecond, sixteen of them a frame.
class BatchVariantTile : public QFrame {
public:
    BatchVariantTile(BatchVariantPage* page, const std::vector<zt_core::CustomAttributeDto>* definitions,
                     QWidget* parent)
        : QFrame(parent), page_(page), definitions_(definitions) {
        setProperty("tile", true);
        row_ = new QHBoxLayout(this);
        auto* about = new QVBoxLayout;
        name_ = new QLabel(this);
        name_->setProperty("batchName", true);
        name_->setWordWrap(true);
        about->addWidget(name_);
        inCart_ = new QLabel(this);
        about->addWidget(inCart_);
        prices_ = new QLabel(this);
        prices_->setWordWrap(true);
        about->addWidget(prices_);
        // The badges wrap in the room the buttons leave, so that the stepper
        // stays inside a narrow side sheet.
        badgeBox_ = new QWidget(this);
        // With an ignored horizontal policy the box's own width hint doesn't count, so a long set
        // of badges cannot push the row wider than the sheet.
        badgeBox_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        badges_ = new zt_widgets::FlowLayout(badgeBox_, 4);
        about->addWidget(badgeBox_);
        row_->addLayout(about, 1);
        info_ = new QPushButton(QStringLiteral("ⓘ"), this);
        info_->setFlat(true);
        // The lambda reads variant_ when clicked, not when connected, so one connection stays
        // right however often the row is bound to another variant.
        connect(info_, &QPushButton::clicked, this, [this] {
            zt_core::AppNavigator::openDialog(page_, new BatchVariantInfoDialog(variant_, *definitions_), true, 360);
        });
        row_->addWidget(info_);
        add_ = new QPushButton(this);
        // Lets Enter press the button while it has the focus, not just Space.
        add_->setAutoDefault(true);
        connect(add_, &QPushButton::clicked, this, [this] { page_->addOne(variant_); });
        row_->addWidget(add_);
    }

    const zt_core::BatchVariant& variant() const { return variant_; }

    // Shows the variant: "In cart" and prices only when the sale's cart holds
    // some, the add button until the page's cart holds it, then its stepper.
    void bind(const zt_core::BatchVariant& variant, double inCart, std::optional<double> inPage,
              const QStringList& badgeTexts, const QString& pricesText, const QString& addText) {
        // Compared before variant_ is overwritten, otherwise the ids would be equal on each call.
        // A quantity going from 2 to 3 on the same variant gives false here, so the stepper is
        // built anew with 3.
        const bool sameVariant = variant_.id == variant.id && stepperFor_ == inPage;
        variant_ = variant;
        const QString id = QString::number(variant.id);
        setObjectName(QStringLiteral("batchTile_") + id);
        info_->setObjectName(QStringLiteral("batchInfo_") + id);
        name_->setText(variant.name);
        inCart_->setVisible(inCart > 0);
        prices_->setVisible(inCart > 0);
        if (inCart > 0) {
            inCart_->setText(add_flow::inCartText(inCart));
            prices_->setText(pricesText);
        }
        // Labels are kept between binds and made only when a variant has more badges than any
        // before it on this row. After five badges, a variant with three rewrites labels 0 to 2
        // and the loop below hides 3 and 4.
        for (int i = 0; i < badgeTexts.size(); ++i) {
            if (i == static_cast<int>(badgeLabels_.size())) {
                auto* label = new QLabel(badgeBox_);
                // Styled by the page's sheet: a sheet of its own per badge was
                // parsed again for every badge of every tile.
                label->setProperty("badge", true);
                badges_->addWidget(label);
                badgeLabels_.push_back(label);
            }
            badgeLabels_[static_cast<std::size_t>(i)]->setText(badgeTexts[i]);
            badgeLabels_[static_cast<std::size_t>(i)]->show();
        }
        for (std::size_t i = static_cast<std::size_t>(badgeTexts.size()); i < badgeLabels_.size(); ++i) {
            badgeLabels_[i]->hide();
        }
        // Labels changed text or visibility without being added or removed, so the layout's cached
        // geometry is dropped here.
        badges_->invalidate();
        add_->setObjectName(QStringLiteral("batchAdd_") + id);
        add_->setText(addText);
        // Nothing about the buttons changed, so the present stepper, and any focus inside it, is
        // kept. Both tests are needed: the first compares the quantity, the second that a stepper
        // exists exactly when there is a line.
        if (sameVariant && (stepper_ != nullptr) == inPage.has_value()) return;
        dropStepper();
        add_->setVisible(!inPage);
        if (inPage) {
            // The stepper takes its quantity at construction, which is why a new quantity means a
            // new stepper. Its callbacks read variant_ when pressed, as the add button does.
            stepper_ = new zt_widgets::QuantityButton(
                *inPage, zt_widgets::QuantityButton::Form::shared,
                {[this] { page_->removeOne(variant_); }, [this] { page_->addOne(variant_); }, {}}, true, false, this);
            stepper_->setObjectName(QStringLiteral("batchStepper_") + id);
            stepper_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            row_->addWidget(stepper_);
        }
        stepperFor_ = inPage;
    }

    // Where the keyboard goes when the row was focused: the stepper's last
    // button, else the add button.
    void focusAction() {
        if (stepper_) {
            const auto buttons = stepper_->findChildren<QAbstractButton*>();
            if (!buttons.isEmpty()) {
                buttons.back()->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        add_->setFocus(Qt::OtherFocusReason);
    }

    // A spare row: hidden, and named so that no look-up by a variant's id
    // finds it.
    void park() {
        hide();
        setObjectName(QStringLiteral("batchTileSpare"));
        info_->setObjectName(QString());
        add_->setObjectName(QString());
        dropStepper();
        // Clearing the variant and its quantity keeps the next bind from taking this row for one
        // already set up, so it decides afresh between add button and stepper.
        variant_ = {};
        stepperFor_.reset();
    }

private:
    void dropStepper() {
        if (!stepper_) return;
        // Later: the stepper's own button may be the one whose click is
        // being handled.
        stepper_->hide();
        // The old stepper lives on until the event loop deletes it; without a name it can't be
        // found in place of its successor, which may get the same one.
        stepper_->setObjectName(QString());
        stepper_->deleteLater();
        stepper_ = nullptr;
    }

    BatchVariantPage* page_;
    // Points at the page's attributes_, which rebuildList assigns in place, so the info dialog
    // gets the definitions of the latest load without the tile being told. The vector must stay at
    // the same address while tiles exist.
    const std::vector<zt_core::CustomAttributeDto>* definitions_;
    // A copy, so a click doesn't depend on the cubit still holding the state this row was bound
    // from.
    zt_core::BatchVariant variant_;
    // The page quantity the present stepper was built with; empty while the add button stands in
    // its place.
    std::optional<double> stepperFor_;
    QHBoxLayout* row_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* inCart_ = nullptr;
    QLabel* prices_ = nullptr;
    QWidget* badgeBox_ = nullptr;
    zt_widgets::FlowLayout* badges_ = nullptr;
    // Grows to the largest number of badges this row has shown and never shrinks; surplus labels
    // are hidden.
    std::vector<QLabel*> badgeLabels_;
    QPushButton* info_ = nullptr;
    QPushButton* add_ = nullptr;
    zt_widgets::QuantityButton* stepper_ = nullptr;
};

BatchVariantPage::BatchVariantPage(BatchVariantParam param, BillingBatchVariantCubit* variants,
                                   GiftVoucherCubit* vouchers, QWidget* parent)
    : QWidget(parent), param_(std::move(param)) {
    setObjectName(QStringLiteral("batchVariantPage"));
    // A plain QWidget subclass doesn't paint a style sheet background by itself; this attribute
    // makes it do so.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#batchVariantPage{background:white;}"
                                 "QFrame[tile=\"true\"]{border:1px solid #E3E6EE;border-radius:8px;}"
                                 "QLabel[badge=\"true\"]{background:#EEF3F7;border-radius:6px;padding:2px 6px;font-size:11px;}"
                                 "QLabel[batchName=\"true\"]{font-weight:600;}"));
    // A cubit passed in is taken over: it is reparented to the page and dies with it, just like
    // one made here. The caller must not delete it or expect it to outlive the page.
    variants_ = variants ? variants : new BillingBatchVariantCubit(nullptr, nullptr, this);
    if (variants) variants->setParent(this);
    vouchers_ = vouchers ? vouchers : new GiftVoucherCubit(nullptr, this);
    if (vouchers) vouchers->setParent(this);
    // This cart holds only what is picked on this page. Quantities already in the sale come
    // separately, in param_.cartQtyByVariant.
    cart_ = new cart::CartBloc(nullptr, this);

    auto* page = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(param_.title.value_or(QStringLiteral("Select Batch / Variant")), this);
    title->setStyleSheet(QStringLiteral("font-weight:600;font-size:18px;"));
    titles->addWidget(title);
    titles->addWidget(new QLabel(param_.productName, this));
    header->addLayout(titles, 1);
    // A caller's own title also removes the "+" button, so new batches can be made only under the
    // default title and while the setting permits it.
    if (!param_.title && !zt_core::SettingHelper::isDisableItemGroupCreationInInvoicing()) {
        auto* add = new QPushButton(QStringLiteral("+"), this);
        add->setObjectName(QStringLiteral("addBatchButton"));
        add->setToolTip(QStringLiteral("Add batch"));
        connect(add, &QPushButton::clicked, this,
                [this] { zt_logging::runGuarded(openAddBatch(), QStringLiteral("BatchVariantPage")); });
        header->addWidget(add, 0, Qt::AlignTop);
    }
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("batchClose"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    page->addLayout(header);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("batchSearch"));
    search_->setPlaceholderText(QStringLiteral("Search"));
    page->addWidget(search_);
    voucher_ = new QWidget(this);
    voucher_->setObjectName(QStringLiteral("voucherArea"));
    // Installs the layout that rebuildVoucher later fetches with voucher_->layout(); it must exist
    // before the first call.
    new QVBoxLayout(voucher_);
    voucher_->setVisible(param_.isVoucher());
    page->addWidget(voucher_);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("batchScroll"));
    scroll_ = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_ = new QWidget(scroll);
    list_->setObjectName(QStringLiteral("batchList"));
    auto* rows = new QVBoxLayout(list_);
    status_ = new QLabel(list_);
    status_->setAlignment(Qt::AlignCenter);
    status_->setWordWrap(true);
    rows->addWidget(status_);
    // The tiles go between the status line and this closing stretch.
    rows->addStretch(1);
    scroll->setWidget(list_);
    page->addWidget(scroll, 1);
    done_ = new zt_core::PrimaryButton(RODI_ADD_PAGE_TEXT(this, done, "Done"), false, {}, this);
    done_->setObjectName(QStringLiteral("batchDone"));
    connect(done_, &QPushButton::clicked, this, [this] {
        zt_core::AppNavigator::pop(this, QVariant::fromValue(chosen()));
    });
    page->addWidget(done_);

    // The signals are connected before anything is loaded, so a state set during the calls further
    // down still reaches the list and the voucher panel.
    connect(variants_, &zt_core::StateNotifier::stateChanged, this, [this] { rebuildList(); });
    connect(vouchers_, &zt_core::StateNotifier::stateChanged, this, [this] { rebuildVoucher(); });
    // "Done" follows the cart: it is enabled only while the cart has an item state. The same
    // signal brings the tiles up to date with the new quantities.
    connect(cart_, &zt_core::StateNotifier::stateChanged, this, [this] {
        done_->setEnabled(cart_->itemState() != nullptr);
        refreshChangedTiles();
    });
    // The list grows a page at a time as its end comes into view.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { growIfNearEnd(); });
    // Needed besides the value signal: when the first tiles don't fill the view there is nothing
    // to scroll, and only a change of range can ask for more.
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { growIfNearEnd(); });
    // The page filters the loaded variants itself, by their places: a state of
    // copied records per key typed cost more than the tiles.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        filterText_ = text;
        rebuildList();
    });
    // Draws the cubit's present state first, the loading line for instance, so the page isn't
    // blank until the next state arrives.
    rebuildList();
    // Variants handed over by the caller are used as they are and no request is made for them.
    if (param_.preloaded) {
        variants_->setBatchProducts(*param_.preloaded);
    } else {
        zt_logging::runGuarded(variants_->getBatchProducts(param_.productId), QStringLiteral("BatchVariantPage"));
    }
    if (param_.isVoucher()) {
        rebuildVoucher();
        zt_logging::runGuarded(vouchers_->getGiftVoucher(param_.productId), QStringLiteral("BatchVariantPage"));
    }
}

QCoro::Task<std::optional<BatchVariantSelection>> BatchVariantPage::navigate(QWidget* context, BatchVariantParam param) {
    auto* page = new BatchVariantPage(std::move(param));
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = sideSheetWidth;
    const QVariant result = co_await zt_core::AppNavigator::adaptivePush(context, page, options);
    // Closing with "✕" pops the page without a value, so the result doesn't convert and the caller
    // gets nullopt. That differs from a selection that is present but empty.
    if (!result.canConvert<BatchVariantSelection>()) co_return std::nullopt;
    co_return result.value<BatchVariantSelection>();
}

// The stock validation mode is recognised by the exact title "Stock Validation", case included.
// Rewording or translating that title at the caller would silently switch the mode off here and in
// addOne and removeOne.
add_flow::BatchVariantLimits BatchVariantPage::limits() const {
    return {param_.enableLowStockAlert, param_.title && *param_.title == QLatin1String("Stock Validation"),
            param_.maxSelectableQty, param_.alreadySelectedQty};
}

// Finds the page cart's first line for the variant. A return of 0 can mean no line or a line at
// quantity 0; a caller that must tell them apart passes index, which is -1 only when there is no
// line.
double BatchVariantPage::pageLineQty(qint64 variantId, int* index) const {
    if (index) *index = -1;
    const auto* s = cart_->itemState();
    if (!s) return 0;
    for (std::size_t i = 0; i < s->items->size(); ++i) {
        const auto& line = (*s->items)[i];
        if (auto* batch = dynamic_cast<zt_core::CartBatchVariant*>(line.get()); batch && batch->batchVariant.id == variantId) {
            if (index) *index = static_cast<int>(i);
            return batch->qty;
        }
    }
    return 0;
}

// Starts from what was selected before the page opened and adds the lines of the page's cart. With
// 2 selected earlier and lines of 1 and 3 the total is 6.
double BatchVariantPage::pageTotal() const {
    double total = param_.alreadySelectedQty;
    if (const auto* s = cart_->itemState()) {
        for (const auto& line : *s->items) total += line->currentQty();
    }
    return total;
}

void BatchVariantPage::addOne(const zt_core::BatchVariant& variant) {
    int index = -1;
    const double inPage = pageLineQty(variant.id, &index);
    const auto found = param_.cartQtyByVariant.find(variant.id);
    const double inCart = found == param_.cartQtyByVariant.end() ? 0 : found->second;
    // The rules get this variant's quantity on the page, its quantity in the sale and the total
    // over all variants. A refusal is shown as a snack bar and the cart stays as it was.
    if (const auto refusal = add_flow::batchVariantAddRefusal(variant, limits(), inPage, inCart, pageTotal())) {
        zt_core::showSnackBar(this, *refusal);
        return;
    }
    if (index < 0) {
        // Stock validation builds the new line with quantity 0, where otherwise it is built with
        // 1. This is why a line at 0 is a legal state that the tiles and removeOne have to handle.
        const double start = limits().stockValidation ? 0 : 1;
        cart_->add(cart::AddItemEvent(cart::lineOf(zt_core::CartBatchVariant(variant, start)), 1, false));
        return;
    }
    // itemState() can't be null here: an index of 0 or more was found by pageLineQty in that very
    // state.
    cart_->add(cart::IncreaseQtyEvent((*cart_->itemState()->items)[static_cast<std::size_t>(index)], 1, std::nullopt,
                                      index));
}

void BatchVariantPage::removeOne(const zt_core::BatchVariant& variant) {
    int index = -1;
    const double inPage = pageLineQty(variant.id, &index);
    if (index < 0) return;
    // Under stock validation a count stops at 0 and its line stays. In the other mode the decrease
    // goes to the cart whatever the quantity is.
    if (limits().stockValidation && inPage <= 0) return;
    cart_->add(cart::DecreaseQtyEvent((*cart_->itemState()->items)[static_cast<std::size_t>(index)], 1, index, true));
}

// Copies the batch lines out of the cart in cart order, leaving out lines of another type. Without
// an item state the result is empty.
BatchVariantSelection BatchVariantPage::chosen() const {
    BatchVariantSelection lines;
    if (const auto* s = cart_->itemState()) {
        for (const auto& line : *s->items) {
            if (auto* batch = dynamic_cast<zt_core::CartBatchVariant*>(line.get())) lines.push_back(*batch);
        }
    }
    return lines;
}

// Puts the new batch in the page's cart but returns a selection of that batch alone, whatever else
// the cart holds.
BatchVariantSelection BatchVariantPage::takeNewBatch(const AddBatchValues& values) {
    const zt_core::BatchVariant variant = add_flow::buildBatchVariant(values, param_.productId, param_.productName);
    cart_->add(cart::AddItemEvent(cart::lineOf(zt_core::CartBatchVariant(variant, 1)), 1, false));
    return {zt_core::CartBatchVariant(variant, 1)};
}

QCoro::Task<void> BatchVariantPage::openAddBatch() {
    // The page may be destroyed while the add page is open. The guarded pointer is checked after
    // the wait and before any member is touched.
    QPointer<BatchVariantPage> self(this);
    const std::optional<AddBatchValues> values =
        co_await AddBatchPage::navigate(this, param_.stockAttributeIds.value_or(QStringLiteral("null")));
    if (!self || !values) co_return;
    const BatchVariantSelection only = takeNewBatch(*values);
    // The page closes with the new batch only; quantities picked on the tiles before are not part
    // of this result.
    zt_core::AppNavigator::pop(this, QVariant::fromValue(only));
}

void BatchVariantPage::rebuildVoucher() {
    auto* layout = voucher_->layout();
    clearPageLayout(layout);
    const auto& state = vouchers_->state();
    if (const auto* found = std::get_if<GiftVoucherResult>(&state)) {
        layout->addWidget(new VoucherInfoWidget(found->voucher, voucher_));
    } else if (const auto* failed = std::get_if<GiftVoucherError>(&state)) {
        auto* message = new QLabel(failed->message, voucher_);
        // Shows the message literally, where a label would otherwise guess whether it is rich
        // text.
        message->setTextFormat(Qt::PlainText);
        layout->addWidget(message);
    } else {
        layout->addWidget(new QLabel(QStringLiteral("Loading..."), voucher_));
    }
}

void BatchVariantPage::rebuildList() {
    // Both lists refer to places in the state they were built from, so they are emptied before the
    // new one is read. If it isn't a loaded state they stay empty, and growing or refreshing finds
    // nothing to do.
    listed_.clear();
    built_.clear();
    const auto& state = variants_->state();
    const auto* loaded = std::get_if<BillingBatchVariantResult>(&state);
    if (!loaded) {
        const auto* failed = std::get_if<BillingBatchVariantError>(&state);
        status_->setText(failed ? failed->message : QStringLiteral("Loading..."));
        status_->setObjectName(failed ? QStringLiteral("batchError") : QStringLiteral("batchLoading"));
        status_->show();
        hideSpareTiles();
        return;
    }
    status_->hide();
    // listed_ keeps places in the loaded variants, not records. If the search matches places 1, 3
    // and 4 and the limits leave out 3, listed_ is {1, 4} and the second tile shows variant 4.
    for (std::size_t i : add_flow::matchingBatchVariants(loaded->variants, filterText_)) {
        if (add_flow::isBatchVariantListed(loaded->variants[i], limits())) listed_.push_back(i);
    }
    // Must come before the tiles are bound, since bindTile makes badges from attributes_.
    attributes_ = loaded->attributes;
    // Only the first page of tiles: a product of thousands of batches costs
    // a page per key typed in the search, the rest is listed on scrolling.
    appendTiles();
    hideSpareTiles();
    if (scroll_) scroll_->verticalScrollBar()->setValue(0);
}

// The index is a row in listed_, not a place in the loaded variants, and must be below
// listed_.size(). In a state other than a loaded one std::get throws. The reference is good only
// until the cubit changes state.
const zt_core::BatchVariant& BatchVariantPage::listedVariant(std::size_t i) const {
    // listed_ is filled only from a loaded state and emptied with every new one.
    return std::get<BillingBatchVariantResult>(variants_->state()).variants[listed_[i]];
}

// Parks the rows beyond those in use and keeps them for later. If 40 tiles exist and a new search
// lists 3, tiles 3 to 39 are parked; rows already parked are skipped.
void BatchVariantPage::hideSpareTiles() {
    for (std::size_t k = built_.size(); k < tiles_.size(); ++k) {
        if (!tiles_[k]->isHidden() || tiles_[k]->objectName() != QLatin1String("batchTileSpare")) tiles_[k]->park();
    }
}

void BatchVariantPage::appendTiles() {
    auto* layout = static_cast<QVBoxLayout*>(list_->layout());
    // One page more than is shown now, cut at the end of the list, so a call with everything
    // listed does nothing.
    const std::size_t until = std::min(listed_.size(), built_.size() + static_cast<std::size_t>(tilesPerPage));
    for (std::size_t i = built_.size(); i < until; ++i) {
        // A row is created only when no spare is left; otherwise the parked one at this index is
        // bound again. New rows are appended, which keeps tile i in place i of the layout.
        if (i == tiles_.size()) {
            auto* tile = new BatchVariantTile(this, &attributes_, list_);
            // Before the closing stretch.
            layout->insertWidget(layout->count() - 1, tile);
            tiles_.push_back(tile);
        }
        BatchVariantTile* tile = tiles_[i];
        const zt_core::BatchVariant& variant = listedVariant(i);
        bindTile(tile, variant);
        tile->show();
        // Remembers the quantity the tile was bound with, which refreshChangedTiles compares with
        // the cart.
        built_.push_back({variant.id, pageLineQty(variant.id, nullptr), tile});
    }
}

void BatchVariantPage::growIfNearEnd() {
    const auto nearEnd = [this] {
        if (!scroll_ || built_.size() >= listed_.size()) return false;
        QScrollBar* bar = scroll_->verticalScrollBar();
        // Near means that no more than one view height is left below. With a maximum of 1000, a
        // value of 700 and a view of 400, the remaining 300 counts as near. When everything fits,
        // both are 0 and it is near as well.
        return bar->maximum() - bar->value() <= scroll_->viewport()->height();
    };
    if (!nearEnd()) return;
    // Grown later, once the layout has placed this page, and only if its end
    // is still in view then: a range reported while a refilled list was being
    // laid out is too short, and would list every page one after another.
    QPointer<BatchVariantPage> self(this);
    // Several scroll signals can queue a timer each before one runs. The first to append changes
    // the number of built tiles, so the others see a different count and stop, and one burst adds
    // one page.
    const std::size_t seen = built_.size();
    QTimer::singleShot(0, this, [self, seen, nearEnd] {
        if (!self || self->built_.size() != seen) return;
        // Carries out the pending layout first, so that nearEnd measures the tiles where they now
        // stand.
        if (auto* layout = self->list_->layout()) layout->activate();
        if (nearEnd()) self->appendTiles();
    });
}

void BatchVariantPage::refreshChangedTiles() {
    // The listed tiles are the first of the listed variants, in order.
    for (std::size_t k = 0; k < built_.size() && k < listed_.size(); ++k) {
        BuiltTile& built = built_[k];
        const double inPage = pageLineQty(built.variantId, nullptr);
        // Only tiles whose quantity differs are bound again, usually the one just clicked, so a
        // click doesn't cost a pass over every row.
        if (inPage == built.inPage) continue;
        const zt_core::BatchVariant& variant = listedVariant(k);
        if (variant.id != built.variantId) continue;
        // Read before binding, because binding replaces the stepper and with it the button that
        // has the focus. With no focused widget this is false.
        const bool hadFocus = built.tile->isAncestorOf(QApplication::focusWidget());
        bindTile(built.tile, variant);
        built.inPage = inPage;
        // The keyboard stays on the tile it added from: on its stepper now.
        if (hadFocus) built.tile->focusAction();
    }
}

void BatchVariantPage::bindTile(BatchVariantTile* tile, const zt_core::BatchVariant& variant) {
    const auto found = param_.cartQtyByVariant.find(variant.id);
    const double inCart = found == param_.cartQtyByVariant.end() ? 0 : found->second;
    int index = -1;
    // index decides between add button and stepper in the last line: a line at quantity 0 still
    // gets its stepper, while no line passes nullopt.
    const double inPage = pageLineQty(variant.id, &index);
    QString prices;
    // The text is needed only when the sale holds some, since bind hides the price label
    // otherwise.
    if (inCart > 0) {
        prices = QStringLiteral("Price: %1   MRP: %2")
                     .arg(zt_core::NumberFormatter::price(variant.sellingPrice, currency()),
                          zt_core::NumberFormatter::price(variant.mrp, currency()));
    }
    const auto plain = [](double v) { return zt_core::doubleToQString(v); };
    QStringList badges;
    // An amount of 0 is left out, whereas the inventory is shown even at 0.
    if (variant.sellingPrice != 0) badges << QStringLiteral("Amount: ") + plain(variant.sellingPrice);
    badges << QStringLiteral("Inventory: ") + plain(variant.inventory);
    if (variant.serialNumber && !variant.serialNumber->trimmed().isEmpty()) {
        badges << QStringLiteral("Serial Number: ") + *variant.serialNumber;
    }
    if (add_flow::isUsableExpiryDate(variant.expiryDate)) badges << QStringLiteral("Expiry: ") + *variant.expiryDate;
    if (variant.barcode && !variant.barcode->trimmed().isEmpty()) {
        badges << QStringLiteral("Barcode: ") + *variant.barcode;
    }
    for (const auto& [label, value] : add_flow::batchVariantDisplayAttributes(variant, attributes_)) {
        badges << label + QStringLiteral(": ") + value;
    }
    const QString addText = inCart > 0 ? RODI_ADD_PAGE_TEXT(this, add_more, "Add More")
                                       : RODI_ADD_PAGE_TEXT(this, add_to_cart, "Add to Cart");
    tile->bind(variant, inCart, index < 0 ? std::nullopt : std::optional<double>(inPage), badges, prices, addText);
}

// Builds the dialog's lines as text. Inventory is listed in any case, the other fixed fields only
// when they hold something, and the attributes come last.
QStringList BatchVariantInfoDialog::rows(const zt_core::BatchVariant& variant,
                                         const std::vector<zt_core::CustomAttributeDto>& definitions) {
    const auto row = [](const QString& label, const QString& value) {
        // An attribute that is listed but has no value shows a dash rather than an empty end of
        // line.
        return label + QStringLiteral(": ") + (value.isEmpty() ? QStringLiteral("-") : value);
    };
    // Text that is unset, blank or the word "null" in any case counts as absent, so a barcode of "
    // NULL " gets no row.
    const auto present = [](const std::optional<QString>& text) {
        return text && !text->trimmed().isEmpty() && text->trimmed().compare(QLatin1String("null"), Qt::CaseInsensitive) != 0;
    };
    QStringList rows{row(QStringLiteral("Inventory"), zt_core::doubleToQString(variant.inventory))};
    if (present(variant.serialNumber)) rows << row(QStringLiteral("Serial Number"), *variant.serialNumber);
    const QString expiry = zt_core::DateTimeUtils::formatReadableDate(variant.expiryDate);
    // An expiry date that formats to nothing gets no row at all, not a dash.
    if (!expiry.isEmpty()) rows << row(QStringLiteral("Expiry Date"), expiry);
    if (present(variant.barcode)) rows << row(QStringLiteral("Barcode"), *variant.barcode);
    if (variant.sellingPrice != 0) rows << row(QStringLiteral("Amount"), zt_core::NumberFormatter::price(variant.sellingPrice));
    for (const auto& [label, value] : add_flow::batchVariantDisplayAttributes(variant, definitions)) rows << row(label, value);
    return rows;
}

BatchVariantInfoDialog::BatchVariantInfoDialog(const zt_core::BatchVariant& variant,
                                               const std::vector<zt_core::CustomAttributeDto>& definitions,
                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("batchVariantInfo"));
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(RODI_ADD_PAGE_TEXT(this, attributes, "Attributes"), this);
    title->setStyleSheet(QStringLiteral("font-weight:600;font-size:16px;"));
    column->addWidget(title);
    // The labels take their text once, here, so binding the tile to another variant while the
    // dialog is open doesn't change what it shows.
    for (const QString& text : rows(variant, definitions)) {
        auto* line = new QLabel(text, this);
        line->setObjectName(QStringLiteral("batchInfoRow"));
        column->addWidget(line);
    }
    auto* close = new QPushButton(RODI_ADD_PAGE_TEXT(this, close, "Close"), this);
    close->setObjectName(QStringLiteral("batchInfoClose"));
    connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    column->addWidget(close, 0, Qt::AlignRight);
}

VoucherInfoWidget::VoucherInfoWidget(const zt_core::GiftVoucher& voucher, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("voucherInfo"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Voucher Detail: "), this));
    // An absolute voucher shows its amount as the value, so both figures in the line below are
    // equal; any other shows maxVoucherValue with a percent sign.
    const QString value = voucher.isAbsoulte()
                              ? zt_core::NumberFormatter::price(voucher.amount, currency())
                              : zt_core::doubleToQString(voucher.maxVoucherValue) + QStringLiteral(" %");
    // Both texts are filled in by one call, in a single pass, so a percent sign within the value
    // is not taken for a place marker.
    column->addWidget(new QLabel(QStringLiteral("Amount: %1   Voucher Value: %2")
                                     .arg(zt_core::NumberFormatter::price(voucher.amount, currency()), value),
                                 this));
    // Zero and one day have wordings of their own, and any other number takes the plural: 30 gives
    // "Validity: 30 Days".
    const QString validity = voucher.validityDays == 0   ? QStringLiteral("Zero Validity")
                             : voucher.validityDays == 1 ? QStringLiteral("Validity: 1 Day")
                                                         : QStringLiteral("Validity: %1 Days").arg(voucher.validityDays);
    column->addWidget(new QLabel(validity, this));
    column->addWidget(new QLabel(QStringLiteral("Description: ") + voucher.description, this));
}

}  // namespace rodi

#include "moc_batch_variant_page.cpp"
