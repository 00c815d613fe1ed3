/*
 * Lets the cashier fill a bundle in a cart of the page's own. The loaded bundle gives the groups
 * and members; a press on a member's row or a scanned code becomes an event on that cart, directly
 * or through the product handler. Each cart change runs the pricing and rebuilds the rows, and the
 * price that comes back updates the button and the customer display. Rows and scans share the same
 * limit rules, and finish checks the whole bundle before a result leaves the page. Cart events
 * name lines by index, so rows built from an older cart must not stay.
 */
#include "rodi/app/ui/billing/pages/show_bundle_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/billing/add_product_handler.h"
#include "rodi/app/ui/billing/pages/add_page_texts.h"
#include "rodi/domain/billing/add_flow/batch_variant_rules.h"
#include "rodi/app/ui/billing/pages/page_layout.h"
#include "rodi/domain/billing/cubits/add_page_cubits.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/customer_display/customer_display_choices.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/usecases/barcode/barcode_quantity.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/scanner/barcode_scan_controller.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/utils/text_extensions.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

namespace {

// An empty session currency falls back to INR, so that an amount is still written with a currency.
QString priceText(double amount) {
    const QString code = zt_widgets::sessionCurrencyCode();
    return zt_core::NumberFormatter::price(amount, code.isEmpty() ? QStringLiteral("INR") : code);
}

QString compact(double value) { return zt_core::NumberFormatter::compactNumber(value); }

// Goes by the cart line's own text, matched exactly. The scan code further down asks the product's
// measurement instead, as it may have no line yet.
bool isPiece(const zt_core::CartItem& line) { return line.soldInValue == QLatin1String("Piece"); }

// Tells whether a scan may put the product straight into the cart. Products with add-ons, batch
// variants, a variable price or bundles of their own need a choice first, so they take the tap's
// path. Unset flags count as no, and the type is compared without regard to case.
bool supportsDirectBundleBarcodeSelection(const zt_core::Product& p) {
    return !p.hasModifier.value_or(false) && !p.isProductGroupEnabled.value_or(false) &&
           !p.allowVariablePricing.value_or(false) &&
           p.productType.value_or(QString()).compare(QLatin1String("bundle"), Qt::CaseInsensitive) != 0;
}

}  // namespace

