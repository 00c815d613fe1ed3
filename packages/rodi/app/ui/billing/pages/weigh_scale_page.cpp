/*
 * Builds the page on which one product line is weighed and turns its fields into a WeighResult.
 * Input comes from typing, the keypad, the unit list and the scale session; the two cubits report
 * through stateChanged, and their handlers rebuild the matching part of the page from the current
 * state. The selected unit ties these together, since it sets the decimal rule, the keypad type
 * and the factor between quantity, price and total. In quantity-driven mode quantity and total
 * recompute each other, with one flag stopping the echo. add() checks everything last, and the
 * page is popped with a result only when it returns one.
 */
#include "rodi/app/ui/billing/pages/weigh_scale_page.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

#include "rodi/app/ui/billing/pages/add_page_texts.h"
#include "rodi/domain/billing/add_flow/add_page_models.h"
#include "rodi/domain/billing/cubits/add_page_cubits.h"
#include "rodi/domain/billing/cubits/weighing_scale_session_cubit.h"
#include "rodi/domain/usecases/barcode/barcode_quantity.h"
#include "rodi/app/ui/billing/pages/page_layout.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/utils/unit_utils.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_widgets/dropdown/vexal_dropdown.h"
#include "zt_widgets/numpad/numpad.h"

namespace rodi {

namespace {

// A missing quantity gives an empty text, not "0", so the field falls back to its placeholder.
QString qtyText(std::optional<double> value) {
    return value ? zt_core::NumberFormatter::qty(*value) : QString();
}

// Empty or unparsable text counts as 0, so callers need no error path but must treat 0 as possibly
// "nothing entered".
double numberOf(const QLineEdit* field) {
    return zt_core::parseFiniteRealText(field->text().trimmed().toStdString()).value_or(0);
}

// Compares without regard to case, so "GM" and "Gram" count as grams while "kg" does not. The
// answer goes to the scale follower with each reading.
bool baseCountsGrams(const QString& soldInValue) {
    const QString unit = soldInValue.toLower();
    return unit == QLatin1String("gram") || unit == QLatin1String("g") || unit == QLatin1String("gm");
}

// Adding the field to the column makes it a child of the box. The object name matters beyond
// lookup: the page's style sheet draws the card border by it.
QWidget* card(const QString& label, QLineEdit* field, const QString& name, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    auto* caption = new QLabel(label, box);
    caption->setStyleSheet(QStringLiteral("color:#737491;font-size:12px;"));
    column->addWidget(caption);
    column->addWidget(field);
    return box;
}

// The titles are matched exactly, case included. The same test decides both whether the stock line
// is displayed and whether add() refuses a quantity above the stock, so the two stay in step.
bool showsInventory(const WeighScaleParam& p) {
    return p.operationTitle && (*p.operationTitle == QLatin1String("Transfer Stocks") ||
                                *p.operationTitle == QLatin1String("Stock Out"));
}

}  // namespace

// The order in here matters: fields, cards and keypad host exist before setTarget() and
// applyDecimalRule() touch them, the initial texts are set before the change signals are
// connected, and the cubits are listened to before units are requested.
WeighScalePage::WeighScalePage(WeighScaleParam param, GetMeasurementUnitCubit* units, WeighingScaleSessionCubit* scale,
                               QWidget* parent)
    : QWidget(parent), param_(std::move(param)) {
    setObjectName(QStringLiteral("weighScalePage"));
    // A plain QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    // The last rule selects on the dynamic property "target", which setTarget() switches to
    // outline the card the keypad writes to.
    setStyleSheet(QStringLiteral("QWidget#weighScalePage{background:white;}"
                                 "QWidget#qtyCard,QWidget#priceCard{border:1px solid #D8DCE6;border-radius:8px;}"
                                 "QWidget[target=\"true\"]{border:2px solid #417799;}"));
    // Either way the page becomes the parent of both cubits, so a cubit handed in is deleted with
    // the page and must not be shared with something that outlives it.
    units_ = units ? units : new GetMeasurementUnitCubit(nullptr, this);
    if (units) units->setParent(this);
    scale_ = scale ? scale : new WeighingScaleSessionCubit(nullptr, nullptr, this);
    if (scale) scale->setParent(this);

    auto* page = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("weighClose"));
    close->setFlat(true);
    // Pops without a value, which navigate() turns into "no result".
    connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    auto* picture = new QLabel(param_.productName.left(2).toUpper(), this);
    picture->setObjectName(QStringLiteral("productPicture"));
    picture->setFixedSize(64, 64);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(QStringLiteral("background:#E8F1F6;border-radius:8px;font-size:20px;color:#417799;"));
    auto* about = new QVBoxLayout;
    auto* name = new QLabel(param_.productName, this);
    // QLabel otherwise guesses the format, and a product name containing markup would be rendered
    // instead of shown as written.
    name->setTextFormat(Qt::PlainText);
    name->setObjectName(QStringLiteral("productName"));
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("font-weight:600;font-size:16px;"));
    about->addWidget(name);
    auto* price = new QLabel(zt_core::NumberFormatter::price(param_.unitPrice), this);
    price->setObjectName(QStringLiteral("unitPriceText"));
    about->addWidget(price);
    if (param_.availableQty && showsInventory(param_)) {
        about->addWidget(new QLabel(QStringLiteral("Inventory: %1 %2")
                                        .arg(zt_core::NumberFormatter::qty(*param_.availableQty),
                                             zt_core::UnitUtils::getUnitShortNameForPrint(param_.soldInValue)),
                                    this));
    }
    header->addWidget(picture);
    header->addLayout(about, 1);
    header->addWidget(close, 0, Qt::AlignTop);
    page->addLayout(header);

    scaleCard_ = new QWidget(this);
    scaleCard_->setObjectName(QStringLiteral("scaleCard"));
    // A layout constructed on a widget installs itself there; the rebuild methods fetch it again
    // through layout(), so the pointer is not kept.
    new QVBoxLayout(scaleCard_);
    scaleCard_->setVisible(false);
    page->addWidget(scaleCard_);
    unitArea_ = new QWidget(this);
    unitArea_->setObjectName(QStringLiteral("unitArea"));
    new QVBoxLayout(unitArea_);
    page->addWidget(unitArea_);

    qty_ = new QLineEdit(this);
    qty_->setObjectName(QStringLiteral("qtyField"));
    qty_->setPlaceholderText(QStringLiteral("0"));
    qty_->setMaxLength(10);
    price_ = new QLineEdit(this);
    price_->setObjectName(QStringLiteral("priceField"));
    price_->setMaxLength(10);
    // The price can be edited when the product allows variable pricing, and for any operation with
    // a title, where the field holds a cost price instead.
    price_->setEnabled(param_.allowVariablePricing || param_.operationTitle.has_value());
    total_ = new QLineEdit(this);
    total_->setObjectName(QStringLiteral("totalField"));
    total_->setVisible(false);
    auto* cards = new QHBoxLayout;
    qtyCard_ = card(RODI_ADD_PAGE_TEXT(this, item_qty, "Item Qty"), qty_, QStringLiteral("qtyCard"), this);
    priceCard_ = card((param_.operationTitle ? QStringLiteral("Cost Price/") : QStringLiteral("Price/")) +
                          param_.soldInValue,
                      price_, QStringLiteral("priceCard"), this);
    cards->addWidget(qtyCard_);
    cards->addWidget(priceCard_);
    page->addLayout(cards);
    keypadHost_ = new QWidget(this);
    keypadHost_->setObjectName(QStringLiteral("keypadHost"));
    new QVBoxLayout(keypadHost_);
    page->addWidget(keypadHost_);
    auto* instructions = new QLineEdit(this);
    instructions->setObjectName(QStringLiteral("specialInstructions"));
    instructions->setPlaceholderText(QStringLiteral("Special Instructions"));
    page->addWidget(instructions);
    page->addStretch(1);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("errorText"));
    error_->setStyleSheet(QStringLiteral("color:#D32F2F;"));
    error_->setVisible(false);
    page->addWidget(error_);
    auto* addButton = new zt_core::PrimaryButton(RODI_ADD_PAGE_TEXT(this, add_product, "Add Product"), true, {}, this);
    addButton->setObjectName(QStringLiteral("addProductButton"));
    // When add() returns none the page stays open, with the fields as they were.
    connect(addButton, &QPushButton::clicked, this, [this] {
        if (auto result = add()) zt_core::AppNavigator::pop(this, QVariant::fromValue(*result));
    });
    page->addWidget(addButton);

    qtyDriven_ = QuantityPricingHelper::isQuantityDrivenModeFor(param_.hasLineDiscount, param_.pricingSoldInValue,
                                                                param_.allowVariablePricing);
    // Filled before the connections below, so these first texts trigger no recomputation. The
    // total starts from the given quantity, or from 1 if there is none: no quantity at a price of
    // 50 gives 50.
    qty_->setText(qtyText(param_.qty));
    price_->setText(zt_core::NumberFormatter::qty(param_.unitPrice));
    if (qtyDriven_) total_->setText(add_flow::formatAmount(param_.qty.value_or(1) * param_.unitPrice));
    // Any change of the quantity, typed or set by the scale, drops the old error; in
    // quantity-driven mode it also refreshes the total.
    connect(qty_, &QLineEdit::textChanged, this, [this] {
        setError({});
        if (qtyDriven_) recomputeTotalFromQty();
    });
    // A new price keeps the total and changes the quantity: with a factor of 1, a total of 100 at
    // price 50 is 2, and at price 25 it becomes 4.
    if (qtyDriven_) {
        connect(total_, &QLineEdit::textChanged, this, [this] { recomputeQtyFromTotal(); });
        connect(price_, &QLineEdit::textChanged, this, [this] { recomputeQtyFromTotal(); });
    }
    for (QLineEdit* field : {qty_, price_}) field->installEventFilter(this);
    // The first call also creates the first keypad, since no target is set before it. With the
    // total as target neither card is outlined.
    setTarget(qtyDriven_ ? total_ : qty_);
    applyDecimalRule();

    // Connected before the request starts, so a state that arrives at once is not missed.
    connect(units_, &zt_core::StateNotifier::stateChanged, this, [this] { onUnitsChanged(); });
    connect(scale_, &zt_core::StateNotifier::stateChanged, this, [this] { onScaleChanged(); });
    zt_logging::runGuarded(units_->getMeasurementUnitByBaseUnit(param_.soldIn), QStringLiteral("WeighScalePage"));
    // stateChanged tells only of later changes, so the state the session already has is applied by
    // hand.
    onScaleChanged();
}

