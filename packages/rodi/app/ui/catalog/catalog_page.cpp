/*
 * Builds the catalogue home and the registry that turns a section key into a page. The card takes
 * its entries from a fixed key list, while the pane, a tap and a section's own route look up the
 * builder in one shared table. On the page, selected_ and the width class decide which entry is
 * lit and what the pane holds, so a change of either is followed by refreshEntries() and
 * buildRightPanel(). On a large window a tap changes selected_; on a smaller one it pushes a page
 * and leaves selected_ as it was.
 */
#include "rodi/app/ui/catalog/catalog_page.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/catalog/brands_catalog_page.h"
#include "rodi/app/ui/catalog/catalog_section_frame.h"
#include "rodi/app/ui/catalog/catalog_texts.h"
#include "rodi/app/ui/catalog/category_catalog_page.h"
#include "rodi/app/ui/catalog/charges_catalog_page.h"
#include "rodi/app/ui/catalog/discounts_catalog_page.h"
#include "rodi/app/ui/catalog/products_catalog_page.h"
#include "rodi/app/ui/catalog/taxes_catalog_page.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kCatalogHomeTag = QStringLiteral("CatalogPage");

// Created on first use and handed out by reference, so add() and remove() change what later
// lookups see. An entry holds a function and no widget; nothing is built until that function is
// called.
std::map<QString, CatalogSection>& catalogSectionTable() {
    static std::map<QString, CatalogSection> table = {
        {QStringLiteral("Products"), CatalogSection{[] { return static_cast<QWidget*>(ProductsCatalogPage::create()); }}},
        {QStringLiteral("Categories"), CatalogSection{[] { return static_cast<QWidget*>(CategoryCatalogPage::create()); }}},
        {QStringLiteral("Brands"), CatalogSection{[] { return static_cast<QWidget*>(BrandsCatalogPage::create()); }}},
        {QStringLiteral("Taxes"), CatalogSection{[] { return static_cast<QWidget*>(TaxesCatalogPage::create()); }}},
        {QStringLiteral("Charges"), CatalogSection{[] { return static_cast<QWidget*>(ChargesCatalogPage::create()); }}},
        {QStringLiteral("Discounts"), CatalogSection{[] { return static_cast<QWidget*>(DiscountsCatalogPage::create()); }}},
    };
    return table;
}

// The match is case-sensitive and falls back to the key itself: "Taxes" gives the translated name,
// "taxes" comes back unchanged.
QString catalogSectionLabel(const zt_l10n::AppLocalizations& t, const QString& key) {
    if (key == QLatin1String("Products")) return t.products();
    if (key == QLatin1String("Categories")) return t.categories();
    if (key == QLatin1String("Brands")) return t.brands();
    if (key == QLatin1String("Taxes")) return t.taxes();
    if (key == QLatin1String("Charges")) return t.charges();
    if (key == QLatin1String("Discounts")) return t.discounts();
    return key;
}

}  // namespace

void CatalogSectionRegistry::add(const QString& key, CatalogSection section) { catalogSectionTable()[key] = std::move(section); }
void CatalogSectionRegistry::remove(const QString& key) { catalogSectionTable().erase(key); }

// Gives null both for a key not in the table and for an entry whose buildPage is empty, so a
// caller may call buildPage on any non-null result. The pointer goes into the table and must not
// be kept across a remove() of that key.
const CatalogSection* CatalogSectionRegistry::find(const QString& key) {
    const auto it = catalogSectionTable().find(key);
    return it == catalogSectionTable().end() || !it->second.buildPage ? nullptr : &it->second;
}

// Sets the order of the card, which the table cannot, as std::map sorts by key. The list does not
// follow the table: a removed section keeps its entry and shows the not-built text, and a newly
// added key gets no entry.
const QStringList& CatalogSectionRegistry::keys() {
    static const QStringList all{QStringLiteral("Products"), QStringLiteral("Categories"), QStringLiteral("Brands"),
                                 QStringLiteral("Taxes"),    QStringLiteral("Charges"),    QStringLiteral("Discounts")};
    return all;
}

QString CatalogSectionRegistry::pathOf(const QString& key) { return QStringLiteral("/catalog/") + key.toLower(); }

QWidget* CatalogSectionRegistry::buildRoutePage(const QString& key) {
    if (const CatalogSection* section = find(key)) return section->buildPage();
    return rodiNotBuiltPage(key.toLower());
}