SelectBundlePage::SelectBundlePage(BundleParamModel param, GetBundleCubit* bundle, QWidget* parent)
    : QWidget(parent), param_(std::move(param)) {
    setObjectName(QStringLiteral("selectBundlePage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#selectBundlePage{background:white;}"
                                 "QPushButton[group=\"true\"]{border:none;padding:12px 6px;}"
                                 "QPushButton[group=\"true\"]:checked{background:#E8F1F6;border-bottom:3px solid #417799;}"
                                 "QFrame[member=\"true\"]{border-bottom:1px dotted #C5CAD6;}"));
    // Given or made here, the cubit becomes a child of the page and is deleted with it.
    bundleCubit_ = bundle ? bundle : new GetBundleCubit(nullptr, this);
    if (bundle) bundle->setParent(this);
    search_cubit_ = new SearchBundleProductCubit(this);
    // Chosen members gather in this cart and reach the caller only through finish, so closing the
    // page drops them.
    cart_ = new cart::CartBloc(nullptr, this);
    interaction_ = new ProductInteractionCubit(param_.billingMode, nullptr, this);
    priced_ = new cart::CalculateCartCubit({}, this);
    // Made last because it takes the three objects above. It is also a member and not a child, so
    // it is destroyed before the base class deletes the children it works with.
    handler_ = std::make_unique<AddProductHandler>(this, cart_, interaction_, priced_);

    auto* page = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    title_->setObjectName(QStringLiteral("bundleTitle"));
    title_->setStyleSheet(QStringLiteral("font-weight:600;font-size:18px;"));
    subtitle_ = new QLabel(this);
    subtitle_->setObjectName(QStringLiteral("bundleSubtitle"));
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    header->addLayout(titles, 1);
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("bundleClose"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    page->addLayout(header);
    banner_ = new QLabel(this);
    banner_->setObjectName(QStringLiteral("bundleMultiplier"));
    banner_->setWordWrap(true);
    banner_->setStyleSheet(QStringLiteral("background:#FFF6E0;padding:6px;border-radius:6px;"));
    // The rows count for a single bundle, so the note is needed only from two bundles on. With a
    // quantity of 3, a member at 2 is announced as multiplied by 3.
    banner_->setVisible(param_.quantity > 1);
    banner_->setText(QStringLiteral("ⓘ Shown quantities are for 1 bundle. Final cart quantities will be multiplied by ") +
                     compact(param_.quantity) + QStringLiteral("."));
    page->addWidget(banner_);
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("bundleBody"));
    auto* columns = new QHBoxLayout(body_);
    columns->setContentsMargins(0, 0, 0, 0);
    groups_ = new QWidget(body_);
    groups_->setObjectName(QStringLiteral("bundleGroups"));
    groups_->setFixedWidth(120);
    new QVBoxLayout(groups_);
    columns->addWidget(groups_);
    auto* pane = new QVBoxLayout;
    search_ = new QLineEdit(body_);
    search_->setObjectName(QStringLiteral("bundleSearch"));
    search_->setPlaceholderText(QStringLiteral("Search"));
    pane->addWidget(search_);
    auto* scroll = new QScrollArea(body_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    members_ = new QWidget(scroll);
    members_->setObjectName(QStringLiteral("bundleMembers"));
    new QVBoxLayout(members_);
    scroll->setWidget(members_);
    pane->addWidget(scroll, 1);
    columns->addLayout(pane, 1);
    page->addWidget(body_, 1);
    addItem_ = new zt_core::PrimaryButton(QString(), false, {}, this);
    addItem_->setObjectName(QStringLiteral("bundleAddItem"));
    connect(addItem_, &QPushButton::clicked, this, [this] {
        if (auto result = finish()) zt_core::AppNavigator::pop(this, QVariant::fromValue(*result));
    });
    page->addWidget(addItem_);
    // Stays hidden until onBundle has a loaded bundle. When the load fails, only the title
    // changes, to the error text.
    body_->setVisible(false);
    updateAddItem();

    connect(search_, &QLineEdit::textChanged, search_cubit_, [this](const QString& text) { search_cubit_->filter(text); });
    connect(search_cubit_, &zt_core::StateNotifier::stateChanged, this, [this] { rebuildMembers(); });
    connect(bundleCubit_, &zt_core::StateNotifier::stateChanged, this, [this] { onBundle(); });
    connect(cart_, &zt_core::StateNotifier::stateChanged, this, [this] { onCart(); });
    // Pricing answers separately from the cart change that asked for it. The total is taken over
    // here, and the button and the display are refreshed a second time after onCart did so.
    connect(priced_, &zt_core::StateNotifier::stateChanged, this, [this] {
        price_ = priced_->state().amountDetail;
        updateAddItem();
        pushToDisplay();
    });
    connect(interaction_, &zt_core::StateNotifier::stateChanged, this, [this] {
        zt_logging::runGuarded(handler_->handleProductInteraction(interaction_->state()), QStringLiteral("SelectBundlePage"));
    });
    takeScanner();
    // Started last, when the widgets and connections exist, because the first state may come
    // before this call returns.
    zt_logging::runGuarded(bundleCubit_->getBundle(param_.productId), QStringLiteral("SelectBundlePage"));
}

void SelectBundlePage::takeScanner() {
    // While the page is open its scanner is the one that reads codes.
    scanner_ = std::make_unique<zt_core::BarcodeScanController>();
    // The listener may be called when the page is already gone, so it holds a guarded pointer, not
    // a bare one. A page that exists but is not on screen ignores the code.
    QPointer<SelectBundlePage> self(this);
    scanner_->listen([self](const QString& code) {
        if (self && self->isVisible()) {
            zt_logging::runGuarded(self->handleScannedBarcode(code), QStringLiteral("SelectBundlePage"));
        }
    });
}

void SelectBundlePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The constructor has already taken the scanner for the first showing; only a page that was
    // hidden and is shown again has none and takes a new one.
    if (!scanner_) takeScanner();
}

void SelectBundlePage::hideEvent(QHideEvent* event) {
    // A closed page may wait for its deletion: until then it would take
    // every scan meant for the page below.
    scanner_.reset();
    QWidget::hideEvent(event);
}

// Runs however the page ends, so the customer display leaves the bundle view after Add Item as
// well as after a cancel.
SelectBundlePage::~SelectBundlePage() { CustomerDisplayService::instance().exitBundleSelection(); }

void SelectBundlePage::pushToDisplay() {
    // The snapshot reads the bundle itself, so there is nothing to show before it is loaded.
    if (!bundle_) return;
    CustomerDisplayService::instance().pushBundleSelection(
        bundleChoiceSnapshot(*bundle_, lines(), price_.total(), currentGroup()));
}

QCoro::Task<std::optional<BundleSelectionResult>> SelectBundlePage::navigate(QWidget* context, BundleParamModel param) {
    auto* page = new SelectBundlePage(std::move(param));
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 600;
    const QVariant result = co_await zt_core::AppNavigator::adaptivePush(context, page, options);
    // Closing with the cross pops no value; the empty QVariant does not convert, and the caller
    // gets nullopt.
    if (!result.canConvert<BundleSelectionResult>()) co_return std::nullopt;
    co_return result.value<BundleSelectionResult>();
}

// Copies the cart's lines in cart order. A position in this list is therefore the line's index in
// the cart, which the remove and quantity events rely on, but only until the cart changes again.
add_flow::BundleLines SelectBundlePage::lines() const {
    add_flow::BundleLines out;
    for (const auto& line : cart_->getCartItems()) out.push_back(*line);
    return out;
}

// Empty before the bundle is loaded, and afterwards whenever the price rules give no fixed price.
// The page hands this value to the cart with its add, remove and quantity events.
std::optional<double> SelectBundlePage::fixedPrice() const {
    return bundle_ ? add_flow::fixedBundlePrice(bundle_->bundle) : std::nullopt;
}

std::optional<qint64> SelectBundlePage::selectedGroupId() const { return selectedGroup_; }