WeighScalePage::~WeighScalePage() = default;

// A page closed in any way other than "Add Product" leaves a value that does not convert to
// WeighResult, and the caller gets nullopt.
QCoro::Task<std::optional<add_flow::WeighResult>> WeighScalePage::navigate(QWidget* context, WeighScaleParam param) {
    auto* page = new WeighScalePage(std::move(param));
    zt_core::AdaptivePushOptions options;
    const QVariant result = co_await zt_core::AppNavigator::adaptivePush(context, page, options);
    if (!result.canConvert<add_flow::WeighResult>()) co_return std::nullopt;
    co_return result.value<add_flow::WeighResult>();
}

QString WeighScalePage::errorText() const { return error_->isVisible() ? error_->text() : QString(); }

std::optional<zt_core::MeasurementUnit> WeighScalePage::selectedUnit() const { return selected_; }

// Also the path for the automatic choice once units load. selected_ has to be set first, because
// the three calls at the end read it for the dropdown's value, the decimal rule and the keypad
// type.
void WeighScalePage::selectUnit(const zt_core::MeasurementUnit& unit) {
    setError({});
    selected_ = unit;
    if (unitError_) unitError_->setVisible(false);
    rebuildUnitArea();
    applyDecimalRule();
    rebuildKeypad();
}

