/*
 * Builds the line widgets of a sale's cart and of an inventory document from a line and a set of
 * callbacks. Each constructor lays out its rows once from options_ and nothing here refreshes
 * them, so a changed line needs a new tile. Clicks go back through the callbacks, while a new
 * price takes the shared changeLinePrice(): staff check, prompt, then an UpdateCartPrice event on
 * the cart. The flows that wait are coroutines. A widget or the cart may be gone when they resume,
 * so they hold QPointers and test them before going on.
 */
#include "rodi/app/ui/cart/widgets/cart_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "rodi/app/ui/cart/widgets/cart_line_widgets.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/billing/add_flow/batch_variant_rules.h"
#include "rodi/domain/billing/cubits/batch_variant_cubits.h"
#include "rodi/domain/cart/cart_page_rules.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/utils/text_extensions.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/widgets/flow_layout.h"

namespace rodi::cart {

namespace {

// A QToolButton takes its size hint from its own icon and text, not from a layout placed inside
// it, so the size is fixed by hand. The button is 6 pixels larger than the icon: a size of 24
// gives a 30 by 30 button, and the margins of 2 leave 26 for the icon.
QToolButton* tileIconButton(const QString& icon, int size, const QString& name, QWidget* parent,
                            std::optional<QColor> tint = std::nullopt) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    auto* box = new QHBoxLayout(button);
    box->setContentsMargins(2, 2, 2, 2);
    box->addWidget(zt_widgets::widgetIcon(icon, size, size, tint, button), 0, Qt::AlignCenter);
    button->setFixedSize(size + 6, size + 6);
    return button;
}

QLabel* tileChip(const QString& text, const QString& name, QWidget* parent) {
    auto* chip = cartLabel(text, 8, false, parent, name);
    chip->setStyleSheet(QStringLiteral("background:#EEF2F7; border-radius:6px; padding:2px 6px;"));
    return chip;
}

// A batch text worth a chip: not blank and not the word "null".
bool batchTextShown(const std::optional<QString>& text) {
    // The text is trimmed and compared without regard to case, so " NULL " is hidden just like
    // "null". A true result also means the optional holds a value, which buildBatchChips() relies
    // on when it dereferences it.
    if (!text) return false;
    const QString t = text->trimmed();
    return !t.isEmpty() && t.compare(QStringLiteral("null"), Qt::CaseInsensitive) != 0;
}

// The name in normal case, with the batch's name in brackets.
QString tileTitle(const zt_core::CartItem& line) {
    QString title = zt_core::toNormalCase(line.name);
    // A batch with an empty name adds nothing, so the title never ends in empty brackets.
    if (line.batchVariant && !line.batchVariant->name.isEmpty()) {
        title += QStringLiteral(" (") + zt_core::toNormalCase(line.batchVariant->name) + QStringLiteral(")");
    }
    return title;
}

// No unit gives an empty text, so callers can append the result or test it with isEmpty() without
// looking at the optional first.
QString unitShort(const std::optional<zt_core::MeasurementUnit>& unit) {
    return unit ? unit->shortText() : QString();
}

// Adds the batch's custom attributes as chips once their definitions have loaded. The line is
// taken by value because a coroutine keeps its parameters while it waits, and the tile that
// started it may be gone by then. The plain pointer row is the layout of tile, so a test on tile
// covers both.
QCoro::Task<void> loadBatchAttributeChips(QPointer<QWidget> tile, QLayout* row, zt_core::CartItem line) {
    std::vector<zt_core::CustomAttributeDto> defs;
    try {
        defs = co_await BatchVariantAttributeDefs::load(line.productId);
    } catch (...) {
        co_return;  // only the fixed chips then
    }
    // The widget may have been deleted during the wait, and its layout with it, so row must not be
    // touched before this test.
    if (!tile || !line.batchVariant) co_return;
    for (const auto& [label, value] : add_flow::batchVariantDisplayAttributes(*line.batchVariant, defs)) {
        row->addWidget(tileChip(label + QStringLiteral(": ") + value, QStringLiteral("cartTileBatchAttribute"), tile));
    }
}

}  // namespace

// ---- ModifierItemWidget ----

ModifierItemWidget::ModifierItemWidget(const QString& modifierName, double modifierAmount, int moreCount,
                                       QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("modifierItemWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QFrame#modifierItemWidget { background:#FFF1E0; border-radius:6px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    label_ = cartLabel(textFor(modifierName, modifierAmount, moreCount), 9, true, this,
                       QStringLiteral("modifierItemText"));
    row->addWidget(label_);
    row->addStretch(1);
}

