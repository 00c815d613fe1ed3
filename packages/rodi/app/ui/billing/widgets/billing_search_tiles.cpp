/*
 * Builds the widgets a billing search shows: a suggestion row with its kind's pill, a product row
 * that runs an action when tapped, and a dialog listing product rows to choose from. In the dialog
 * a row does not carry its product back; its action pops the dialog with the row's index.
 * openDialog waits for that value and looks the index up in a copy it kept, so the answer does not
 * depend on the dialog still existing.
 */
#include "rodi/app/ui/billing/widgets/billing_search_tiles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/app/ui/billing/pages/add_page_texts.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_widgets/common/key_activation.h"

namespace rodi {

namespace {

// Gives a style sheet colour with its own opacity, which QColor::name() would leave out: the
// product blue 0xFF2A6AB4 at 0.1 becomes "rgba(42,106,180,0.1)".
QString tinted(const QColor& colour, double alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

QLabel* addToCartLabel(QWidget* parent, const QColor& colour) {
    auto* add = new QLabel(QStringLiteral("Add to Cart"), parent);
    add->setObjectName(QStringLiteral("searchAddToCart"));
    add->setStyleSheet(QStringLiteral("font-weight:700;color:%1;").arg(colour.name()));
    return add;
}

}  // namespace

// There is no default branch, so a compiler that checks switches over enums can point out a newly
// added kind. A value outside the four gives an empty string, and the pill would then show no
// text.
QString BillingSearchResultTile::kindLabel(BillingSearchResultType type) {
    switch (type) {
        case BillingSearchResultType::product:
            return QStringLiteral("Product");
        case BillingSearchResultType::category:
            return QStringLiteral("Category");
        case BillingSearchResultType::subCategory:
            return QStringLiteral("Subcategory");
        case BillingSearchResultType::brand:
            return QStringLiteral("Brand");
    }
    return {};
}

// QColor built from a single integer ignores the top byte, so the leading FF has no effect and the
// colours are opaque. A value outside the four kinds gives an invalid QColor, whose name() is
// black.
QColor BillingSearchResultTile::kindColour(BillingSearchResultType type) {
    switch (type) {
        case BillingSearchResultType::product:
            return QColor(0xFF2A6AB4u);
        case BillingSearchResultType::category:
            return QColor(0xFFF68E1Eu);
        case BillingSearchResultType::subCategory:
            return QColor(0xFF5588C3u);
        case BillingSearchResultType::brand:
            return QColor(0xFF737491u);
    }
    return {};
}

BillingSearchResultTile::BillingSearchResultTile(const BillingSearchResult& result, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("billingSearchResult"));
    const QColor colour = kindColour(result.type());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(result.title(), this);
    title->setObjectName(QStringLiteral("searchResultTitle"));
    title->setStyleSheet(QStringLiteral("font-size:16px;font-weight:500;"));
    texts->addWidget(title);
    // A subtitle that is absent or only blanks gets no label, so the title stands alone without an
    // empty line under it. The trimming serves the test only; the text is shown as it came.
    if (result.subtitle() && !result.subtitle()->trimmed().isEmpty()) {
        auto* subtitle = new QLabel(*result.subtitle(), this);
        subtitle->setTextFormat(Qt::PlainText);
        subtitle->setObjectName(QStringLiteral("searchResultSubtitle"));
        subtitle->setStyleSheet(QStringLiteral("color:%1;").arg(colour.name()));
        texts->addWidget(subtitle);
    }
    // The stretch of 1 gives the texts the spare width and holds the pill's column at the right
    // edge.
    row->addLayout(texts, 1);
    auto* trailing = new QVBoxLayout;
    trailing->setSpacing(2);
    auto* pill = new QLabel(kindLabel(result.type()), this);
    pill->setObjectName(QStringLiteral("searchResultKind"));
    pill->setAlignment(Qt::AlignCenter);
    pill->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:8px;padding:2px 8px;")
                            .arg(colour.name(), tinted(colour, 0.1)));
    trailing->addWidget(pill, 0, Qt::AlignRight);
    // Only a product can go straight into the cart. The label is a hint and has no click handling
    // of its own, and neither has this tile.
    if (result.type() == BillingSearchResultType::product) {
        trailing->addWidget(addToCartLabel(this, colour), 0, Qt::AlignRight);
    }
    row->addLayout(trailing);
}

