/*
 * Draws a product's add-ons from three cubits: the loaded groups, the batch variants and the
 * selection, which is the one record of what is chosen. A tap goes through tapModifier to the
 * selection cubit, whose state change redraws the rows, the button's amount and the customer
 * display. shownGroups narrows the groups to the chosen variant and feeds the rows, the taps, the
 * display and the final check, so these agree. confirm checks the group rules, then the stock, and
 * gives the result that navigate unwraps for the caller.
 */
#include "rodi/app/ui/billing/pages/select_modifier_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/billing/pages/add_page_texts.h"
#include "rodi/app/ui/billing/pages/page_layout.h"
#include "rodi/domain/billing/cubits/add_page_cubits.h"
#include "rodi/domain/billing/cubits/batch_variant_cubits.h"
#include "rodi/domain/customer_display/customer_display_choices.h"
#include "rodi/domain/usecases/barcode/barcode_quantity.h"
#include "rodi/app/utils/helpers/sales_guards.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// Prices still need a currency when the session has none, so an empty code falls back to INR.
QString sessionCurrency() {
    const QString code = zt_widgets::sessionCurrencyCode();
    return code.isEmpty() ? QStringLiteral("INR") : code;
}

}  // namespace

SelectModifierPage::SelectModifierPage(ModifierParamModel param, GetModifiersCubit* modifiers,
                                       BillingBatchVariantCubit* variants, QWidget* parent)
    : QWidget(parent), param_(std::move(param)) {
    setObjectName(QStringLiteral("selectModifierPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#selectModifierPage{background:white;}"
                                 "QPushButton[chip=\"true\"]{border:1px solid #D8DCE6;border-radius:14px;padding:4px 10px;}"
                                 "QPushButton[chip=\"true\"]:checked{background:#417799;color:white;}"
                                 "QPushButton[addon=\"true\"]{text-align:left;padding:8px;border:1px solid #E3E6EE;}"
                                 "QPushButton[addon=\"true\"]:checked{border:2px solid #417799;font-weight:600;}"));
    // Given or made here, the cubit ends up as a child of the page and is deleted with it, so a
    // caller must not use it once the page is gone.
    modifiers_ = modifiers ? modifiers : new GetModifiersCubit(nullptr, this);
    if (modifiers) modifiers->setParent(this);
    variants_ = variants ? variants : new BillingBatchVariantCubit(nullptr, nullptr, this);
    if (variants) variants->setParent(this);
    // An edited line brings its earlier add-ons and the page starts with them chosen; a new item
    // starts with an empty selection.
    QList<zt_core::SelectedModifier> initial;
    if (param_.selectedModifiers) {
        for (const auto& m : *param_.selectedModifiers) initial << m;
    }
    selection_ = new zt_core::MultipleSelectionCubit<zt_core::SelectedModifier>(initial, this);
    batchVariant_ = param_.batchVariant;

    auto* page = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(param_.productName, this);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("modifierTitle"));
    title->setStyleSheet(QStringLiteral("font-weight:600;font-size:18px;"));
    titles->addWidget(title);
    titles->addWidget(new QLabel(RODI_ADD_PAGE_TEXT(this, select_variant_addons, "Select Variant & Add Ons"), this));
    header->addLayout(titles, 1);
    toggle_ = new QPushButton(this);
    toggle_->setObjectName(QStringLiteral("viewToggle"));
    connect(toggle_, &QPushButton::clicked, this, [this] { toggleView(); });
    header->addWidget(toggle_, 0, Qt::AlignTop);
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("modifierClose"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    page->addLayout(header);
    chips_ = new QWidget(this);
    chips_->setObjectName(QStringLiteral("variantChips"));
    // Built with the widget as parent, the layout installs itself there; rebuildChips fetches it
    // back through chips_->layout(), so it must exist before the variants' first state arrives.
    new QHBoxLayout(chips_);
    chips_->setVisible(param_.isProductGroup);
    page->addWidget(chips_);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    addOns_ = new QWidget(scroll);
    addOns_->setObjectName(QStringLiteral("addOnArea"));
    new QVBoxLayout(addOns_);
    scroll->setWidget(addOns_);
    page->addWidget(scroll, 1);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("errorText"));
    error_->setStyleSheet(QStringLiteral("color:#D32F2F;"));
    error_->setVisible(false);
    page->addWidget(error_);
    confirm_ = new zt_core::PrimaryButton(QString(), true, {}, this);
    confirm_->setObjectName(QStringLiteral("confirmModifiers"));
    connect(confirm_, &QPushButton::clicked, this, [this] {
        // An empty result from confirm means a check failed, and the page stays open with its
        // choice. Otherwise the result travels in a QVariant, which navigate turns back into its
        // type.
        if (auto result = confirm()) zt_core::AppNavigator::pop(this, QVariant::fromValue(*result));
    });
    page->addWidget(confirm_);

    // The connections stand before the loads are started at the end of the constructor, so even a
    // state set at once is drawn.
    connect(modifiers_, &zt_core::StateNotifier::stateChanged, this, [this] {
        rebuildAddOns();
        pushToDisplay();
    });
    // The one place that reacts to a changed selection. Code that changes it needs no redraw of
    // its own, for the rows, the button's amount and the display all follow from here.
    connect(selection_, &zt_core::StateNotifier::stateChanged, this, [this] {
        rebuildAddOns();
        updateConfirm();
        pushToDisplay();
    });
    // The first loaded variant is taken only when none was handed in or chosen, so a variant given
    // by the caller is kept. The add-ons are then redrawn because they are filtered by variant.
    // The chips are redrawn on every state, which also clears them while nothing is loaded.
    connect(variants_, &zt_core::StateNotifier::stateChanged, this, [this] {
        if (const auto* loaded = std::get_if<BillingBatchVariantResult>(&variants_->state());
            loaded && !batchVariant_ && !loaded->variants.empty()) {
            batchVariant_ = loaded->variants.front();
            rebuildAddOns();
        }
        rebuildChips();
    });
    toggle_->setText(QStringLiteral("▦"));
    // Draws the state as it stands before any load, so the page opens with its placeholder and a
    // captioned button rather than blank.
    rebuildAddOns();
    updateConfirm();
    zt_logging::runGuarded(modifiers_->getModifiers(param_.productId), QStringLiteral("SelectModifierPage"));
    if (param_.isProductGroup) {
        zt_logging::runGuarded(variants_->getBatchProducts(param_.productId), QStringLiteral("SelectModifierPage"));
    }
}