QString ModifierItemWidget::text() const { return label_->text(); }

// The count of further modifiers comes last: a moreCount of 2 ends the text in "+2 More". With a
// moreCount of 0 the text stops after the price and keeps its trailing space, which matters to an
// exact comparison.
QString ModifierItemWidget::textFor(const QString& modifierName, double modifierAmount, int moreCount) {
    QString text = modifierName + QStringLiteral(" | ") +
                   zt_core::NumberFormatter::price(modifierAmount, zt_widgets::sessionCurrencyCode()) +
                   QStringLiteral(" ");
    if (moreCount >= 1) text += QStringLiteral("+%1 More").arg(moreCount);
    return text;
}

// ---- the price change ----

QString plainPriceText(double price) { return zt_core::doubleToQString(price); }

std::optional<double> parsePriceText(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// The result is a reference to one function shared by both tiles, so assigning to it replaces the
// check for later price changes. The default is made on the first call and hands enforced to the
// gate as enforceWhenMissing.
LinePricePermission& linePricePermission() {
    static LinePricePermission check = [](QWidget* context, QString message, QString key, bool enforced) {
        PermissionGateOptions gate;
        gate.enforceWhenMissing = enforced;
        return PermissionGate::ensure(context, std::move(message), std::move(key), gate);
    };
    return check;
}

// The shared pointer keeps the line alive through both waits, even if the cart drops it meanwhile.
// A refusal, a prompt that returns no text or a text that is not a number ends the flow without an
// event. A null cart is noticed only after the prompt, where bloc is tested.
QCoro::Task<void> changeLinePrice(QWidget* tile, CartBloc* cart, CartItemPtr line) {
    QPointer<QWidget> shown(tile);
    QPointer<CartBloc> bloc(cart);
    const bool granted = co_await linePricePermission()(
        tile, QStringLiteral("Please authenticate with an authorised employee to change the price of this item."),
        QStringLiteral("ALLOW_VARIABLE_PRICING"), true);
    // The plain pointer tile is used again below as the dialog's context, so shown has to be
    // tested first.
    if (!granted || !shown) co_return;
    // The prompt starts from line->price, whereas the price row of CartTile shows perItemPrice().
    const std::optional<QString> text = co_await zt_widgets::showSingleFieldDialog(
        tile, plainPriceText(line->price), QStringLiteral("Set Product Price"), zt_widgets::FieldKeyboard::decimal);
    if (!text || !shown || !bloc) co_return;
    const std::optional<double> price = parsePriceText(*text);
    if (!price) co_return;
    // The event carries the same pointer the caller passed in, not a copy of the line, so a cart
    // that looks the line up by identity can find it.
    bloc->add(UpdateCartPrice(line, *price));
}

// ---- CartTile ----

std::function<void(QWidget*, const zt_core::CartItem&)>& CartTile::bundleInfoOpener() {
    // Empty until a screen assigns it, and shared by all sale tiles. The constructor tests it to
    // decide on the info button, so an opener set later shows only on tiles built after that.
    static std::function<void(QWidget*, const zt_core::CartItem&)> opener;
    return opener;
}

// The parameter has been moved from by the time the body runs, so the body and the build helpers
// read options_ instead. The reference line points into that member and not into the parameter.
// The helpers for discount and batch can return null and are tested before their result is added;
// the price row and the trailing widget are always there.
CartTile::CartTile(Options options, QWidget* parent) : QFrame(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("cartTile"));
    const zt_core::CartItem& line = options_.line;
    const bool editable = options_.editable;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 6, 4, 6);
    row->setSpacing(8);

    auto* remove = tileIconButton(QStringLiteral("delete"), 24, QStringLiteral("cartTileDelete"), this);
    remove->setEnabled(editable);
    connect(remove, &QToolButton::clicked, this, [this] {
        // An unset callback makes the click do nothing. Calling an empty std::function would throw
        // std::bad_function_call.
        if (options_.editable && options_.onDelete) options_.onDelete();
    });
    row->addWidget(remove, 0, Qt::AlignTop);

    auto* body = new QVBoxLayout;
    body->setSpacing(3);
    auto* title = cartLabel(tileTitle(line), 11, true, this, QStringLiteral("cartTileName"));
    title->setWordWrap(true);
    title->setStyleSheet(line.nonProduct ? QStringLiteral("color:#9E9E9E;") : QStringLiteral("color:#1F1F1F;"));
    body->addWidget(title);
    body->addWidget(buildPriceRow());
    if (QWidget* discount = buildDiscountRow()) body->addWidget(discount);
    if (line.modifiers && !line.modifiers->empty()) {
        const auto& first = line.modifiers->front();
        // The chip names the first modifier and counts the others: three modifiers give 2, a
        // single one gives 0 and so no "More" part.
        const int more = line.modifiers->size() >= 2 ? static_cast<int>(line.modifiers->size()) - 1 : 0;
        body->addWidget(new ModifierItemWidget(first.product.name, first.product.price, more, this), 0,
                        Qt::AlignLeft);
    }
    if (line.warningMessage) {
        auto* warning = new QWidget(this);
        warning->setObjectName(QStringLiteral("cartTileWarning"));
        auto* warningRow = new QHBoxLayout(warning);
        warningRow->setContentsMargins(0, 0, 0, 0);
        warningRow->addWidget(zt_widgets::widgetIcon(QStringLiteral("warning"), 12, 12, QColor(0xFFEF6C00u), warning));
        auto* text = cartLabel(*line.warningMessage, 8, false, warning, QStringLiteral("cartTileWarningText"));
        QFont italic = text->font();
        italic.setItalic(true);
        text->setFont(italic);
        text->setStyleSheet(QStringLiteral("color:#EF6C00;"));
        text->setWordWrap(true);
        warningRow->addWidget(text, 1);
        body->addWidget(warning);
    }
    if (line.bundle) {
        auto* bundleRow = new QHBoxLayout;
        bundleRow->addWidget(tileChip(QStringLiteral("Bundle"), QStringLiteral("cartTileBundleBadge"), this));
        if (bundleInfoOpener()) {
            auto* info = tileIconButton(QStringLiteral("info_outline"), 14, QStringLiteral("cartTileBundleInfo"), this);
            connect(info, &QToolButton::clicked, this, [this] {
                // Tested again at the click, because the opener is shared and may have been
                // cleared or replaced since the tile was built.
                if (bundleInfoOpener()) bundleInfoOpener()(this, options_.line);
            });
            bundleRow->addWidget(info);
        }
        bundleRow->addStretch(1);
        body->addLayout(bundleRow);
    }
    if (QWidget* chips = buildBatchChips()) body->addWidget(chips);
    // Remarks made of blanks count as none. With real remarks the chip is shown as "Edit
    // Instructions" whatever showInstructionAction says; without them it needs that flag and reads
    // "Add Instructions".
    const QString remarks = line.remarks.value_or(QString()).trimmed();
    if (options_.showInstructionAction || !remarks.isEmpty()) {
        auto* chip = new QToolButton(this);
        chip->setObjectName(QStringLiteral("cartTileRemarksChip"));
        chip->setText(remarks.isEmpty() ? QStringLiteral("Add Instructions") : QStringLiteral("Edit Instructions"));
        chip->setToolButtonStyle(Qt::ToolButtonTextOnly);
        chip->setStyleSheet(QStringLiteral("QToolButton { background:%1; color:%2; border-radius:6px; padding:2px 8px; }")
                                .arg(zt_widgets::cssColor(zt_widgets::withOpacity(zt_widgets::themePrimary(), 0.1)),
                                     zt_widgets::cssColor(zt_widgets::themePrimary())));
        chip->setEnabled(editable);
        // The returned task is not awaited. A QCoro task starts running when it is called and goes
        // on by itself after the slot has returned.
        connect(chip, &QToolButton::clicked, this, [this] { changeRemarks(); });
        body->addWidget(chip, 0, Qt::AlignLeft);
    }
    if (!remarks.isEmpty()) {
        auto* text = cartLabel(remarks, 9, false, this, QStringLiteral("cartTileRemarks"));
        text->setStyleSheet(QStringLiteral("color:#757575;"));
        text->setWordWrap(true);
        body->addWidget(text);
    }
    row->addLayout(body, 1);
    row->addWidget(buildTrailing(), 0, Qt::AlignVCenter);
    // The hand cursor follows the conditions under which mouseReleaseEvent() calls onTap, so the
    // two should change together.
    if (!line.nonProduct && options_.onTap && editable) setCursor(Qt::PointingHandCursor);
}