void WeighScalePage::setError(const QString& text) {
    error_->setText(text);
    error_->setVisible(!text.isEmpty());
}

// The decimal pattern takes "1.25", ".5" and an empty text; the other takes digits only. A
// validator restricts what is typed, while setText() from the code is not held back by it, so this
// must run again whenever the unit changes.
void WeighScalePage::applyDecimalRule() {
    const bool decimals = add_flow::allowDecimalForQty(selected_);
    const QRegularExpression rule(decimals ? QStringLiteral("^\\d*\\.?\\d*$") : QStringLiteral("^\\d*$"));
    for (QLineEdit* field : {qty_, price_}) {
        field->setValidator(new QRegularExpressionValidator(rule, field));
        field->setInputMethodHints(decimals ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    }
}

// Returning early for the same field avoids replacing the keypad on every click or focus change
// within it.
void WeighScalePage::setTarget(QLineEdit* field) {
    if (target_ == field) return;
    target_ = field;
    qtyCard_->setProperty("target", field == qty_);
    priceCard_->setProperty("target", field == price_);
    // Qt does not re-evaluate property selectors when a property changes; without unpolish and
    // polish the outline would stay on the former card.
    for (QWidget* w : {qtyCard_, priceCard_}) {
        w->style()->unpolish(w);
        w->style()->polish(w);
    }
    rebuildKeypad();
}

// A keypad is bound to its field and type when constructed, so a change of either target or unit
// needs a new one. Fields other than the quantity get the billing type; the quantity gets the
// weighing type only if the unit allows decimals.
void WeighScalePage::rebuildKeypad() {
    auto* layout = keypadHost_->layout();
    clearPageLayout(layout);
    if (!target_) return;
    const zt_widgets::NumpadType type = target_ != qty_ ? zt_widgets::NumpadType::billing
                                        : add_flow::allowDecimalForQty(selected_) ? zt_widgets::NumpadType::weighScale
                                                                                  : zt_widgets::NumpadType::numpad;
    auto* pad = new zt_widgets::Numpad(type, target_, {}, keypadHost_);
    pad->setObjectName(QStringLiteral("weighNumpad"));
    layout->addWidget(pad);
}

// Only observes: the event is passed on, so the field still gets its focus and cursor. A price
// field that is disabled never becomes the target here.
bool WeighScalePage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) {
        if (watched == qty_) setTarget(qty_);
        if (watched == price_ && price_->isEnabled()) setTarget(price_);
    }
    return QWidget::eventFilter(watched, event);
}