// The pointer leads into bundle_, which onBundle sets only once. It is null without a bundle,
// without a selected group, or for an id that the bundle does not have.
const zt_core::BundleGroup* SelectBundlePage::currentGroup() const {
    if (!bundle_ || !selectedGroup_) return nullptr;
    for (const auto& group : bundle_->groups) {
        if (group.groupId == *selectedGroup_) return &group;
    }
    return nullptr;
}

// Ties a cart line to its group. The same product may stand in two groups, and this is what keeps
// their lines apart when quantities are counted.
zt_core::CartBundleMeta SelectBundlePage::metaOf(const zt_core::BundleGroup& group) const {
    return {group.groupId, group.groupName, bundle_ ? bundle_->bundle.bundleId : 0,
            bundle_ ? bundle_->bundle.bundleName : QString()};
}

void SelectBundlePage::onBundle() {
    const auto& state = bundleCubit_->state();
    if (const auto* failed = std::get_if<GetBundleError>(&state)) {
        title_->setText(failed->message);
        title_->setObjectName(QStringLiteral("bundleError"));
        return;
    }
    const auto* loaded = std::get_if<GetBundleResult>(&state);
    // Only the first loaded state is used. A second pass would add the earlier selection to the
    // cart again.
    if (!loaded || started_) return;
    started_ = true;
    bundle_ = loaded->bundle;
    const auto& info = bundle_->bundle;
    // Needs bundle_ set above, since fixedPrice reads it, and comes before preSelection so that
    // the cart is told before its first line arrives.
    cart_->setPricesSpread(fixedPrice().has_value());
    if (info.isDynamicPrice) {
        title_->setText(info.bundleName + QStringLiteral(" "));
        subtitle_->setText(QStringLiteral("Select you items (Min Qty: %1 | Min Amount: %2 Max Amount: %3)")
                               .arg(compact(info.bundleQty), priceText(info.minimumPrice), priceText(info.maximumPrice)));
    } else {
        title_->setText(info.bundleName + QStringLiteral(" (") + priceText(info.bundlePrice) + QStringLiteral(")"));
        subtitle_->setText(QStringLiteral("Select you items (Required Qty: %1)").arg(compact(info.bundleQty)));
    }
    // The column is hidden for a bundle without named groups, yet the first group is still
    // selected below: the member list is drawn from the current group in either case.
    groups_->setVisible(bundle_->hasGroup());
    body_->setVisible(true);
    pushToDisplay();
    // Selected before the earlier choice is put back, so that the redraws caused by those cart
    // changes already have a group to show.
    if (!bundle_->groups.empty()) selectGroup(bundle_->groups.front().groupId);
    preSelection();
    rebuildGroups();
}

// Replays the lines of an edited bundle into the page's cart. They pass through the same cart
// change as a fresh choice, so prices and rows follow without extra calls. A new bundle has
// nothing to replay.
void SelectBundlePage::preSelection() {
    if (!param_.selectedBundle) return;
    for (const auto& line : param_.selectedBundle->cartItems()) {
        cart_->add(cart::AddItemEvent(cart::lineOf(line), 1, false, fixedPrice()));
    }
}

void SelectBundlePage::selectGroup(qint64 groupId) {
    // Set first because currentGroup looks up this id. The member rows are not redrawn here; that
    // comes with the search cubit's change of state.
    selectedGroup_ = groupId;
    if (const auto* group = currentGroup()) search_cubit_->selectGroup(*group);
    rebuildGroups();
    pushToDisplay();
}

void SelectBundlePage::rebuildGroups() {
    // Notes the focused tile before the tiles are deleted and gives the focus to its successor of
    // the same name when the method ends.
    const PageRebuild keys(this);
    auto* layout = static_cast<QVBoxLayout*>(groups_->layout());
    clearPageLayout(layout);
    if (!bundle_) return;
    for (const auto& group : bundle_->groups) {
        auto* tile = new QPushButton(zt_core::toNormalCase(group.groupName), groups_);
        tile->setObjectName(QStringLiteral("bundleGroup_%1").arg(group.groupId));
        tile->setProperty("group", true);
        tile->setCheckable(true);
        tile->setChecked(selectedGroup_ && *selectedGroup_ == group.groupId);
        const qint64 id = group.groupId;
        connect(tile, &QPushButton::clicked, this, [this, id] { selectGroup(id); });
        layout->addWidget(tile);
    }
    layout->addStretch(1);
}

void SelectBundlePage::onCart() {
    // Pricing needs both the bundle's rules and at least one item. Otherwise the total goes to
    // zero at once and the old calculation is cleared, so that the button does not keep the price
    // of removed lines.
    if (bundle_ && cart_->itemState()) {
        const auto& info = bundle_->bundle;
        cart::CalculateCartArgs args;
        // The bundle's tax ids are worked out from the page's parameters and the current lines.
        // finish repeats the same derivation for the result, and both must change together or the
        // cart would tax the bundle otherwise than the shown price.
        args.taxIds = add_flow::taxApplyOnBundle(info, param_.taxIds, priced_->maxTaxIds(lines()));
        args.priceIncludesTaxes = add_flow::checkPriceTaxInclusive(info, param_.priceIncludesTaxes);
        zt_logging::runGuarded(priced_->calculateCart(cart_->getCartItems(), args), QStringLiteral("SelectBundlePage"));
    } else {
        price_ = zt_core::AmountDetail::zero();
        priced_->clearCalculation();
    }
    // Not just for the looks: the rows' click handlers hold line indexes and quantities of the
    // cart they were built from. After a removal a kept row could address the wrong line.
    rebuildMembers();
    updateAddItem();
    pushToDisplay();
}