// Sitting in the destructor, this covers each way the page can end: confirmed, closed with the
// cross, or deleted with its parent.
SelectModifierPage::~SelectModifierPage() { CustomerDisplayService::instance().exitModifierSelection(); }

// Before the add-ons are loaded shownGroups is empty, so a push then would show the customer a
// choice with no groups; the call simply does nothing until the result is there.
void SelectModifierPage::pushToDisplay() {
    if (!std::holds_alternative<GetModifiersResult>(modifiers_->state())) return;
    CustomerDisplayService::instance().pushModifierSelection(
        modifierChoiceSnapshot(param_.productName, param_.productPrice, shownGroups(), selection()));
}

QCoro::Task<std::optional<ModifierSelectionResult>> SelectModifierPage::navigate(QWidget* context,
                                                                                  ModifierParamModel param) {
    auto* page = new SelectModifierPage(std::move(param));
    const QVariant result = co_await zt_core::AppNavigator::adaptivePush(context, page, {});
    // The cross pops the page without a value, and such an empty QVariant does not convert. That
    // is how a cancelled choice becomes nullopt.
    if (!result.canConvert<ModifierSelectionResult>()) co_return std::nullopt;
    co_return result.value<ModifierSelectionResult>();
}

// The list is borrowed from the cubit's current state. Read it again after a change of the
// selection instead of keeping the reference.
const add_flow::ModifierSelection& SelectModifierPage::selection() const { return *selection_->state().selectedItems; }

// isVisible is true only when the label and all its parents are shown, so a page not yet on screen
// gives an empty text whatever the label holds.
QString SelectModifierPage::errorText() const { return error_->isVisible() ? error_->text() : QString(); }

QString SelectModifierPage::confirmCaption() const {
    return static_cast<zt_core::PrimaryButton*>(confirm_)->caption();
}

// The presence of a value decides whether the label shows, not its length; nullopt both clears the
// text and hides the label.
void SelectModifierPage::setError(const std::optional<QString>& text) {
    error_->setText(text.value_or(QString()));
    error_->setVisible(text.has_value());
}

void SelectModifierPage::toggleView() {
    view_ = view_ == ModifierViewType::list ? ModifierViewType::grid : ModifierViewType::list;
    // The button carries the sign of the view a press leads to, not of the current one: in the
    // list it shows the grid's sign. The constructor sets the same sign for the starting list
    // view.
    toggle_->setText(view_ == ModifierViewType::list ? QStringLiteral("▦") : QStringLiteral("☰"));
    rebuildAddOns();
}

add_flow::ModifierGroups SelectModifierPage::shownGroups() const {
    const auto* loaded = std::get_if<GetModifiersResult>(&modifiers_->state());
    if (!loaded) return {};
    return add_flow::filterModifiersByBatch(loaded->groups, batchVariant_);
}