CatalogPage::CatalogPage(std::optional<QString> selectedKey, QWidget* parent)
    : QWidget(parent), openingKey_(std::move(selectedKey)) {
    setObjectName(QStringLiteral("catalogPage"));
    // The key the route gave, read back as the router's pages carry theirs.
    setProperty("key", openingKey_.value_or(QString()));
    const auto t = zt_widgets::textsOf(this);
    auto* bar = new zt_widgets::ActionAppBar(t->catalog(), {}, true);
    bar->setObjectName(QStringLiteral("catalogAppBar"));

    auto* listPane = new QWidget;
    listPane->setObjectName(QStringLiteral("catalogListPane"));
    auto* listColumn = new QVBoxLayout(listPane);
    listColumn->setContentsMargins(16, 16, 16, 16);
    auto* card = new QFrame(listPane);
    card->setObjectName(QStringLiteral("catalogSections"));
    card->setStyleSheet(QStringLiteral("QFrame#catalogSections { background: white; border-radius: 12px; }"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 6, 0, 6);
    cardColumn->setSpacing(0);
    QPointer<CatalogPage> self(this);
    bool first = true;
    for (const QString& key : CatalogSectionRegistry::keys()) {
        if (!first) {
            auto* line = new zt_widgets::HorizontalDottedLine(-1, 3, 2, QColor(0xFF9E9E9Eu), card);
            line->setContentsMargins(8, 0, 8, 0);
            cardColumn->addWidget(line);
        }
        first = false;
        auto* button = new QPushButton(catalogSectionLabel(*t, key), card);
        button->setObjectName(QStringLiteral("catalogEntry_") + key);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
        button->setMinimumHeight(52);
        connect(button, &QPushButton::clicked, this, [self, key] {
            if (self) self->onReportTap(key);
        });
        entries_[key] = button;
        cardColumn->addWidget(button);
    }
    listColumn->addWidget(card);
    listColumn->addStretch(1);

    panelHost_ = new QWidget;
    panelHost_->setObjectName(QStringLiteral("catalogRightPanel"));
    panelColumn_ = new QVBoxLayout(panelHost_);
    panelColumn_->setContentsMargins(0, 0, 0, 0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new zt_widgets::CustomAdaptiveScaffold(bar, listPane, panelHost_, 0.3, QColor(0xF2, 0xF9, 0xFA), this);
    scaffold_->setSlotAnimation(1000);
    column->addWidget(scaffold_);

    // wasLarge_ has to hold the width class the pane is built for, as resizeEvent() rebuilds only
    // when the class differs from it.
    wasLarge_ = zt_core::ContextExt::isLarge(this);
    refreshEntries();
    buildRightPanel();
    // The key it opened with takes over once the first frame is out.
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        const QString opening = self->openingKey_.value_or(QStringLiteral("Products"));
        // Opened with "Taxes", the page first builds the products pane and swaps it below. With no
        // key or with "Products" it stops here, which spares building the same pane twice.
        if (opening == self->selected_) return;
        self->selected_ = opening;
        self->refreshEntries();
        self->buildRightPanel();
    });
}

// Percent-encoding keeps a key with reserved characters in one piece: "A&B" gives
// "/catalog?key=A%26B".
QString CatalogPage::locationOf(const std::optional<QString>& selectedKey) {
    QString location = QStringLiteral("/catalog");
    if (selectedKey) location += QStringLiteral("?key=") + QString::fromLatin1(QUrl::toPercentEncoding(*selectedKey));
    return location;
}

QCoro::Task<QVariant> CatalogPage::navigate(QWidget* context, std::optional<QString> selectedKey) {
    // Must come before the page is created, because selectedKey is moved into its constructor and
    // cannot be relied on afterwards.
    const QString location = locationOf(selectedKey);
    auto opening = rodiNavigate(context, location, new CatalogPage(std::move(selectedKey)));
    co_return co_await std::move(opening);
}

QPushButton* CatalogPage::entry(const QString& key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second;
}

bool CatalogPage::isHighlighted(const QString& key) const {
    const QPushButton* button = entry(key);
    return button && button->property("highlighted").toBool();
}

QString CatalogPage::labelFor(const QString& key) const { return catalogSectionLabel(*zt_widgets::textsOf(this), key); }