void SelectBundlePage::updateAddItem() {
    static_cast<zt_core::PrimaryButton*>(addItem_)->setCaption(QStringLiteral("Add Item | ") + priceText(price_.total()));
    // A single item is enough to enable the button. Whether the bundle is complete is checked only
    // in finish, which tells the cashier what is amiss.
    addItem_->setEnabled(cart_->itemState() != nullptr);
}

std::vector<zt_core::BundleProduct> SelectBundlePage::shownMembers() const {
    const auto* group = currentGroup();
    if (!group) return {};
    std::vector<zt_core::BundleProduct> members = group->products;
    const auto& state = search_cubit_->state();
    // A search result counts only when it belongs to the current group. Right after a change of
    // group the state can still be about the former one, and then the group's full product list is
    // used.
    if (const auto* found = std::get_if<SearchBundleProductResult>(&state); found && found->group.groupId == group->groupId) {
        members = found->products;
    } else if (const auto* none = std::get_if<SearchBundleProductEmpty>(&state); none && none->group.groupId == group->groupId) {
        return {};
    }
    // The scanned keys and the earlier selection go into the sort, so the order can change when a
    // scan adds a key and not only when the search text does.
    return add_flow::sortBundleProducts(members, group->groupId, scannedKeys_, param_.selectedBundle);
}

void SelectBundlePage::rebuildMembers() {
    const PageRebuild keys(this);
    auto* layout = static_cast<QVBoxLayout*>(members_->layout());
    clearPageLayout(layout);
    const auto* group = currentGroup();
    if (!group) return;
    // The group with id -1 gets no heading line, as it has no group quantity to announce.
    if (group->groupId != -1) {
        auto* head = new QLabel(zt_core::toNormalCase(group->groupName) + QStringLiteral(": Qty: ") +
                                    zt_core::doubleToQString(group->qty),
                                members_);
        head->setObjectName(QStringLiteral("bundleGroupHeader"));
        head->setStyleSheet(QStringLiteral("font-weight:600;"));
        layout->addWidget(head);
    }
    const auto& state = search_cubit_->state();
    // Same group check as in shownMembers: an empty search left from another group must not hide
    // this group's members.
    if (const auto* none = std::get_if<SearchBundleProductEmpty>(&state); none && none->group.groupId == group->groupId) {
        layout->addWidget(new QLabel(QStringLiteral("No products found"), members_));
        layout->addStretch(1);
        return;
    }
    for (const auto& member : shownMembers()) layout->addWidget(memberRow(*group, member, members_));
    layout->addStretch(1);
}

// Gathers what the product handler needs to add a member within its limits: the group it counts
// for, the fixed price if there is one, the upper limit and the quantity already taken.
AddProductRequest SelectBundlePage::requestOf(const zt_core::BundleGroup& group, const zt_core::BundleProduct& member,
                                              double maxQty, double alreadySelected) const {
    return AddProductRequest{member.product, metaOf(group), fixedPrice(), maxQty, alreadySelected};
}

void SelectBundlePage::removeMember(const zt_core::BundleGroup& group, qint64 productId) {
    for (const int index : add_flow::bundleLineIndexesToRemove(lines(), group.groupId, productId)) {
        cart_->add(cart::RemoveItemEvent(index, fixedPrice()));
    }
}