// The store setting is read at each call, so changePrice() goes by its value at the click and not
// by the one that placed the edit button.
bool CartTile::variablePricing() const {
    return options_.line.allowVariablePricing && zt_core::SettingHelper::isEnableVariablePricing();
}

QWidget* CartTile::buildPriceRow() {
    const zt_core::CartItem& line = options_.line;
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("cartTilePriceRow"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    zt_widgets::PriceTextOptions bold;
    bold.fontSize = 12;
    auto* price = new zt_widgets::PriceTextWrapper(line.perItemPrice(), bold, box);
    price->setObjectName(QStringLiteral("cartTilePrice"));
    QFont font = price->priceText()->font();
    font.setBold(true);
    price->priceText()->setFont(font);
    row->addWidget(price);
    // A line counted in pieces shows the bare price; others get a unit, such as "/Kg" for a base
    // unit whose short text is "Kg". A base unit with an empty short text adds nothing and does
    // not fall back to line.unit.
    if (!options_.pieceUnit) {
        // Without a base unit the line's own unit says what the price is per.
        const QString per = line.baseUnit ? unitShort(line.baseUnit) : unitShort(line.unit);
        if (!per.isEmpty()) row->addWidget(cartLabel(QStringLiteral("/") + per, 10, false, box, QStringLiteral("cartTileUnit")));
    }
    if (variablePricing()) {
        auto* edit = tileIconButton(QStringLiteral("sell"), 14, QStringLiteral("cartTilePriceEdit"), box,
                                    zt_widgets::themePrimary());
        edit->setEnabled(options_.editable);
        connect(edit, &QToolButton::clicked, this, [this] { changePrice(); });
        row->addWidget(edit);
    }
    row->addStretch(1);
    return box;
}

QWidget* CartTile::buildDiscountRow() {
    // Null tells the constructor to leave the row out. That happens when no amounts were given or
    // the total discount is exactly zero.
    if (!options_.lineAmount || options_.lineAmount->totalDiscount() == 0) return nullptr;
    const zt_core::AmountDetail& amount = *options_.lineAmount;
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("cartTileDiscountRow"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(cartLabel(QStringLiteral("Discount "), 10, false, box));
    zt_widgets::PriceTextOptions green;
    green.fontSize = 11;
    green.amountColor = QColor(0xFF2E7D32u);
    row->addWidget(new zt_widgets::PriceTextWrapper(amount.totalDiscount(), green, box));
    QStringList lines;
    // One tooltip line per discount, in the form "name : price", while the row itself shows just
    // the total.
    for (const auto& d : amount.discounts()) {
        lines << d.name + QStringLiteral(" : ") + zt_core::NumberFormatter::price(d.value, zt_widgets::sessionCurrencyCode());
    }
    auto* info = tileIconButton(QStringLiteral("info_outline"), 12, QStringLiteral("cartTileDiscountInfo"), box);
    info->setToolTip(lines.join(QLatin1Char('\n')));
    // A click shows the tooltip at once, below the button's left edge, without the hover delay.
    // The button is the connection's context object, so the captured pointer is not used after the
    // button is deleted.
    connect(info, &QToolButton::clicked, info, [info] {
        QToolTip::showText(info->mapToGlobal(QPoint(0, info->height())), info->toolTip(), info);
    });
    row->addWidget(info);
    row->addStretch(1);
    return box;
}

QWidget* CartTile::buildBatchChips() {
    const zt_core::CartItem& line = options_.line;
    // Null for a line without a batch. Otherwise the box is returned even if none of the fixed
    // chips apply, since attribute chips may still join it later.
    if (!line.batchVariant) return nullptr;
    const zt_core::BatchVariant& batch = *line.batchVariant;
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("cartTileBatchChips"));
    // The chips wrap onto a second line where the panel is narrow, whole.
    batchRow_ = new zt_widgets::FlowLayout(box, 4);
    batchRow_->setContentsMargins(0, 0, 0, 0);
    if (batchTextShown(batch.serialNumber)) {
        batchRow_->addWidget(tileChip(QStringLiteral("Serial Number: ") + batch.serialNumber->trimmed(),
                                      QStringLiteral("cartTileSerial"), box));
    }
    if (batchTextShown(batch.barcode)) {
        batchRow_->addWidget(tileChip(QStringLiteral("Barcode: ") + batch.barcode->trimmed(),
                                      QStringLiteral("cartTileBarcode"), box));
    }
    const QString expiry = zt_core::DateTimeUtils::formatReadableDate(batch.expiryDate);
    if (!expiry.isEmpty()) {
        batchRow_->addWidget(tileChip(QStringLiteral("Expiry Date: ") + expiry, QStringLiteral("cartTileExpiry"), box));
    }
    // Started last, so the fixed chips stand before the attribute chips. A constructor cannot
    // wait, so the task is not awaited and the attributes join the row when their definitions
    // arrive. The line is copied into the coroutine here.
    loadBatchAttributeChips(QPointer<QWidget>(box), batchRow_, line);
    return box;
}

QWidget* CartTile::buildTrailing() {
    const zt_core::CartItem& line = options_.line;
    // A negative productId leads to this branch even when pieceUnit is false: a line with
    // productId -1 gets the stepper, while one with productId 12 and no piece unit gets the
    // quantity badge. A nonProduct line gets an empty widget here, so the constructor always has
    // something to add.
    if (options_.pieceUnit || line.productId < 0) {
        if (line.nonProduct) {
            auto* none = new QWidget(this);
            none->setObjectName(QStringLiteral("cartTileNoStepper"));
            return none;
        }
        zt_widgets::QuantityButton::Actions actions;
        // The three actions read options_ when they run, not when they are made, and each checks
        // editable itself besides the flag handed to the stepper.
        actions.onMinus = [this] {
            // The minus never takes a line to nothing or below: a weighed
            // custom line of 0.5 stays as it is.
            if (options_.editable && options_.onDecrease && minusAllowed(options_.line)) options_.onDecrease();
        };
        actions.onPlus = [this] {
            if (options_.editable && options_.onIncrease) options_.onIncrease();
        };
        actions.onQuantityChanged = [this](double qty) {
            if (options_.editable && options_.onQtyEntered) options_.onQtyEntered(qty);
        };
        // Fractions are offered when soldInValue names something other than "Piece": "Kg" allows
        // them, while "Piece", an empty value and any bundle do not.
        const bool decimals = !line.bundle && !line.soldInValue.isEmpty() && line.soldInValue != QStringLiteral("Piece");
        auto* stepper = new zt_widgets::QuantityButton(line.qty, zt_widgets::QuantityButton::Form::cartLine, actions,
                                                       decimals, !options_.editable, this);
        stepper->setObjectName(QStringLiteral("cartTileStepper"));
        return stepper;
    }
    auto* badge = cartLabel(zt_core::NumberFormatter::qty(line.qty) + QStringLiteral(" ") + unitShort(line.unit), 10,
                            true, this, QStringLiteral("cartTileQtyBadge"));
    badge->setStyleSheet(QStringLiteral("background:#EEF2F7; border-radius:8px; padding:4px 10px;"));
    return badge;
}

// Without a lineRef each call makes a fresh copy, so two calls give two different pointers. It
// also keeps the choice out of the co_await expressions of the callers, which is what the g++ 12
// note in InventoryCartTile::changePrice() is about.
CartItemPtr CartTile::lineForEvents() const {
    return options_.lineRef ? options_.lineRef : std::make_shared<zt_core::CartItem>(options_.line);
}

QCoro::Task<void> CartTile::changePrice() {
    // Checked here as well as at the controls, because the method is public and a click on the
    // price row reaches it without the edit button.
    if (!options_.editable || !variablePricing()) co_return;
    co_await changeLinePrice(this, options_.cart, lineForEvents());
}

QCoro::Task<void> CartTile::changeRemarks() {
    // A null cart stops the flow before the editor opens, since there would be nothing to post the
    // remarks to.
    if (!options_.editable || !options_.cart) co_return;
    co_await editLineRemarks(this, options_.cart, lineForEvents());
}

void CartTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !options_.editable || options_.line.nonProduct) return;
    const QWidget* price = findChild<QWidget*>(QStringLiteral("cartTilePriceRow"));
    // The price row is a direct child of the tile, so its geometry and the event position share
    // the same coordinates. With variable pricing off, a click on the price falls through to onTap
    // like a click anywhere else on the tile.
    if (price && variablePricing() && price->geometry().contains(event->position().toPoint())) {
        changePrice();
        return;
    }
    if (options_.onTap) options_.onTap();
}