// Total = quantity × price × factor: 500 at price 40 with a factor of 0.001 gives 20. updating_ is
// needed because setting the total fires textChanged, which would call recomputeQtyFromTotal() and
// overwrite the quantity being typed with a rounded one.
void WeighScalePage::recomputeTotalFromQty() {
    if (updating_) return;
    updating_ = true;
    setError({});
    const double factor = add_flow::selectedConversionFactor(selected_);
    const QString next = add_flow::formatAmount(numberOf(qty_) * numberOf(price_) * factor);
    if (total_->text() != next) total_->setText(next);
    updating_ = false;
}

// The inverse of recomputeTotalFromQty(): a total of 20 at price 40 with a factor of 0.001 is 20 /
// 0.04 = 500. An empty or zero price makes the divisor 0, and the quantity then becomes that of 0
// instead of a division by zero.
void WeighScalePage::recomputeQtyFromTotal() {
    if (updating_) return;
    updating_ = true;
    setError({});
    const double d = numberOf(price_) * add_flow::selectedConversionFactor(selected_);
    const QString next = add_flow::formatQtyFromTotal(d > 0 ? numberOf(total_) / d : 0);
    if (qty_->text() != next) qty_->setText(next);
    updating_ = false;
}

// States other than failure and result leave the page as it is. Since a result can arrive more
// than once, the base unit is cleared and searched anew each time.
void WeighScalePage::onUnitsChanged() {
    const auto& state = units_->state();
    if (const auto* failed = std::get_if<GetMeasurementUnitError>(&state)) {
        unitsError_ = failed->message;
        unitsLoaded_ = false;
        rebuildUnitArea();
        return;
    }
    const auto* loaded = std::get_if<GetMeasurementUnitResult>(&state);
    if (!loaded) return;
    unitList_ = loaded->units;
    unitsLoaded_ = true;
    baseUnit_.reset();
    for (const auto& unit : unitList_) {
        if (unit.unitId == param_.soldIn) baseUnit_ = unit;
    }
    // The unit given with the parameters wins if it is in the list, then the base unit, then the
    // first entry. Nothing is chosen only when the list is empty, and the area is then rebuilt
    // directly because selectUnit() does not run.
    std::optional<zt_core::MeasurementUnit> chosen = baseUnit_;
    if (param_.unit) {
        for (const auto& unit : unitList_) {
            if (unit.unitId == param_.unit->unitId) chosen = unit;
        }
    }
    if (!chosen && !unitList_.empty()) chosen = unitList_.front();
    if (chosen) {
        selectUnit(*chosen);
    } else {
        rebuildUnitArea();
    }
}