// Builds one member's row from a single copy of the cart, so its price, limits and buttons agree
// with each other. Which controls it gets depends on the kind of product and on whether it is in
// the cart already.
QWidget* SelectBundlePage::memberRow(const zt_core::BundleGroup& group, const zt_core::BundleProduct& member,
                                     QWidget* parent) {
    const auto all = lines();
    const qint64 productId = member.product.id;
    const auto existing = add_flow::existingBundleCart(all, group.groupId, productId);
    const double selected = add_flow::selectedQtyForBundleProduct(all, group.groupId, productId);
    // This is the highest total the member may reach, not what may still be added; the bundle, the
    // group, the member's own maximum and the current totals all go into it. With a limit of 5 and
    // 3 selected, 2 more fit.
    const double maxQty = add_flow::effectiveProductMaxQty(bundle_->bundle, group, member.config.maxQty, selected,
                                                           add_flow::selectedBundleTotalQty(all));
    const bool adjustment = add_flow::isAdjustmentItem(member.product);
    const bool full = add_flow::isGroupFull(all, group);
    const bool selectable = add_flow::canSelectBundleProduct(*bundle_, all, member);
    const bool productGroup = member.product.isProductGroupEnabled.value_or(false);

    auto* row = new QFrame(parent);
    row->setObjectName(QStringLiteral("bundleMember_%1").arg(productId));
    row->setProperty("member", true);
    auto* line = new QHBoxLayout(row);
    auto* veg = new QLabel(QStringLiteral("●"), row);
    veg->setFixedSize(16, 16);
    veg->setAlignment(Qt::AlignCenter);
    veg->setStyleSheet(QStringLiteral("color:#2E7D32;border:1px solid #2E7D32;font-size:8px;"));
    line->addWidget(veg);
    auto* about = new QVBoxLayout;
    auto* name = new QLabel(member.product.name, row);
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(adjustment ? QStringLiteral("color:#D32F2F;font-weight:600;") : QStringLiteral("font-weight:600;"));
    about->addWidget(name);
    // A member in the cart shows its line's price, which may have been edited; otherwise the
    // bundle's price for the member is shown.
    const double shownPrice = existing.line ? existing.line->price : add_flow::memberPrice(member);
    // Editing takes all four: a line in the cart, a product with variable pricing, a bundle priced
    // by its content, and the setting turned on. Under a fixed bundle price a member's own price
    // is not open to change.
    const bool editablePrice = existing.line && member.product.allowVariablePricing.value_or(false) &&
                               bundle_->bundle.isDynamicPrice && zt_core::SettingHelper::isEnableVariablePricing();
    if (editablePrice) {
        auto* price = new QPushButton(priceText(shownPrice) + QStringLiteral(" ✎"), row);
        price->setObjectName(QStringLiteral("memberPrice_%1").arg(productId));
        price->setFlat(true);
        // Copied for the click handler, since the line found above lives only as long as this
        // call.
        const zt_core::CartItem target = *existing.line;
        connect(price, &QPushButton::clicked, this,
                [this, target] { zt_logging::runGuarded(editLinePrice(target), QStringLiteral("SelectBundlePage")); });
        about->addWidget(price, 0, Qt::AlignLeft);
    } else {
        auto* price = new QLabel(priceText(shownPrice), row);
        price->setObjectName(QStringLiteral("memberPrice_%1").arg(productId));
        about->addWidget(price);
    }
    about->addWidget(new QLabel(QStringLiteral("Min Qty: %1 | Max Qty: %2")
                                    .arg(zt_core::doubleToQString(member.config.minQty),
                                         zt_core::doubleToQString(member.config.maxQty)),
                                row));
    // A product group may stand in the cart as several lines, one for each batch variant, so each
    // gets its own small stepper below the total.
    if (productGroup && selected > 0) {
        about->addWidget(new QLabel(add_flow::inCartText(selected), row));
        const auto fixedAmount = fixedPrice();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const zt_core::CartItem& batchLine = all[i];
            // Skips other products, lines without a variant, and the same product chosen in
            // another group.
            if (batchLine.productId != productId || !batchLine.batchVariantId || !batchLine.bundleMeta ||
                batchLine.bundleMeta->groupId != group.groupId) {
                continue;
            }
            // The position in the whole cart, not among the batches listed here, because the cart
            // events count all lines.
            const int index = static_cast<int>(i);
            const auto target = cart::lineOf(batchLine);
            auto* sub = new QWidget(row);
            sub->setObjectName(QStringLiteral("memberBatch_%1").arg(*batchLine.batchVariantId));
            auto* subLine = new QHBoxLayout(sub);
            subLine->setContentsMargins(0, 0, 0, 0);
            // The variant's name tells the batches apart; the line's name stands in when the
            // variant is missing or unnamed.
            const QString name = batchLine.batchVariant && !batchLine.batchVariant->name.isEmpty()
                                     ? batchLine.batchVariant->name
                                     : batchLine.name;
            subLine->addWidget(new QLabel(zt_core::toNormalCase(name), sub), 1);
            auto* minus = new QPushButton(QStringLiteral("−"), sub);
            minus->setObjectName(QStringLiteral("memberBatchMinus_%1").arg(*batchLine.batchVariantId));
            connect(minus, &QPushButton::clicked, this, [this, target, index, fixedAmount] {
                cart_->add(cart::DecreaseQtyEvent(target, 1, index, true, fixedAmount));
            });
            subLine->addWidget(minus);
            subLine->addWidget(new QLabel(compact(batchLine.qty), sub));
            auto* plus = new QPushButton(QStringLiteral("+"), sub);
            plus->setObjectName(QStringLiteral("memberBatchPlus_%1").arg(*batchLine.batchVariantId));
            const auto unit = batchLine.unit;
            connect(plus, &QPushButton::clicked, this, [this, target, index, fixedAmount, unit, selected, maxQty] {
                // The limit is on the member as a whole, not on one batch. With a maximum of 4 and
                // batches of 3 and 1, plus does nothing on either of them.
                if (selected >= maxQty) return;
                cart_->add(cart::IncreaseQtyEvent(target, 1, unit, index, fixedAmount));
            });
            subLine->addWidget(plus);
            about->addWidget(sub);
        }
    }
    if (member.product.hasModifier.value_or(false) && existing.line) {
        const QString summary = existing.line->modifierSummary();
        auto* text = new QLabel(summary.isEmpty() ? QStringLiteral("No modifiers have been added to this item.") : summary, row);
        text->setObjectName(QStringLiteral("memberModifiers_%1").arg(productId));
        about->addWidget(text);
        auto* customize = new QPushButton(QStringLiteral("Customize"), row);
        const auto request = requestOf(group, member, maxQty, selected);
        const auto first = existing.line;
        connect(customize, &QPushButton::clicked, this,
                [this, request, first] { handler_->handleProductTap(request, first, false); });
        about->addWidget(customize);
    }
    line->addLayout(about, 1);

    const QString addText = RODI_ADD_PAGE_TEXT(this, add, "Add");
    // The helper borrows this method's locals and may do so because it is called only before the
    // method returns. The click handler inside outlives them and therefore takes copies.
    auto addButton = [&](const QString& caption, double already, const std::optional<zt_core::CartItem>& first) {
        auto* add = new QPushButton(caption, row);
        add->setObjectName(QStringLiteral("memberAdd_%1").arg(productId));
        // Off when the group is full, and when canSelectBundleProduct refuses the member in the
        // present cart. tapMember relies on this state instead of testing the rules again.
        add->setEnabled(!full && selectable);
        const auto request = requestOf(group, member, maxQty, already);
        connect(add, &QPushButton::clicked, this, [this, request, first] { handler_->handleProductTap(request, first); });
        line->addWidget(add);
    };
    auto deleteButton = [&](std::function<void()> onDelete) {
        auto* remove = new QPushButton(QStringLiteral("Remove"), row);
        remove->setObjectName(QStringLiteral("memberDelete_%1").arg(productId));
        connect(remove, &QPushButton::clicked, this, std::move(onDelete));
        line->addWidget(remove);
    };
    const auto fixed = fixedPrice();
    // Asked first because such a member can have several lines, and the branches below deal with a
    // single one. With a limit of 5, nothing selected gives Add, while 2 selected gives Remove and
    // Add More.
    if (productGroup) {
        if (selected < maxQty) {
            // Takes out the member's lines in this group together, unlike the other Remove
            // buttons, which name one index.
            if (selected > 0) deleteButton([this, group, productId] { removeMember(group, productId); });
            addButton(selected > 0 ? RODI_ADD_PAGE_TEXT(this, add_more, "Add More") : addText, selected, existing.line);
        }
    } else if (!existing.line) {
        addButton(addText, add_flow::groupTotal(all, group), std::nullopt);
    } else if (adjustment) {
        const int index = existing.index;
        deleteButton([this, index, fixed] { cart_->add(cart::RemoveItemEvent(index, fixed)); });
    } else if (isPiece(*existing.line)) {
        const int index = existing.index;
        const auto target = cart::lineOf(*existing.line);
        deleteButton([this, index, fixed] { cart_->add(cart::RemoveItemEvent(index, fixed)); });
        const double qty = existing.line->qty;
        // The stepper works on the quantity and limit of the time the row was built, and the next
        // cart change replaces it. With a limit of 5, plus does nothing at 5, a typed 5 is
        // accepted, and a typed 6 brings the message and leaves the line alone.
        auto* stepper = new zt_widgets::QuantityButton(
            qty, zt_widgets::QuantityButton::Form::shared,
            {[this, target, index, fixed] { cart_->add(cart::DecreaseQtyEvent(target, 1, index, true, fixed)); },
             [this, target, index, fixed, qty, maxQty] {
                 if (qty >= maxQty) return;
                 cart_->add(cart::IncreaseQtyEvent(target, 1, std::nullopt, index, fixed));
             },
             [this, target, index, maxQty, fixed](double typed) {
                 if (typed > maxQty) {
                     zt_core::showSnackBar(this, QStringLiteral("Maximum qty allowed is ") + compact(maxQty));
                     return;
                 }
                 cart_->add(cart::CustomQtyEvent(target, typed, std::nullopt, index, fixed));
             }},
            false, false, row);
        stepper->setObjectName(QStringLiteral("memberQty_%1").arg(productId));
        line->addWidget(stepper);
    } else {
        const int index = existing.index;
        deleteButton([this, index, fixed] { cart_->add(cart::RemoveItemEvent(index, fixed)); });
        const auto& first = *existing.line;
        // Lines not sold by the piece open the weighing page instead of stepping by one. Without a
        // measurement unit the button falls back to the line's sold-in text.
        const QString unitText = first.unit ? first.unit->shortText() : first.soldInValue;
        auto* weigh = new QPushButton(compact(first.qty) + QStringLiteral(" ") + unitText + QStringLiteral(" ✎"), row);
        weigh->setObjectName(QStringLiteral("memberWeigh_%1").arg(productId));
        const auto product = member.product;
        // Product and line are captured by copy, as the row's sources are gone by the time of the
        // click.
        connect(weigh, &QPushButton::clicked, this, [this, product, first, selected, maxQty, fixed] {
            handler_->showWeighScalePage(product, first, selected, maxQty, fixed);
        });
        line->addWidget(weigh);
    }
    return row;
}