SearchProductTile::SearchProductTile(const zt_core::Product& product, std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("searchProductTile_%1").arg(product.id));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(product.name, this);
    // A product name is data, so characters such as "<b>" must appear as typed and not be taken
    // for rich text.
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size:15px;"));
    texts->addWidget(title);
    auto* priceRow = new QHBoxLayout;
    addPriceWithRule(priceRow, product, this);
    priceRow->addStretch(1);
    texts->addLayout(priceRow);
    row->addLayout(texts, 1);
    row->addWidget(addToCartLabel(this, QColor(0xFFF68E1Eu)));
    // The action is copied before it runs because it may destroy this tile, and onTap_ with it;
    // the local copy stays alive until the call returns. An empty action is skipped.
    zt_widgets::KeyActivation::enable(this, [this] { const auto tap = onTap_; if (tap) tap(); });
}

// The tap counts on release, and only with the left button and the pointer still inside the tile,
// so dragging off the row before letting go cancels it.
void SearchProductTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && onTap_) onTap_();
}

// The argument is moved into products_ first and is empty from then on, so the body must read the
// member.
ProductSelectionDialog::ProductSelectionDialog(std::vector<zt_core::Product> products, QWidget* parent)
    : QFrame(parent), products_(std::move(products)) {
    setObjectName(QStringLiteral("productSelectionDialog"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(RODI_ADD_PAGE_TEXT(this, select_product, "Select Product"), this);
    title->setObjectName(QStringLiteral("productSelectionTitle"));
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:600;"));
    auto* close = new QPushButton(QStringLiteral("\u2715"), this);
    close->setObjectName(QStringLiteral("productSelectionClose"));
    close->setFlat(true);
    // Popped without a value, which openDialog turns into "no product chosen".
    connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    header->addWidget(title, 1);
    header->addWidget(close);
    layout->addLayout(header);
    // Each row captures its index by value, since the loop variable is gone by the time of a tap.
    // Tapping the third row pops the dialog with 2, and the order of products_ must therefore stay
    // the order of openDialog's list.
    for (std::size_t i = 0; i < products_.size(); ++i) {
        layout->addWidget(new SearchProductTile(
            products_[i],
            [this, i] { zt_core::AppNavigator::pop(this, QVariant::fromValue(static_cast<qlonglong>(i))); }, this));
    }
    // Takes the height left over, so a short list stays at the top and its rows are not spread
    // out.
    layout->addStretch(1);
    // The route gives its content the focus when it opens: the first row takes it.
    if (auto* first = findChild<SearchProductTile*>()) setFocusProxy(first);
}

void ProductSelectionDialog::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // The rows are a list for the keys: the first has the focus, the arrows
    // move, Enter takes the row.
    if (focusGiven_) return;
    // A widget can receive several show events. The flag limits this to the first, so a later one
    // does not pull the focus away from the row the user had reached. With no products there is no
    // row and nothing is focused.
    focusGiven_ = true;
    if (auto* first = findChild<SearchProductTile*>()) first->setFocus(Qt::OtherFocusReason);
}

// The list is taken by value because a coroutine outlives the call that started it; a reference
// could point to a list the caller has already dropped while the dialog is open.
QCoro::Task<std::optional<zt_core::Product>> ProductSelectionDialog::openDialog(
    QWidget* context, std::vector<zt_core::Product> products) {
    // Copied before the move on the next line empties `products`. The copy lives in the coroutine
    // and is still there after the wait, whatever has become of the dialog.
    const std::vector<zt_core::Product> kept = products;
    auto* dialog = new ProductSelectionDialog(std::move(products));
    const QVariant chosen = co_await zt_core::AppNavigator::adaptiveDialog(context, dialog);
    if (!chosen.isValid()) co_return std::nullopt;
    const qlonglong index = chosen.toLongLong();
    // Guards the lookup below: with three products 0 to 2 are accepted, while -1 or 3 gives no
    // product.
    if (index < 0 || index >= static_cast<qlonglong>(kept.size())) co_return std::nullopt;
    co_return kept[static_cast<std::size_t>(index)];
}

}  // namespace rodi

#include "moc_billing_search_tiles.cpp"
