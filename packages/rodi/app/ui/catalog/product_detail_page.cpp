/*
 * Shows one product as a scrolling column of cards, or a spinner, error or waiting text while
 * there is no product to show. The constructor connects the cubit, draws its current state and
 * starts the load; each later state makes render() replace the body below the app bar. A loaded
 * state goes to productDetailLoadedView(), which builds the picture card itself and the other
 * cards through productDetailCard(). The body is rebuilt from the state and never updated in
 * place.
 */
#include "rodi/app/ui/catalog/product_detail_page.h"

#include <QFrame>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/catalog/catalog_texts.h"
#include "rodi/domain/catalog/product_detail_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/text_image.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

using catalog_ui::kDark;

// One label and value pair of a card. The name goes on the value's label, so a single value can be
// found in the widget tree, for example with findChild.
struct ProductDetailItem {
    QString label;
    QString value;
    QString name;  // the value's objectName
};

// Builds a white card with the pairs stacked in the order given. The inset is the margin on all
// four sides and the gap is the space between heading and pairs; inside a pair the space between
// label and value is fixed at 12.
QFrame* productDetailCard(const QString& heading, const std::vector<ProductDetailItem>& items, int inset, int gap,
                   const QString& objectName, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(objectName);
    // The rule is bound to the card's own object name because QLabel is a QFrame too: a plain
    // QFrame rule would give each label inside its own white box with round corners. The name must
    // therefore be usable as a style sheet id.
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border-radius: 12px; }").arg(objectName));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(gap);
    // An empty heading adds no label and so no gap at the top. Otherwise the heading's name is
    // derived from the card's: generalCard gives generalCardHeading.
    if (!heading.isEmpty()) {
        auto* title = catalog_ui::text(heading, 20, 600, QColor(kDark), card);
        title->setObjectName(objectName + QStringLiteral("Heading"));
        column->addWidget(title);
    }
    for (const ProductDetailItem& item : items) {
        auto* pair = new QVBoxLayout;
        pair->setSpacing(12);
        pair->addWidget(catalog_ui::text(item.label, 16, 700, QColor(kDark), card));
        auto* value = catalog_ui::text(item.value, 12, 400, QColor(kDark), card);
        value->setObjectName(item.name);
        // Long values such as descriptions wrap within the card, and the user can select them with
        // the mouse to copy them.
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        pair->addWidget(value);
        column->addLayout(pair);
    }
    return card;
}

// Reads the session's currency at the time of the call, so prices already on screen keep their
// text until the next render().
QString detailPriceText(double amount) { return zt_core::NumberFormatter::price(amount, zt_widgets::sessionCurrencyCode()); }

// Builds the view for one loaded state. The cards stand in the order they are added here, and each
// value's object name is unique within the page, so new rows need a name of their own.
QWidget* productDetailLoadedView(const zt_core::ProductDetail& d, const zt_l10n::AppLocalizations& t, QWidget* parent) {
    using namespace product_detail_text;
    const zt_core::Product& p = d.product;
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("productDetailScroll"));
    // The content takes the viewport's width, which makes the values wrap as the window or side
    // sheet narrows.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("productDetailCards"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("QWidget#productDetailCards { background: #F2F9FA; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);

    auto* pictureCard = new QFrame(content);
    pictureCard->setObjectName(QStringLiteral("pictureCard"));
    pictureCard->setStyleSheet(QStringLiteral("QFrame#pictureCard { background: white; border-radius: 12px; }"));
    auto* pictureColumn = new QVBoxLayout(pictureCard);
    pictureColumn->setContentsMargins(20, 40, 20, 20);
    auto* picture = new zt_widgets::TextImage(p.name, p.image, pictureCard);
    // The fixed 200 by 150 box is only for a product with a name; without one the widget keeps the
    // size it chooses itself.
    if (!p.name.isEmpty()) picture->setFixedSize(200, 150);
    pictureColumn->addWidget(picture, 0, Qt::AlignHCenter);
    column->addWidget(pictureCard);

    const QString dash = QStringLiteral("-");
    // Used with value_or(false) below, so a flag that was never set reads the same as one set to
    // no.
    const auto yesNo = [&t](bool on) { return on ? t.yes() : t.no(); };
    column->addWidget(productDetailCard(t.general_details(),
                                 {{t.product_name(), p.name, QStringLiteral("detailName")},
                                  {t.price(), detailPriceText(p.price), QStringLiteral("detailPrice")},
                                  {t.product_description(), description(d), QStringLiteral("detailDescription")}},
                                 20, 12, QStringLiteral("generalCard"), content));
    column->addWidget(productDetailCard(t.pricing(),
                                 {{t.selling_price(), detailPriceText(p.price), QStringLiteral("detailSellingPrice")},
                                  {t.mrp(), detailPriceText(d.mrp), QStringLiteral("detailMrp")},
                                  {t.price_includes_tax(), yesNo(p.priceIncludesTaxes.value_or(false)),
                                   QStringLiteral("detailPriceIncludesTax")},
                                  {t.measurement_unit(), dash, QStringLiteral("detailUnit")}},
                                 20, 16, QStringLiteral("pricingCard"), content));
    column->addWidget(productDetailCard(t.taxes_and_charges(),
                                 {{t.taxes(), dash, QStringLiteral("detailTaxes")},
                                  {t.charges(), dash, QStringLiteral("detailCharges")}},
                                 16, 16, QStringLiteral("taxesCard"), content));
    column->addWidget(productDetailCard(t.category_and_branding(),
                                 {{t.category(), d.categoryName.value_or(QString()), QStringLiteral("detailCategory")},
                                  {t.subcategory(), orDash(d.subCategoryName), QStringLiteral("detailSubCategory")},
                                  {t.brand(), orDash(d.brandName), QStringLiteral("detailBrand")}},
                                 20, 16, QStringLiteral("brandingCard"), content));
    column->addWidget(productDetailCard(t.product_specification(),
                                 {{t.size(), dash, QStringLiteral("detailSize")},
                                  {t.color(), orDash(d.colourName), QStringLiteral("detailColor")},
                                  {t.manufacturer(), orDash(d.manufacturerName), QStringLiteral("detailManufacturer")}},
                                 20, 16, QStringLiteral("specificationCard"), content));
    // The detail's barcode comes first and the product's own is taken only when the detail has
    // none. An empty but present barcode in the detail still counts as present and is not
    // replaced.
    column->addWidget(productDetailCard(t.product_codes(),
                                 {{t.hsn_sac_code(), orDash(d.hsnCode), QStringLiteral("detailHsn")},
                                  {t.barcode(), orDash(d.barcode ? d.barcode : p.barcode), QStringLiteral("detailBarcode")},
                                  {t.sku(), sku(d), QStringLiteral("detailSku")}},
                                 20, 16, QStringLiteral("codesCard"), content));
    column->addWidget(productDetailCard(t.inventory(),
                                 {{QStringLiteral("Track Inventory"), dash, QStringLiteral("detailTrackInventory")},
                                  {QStringLiteral("Low Stock Alert"), yesNo(p.enableLowStockAlert.value_or(false)),
                                   QStringLiteral("detailLowStock")}},
                                 20, 16, QStringLiteral("inventoryCard"), content));
    // Keeps the cards at their natural height at the top when the window is taller than all of
    // them together.
    column->addStretch(1);
    // The scroll area takes ownership of the content, so deleting the returned widget removes all
    // the cards with it.
    scroll->setWidget(content);
    return scroll;
}

}  // namespace