// The line is taken by value because the coroutine waits for a dialog, and the row that started it
// may be rebuilt in the meantime.
QCoro::Task<void> SelectBundlePage::editLinePrice(zt_core::CartItem line) {
    QPointer<SelectBundlePage> self(this);
    const std::optional<QString> answer = co_await zt_widgets::showSingleFieldDialog(
        this, zt_core::doubleToQString(line.price), QStringLiteral("Set Product Price"), zt_widgets::FieldKeyboard::decimal);
    // The page can be closed while the dialog is open, so the pointer is tested before any member
    // is touched. A cancelled dialog gives no answer and changes nothing.
    if (!self || !answer) co_return;
    // Text that is not a finite number, such as an empty field, gives no value, and the old price
    // stays.
    const std::optional<double> price = zt_core::parseFiniteRealText(answer->trimmed().toStdString());
    if (!price) co_return;
    cart_->add(cart::UpdateCartPrice(std::make_shared<zt_core::CartItem>(line), *price));
}

void SelectBundlePage::tapMember(qint64 productId) {
    // Presses the row's own Add button, so a tap obeys the same limits as the cashier's click. A
    // button that is missing or disabled leads to the message instead, once a bundle is loaded.
    if (auto* add = members_->findChild<QPushButton*>(QStringLiteral("memberAdd_%1").arg(productId)); add && add->isEnabled()) {
        add->click();
    } else if (bundle_) {
        zt_core::showSnackBar(this, QString::fromUtf8(add_flow::kAdjustmentFirstMessage));
    }
}