// ---- InventoryCartTile ----

QString InventoryCartTile::quantityText(const zt_core::CartItem& line) {
    return zt_core::NumberFormatter::qty(line.qty) + unitShort(line.unit) + QStringLiteral(" X");
}

InventoryCartTile::InventoryCartTile(Options options, QWidget* parent) : QFrame(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("inventoryCartTile"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QFrame#inventoryCartTile { background:white; border:1px solid #E0E0E0; border-radius:10px; }"));
    const zt_core::CartItem& line = options_.line;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);

    auto* top = new QHBoxLayout;
    auto* remove = tileIconButton(QStringLiteral("delete"), 24, QStringLiteral("inventoryTileDelete"), this);
    connect(remove, &QToolButton::clicked, this, [this] {
        if (options_.onDelete) options_.onDelete();
    });
    top->addWidget(remove);
    top->addWidget(cartLabel(quantityText(line), 11, true, this, QStringLiteral("inventoryTileQty")));
    auto* name = cartLabel(tileTitle(line), 11, false, this, QStringLiteral("inventoryTileName"));
    name->setMinimumWidth(40);
    // The name's own width is ignored, so a long name cannot widen the tile. It takes the space
    // the other widgets leave, but at least 40 pixels.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(name, 1);
    zt_widgets::PriceTextOptions bold;
    bold.fontSize = 12;
    auto* price = new zt_widgets::PriceTextWrapper(line.price, bold, this);
    price->setObjectName(QStringLiteral("inventoryTilePrice"));
    top->addWidget(price);
    // Here the line's own flag decides alone; CartTile also asks the store setting.
    if (line.allowVariablePricing) {
        auto* edit = tileIconButton(QStringLiteral("sell"), 14, QStringLiteral("inventoryTilePriceEdit"), this,
                                    zt_widgets::themePrimary());
        connect(edit, &QToolButton::clicked, this, [this] { changePrice(); });
        top->addWidget(edit);
    }
    column->addLayout(top);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(zt_widgets::widgetIcon(QStringLiteral("ic_info"), 30, 30, std::nullopt, this));
    // A missing value and an empty one both read "-", so a cell is never blank.
    const auto valueOr = [](const std::optional<QString>& v) {
        return v && !v->isEmpty() ? *v : QStringLiteral("-");
    };
    const std::optional<zt_core::ProductDetail>& detail = options_.productDetail;
    // The order matters beyond the layout, because the value labels are numbered from it:
    // inventoryTileValue0 is the barcode, 1 the SKU, 2 the cost and 3 the stock. A stock of zero
    // is printed as a number and so differs from the "-" of an unknown stock.
    const std::vector<std::pair<QString, QString>> columns = {
        {QStringLiteral("Barcode"), valueOr(detail ? detail->barcode : std::nullopt)},
        {QStringLiteral("SKU"), valueOr(detail ? detail->sku : std::nullopt)},
        {QStringLiteral("Cost/Unit"), line.actualPrice ? zt_core::NumberFormatter::price(*line.actualPrice, zt_widgets::sessionCurrencyCode())
                                                       : QStringLiteral("-")},
        {QStringLiteral("Stock Level"),
         detail && detail->inventory ? zt_core::doubleToQString(*detail->inventory) : QStringLiteral("-")},
    };
    int index = 0;
    for (const auto& [label, value] : columns) {
        auto* cell = new QVBoxLayout;
        cell->addWidget(cartLabel(label, 9, false, this));
        cell->addWidget(cartLabel(value, 10, true, this, QStringLiteral("inventoryTileValue%1").arg(index++)));
        bottom->addLayout(cell, 1);
    }
    column->addLayout(bottom);
}

QCoro::Task<void> InventoryCartTile::changePrice() {
    if (!options_.line.allowVariablePricing) co_return;
    // Chosen before the co_await: g++ 12 destroys a conditional's temporary inside it twice.
    CartItemPtr line = options_.lineRef ? options_.lineRef : std::make_shared<zt_core::CartItem>(options_.line);
    // The pointer is moved into the coroutine's parameter, which then keeps the line alive until
    // the price change has ended.
    auto changing = changeLinePrice(this, options_.cart, std::move(line));
    co_await std::move(changing);
}

void InventoryCartTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // The price has no click area of its own here: a price change starts from the edit button, and
    // a left click that reaches the tile itself calls onTap.
    if (event->button() == Qt::LeftButton && options_.onTap) options_.onTap();
}

}  // namespace rodi::cart

#include "moc_cart_tile.cpp"
