/*
 * Lets the user describe an item that is not in the catalogue and hands it over as a product with
 * its unit. The form draws itself empty, then two independent reads fill the unit and tax chips
 * when they answer. Each choice changes the stored state first and then redraws its whole chip row
 * from it. Add builds the product and passes it to the callback; the page's callback closes the
 * route with the pair, which navigate returns to its caller.
 */
#include "rodi/app/ui/custom_item/add_custom_item_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/common/cart_option_widgets.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/input_formatters_validator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/input_formatters.h"

namespace rodi {

namespace {

using CustomItemResult = std::pair<zt_core::Product, zt_core::MeasurementUnit>;

QString customItemChipStyle(bool selected, const char* fill) {
    return selected ? QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 14px;"
                                     " padding: 6px 14px; }")
                          .arg(QLatin1String(fill))
                    : QStringLiteral("QPushButton { background: white; color: #344054; border: 1px solid #D0D5DD;"
                                     " border-radius: 14px; padding: 6px 14px; }");
}

// Also runs while a chip's own click is still being handled, since a click leads to a redraw. The
// chips are therefore hidden now and deleted later; deleting one here would destroy the sender of
// the running signal.
void clearChipRow(QWidget* holder) {
    while (QLayoutItem* item = holder->layout()->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

QLineEdit* customItemAmountField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    zt_core::InputFormatters rule{std::make_shared<zt_widgets::DecimalTextInputFormatter>()};
    // The validator is a child of the field and goes with it.
    field->setValidator(new zt_core::InputFormattersValidator(std::move(rule), field));
    return field;
}

}  // namespace

AddCustomItemForm::AddCustomItemForm(cart::CartBloc* cart, OnAdd onAdd, QWidget* parent)
    : QWidget(parent), cart_(cart), onAdd_(std::move(onAdd)) {
    setObjectName(QStringLiteral("addCustomItemForm"));
    const auto texts = zt_widgets::textsOf(this);
    QPointer<AddCustomItemForm> self(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* nameCard = cart_options::section(QStringLiteral("customItemNameSection"), this);
    auto* nameLabel = new QLabel(QStringLiteral("Item Name <span style='color:#D92D20'>*</span>"), nameCard);
    nameLabel->setTextFormat(Qt::RichText);
    cart_options::sectionLayout(nameCard)->addWidget(nameLabel);
    name_ = new QLineEdit(nameCard);
    name_->setObjectName(QStringLiteral("customItemName"));
    name_->setPlaceholderText(QStringLiteral("Ex: T-Shirt"));
    // validate also uses the price field and the add button, which are made further down, so no
    // text may be put into this field before they exist.
    connect(name_, &QLineEdit::textChanged, this, [self] { if (self) self->validate(); });
    cart_options::sectionLayout(nameCard)->addWidget(name_);
    column->addWidget(nameCard);

    auto* unitCard = cart_options::section(QStringLiteral("customItemUnitSection"), this);
    cart_options::sectionLayout(unitCard)->addWidget(cart_options::heading(QStringLiteral("Unit"), unitCard));
    unitChips_ = new QWidget(unitCard);
    unitChips_->setObjectName(QStringLiteral("customItemUnits"));
    // The row must be a QHBoxLayout, because the render methods cast it back to one to add the
    // stretch.
    new QHBoxLayout(unitChips_);
    cart_options::sectionLayout(unitCard)->addWidget(unitChips_);
    column->addWidget(unitCard);

    auto* taxCard = cart_options::section(QStringLiteral("customItemTaxSection"), this);
    cart_options::sectionLayout(taxCard)->addWidget(cart_options::heading(QStringLiteral("Taxes"), taxCard));
    taxChips_ = new QWidget(taxCard);
    taxChips_->setObjectName(QStringLiteral("customItemTaxes"));
    new QHBoxLayout(taxChips_);
    cart_options::sectionLayout(taxCard)->addWidget(taxChips_);
    column->addWidget(taxCard);

    auto* amounts = new QHBoxLayout;
    auto* priceCard = cart_options::section(QStringLiteral("customItemPriceSection"), this);
    priceLabel_ = cart_options::heading(QStringLiteral("Price/"), priceCard);
    priceLabel_->setObjectName(QStringLiteral("customItemPriceLabel"));
    cart_options::sectionLayout(priceCard)->addWidget(priceLabel_);
    price_ = customItemAmountField(QStringLiteral("customItemPrice"), priceCard);
    connect(price_, &QLineEdit::textChanged, this, [self] { if (self) self->validate(); });
    cart_options::sectionLayout(priceCard)->addWidget(price_);
    includesTax_ = new QCheckBox(QStringLiteral("Price Includes Tax"), priceCard);
    includesTax_->setObjectName(QStringLiteral("customItemPriceIncludesTax"));
    cart_options::sectionLayout(priceCard)->addWidget(includesTax_);
    amounts->addWidget(priceCard, 1);
    auto* mrpCard = cart_options::section(QStringLiteral("customItemMrpSection"), this);
    cart_options::sectionLayout(mrpCard)->addWidget(cart_options::heading(QStringLiteral("MRP"), mrpCard));
    mrp_ = customItemAmountField(QStringLiteral("customItemMrp"), mrpCard);
    cart_options::sectionLayout(mrpCard)->addWidget(mrp_);
    cart_options::sectionLayout(mrpCard)->addStretch(1);
    amounts->addWidget(mrpCard, 1);
    column->addLayout(amounts);
    column->addStretch(1);

    addButton_ = cart_options::mainButton(QStringLiteral("Add to Cart"), QStringLiteral("customItemAdd"), this);
    connect(addButton_, &QPushButton::clicked, this, [self] { if (self) self->add(); });
    column->addWidget(addButton_);

    // Draws the state before any answer: no unit chips, the note in place of the taxes, and the
    // add button set from the empty fields.
    renderUnits();
    renderTaxes();
    validate();
    // The reads start last because their answers are drawn into the widgets made above. Neither
    // waits for the other, so the two rows may fill in either order.
    zt_logging::runGuarded(loadUnits(), QStringLiteral("AddCustomItemForm"));
    zt_logging::runGuarded(loadTaxes(), QStringLiteral("AddCustomItemForm"));
}

QCoro::Task<void> AddCustomItemForm::loadUnits() {
    // Taken before the wait, because the form may be closed while the read runs; after it, members
    // are touched only once this pointer has been checked.
    QPointer<AddCustomItemForm> self(this);
    std::vector<zt_core::MeasurementUnit> loaded;
    try {
        auto useCase = zt_core::CoreDependencyInjection::inject<GetMeasurementUnit>();
        auto reading = useCase->call(-1);
        auto answer = co_await std::move(reading);
        // An answer that is not a result leaves the list empty, just as an exception does.
        if (auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::MeasurementUnit>>>(&answer)) loaded = ok->data;
    } catch (...) {
        // A failed read offers the built-in units, as an empty table does.
    }
    if (!self) co_return;
    // The default is picked from the offered list, not the loaded one, so the two must be set in
    // this order. It replaces any unit set before the answer came.
    units_ = CustomItemFormRules::offeredUnits(std::move(loaded));
    unit_ = CustomItemFormRules::defaultUnit(units_);
    unitsLoaded_ = true;
    renderUnits();
}

QCoro::Task<void> AddCustomItemForm::loadTaxes() {
    QPointer<AddCustomItemForm> self(this);
    // Empty until a read succeeds, which tells a failed read from a successful one with no taxes.
    // A failure leaves taxes_ as it was.
    std::optional<std::vector<zt_core::TaxData>> loaded;
    try {
        auto useCase = zt_core::CoreDependencyInjection::inject<GetTaxesUseCase>();
        auto reading = useCase->call();
        auto answer = co_await std::move(reading);
        if (auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::TaxData>>>(&answer)) loaded = ok->data;
    } catch (...) {
        // Sold without taxes then.
    }
    if (!self) co_return;
    if (loaded) taxes_ = std::move(*loaded);
    taxesLoaded_ = true;
    renderTaxes();
}

// Runs at each change of the name or price, so the add button follows the fields at once. The MRP
// is not part of the check.
void AddCustomItemForm::validate() {
    valid_ = CustomItemFormRules::isValid(name_->text(), price_->text());
    addButton_->setEnabled(valid_);
}

void AddCustomItemForm::selectUnit(const zt_core::MeasurementUnit& unit) {
    unit_ = unit;
    renderUnits();
}

void AddCustomItemForm::toggleTax(qint64 id) {
    // A tax that is switched off and on again moves to the end: with 3 and 5 chosen, two taps on 3
    // leave 5, 3.
    if (taxIds_.contains(id)) {
        taxIds_.removeOne(id);
    } else {
        taxIds_.append(id);
    }
    renderTaxes();
}

void AddCustomItemForm::renderUnits() {
    clearChipRow(unitChips_);
    QPointer<AddCustomItemForm> self(this);
    for (const auto& unit : units_) {
        auto* chip = new QPushButton(unit.displayText, unitChips_);
        chip->setObjectName(QStringLiteral("customItemUnit_%1").arg(unit.unitId));
        // The chosen unit is matched by its id. With no unit chosen, or one that is not in the
        // list, no chip is filled.
        chip->setStyleSheet(customItemChipStyle(unit_ && unit_->unitId == unit.unitId, "#0090F0"));
        // The chip keeps its own copy of the unit, so its click does not depend on units_ staying
        // unchanged.
        connect(chip, &QPushButton::clicked, this, [self, unit] { if (self) self->selectUnit(unit); });
        unitChips_->layout()->addWidget(chip);
    }
    static_cast<QHBoxLayout*>(unitChips_->layout())->addStretch(1);
    // The price label follows the chosen unit: a display text of "kg" gives "Price/kg", and no
    // unit leaves "Price/".
    priceLabel_->setText(QStringLiteral("Price/") + (unit_ ? unit_->displayText : QString()));
}

void AddCustomItemForm::renderTaxes() {
    clearChipRow(taxChips_);
    // This note shows while the read is still running too, and after it has failed.
    if (taxes_.empty()) {
        auto* none = new QLabel(QStringLiteral("No taxes available"), taxChips_);
        none->setObjectName(QStringLiteral("customItemNoTaxes"));
        taxChips_->layout()->addWidget(none);
        return;
    }
    QPointer<AddCustomItemForm> self(this);
    for (const auto& tax : taxes_) {
        auto* chip = new QPushButton(tax.name, taxChips_);
        chip->setObjectName(QStringLiteral("customItemTax_%1").arg(tax.id));
        chip->setStyleSheet(customItemChipStyle(taxIds_.contains(tax.id), "#F79009"));
        const qint64 id = tax.id;
        connect(chip, &QPushButton::clicked, this, [self, id] { if (self) self->toggleTax(id); });
        taxChips_->layout()->addWidget(chip);
    }
    static_cast<QHBoxLayout*>(taxChips_->layout())->addStretch(1);
}

void AddCustomItemForm::add() {
    // Checked again here rather than relying on the button's state. Without a cart nothing is
    // added either, as the cart supplies the product's id.
    validate();
    if (!valid_ || !cart_) return;
    const CustomItem item = CustomItemFormRules::build(name_->text(), price_->text(), mrp_->text(), unit_, taxIds_,
                                                       includesTax_->isChecked());
    // The id is asked for only after the checks, so a refused add does not ask the cart for one.
    const zt_core::Product product = CustomItemProductMapper::toProduct(item, cart_->getNextCustomProductId());
    // With no unit chosen, the callback still gets a usable one, named "Piece".
    const zt_core::MeasurementUnit unit = unit_.value_or(zt_core::MeasurementUnit{QStringLiteral("Piece"), 1, 1, 1});
    QPointer<AddCustomItemForm> self(this);
    if (onAdd_) onAdd_(product, unit);
    // The callback may close the page and destroy this form with it, so the fields are cleared
    // only if the form is still there, ready for the next item.
    if (self) self->reset();
}

// Puts the inputs back to their starting values but keeps the loaded units and taxes, so nothing
// is read again. The state is set before the two rows are redrawn from it.
void AddCustomItemForm::reset() {
    name_->clear();
    price_->clear();
    mrp_->clear();
    unit_ = CustomItemFormRules::defaultUnit(units_);
    // After a reset a unit is always set, even when the list offers no default.
    if (!unit_) unit_ = zt_core::MeasurementUnit{QStringLiteral("Piece"), 1, 1, 1};
    taxIds_.clear();
    includesTax_->setChecked(false);
    renderUnits();
    renderTaxes();
    validate();
}

QCoro::Task<std::optional<CustomItemResult>> AddCustomItemPage::navigate(QWidget* context, cart::CartBloc* cart) {
    auto* page = new AddCustomItemPage(cart);
    // Waits until the page's route is closed. The page is not used after this point, as it may be
    // gone by then.
    const QVariant answer = co_await zt_core::AppNavigator::adaptivePush(context, page);
    // Only an add closes the route with this pair. The back control gives no value, so the caller
    // gets nullopt and knows that nothing was added.
    if (answer.canConvert<CustomItemResult>()) co_return answer.value<CustomItemResult>();
    co_return std::nullopt;
}

AddCustomItemPage::AddCustomItemPage(cart::CartBloc* cart, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("addCustomItemPage"));
    // A QWidget subclass without a paintEvent of its own needs this attribute for its style sheet
    // background to be drawn.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#addCustomItemPage { background: #F5F7FA; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(cart_options::titleBar(zt_widgets::textsOf(this)->custom_item_sale(), true, this));
    QPointer<AddCustomItemPage> self(this);
    form_ = new AddCustomItemForm(
        cart,
        [self](const zt_core::Product& product, const zt_core::MeasurementUnit& unit) {
            // The type wrapped here must stay the one navigate looks for, or an added item would
            // be taken for a cancelled page.
            if (self) zt_core::AppNavigator::pop(self, QVariant::fromValue(CustomItemResult{product, unit}));
        },
        this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes over the form as its child, so a small window scrolls the form while
    // the title bar stays in place.
    scroll->setWidget(form_);
    column->addWidget(scroll, 1);
}

}  // namespace rodi

#include "moc_add_custom_item_page.cpp"