void SelectModifierPage::tapModifier(qint64 groupId, qint64 modifierId) {
    // The add-on is looked up among the shown groups only, so an id that the chosen variant hides
    // does nothing. The groups are a copy, which keeps them alive through the redraw that the new
    // selection sets off.
    for (const auto& group : shownGroups()) {
        if (group.group.groupId != groupId) continue;
        for (const auto& item : group.modifierProducts) {
            if (item.modifier.id != modifierId) continue;
            const auto outcome = add_flow::modifierTap(selection(), group.group, item);
            setError(outcome.error);
            // A refused tap leaves the selection as it was and shows the reason. An accepted one
            // has just cleared any earlier error, since its outcome carries none.
            if (!outcome.error) selection_->selectAll(outcome.selection);
            return;
        }
    }
}

void SelectModifierPage::selectBatchVariant(const zt_core::BatchVariant& variant) {
    // Set before the selection changes: the redraw that follows selectAll filters by
    // batchVariant_, and in the other order it would still draw the former variant's add-ons.
    batchVariant_ = variant;
    selection_->selectAll(add_flow::keepModifiersOfBatch(selection(), variant.id));
    rebuildChips();
}

void SelectModifierPage::rebuildChips() {
    // Made before the chips are cleared, because it notes which control has the focus. Its
    // destructor runs on each return below, after the new chips stand, and finds the control again
    // by its object name; the names must therefore stay the same between rebuilds.
    const PageRebuild keys(this);
    auto* layout = chips_->layout();
    clearPageLayout(layout);
    const auto* loaded = std::get_if<BillingBatchVariantResult>(&variants_->state());
    if (!loaded) return;
    for (const auto& variant : loaded->variants) {
        // A variant without a price of its own shows the product's. With a product price of 120, a
        // variant priced 90 shows 90 and one priced 0 shows 120.
        const double price = variant.sellingPrice > 0 ? variant.sellingPrice : param_.productPrice;
        auto* chip = new QPushButton(QStringLiteral("%1 (%2)").arg(variant.name,
                                                                   zt_core::NumberFormatter::price(price, sessionCurrency())),
                                     chips_);
        chip->setObjectName(QStringLiteral("variantChip_%1").arg(variant.id));
        chip->setProperty("chip", true);
        chip->setCheckable(true);
        chip->setChecked(batchVariant_ && batchVariant_->id == variant.id);
        connect(chip, &QPushButton::clicked, this, [this, variant] { selectBatchVariant(variant); });
        layout->addWidget(chip);
    }
    static_cast<QHBoxLayout*>(layout)->addStretch(1);
}