void CatalogPage::onReportTap(const QString& key) {
    if (zt_core::ContextExt::isLarge(this)) {
        // There is no check for a repeated tap, so tapping the lit entry builds its page anew.
        // selected_ must be set first, as both calls below read it.
        selected_ = key;
        refreshEntries();
        buildRightPanel();
        return;
    }
    // Below the large width the section's own page goes on top; the home stays under it.
    if (const CatalogSection* section = CatalogSectionRegistry::find(key)) {
        // If the window is widened later, the pane shows the section chosen before this tap, not
        // the one pushed here.
        zt_logging::runGuarded(zt_core::AppNavigator::push(this, section->buildPage()), kCatalogHomeTag);
    } else {
        zt_logging::runGuarded(
            rodiNavigate(this, CatalogSectionRegistry::pathOf(key), rodiNotBuiltPage(labelFor(key).toLower())), kCatalogHomeTag);
    }
}

void CatalogPage::refreshEntries() {
    const bool large = zt_core::ContextExt::isLarge(this);
    for (const auto& [key, button] : entries_) {
        // An entry is lit only while the pane beside it can show its section; below the large
        // width there is no pane.
        const bool lit = large && selected_ == key;
        button->setProperty("highlighted", lit);
        button->setStyleSheet(
            (lit ? QStringLiteral("QPushButton { color: #0D47A1; background: #F0F9FF; font-weight: 700;")
                 : QStringLiteral("QPushButton { color: black; background: white; font-weight: 400;")) +
            QStringLiteral(" font-size: 16px; text-align: left; padding: 12px 16px; border: none; border-radius: 10px; }"
                           "QPushButton:focus { border: 2px solid #2A6AB4; }"));
    }
}

void CatalogPage::buildRightPanel() {
    if (panel_) {
        // deleteLater() frees the old holder only once control is back in the event loop, so it is
        // hidden now to give up its place in the layout. Otherwise the old and the new holder
        // would share the column for a moment.
        panel_->hide();
        panel_->deleteLater();
        panel_ = nullptr;
    }
    if (!zt_core::ContextExt::isLarge(this)) return;
    auto* holder = new QWidget(panelHost_);
    holder->setObjectName(QStringLiteral("catalogPane"));
    holder->setProperty(kCatalogPaneProperty, true);
    auto* column = new QVBoxLayout(holder);
    // The table is asked first, so a section added under a new key shows its page even without an
    // entry in the card. A listed key without a builder comes next, and only a key unknown to both
    // shows itself.
    if (const CatalogSection* section = CatalogSectionRegistry::find(selected_)) {
        const int inset = selected_ == QLatin1String("Products") ? 16 : 8;
        column->setContentsMargins(inset, inset, inset, inset);
        column->addWidget(section->buildPage());
    } else if (CatalogSectionRegistry::keys().contains(selected_)) {
        column->addWidget(catalog_ui::centred(
            QStringLiteral("The %1 page is not available in this build yet.").arg(labelFor(selected_)),
            QStringLiteral("catalogNotBuilt"), holder));
    } else {
        auto* unknown = catalog_ui::text(selected_, 16, 400, QColor(catalog_ui::kDark), holder);
        unknown->setObjectName(QStringLiteral("catalogUnknownKey"));
        unknown->setAlignment(Qt::AlignCenter);
        column->addWidget(unknown);
    }
    panelColumn_->addWidget(holder);
    holder->show();
    panel_ = holder;
}

void CatalogPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (focusWidget() && isAncestorOf(focusWidget())) return;
    // selected_ may be a key without an entry, so the focus falls back to "Products", which is
    // always in keys().
    QPushButton* start = entry(selected_);
    (start ? start : entry(QStringLiteral("Products")))->setFocus(Qt::OtherFocusReason);
}

void CatalogPage::keyPressEvent(QKeyEvent* event) {
    const zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    // Escape closes the page only while its own route is on top and can be popped. In other cases
    // the base class leaves the event unaccepted, and it travels on to the parent.
    if (event->key() == Qt::Key_Escape && navigator && navigator->canPop() && navigator->topRoute() == navigator->routeOf(this)) {
        zt_core::AppNavigator::pop(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CatalogPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool large = zt_core::ContextExt::isLarge(this);
    // Rebuilding on each resize step would throw away the section's page and its state while the
    // window is dragged. Only crossing the large width gets past here: narrowing drops the pane,
    // widening builds it again for selected_.
    if (large == wasLarge_) return;
    wasLarge_ = large;
    refreshEntries();
    buildRightPanel();
}

}  // namespace rodi

#include "moc_catalog_page.cpp"