void WeighScalePage::rebuildUnitArea() {
    auto* layout = unitArea_->layout();
    clearPageLayout(layout);
    // The label belongs to the content just cleared. Only the loaded branch makes a new one, so
    // other methods must test this pointer before use.
    unitError_ = nullptr;
    if (!unitsError_.isEmpty() && !unitsLoaded_) {
        auto* message = new QLabel(unitsError_, unitArea_);
        message->setObjectName(QStringLiteral("unitsError"));
        layout->addWidget(message);
        return;
    }
    if (!unitsLoaded_) return;
    std::vector<zt_widgets::VexalDropdownItem> items;
    for (const auto& unit : unitList_) items.push_back({QVariant::fromValue(unit.unitId), unit.displayText});
    // The callback gets just the id and looks the unit up in the list again; an id that is not
    // there changes nothing.
    auto* dropdown = new zt_widgets::VexalDropdown(
        items, selected_ ? QVariant::fromValue(selected_->unitId) : QVariant(),
        [this](const QVariant& value) {
            for (const auto& unit : unitList_) {
                if (unit.unitId == value.toLongLong()) {
                    selectUnit(unit);
                    return;
                }
            }
        },
        QStringLiteral("Select Unit"), std::nullopt, unitArea_);
    dropdown->setObjectName(QStringLiteral("unitDropdown"));
    layout->addWidget(dropdown);
    unitError_ = new QLabel(RODI_ADD_PAGE_TEXT(this, please_select_unit, "A unit is required."), unitArea_);
    unitError_->setObjectName(QStringLiteral("unitError"));
    unitError_->setStyleSheet(QStringLiteral("color:#D32F2F;"));
    unitError_->setVisible(false);
    layout->addWidget(unitError_);
}

// Draws the card from the session state alone. A scale saved twice is listed once, by id, with the
// first entry kept: A, B, A gives A, B. The card stays hidden unless the product is sold in a
// scale unit and at least one scale is saved.
void WeighScalePage::rebuildScaleCard() {
    auto* layout = scaleCard_->layout();
    clearPageLayout(layout);
    const WeighingScaleSessionState& s = scale_->state();
    std::vector<zt_core::WeighingScale> unique;
    for (const auto& scale : s.savedScales) {
        if (std::none_of(unique.begin(), unique.end(), [&](const auto& u) { return u.id == scale.id; })) {
            unique.push_back(scale);
        }
    }
    const bool shown = add_flow::isScaleUnit(param_.soldInValue) && !unique.empty();
    scaleCard_->setVisible(shown);
    if (!shown) return;
    // The id "-1" stands for "No Weighing Machine". A selected id that is no longer saved, or no
    // selection at all, leaves the first scale displayed, although onScaleChanged() takes no
    // reading until one is really selected.
    QString value = unique.front().id;
    if (s.selectedScaleId && *s.selectedScaleId == QLatin1String("-1")) value = QStringLiteral("-1");
    for (const auto& scale : unique) {
        if (s.selectedScaleId && *s.selectedScaleId == scale.id) value = scale.id;
    }
    auto* title = new QLabel(QStringLiteral("Weighing machine"), scaleCard_);
    title->setStyleSheet(QStringLiteral("font-weight:600;"));
    layout->addWidget(title);
    std::vector<zt_widgets::VexalDropdownItem> items;
    for (const auto& scale : unique) items.push_back({scale.id, scale.effectiveName()});
    items.push_back({QStringLiteral("-1"), QStringLiteral("No Weighing Machine")});
    // The callbacks hold a guarded pointer, which turns null if the session is deleted before they
    // run.
    QPointer<WeighingScaleSessionCubit> session(scale_);
    auto* dropdown = new zt_widgets::VexalDropdown(
        items, value,
        [session](const QVariant& chosen) {
            if (session) zt_logging::runGuarded(session->selectScale(chosen.toString()), QStringLiteral("WeighScalePage"));
        },
        QStringLiteral("Weighing machine"), std::nullopt, scaleCard_);
    dropdown->setObjectName(QStringLiteral("scaleDropdown"));
    layout->addWidget(dropdown);
    if (value == QLatin1String("-1")) return;
    using Status = zt_data_source::ScaleConnectionStatus;
    const auto& connection = s.connectionState;
    const QString statusName = zt_data_source::toText(connection.status);
    // A disconnected scale shows the plain status name even if a message came with it; other
    // states prefer the message and fall back to the name when it is empty.
    const QString shownStatus = connection.status == Status::disconnected ? statusName
                                : !connection.message.isEmpty()       ? connection.message
                                                                      : statusName;
    auto* row = new QWidget(scaleCard_);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* status = new QLabel(QStringLiteral("Connection: ") + shownStatus, row);
    status->setObjectName(QStringLiteral("scaleStatus"));
    if (connection.status == Status::failed) status->setStyleSheet(QStringLiteral("color:#D32F2F;"));
    line->addWidget(status, 1);
    // Retry is left out while a connection stands or is being made. It selects the displayed scale
    // again, which also works when none was selected yet.
    if (connection.status != Status::connected && connection.status != Status::connecting &&
        connection.status != Status::reconnecting) {
        auto* retry = new QPushButton(QStringLiteral("Retry"), row);
        retry->setObjectName(QStringLiteral("scaleRetry"));
        connect(retry, &QPushButton::clicked, this, [session, value] {
            if (session) zt_logging::runGuarded(session->selectScale(value), QStringLiteral("WeighScalePage"));
        });
        line->addWidget(retry);
    }
    layout->addWidget(row);
}

