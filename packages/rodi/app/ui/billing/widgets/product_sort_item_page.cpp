/*
 * Shows the sort options as rows, with an optional stock checkbox, on top of a ProductSortChoice
 * that holds what is picked. A tap on a row changes the choice's selection, whose signal repaints
 * the rows; the rows never mark themselves. Apply asks the choice for the final option and pops
 * the page with its sort value, which navigate() turns back into an option for the caller. The
 * close button pops without a value, and that is how the caller tells the two apart.
 */
#include "rodi/app/ui/billing/widgets/product_sort_item_page.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/app/ui/billing/pages/add_page_texts.h"
#include "rodi/domain/billing/page/product_sort_choice.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/primary_button.h"

namespace rodi {

namespace {

using zt_core::BillingProductFilter;

// The options in the order shown, each with its label.
QString sortOptionLabel(QWidget* context, BillingProductFilter option) {
    switch (option) {
        case BillingProductFilter::creationDate:
            return RODI_ADD_PAGE_TEXT(context, creation_date, "Creation Date");
        case BillingProductFilter::nameAtoZ:
            return RODI_ADD_PAGE_TEXT(context, name_a_to_z, "Name (A to Z)");
        case BillingProductFilter::nameZtoA:
            return RODI_ADD_PAGE_TEXT(context, name_z_to_a, "Name (Z to A)");
        case BillingProductFilter::priceLowToHigh:
            return RODI_ADD_PAGE_TEXT(context, price_low_to_high, "Price (Low to High)");
        case BillingProductFilter::priceHighToLow:
            return RODI_ADD_PAGE_TEXT(context, price_high_to_low, "Price (High to Low)");
        case BillingProductFilter::sortSequence:
            return RODI_ADD_PAGE_TEXT(context, sort_sequence, "Sort Sequence");
    }
    // Reached by a number cast to the enum that matches none of its options; the label is then
    // empty.
    return {};
}

}  // namespace

// The coroutine waits until the page is popped. Apply sends a number, for example 3, which is read
// here with toLongLong() and mapped back to its option; a pop without a value gives an invalid
// QVariant and so nullopt.
QCoro::Task<std::optional<BillingProductFilter>> ProductSortItemPage::navigate(QWidget* context) {
    auto* page = new ProductSortItemPage();
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 500;
    const QVariant result = co_await zt_core::AppNavigator::adaptivePush(context, page, options);
    if (!result.isValid()) co_return std::nullopt;
    co_return zt_core::billingProductFilterFromSortValue(result.toLongLong());
}

// The page owns its choice. A null argument is replaced by a fresh one, so choice_ can be used
// below without a check.
ProductSortItemPage::ProductSortItemPage(std::unique_ptr<ProductSortChoice> choice, QWidget* parent)
    : QWidget(parent), choice_(choice ? std::move(choice) : std::make_unique<ProductSortChoice>()) {
    setObjectName(QStringLiteral("productSortItemPage"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);

    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(RODI_ADD_PAGE_TEXT(this, sort_by_item, "Sort Items"));
    title->setObjectName(QStringLiteral("sortTitle"));
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:600;"));
    auto* close = new QPushButton(QStringLiteral("\u2715"));
    close->setObjectName(QStringLiteral("sortClose"));
    close->setFlat(true);
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    titleRow->addWidget(title, 1);
    titleRow->addWidget(close);
    layout->addLayout(titleRow);

    rows_ = new QVBoxLayout;
    rows_->setSpacing(2);
    layout->addLayout(rows_);
    // Rows follow the enum's numbers from 0 up. refreshRows() relies on this: it takes a row's
    // position both as the option and as the sort value to compare, so the three numberings have
    // to agree.
    for (std::size_t i = 0; i < zt_core::EnumNames<BillingProductFilter>::values.size(); ++i) {
        const auto option = static_cast<BillingProductFilter>(i);
        auto* row = new QPushButton(sortOptionLabel(this, option));
        row->setObjectName(QStringLiteral("sortOption_%1").arg(zt_core::sortValueOf(option)));
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
        // A tap neither closes the page nor touches the row; the repaint comes through
        // stateChanged, connected below.
        connect(row, &QPushButton::clicked, this, [this, option] { choice_->selection().select(option); });
        rows_->addWidget(row);
    }
    connect(&choice_->selection(), &zt_core::StateNotifier::stateChanged, this, [this] { refreshRows(); });

    // Without this section hideZeroStock_ stays null, which the Clear handler has to allow for.
    if (ProductSortChoice::showsStockSection()) {
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        layout->addWidget(divider);
        auto* heading = new QLabel(RODI_ADD_PAGE_TEXT(this, filter_by_stock, "FILTER BY STOCK"));
        heading->setObjectName(QStringLiteral("stockFilterHeading"));
        heading->setStyleSheet(QStringLiteral("color:#6B6B6B;font-weight:600;"));
        layout->addWidget(heading);
        hideZeroStock_ = new QCheckBox(RODI_ADD_PAGE_TEXT(this, hide_zero_stock_products, "Hide zero stock products"));
        hideZeroStock_->setObjectName(QStringLiteral("hideZeroStockSwitch"));
        // Set before the signal is connected, so showing the present value does not write it back
        // into the choice.
        hideZeroStock_->setChecked(choice_->hideZeroStock());
        connect(hideZeroStock_, &QCheckBox::toggled, this, [this](bool on) { choice_->setHideZeroStock(on); });
        layout->addWidget(hideZeroStock_);
        auto* hint = new QLabel(RODI_ADD_PAGE_TEXT(
            this, hide_zero_stock_products_hint,
            "Only show inventory items with stock greater than zero. Bundles, vouchers and modifiers are unaffected."));
        hint->setWordWrap(true);
        hint->setStyleSheet(QStringLiteral("color:#8A8A8A;"));
        layout->addWidget(hint);
    }
    layout->addStretch(1);

    auto* bar = new QHBoxLayout;
    auto* clear = new QPushButton(RODI_ADD_PAGE_TEXT(this, clear, "Clear"));
    clear->setObjectName(QStringLiteral("sortClear"));
    clear->setMinimumHeight(45);
    clear->setStyleSheet(QStringLiteral("QPushButton{color:#D32F2F;border:1px solid #D32F2F;border-radius:12px;}"));
    // The rows follow the choice by signal, but the checkbox does not listen to it and is unticked
    // by hand. If it was ticked, that fires toggled and sets the choice's flag to false once more.
    // The page stays open: the caller hears of it after Apply.
    connect(clear, &QPushButton::clicked, this, [this] {
        choice_->clear();
        if (hideZeroStock_) hideZeroStock_->setChecked(false);
    });
    auto* apply = new zt_core::PrimaryButton(RODI_ADD_PAGE_TEXT(this, apply, "Apply"), true);
    apply->setObjectName(QStringLiteral("sortApply"));
    connect(apply, &QPushButton::clicked, this, [this] {
        const BillingProductFilter chosen = choice_->apply();
        // Sent as qlonglong, the type navigate() reads. The value is what makes this pop count as
        // a choice.
        zt_core::AppNavigator::pop(this, QVariant::fromValue(static_cast<qlonglong>(zt_core::sortValueOf(chosen))));
    });
    bar->addWidget(clear, 1);
    bar->addWidget(apply, 1);
    layout->addLayout(bar);
    // The signal tells of later changes only, so the row selected at opening is marked here.
    refreshRows();
}

ProductSortItemPage::~ProductSortItemPage() = default;

void ProductSortItemPage::refreshRows() {
    const std::optional<BillingProductFilter>& selected = choice_->selection().state().selected;
    // The index counts layout items, not buttons, so anything else put between the rows would
    // shift the options after it. The layout should hold the option buttons alone, in enum order.
    for (int i = 0; i < rows_->count(); ++i) {
        auto* row = qobject_cast<QPushButton*>(rows_->itemAt(i)->widget());
        if (!row) continue;
        const bool on = selected && zt_core::sortValueOf(*selected) == i;
        const QString label = sortOptionLabel(this, static_cast<BillingProductFilter>(i));
        // The label is built anew each time; adding the tick to the row's present text would pile
        // up ticks. With nothing selected, no row is marked.
        row->setText(on ? label + QStringLiteral("   \u2713") : label);
        row->setProperty("selected", on);
        row->setStyleSheet(
            on ? QStringLiteral("text-align:left;padding:10px;font-weight:700;background:#FEF4E8;color:#F68E1E;")
               : QStringLiteral("text-align:left;padding:10px;font-weight:400;"));
    }
}

}  // namespace rodi

#include "moc_product_sort_item_page.cpp"