// Gives the result, or nullopt to keep the page open. It changes neither the cart nor the price,
// so it can be called again after the cashier has corrected the choice.
std::optional<BundleSelectionResult> SelectBundlePage::finish() {
    if (!bundle_ || !cart_->itemState()) return std::nullopt;
    const auto all = lines();
    // The rules are checked against the last calculated total as well as the lines, for a bundle
    // priced by its content also has a minimum and a maximum amount.
    if (const auto failed = add_flow::validateBundle(*bundle_, all, price_.total())) {
        zt_core::showSnackBar(this, *failed);
        return std::nullopt;
    }
    BundleSelectionResult result;
    result.bundle.info = bundle_->bundle;
    result.bundle.groups = add_flow::selectedBundleGroups(all);
    result.bundle.amountDetail = price_;
    for (auto it = priced_->state().lineAmountDetails.cbegin(); it != priced_->state().lineAmountDetails.cend(); ++it) {
        result.bundle.eachCartAmount[it.key()] = it.value();
    }
    result.taxIds = add_flow::taxApplyOnBundle(bundle_->bundle, param_.taxIds, priced_->maxTaxIds(all));
    result.qty = param_.quantity;
    // An edited bundle replaces the quantity of the line it came from; a new one does not.
    result.replaceQty = param_.selectedBundle.has_value();
    return result;
}

// Turns a scanned code into one product, or a message when it fits none or more than one. What the
// bundle does with that product is left to handleResolvedBundleProduct.
QCoro::Task<void> SelectBundlePage::handleScannedBarcode(QString code) {
    QPointer<SelectBundlePage> self(this);
    const zt_core::ParsedBarcodePayload payload = zt_core::BarcodePayloadParser::parse(code);
    lastPayload_ = payload;
    const auto finder = zt_core::CoreDependencyInjection::inject<FindByBarcodeUseCase>();
    const BarcodeSearchResult found =
        co_await finder->call(payload.code, zt_data_source::ProductDaoSource::billing, std::nullopt);
    // The lookup can outlast the page. Below this check the members may be used again; before it
    // they may not.
    if (!self || !bundle_) co_return;
    lastPayload_.reset();
    if (const auto* failed = std::get_if<BarcodeSearchError>(&found)) {
        zt_core::showSnackBar(this, failed->message);
        co_return;
    }
    if (std::holds_alternative<BarcodeNoResult>(found)) {
        zt_core::showSnackBar(this, RODI_ADD_PAGE_TEXT(this, no_product_found, "No Product Found"));
        co_return;
    }
    std::optional<zt_core::Product> product;
    if (const auto* products = std::get_if<BarcodeProductResult>(&found)) {
        std::vector<zt_core::Product> members;
        for (const auto& p : products->products) {
            for (const auto& group : bundle_->groups) {
                if (std::any_of(group.products.begin(), group.products.end(),
                                [&](const auto& m) { return m.product.id == p.id; })) {
                    // Leaving the loop at the first group that holds the product counts it once,
                    // even when it stands in several groups. Otherwise one product would look like
                    // an ambiguous match.
                    members.push_back(p);
                    break;
                }
            }
        }
        // Several products may share a barcode, and the bundle then settles it: of three matches
        // with one in the bundle, that one is taken. A sole match goes on unchecked, because the
        // next step tests its membership anyway.
        if (products->products.size() > 1) {
            if (members.empty()) {
                zt_core::showSnackBar(this, QStringLiteral("Scanned product is not part of this bundle"));
                co_return;
            }
            if (members.size() > 1) {
                zt_core::showSnackBar(this, QStringLiteral("Multiple bundle products matched this barcode"));
                co_return;
            }
            product = members.front();
        } else {
            product = products->products.front();
        }
    } else if (const auto* variants = std::get_if<BarcodeBatchVariantResult>(&found)) {
        product = variants->product;
    }
    // A kind of result that names no product ends here without a message.
    if (!product) co_return;
    // A weighed code carries a measured amount, which makes no sense for a product counted in
    // pieces, so it is refused before the bundle is touched.
    if (payload.isWeighed() && product->measurement.soldIn == 1) {
        zt_core::showSnackBar(this, QStringLiteral("This barcode format is supported only for weight items."));
        co_return;
    }
    co_await handleResolvedBundleProduct(*product, payload);
}