// Runs on every session change, readings included. The card is redrawn first, for all products;
// the quantity is touched only for those sold in a scale unit.
void WeighScalePage::onScaleChanged() {
    rebuildScaleCard();
    if (!add_flow::isScaleUnit(param_.soldInValue)) return;
    const WeighingScaleSessionState& s = scale_->state();
    if (s.selectedScaleId && *s.selectedScaleId == QLatin1String("-1")) {
        qty_->clear();
        scaleFilledQty_ = false;
        return;
    }
    // Only the chosen scale, saved and connected, weighs: a reading of a
    // scale that dropped, was removed or is another's is no quantity.
    const bool chosenConnected =
        s.selectedScaleId && s.connectionState.status == zt_data_source::ScaleConnectionStatus::connected &&
        s.connectionState.scale && s.connectionState.scale->id == *s.selectedScaleId &&
        std::any_of(s.savedScales.begin(), s.savedScales.end(),
                    [&](const zt_core::WeighingScale& saved) { return saved.id == *s.selectedScaleId; });
    if (!chosenConnected) {
        // What the cashier types meanwhile stays.
        if (scaleFilledQty_) {
            qty_->clear();
            scaleFilledQty_ = false;
        }
        return;
    }
    if (!s.latestReading || !s.latestReading->isValid) return;
    // One follower serves the page's whole life and decides whether a reading sets the field,
    // clears it or leaves it alone.
    const add_flow::ScaleFieldUpdate update = follower_.onReading(
        s.latestReading->raw, add_flow::selectedConversionFactor(selected_), baseCountsGrams(param_.soldInValue));
    // Equal text is skipped, so a repeated reading neither moves the cursor nor fires textChanged.
    if (update.kind == add_flow::ScaleFieldUpdate::Kind::clear) {
        qty_->clear();
    } else if (update.kind == add_flow::ScaleFieldUpdate::Kind::set && qty_->text() != update.text) {
        qty_->setText(update.text);
        qty_->setCursorPosition(static_cast<int>(update.text.size()));
        scaleFilledQty_ = true;
    }
}

// Checks run from unit to quantity to stock to maximum, and the first that fails ends the call, so
// at most one message is displayed.
std::optional<add_flow::WeighResult> WeighScalePage::add() {
    setError({});
    if (unitsLoaded_ && !selected_) {
        if (unitError_) unitError_->setVisible(true);
        return std::nullopt;
    }
    // Without units there is nothing to weigh in: the page stays with the
    // units' failure shown instead of returning a line without a unit.
    if (!selected_ || !baseUnit_) {
        if (unitError_) unitError_->setVisible(true);
        return std::nullopt;
    }
    const double qty = numberOf(qty_);
    // A quantity of 0, which includes an empty field, ends here without a message unless the
    // parameters allow it.
    if (qty <= 0 && !param_.allowZeroQty) return std::nullopt;
    const QString priceText = price_->text().trimmed();
    const double unitPrice = priceText.isEmpty() ? 0 : numberOf(price_);
    const double factor = selected_->conversionFactor;
    // Stock is counted in the base unit, so the quantity is converted first: 3 of a unit with
    // factor 12 is 36 and is refused at a stock of 30. Exactly the stock passes.
    if (param_.availableQty && showsInventory(param_) && qty * factor > *param_.availableQty) {
        zt_core::showSnackBar(this, QStringLiteral("Quantity exceeds available inventory."));
        return std::nullopt;
    }
    // The helper also gets what was selected before, so the limit applies to the line as a whole;
    // a returned text is the reason to show.
    if (const auto refusal =
            add_flow::weighMaximumRefusal(param_.maxSelectableQty, param_.alreadySelectedQty, qty, factor, *baseUnit_)) {
        setError(*refusal);
        return std::nullopt;
    }
    return add_flow::WeighResult{*selected_, *baseUnit_, unitPrice, qty};
}

}  // namespace rodi

#include "moc_weigh_scale_page.cpp"