// Takes over the cubit, so pass one that nothing else owns. The signal is connected and the
// present state drawn before the load starts: a QCoro task runs at once up to its first
// suspension, and a state set in that stretch would otherwise be missed.
ProductDetailPage::ProductDetailPage(qint64 productId, ProductDetailCubit* cubit, QWidget* parent)
    : QWidget(parent), productId_(productId), cubit_(cubit) {
    setObjectName(QStringLiteral("productDetailPage"));
    cubit_->setParent(this);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#productDetailPage { background: #F2F9FA; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new zt_widgets::ActionAppBar(zt_widgets::textsOf(this)->product_details(), {}, true, this);
    bar->setObjectName(QStringLiteral("productDetailAppBar"));
    column->addWidget(bar);
    // This inner layout stays for the page's life and holds just the body, so render() can swap it
    // without touching the app bar. The stretch of 1 gives it the height the bar leaves.
    bodyColumn_ = new QVBoxLayout;
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bodyColumn_, 1);
    // Lets the page itself hold the keyboard; the cards have no input field, and Escape has to
    // reach keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    connect(cubit_, &ProductDetailCubit::stateChanged, this, &ProductDetailPage::render);
    render();
    zt_logging::runGuarded(cubit_->loadDetail(productId_), QStringLiteral("ProductDetailPage"));
}

// Opens the page for one product and finishes with the value the push gives back. The load has
// already been started by the constructor when the page is pushed.
QCoro::Task<QVariant> ProductDetailPage::navigate(QWidget* context, qint64 productId) {
    auto* page = new ProductDetailPage(productId, new ProductDetailCubit);
    auto opening = zt_core::AppNavigator::adaptivePush(context, page);
    co_return co_await std::move(opening);
}

void ProductDetailPage::render() {
    // Null on the first call from the constructor. Later the old body is hidden at once, since
    // deleteLater() waits for the event loop and both bodies would otherwise share the column
    // until then.
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    const auto t = zt_widgets::textsOf(this);
    // The branch is chosen at compile time for each state type. The last one takes whatever is not
    // loading, error or loaded, so a new state type added to the variant would compile and show
    // the waiting text.
    QWidget* next = std::visit(
        [&](const auto& state) -> QWidget* {
            using S = std::decay_t<decltype(state)>;
            if constexpr (std::is_same_v<S, ProductDetailLoading>) {
                QWidget* spinner = zt_widgets::CommonStates::loading(this);
                spinner->setObjectName(QStringLiteral("productDetailLoading"));
                return spinner;
            } else if constexpr (std::is_same_v<S, ProductDetailError>) {
                return catalog_ui::centred(t->error_message(state.message), QStringLiteral("productDetailError"), this);
            } else if constexpr (std::is_same_v<S, ProductDetailLoaded>) {
                return productDetailLoadedView(state.detail, *t, this);
            } else {
                return catalog_ui::centred(t->please_wait(), QStringLiteral("productDetailWait"), this);
            }
        },
        cubit_->state());
    bodyColumn_->addWidget(next);
    next->show();
    body_ = next;
}

void ProductDetailPage::keyPressEvent(QKeyEvent* event) {
    // Keys that closeOnEscape() doesn't take go to the base class, which leaves them unaccepted so
    // that a parent can have them.
    if (!catalog_ui::closeOnEscape(this, event)) QWidget::keyPressEvent(event);
}

}  // namespace rodi

#include "moc_product_detail_page.cpp"