QCoro::Task<void> SelectBundlePage::handleResolvedBundleProduct(zt_core::Product product,
                                                                zt_core::ParsedBarcodePayload payload) {
    if (!bundle_) co_return;
    const zt_core::BundleGroup* matchGroup = nullptr;
    const zt_core::BundleProduct* matchMember = nullptr;
    for (const auto& group : bundle_->groups) {
        for (const auto& member : group.products) {
            // Groups are searched in bundle order and the first match is kept. A product standing
            // in two groups is therefore counted for the earlier one.
            if (!matchMember && member.product.id == product.id) {
                matchGroup = &group;
                matchMember = &member;
            }
        }
    }
    if (!matchMember) {
        zt_core::showSnackBar(this, QStringLiteral("Scanned product is not part of this bundle"));
        co_return;
    }
    // Copied out of the bundle, so that both stay valid through the redraws and the wait for the
    // measurement unit below.
    const zt_core::BundleGroup group = *matchGroup;
    const zt_core::BundleProduct member = *matchMember;
    // Recorded before the rows are rebuilt, because the sort in shownMembers reads these keys.
    scannedKeys_.insert(add_flow::scannedProductKey(group.groupId, product.id));
    selectGroup(group.groupId);
    // An old search text could hide the scanned member. The rebuild after it is asked for
    // outright, since clearing an already empty field sends no signal.
    search_->clear();
    rebuildMembers();
    const auto all = lines();
    // The same rule that disables the row's Add button, so a scan cannot pass where a press could
    // not.
    if (!add_flow::canSelectBundleProduct(*bundle_, all, member)) {
        zt_core::showSnackBar(this, QString::fromUtf8(add_flow::kAdjustmentFirstMessage));
        co_return;
    }
    const double selected = add_flow::selectedQtyForBundleProduct(all, group.groupId, product.id);
    const double maxQty = add_flow::effectiveProductMaxQty(bundle_->bundle, group, member.config.maxQty, selected,
                                                           add_flow::selectedBundleTotalQty(all));
    // What may still be added. With a limit of 5 and 3 selected the room is 2; it is never
    // negative, even if more than the limit is already in the cart.
    const double room = std::max(0.0, maxQty - selected);
    const QString maxMessage = QStringLiteral("Maximum qty allowed is ") + compact(maxQty);
    if (room <= 0) {
        zt_core::showSnackBar(this, maxMessage);
        co_return;
    }
    const double scannedQty = payload.isWeighed() ? payload.quantityValue : static_cast<double>(payload.quantity);
    const auto existing = add_flow::existingBundleCart(all, group.groupId, product.id);
    if (!supportsDirectBundleBarcodeSelection(member.product)) {
        // The tap's request has no place for a scanned quantity, so any other than 1 would be lost
        // without notice. The cashier is asked to choose by hand instead.
        if (scannedQty != 1) {
            zt_core::showSnackBar(
                this, QStringLiteral("Scanned quantity is not supported for this bundle item. Please select it manually."));
            co_return;
        }
        handler_->handleProductTap(requestOf(group, member, maxQty, selected), existing.line);
        co_return;
    }
    // A scan that does not fit is refused as a whole, not cut to the room left: with room for 2, a
    // scanned 3 adds nothing.
    if (scannedQty > room) {
        zt_core::showSnackBar(this, maxMessage);
        co_return;
    }
    AddToCartOptions options;
    options.maxCartAmount = fixedPrice();
    options.bundleMeta = metaOf(group);
    // Pieces need no unit, so the scanned number is the quantity. A member already in the cart
    // grows its line instead of getting a second one.
    if (member.product.measurement.soldIn == 1) {
        if (!existing.line) {
            handler_->addProductToCart(member.product, scannedQty, options);
        } else {
            cart_->add(cart::IncreaseQtyEvent(cart::lineOf(*existing.line), scannedQty, std::nullopt, existing.index,
                                              fixedPrice()));
        }
        co_return;
    }
    QPointer<SelectBundlePage> self(this);
    const BarcodeQuantityResolver resolver(zt_core::CoreDependencyInjection::inject<GetMeasurementUnit>());
    const ResolvedBarcodeQuantity resolved =
        co_await resolver.resolve(payload, member.product, add_flow::memberPrice(member));
    // Resolving the quantity may have to wait, so the page is tested again before its cart is
    // used.
    if (!self) co_return;
    // Only a new line takes the resolved price and base unit. A line already in the cart gets the
    // quantity with its unit and keeps its price, which the cashier may have edited.
    if (!existing.line) {
        options.measurementUnit = resolved.measurementUnit;
        options.baseUnit = resolved.baseUnit;
        options.updatePrice = resolved.price;
        handler_->addProductToCart(member.product, resolved.quantity, options);
    } else {
        cart_->add(cart::IncreaseQtyEvent(cart::lineOf(*existing.line), resolved.quantity, resolved.measurementUnit,
                                          existing.index, fixedPrice()));
    }
}

}  // namespace rodi

#include "moc_show_bundle_page.cpp"