// Rebuilds the whole area from the cubits' states. Loading, empty and failed each leave one label
// and return; only a loaded result goes on to the groups.
void SelectModifierPage::rebuildAddOns() {
    const PageRebuild keys(this);
    auto* layout = static_cast<QVBoxLayout*>(addOns_->layout());
    clearPageLayout(layout);
    const auto& state = modifiers_->state();
    if (std::holds_alternative<GetModifiersInitial>(state) || std::holds_alternative<GetModifiersLoading>(state)) {
        layout->addWidget(new QLabel(QStringLiteral("Loading..."), addOns_));
        return;
    }
    if (std::holds_alternative<GetModifiersEmpty>(state)) {
        layout->addWidget(new QLabel(QStringLiteral("No Data Available"), addOns_));
        return;
    }
    if (const auto* failed = std::get_if<GetModifiersError>(&state)) {
        auto* message = new QLabel(failed->message, addOns_);
        message->setTextFormat(Qt::PlainText);
        message->setObjectName(QStringLiteral("modifiersError"));
        layout->addWidget(message);
        return;
    }
    for (const auto& group : shownGroups()) {
        QString heading = group.group.groupName;
        // The group with id -1 gets its bare name as heading; the limits are written out for the
        // others.
        if (group.group.groupId != -1) {
            heading += QStringLiteral("(Min: %1 - Max: %2)").arg(group.group.minSelectable).arg(group.group.maxSelectable);
        }
        auto* head = new QLabel(heading, addOns_);
        head->setObjectName(QStringLiteral("groupHeader_%1").arg(group.group.groupId));
        head->setStyleSheet(QStringLiteral("font-weight:600;margin-top:8px;"));
        layout->addWidget(head);
        auto* grid = new QGridLayout;
        // This picks the round or square mark only. What a second tap in a group of maximum 1 does
        // is decided by modifierTap, not here.
        const bool radio = group.group.maxSelectable == 1;
        int index = 0;
        for (const auto& item : group.modifierProducts) {
            const bool selected = add_flow::isModifierSelected(selection(), group.group.groupId, item);
            // Tiles in the grid view carry no mark; there the checked style's thicker border tells
            // a chosen add-on.
            const QString mark = view_ == ModifierViewType::grid ? QString()
                                 : radio ? (selected ? QStringLiteral("◉ ") : QStringLiteral("○ "))
                                         : (selected ? QStringLiteral("☑ ") : QStringLiteral("☐ "));
            // The food-type mark of the add-on: a dot for veg, a triangle for non-veg.
            const QString veg = item.modifier.isVeg ? QStringLiteral("● ") : QStringLiteral("▲ ");
            const QString price = zt_core::NumberFormatter::price(item.product.price, sessionCurrency());
            auto* row = new QPushButton(view_ == ModifierViewType::grid
                                            ? QStringLiteral("%1\n%2").arg(item.product.name, price)
                                            : QStringLiteral("%1%2%3    %4").arg(mark, veg, item.product.name, price),
                                        addOns_);
            row->setObjectName(QStringLiteral("addon_%1_%2").arg(group.group.groupId).arg(item.modifier.id));
            row->setProperty("addon", true);
            row->setCheckable(true);
            row->setChecked(selected);
            if (view_ == ModifierViewType::grid) row->setMinimumSize(110, 80);
            // The ids are copied for the click handler because the group and item belong to a
            // temporary list that is gone once this method returns.
            const qint64 groupId = group.group.groupId;
            const qint64 modifierId = item.modifier.id;
            connect(row, &QPushButton::clicked, this, [this, groupId, modifierId] { tapModifier(groupId, modifierId); });
            if (view_ == ModifierViewType::grid) {
                // Three tiles to a row, filled from the left: index 4 lands in row 1, column 1.
                // The list view uses a single column.
                grid->addWidget(row, index / 3, index % 3);
            } else {
                grid->addWidget(row, index, 0);
            }
            ++index;
        }
        layout->addLayout(grid);
    }
    layout->addStretch(1);
}

void SelectModifierPage::updateConfirm() {
    // An empty list of earlier add-ons counts as adding, not as editing. confirm uses the same
    // test for replaceQty, and the two must stay alike or the caption would promise something else
    // than the result does.
    const bool editing = param_.selectedModifiers && !param_.selectedModifiers->empty();
    const QString verb = editing ? RODI_ADD_PAGE_TEXT(this, update_item, "Update Item")
                                 : RODI_ADD_PAGE_TEXT(this, add_item, "Add Item");
    const double amount = add_flow::modifierConfirmAmount(param_.productPrice, selection());
    static_cast<zt_core::PrimaryButton*>(confirm_)->setCaption(
        verb + QStringLiteral(" | ") + zt_core::NumberFormatter::price(amount, sessionCurrency()));
}

std::optional<ModifierSelectionResult> SelectModifierPage::confirm() {
    // Only the groups shown for the selected variant are checked: a group
    // the variant hides has nothing to choose from, and its minimum would
    // make the variant unsellable.
    if (std::holds_alternative<GetModifiersResult>(modifiers_->state())) {
        if (auto failed = add_flow::validateGroupSelection(shownGroups(), selection())) {
            setError(failed);
            return std::nullopt;
        }
        setError(std::nullopt);
    }
    // Stock matters here only for a product group with a chosen variant, in a billing mode that
    // validates it. The edited line is found in the cart by its key and handed over as the line
    // being changed; for a new item the pointer stays null.
    if (param_.isProductGroup && batchVariant_ && validatesInventory(param_.billingMode)) {
        const zt_core::CartItem* changed = nullptr;
        for (const auto& line : param_.cartItems) {
            if (param_.editedLine && zt_core::lineItemKey(line) == zt_core::lineItemKey(*param_.editedLine)) changed = &line;
        }
        if (!BillingInventoryLimitHelper::ensureBatchVariantQty(this, param_.billingMode, *batchVariant_, param_.cartItems,
                                                                changed, param_.product, param_.quantity)) {
            return std::nullopt;
        }
    }
    // Reached also when the group check was skipped, so an error left from before does not outlast
    // a successful confirm.
    setError(std::nullopt);
    ModifierSelectionResult result;
    for (const auto& m : selection()) result.modifiers.push_back(m);
    result.qty = param_.quantity;
    result.replaceQty = param_.selectedModifiers && !param_.selectedModifiers->empty();
    result.batchVariant = batchVariant_;
    return result;
}

}  // namespace rodi

#include "moc_select_modifier_page.cpp"
