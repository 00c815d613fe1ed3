/*
 * Shows the lines of a ticket as tiles and groups them in sections that fold. A KotCartTile is
 * built once from its inputs: the quantity, the name with an optional subtitle, and a trailing box
 * that holds either the amount or the controls for voiding. Taps are sorted between child buttons,
 * eventFilter() and mouseReleaseEvent(), and reach the owner through callbacks; a price change
 * runs as a coroutine that may outlive the tile. An ExpandableKOTSection puts a clickable header
 * over a KotSectionFold and animates the fold's maximum height, which clips the body without
 * laying out its lines again. Its state is expanded_, which the arrow and the fold both follow
 * through applyExpanded().
 */
#include "rodi/app/ui/cart/widgets/kot_cart_tile.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "rodi/app/ui/cart/widgets/bundle_info_dialog.h"
#include "rodi/domain/billing/add_flow/batch_variant_rules.h"
#include "rodi/domain/billing/cubits/batch_variant_cubits.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/cart/fine_dine_cart_rules.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/utils/text_extensions.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi::cart {

namespace {

// Colours the text through the palette's WindowText role, the one QLabel draws with, so the label
// needs no style sheet of its own. The size is in pixels, not points.
QLabel* kotTileLabel(const QString& text, int size, int weight, QColor color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(size);
    font.setWeight(static_cast<QFont::Weight>(weight));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel* kotTilePill(const QString& text, QColor fg, QColor bg, QWidget* parent, const QString& name = {}) {
    auto* chip = new QLabel(text, parent);
    if (!name.isEmpty()) chip->setObjectName(name);
    // Both colours are written as #AARRGGBB, so a translucent colour keeps its alpha in the style
    // sheet.
    chip->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; padding: 2px 6px;"
                                       " font-size: 11px; font-weight: 600; }")
                            .arg(fg.name(QColor::HexArgb), bg.name(QColor::HexArgb)));
    return chip;
}

// A batch value that shows: trimmed, not empty and not "null" in any case.
std::optional<QString> kotTileBatchValue(const std::optional<QString>& value) {
    // For example " A12 " gives "A12", while "", "  " and " NULL " give nothing, so no chip with
    // an empty value appears.
    if (!value) return std::nullopt;
    const QString t = value->trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) return std::nullopt;
    return t;
}

QColor kotTilePrimary() { return QColor(0xFF2A6AB4u); }

}  // namespace

// inputs_ is moved in first because buildSubtitle() and buildTrailing() read it. Nothing here
// refreshes the children afterwards, so what they show is the line as it was passed in.
KotCartTile::KotCartTile(Inputs inputs, QWidget* parent) : QFrame(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("kotCartTile"));
    // Not capped at its size hint: the hint is taken at the unwrapped width, so
    // a name that wraps would lose its lower lines.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this object, because a plain QFrame rule would also reach the labels
    // inside, which are frames too.
    setStyleSheet(QStringLiteral("QFrame#kotCartTile { background: %1; border-radius: 8px; }")
                      .arg(inputs_.tileBackground.name(QColor::HexArgb)));
    // The caller may supply its own permission check and price dialog. The defaults are filled in
    // here so that changePrice() can call both without testing them.
    if (!inputs_.permission) {
        inputs_.permission = [](QWidget* context, QString message, QString key, PermissionGateOptions options) {
            return PermissionGate::ensure(context, std::move(message), std::move(key), std::move(options));
        };
    }
    if (!inputs_.priceDialog) {
        inputs_.priceDialog = [](QWidget* context, QString text, QString title) {
            return zt_widgets::showSingleFieldDialog(context, std::move(text), std::move(title),
                                                     zt_widgets::FieldKeyboard::decimal);
        };
    }
    const zt_core::CartItem& line = inputs_.ticketLine;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(8);

    auto* badge = kotTileLabel(kotLineQtyText(line) + QStringLiteral(" X"), 12, 700, QColor(0xFF111827u), this);
    badge->setObjectName(QStringLiteral("kotTileQty"));
    row->addWidget(badge, 0, Qt::AlignTop);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(2);
    auto* title = kotTileLabel(zt_core::toNormalCase(line.name), 13, 600, QColor(0xFF111827u), this);
    title->setObjectName(QStringLiteral("kotTileName"));
    title->setWordWrap(true);
    middle->addWidget(title);
    // Without any details buildSubtitle() returns null and the name stands alone, with no empty
    // row or spacing under it.
    if (QWidget* subtitle = buildSubtitle()) middle->addWidget(subtitle);
    row->addLayout(middle, 1);

    trailing_ = buildTrailing();
    // A release on the amount is passed up by its label to this box, where the filter takes it
    // before the tile sees it as a tap on the line.
    trailing_->installEventFilter(this);
    row->addWidget(trailing_, 0, Qt::AlignVCenter);
}

// Picks one of four forms. Outside void mode it shows the amount, with the unit added for a
// weighed line. In void mode it shows a Remove button until a quantity is chosen, then the
// quantity with an edit button for a weighed line, or a stepper for a counted one.
QWidget* KotCartTile::buildTrailing() {
    const zt_core::CartItem& line = inputs_.ticketLine;
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("kotTileTrailing"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if (!inputs_.voidModeOn) {
        zt_widgets::PriceTextOptions options;
        options.fontSize = 13;
        auto* amount = new zt_widgets::PriceTextWrapper(kotLineAmount(line), options, box);
        amount->setObjectName(QStringLiteral("kotTileAmount"));
        QFont f = amount->priceText()->font();
        f.setBold(true);
        amount->priceText()->setFont(f);
        row->addWidget(amount);
        if (isWeighedLine(line)) {
            auto* per = kotTileLabel(QStringLiteral("/") + kotLinePriceUnitLabel(line), 12, 600, QColor(0xFF374151u), box);
            per->setObjectName(QStringLiteral("kotTilePerUnit"));
            row->addWidget(per);
        }
    } else if (!inputs_.chosenVoidQty) {
        auto* remove = new QPushButton(QStringLiteral("Remove"), box);
        remove->setObjectName(QStringLiteral("kotTileRemove"));
        remove->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #DC2626; border-radius: 6px;"
                                             " padding: 4px 12px; font-weight: 600; }"));
        connect(remove, &QPushButton::clicked, this, [this] {
            if (inputs_.onRemove) inputs_.onRemove();
        });
        row->addWidget(remove);
    } else if (isWeighedLine(line)) {
        // Safe to dereference, as the branch before has taken the case without a quantity. The
        // edit button captures this copy, so the callback receives the very quantity on the label.
        const double chosen = *inputs_.chosenVoidQty;
        auto* qty = kotTileLabel(zt_core::NumberFormatter::qty(chosen) + QLatin1Char(' ') + kotLineUnitLabel(line), 13,
                                 600, QColor(0xFFDC2626u), box);
        qty->setObjectName(QStringLiteral("kotTileVoidQty"));
        row->addWidget(qty);
        auto* edit = new QToolButton(box);
        edit->setObjectName(QStringLiteral("kotTileVoidEdit"));
        edit->setText(QStringLiteral("\u270E"));
        connect(edit, &QToolButton::clicked, this, [this, chosen] {
            if (inputs_.onVoidQtyEdit) inputs_.onVoidQtyEdit(chosen);
        });
        row->addWidget(edit);
    } else {
        // The stepper only reports its steps; the quantity it was built with comes from the
        // inputs, and keeping the new one is up to the owner.
        zt_widgets::QuantityButton::Actions actions;
        actions.onMinus = [this] {
            if (inputs_.onVoidQtyDecrease) inputs_.onVoidQtyDecrease();
        };
        actions.onPlus = [this] {
            if (inputs_.onVoidQtyIncrease) inputs_.onVoidQtyIncrease();
        };
        auto* stepper = new zt_widgets::QuantityButton(*inputs_.chosenVoidQty,
                                                       zt_widgets::QuantityButton::Form::kitchenTicket, actions, false,
                                                       false, box);
        stepper->setObjectName(QStringLiteral("kotTileVoidStepper"));
        row->addWidget(stepper);
    }
    return box;
}

// Collects the optional details from top to bottom: modifiers, bundle, batch and status, remarks.
// The flag records whether anything was added, since the box is created before that is known.
QWidget* KotCartTile::buildSubtitle() {
    const zt_core::CartItem& line = inputs_.ticketLine;
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("kotTileSubtitle"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    bool any = false;

    if (line.modifiers && !line.modifiers->empty()) {
        const zt_core::SelectedModifier& first = line.modifiers->front();
        QString text = zt_core::toNormalCase(first.product.name) + QLatin1Char(' ') +
                       zt_core::NumberFormatter::price(first.product.price, zt_auth::SessionManager::instance().currencyCode());
        // Names the first modifier and counts the others: with three modifiers the pill ends in "
        // +2 More", with one it has no suffix.
        if (line.modifiers->size() > 1) text += QStringLiteral(" +%1 More").arg(line.modifiers->size() - 1);
        column->addWidget(kotTilePill(text, QColor(0xFFEA580Cu), QColor(0xFFFFF7EDu), box,
                                      QStringLiteral("kotTileModifiers")));
        any = true;
    }
    if (line.bundle) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(kotTilePill(QStringLiteral("Bundle"), QColor(0xFF4338CAu), QColor(0xFFEEF2FFu), box,
                                   QStringLiteral("kotTileBundle")));
        auto* info = new QToolButton(box);
        info->setObjectName(QStringLiteral("kotTileBundleInfo"));
        info->setText(QStringLiteral("i"));
        // Reads the line from inputs_ at the time of the tap, so the handler holds no reference to
        // a local of this method.
        connect(info, &QToolButton::clicked, this, [this] { showBundleInfoDialog(this, inputs_.ticketLine); });
        row->addWidget(info);
        row->addStretch(1);
        column->addLayout(row);
        any = true;
    }
    // The status needs both a text and the kitchen display setting; without that setting a line
    // with a status shows none.
    const bool showStatus = line.itemStatus && !line.itemStatus->isEmpty() && zt_core::SettingHelper::isKDSEnabled();
    if (line.batchVariant || showStatus) {
        auto* rowBox = new QWidget(box);
        auto* row = new QVBoxLayout(rowBox);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        if (line.batchVariant) addBatchChips(rowBox, row);
        if (showStatus) row->addWidget(buildStatusChip(*line.itemStatus), 0, Qt::AlignLeft);
        column->addWidget(rowBox);
        // Set for a batch even if it has no chip yet, because addBatchChips() may still add some
        // after this method has returned.
        any = true;
    }
    if (line.remarks && !line.remarks->trimmed().isEmpty()) {
        auto* remarks = kotTileLabel(line.remarks->trimmed(), 11, 400, QColor(0xFF6B7280u), box);
        remarks->setObjectName(QStringLiteral("kotTileRemarks"));
        remarks->setWordWrap(true);
        column->addWidget(remarks);
        any = true;
    }
    // The box is already a child of the tile, so returning null alone would leave an empty widget
    // behind.
    if (!any) {
        delete box;
        return nullptr;
    }
    return box;
}

// Works in two steps: the serial number, barcode and expiry date are known and shown at once,
// while the product's attributes are appended when their definitions have loaded. The row stays
// hidden as long as it has no chip.
void KotCartTile::addBatchChips(QWidget* rowBox, QVBoxLayout* into) {
    const zt_core::BatchVariant& batch = *inputs_.ticketLine.batchVariant;
    const auto texts = zt_widgets::textsOf(this);
    auto* chips = new QWidget(rowBox);
    chips->setObjectName(QStringLiteral("kotTileBatchChips"));
    auto* flow = new QHBoxLayout(chips);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(4);
    auto add = [chips, flow](const QString& text) {
        flow->addWidget(kotTilePill(text, Qt::white, kotTilePrimary(), chips, QStringLiteral("kotTileBatchChip")));
    };
    if (auto serial = kotTileBatchValue(batch.serialNumber)) add(texts->serial_number() + QStringLiteral(": ") + *serial);
    if (auto code = kotTileBatchValue(batch.barcode)) add(texts->barcode() + QStringLiteral(": ") + *code);
    const QString expiry = zt_core::DateTimeUtils::formatReadableDate(batch.expiryDate);
    if (!expiry.isEmpty()) add(texts->expiry_date() + QStringLiteral(": ") + expiry);
    // The stretch is the last item and keeps the chips to the left. It counts as an item itself,
    // so a count above 1 means at least one chip.
    flow->addStretch(1);
    chips->setVisible(flow->count() > 1);
    into->addWidget(chips);

    // The product's own attributes follow once their definitions are read.
    QPointer<QWidget> guard(chips);
    // The loading can finish after the tile is gone, so it works on copies and a guarded pointer,
    // not on references into inputs_.
    const zt_core::BatchVariant copy = batch;
    const qint64 productId = inputs_.ticketLine.productId;
    // The lambda captures nothing and takes its data as parameters: a coroutine keeps its
    // parameters in its own frame, whereas captures would vanish with the temporary lambda at the
    // first suspension.
    zt_logging::runGuarded(
        [](QPointer<QWidget> chipsBox, zt_core::BatchVariant variant, qint64 product) -> QCoro::Task<void> {
            const auto definitions = co_await BatchVariantAttributeDefs::load(product);
            // The row may have been destroyed during the wait, so the guard has to be tested
            // before the first use.
            if (!chipsBox) co_return;
            auto* layout = qobject_cast<QHBoxLayout*>(chipsBox->layout());
            if (!layout) co_return;
            for (const auto& [name, value] : add_flow::batchVariantDisplayAttributes(variant, definitions)) {
                // Inserts before the closing stretch: with two chips and the stretch the count is
                // 3, so the new chip goes in at index 2.
                layout->insertWidget(layout->count() - 1,
                                     kotTilePill(name + QStringLiteral(": ") + value, Qt::white, kotTilePrimary(),
                                                 chipsBox, QStringLiteral("kotTileBatchChip")));
            }
            chipsBox->setVisible(layout->count() > 1);
        }(guard, copy, productId),
        QStringLiteral("KotCartTile"));
}

// A prepared line gets a real button and any other status gets the shared chip. A tap on either
// ends in onMarkDelivered, the button by its signal and the chip by way of eventFilter().
QWidget* KotCartTile::buildStatusChip(const QString& status) {
    QWidget* chip = nullptr;
    if (isPreparedStatus(status)) {
        auto* action = new QPushButton(QStringLiteral("\u2714 Mark as Delivered"), this);
        action->setObjectName(QStringLiteral("kotTileMarkDelivered"));
        action->setStyleSheet(QStringLiteral("QPushButton { color: #4338CA; background: #EEF2FF; border-radius: 8px;"
                                             " padding: 2px 8px; font-weight: 600; }"));
        connect(action, &QPushButton::clicked, this, [this] {
            if (inputs_.onMarkDelivered) inputs_.onMarkDelivered();
        });
        chip = action;
    } else {
        auto* shared = new zt_widgets::StatusChip(status, 11, QStringLiteral("assets/svg/currency_rupee.svg"), this);
        shared->setObjectName(QStringLiteral("kotTileStatus"));
        shared->installEventFilter(this);
        chip = shared;
    }
    return chip;
}

// Handles the children that are not buttons. Returning true keeps the release from travelling on
// to mouseReleaseEvent(), where it would also count as a tap on the tile. The trailing box
// swallows it even when the line's price cannot be changed.
bool KotCartTile::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == trailing_) {
            if (inputs_.ticketLine.allowVariablePricing) zt_logging::runGuarded(changePrice(), QStringLiteral("KotCartTile"));
            return true;
        }
        // The chip is recognised by the object name that buildStatusChip() gives it, as no member
        // points to it.
        if (watched->objectName() == QLatin1String("kotTileStatus")) {
            if (inputs_.onMarkDelivered) inputs_.onMarkDelivered();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Receives the releases that no child and no filter has taken, such as those on the name or the
// quantity.
void KotCartTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (inputs_.onTileTap) inputs_.onTileTap();
}

// Asks for permission, then for a price, and then reports it. The tile can be destroyed during
// either wait, so each one is followed by a test of the guard, and the line is copied beforehand
// to stay the same throughout.
QCoro::Task<void> KotCartTile::changePrice() {
    QPointer<KotCartTile> self(this);
    const zt_core::CartItem line = inputs_.ticketLine;
    PermissionGateOptions options;
    options.enforceWhenMissing = true;
    // Lets the gate find out for itself whether the tile still exists. It captures the guard and
    // not the bare pointer, which could not tell.
    options.mountedCheck = [self] { return !self.isNull(); };
    const bool allowed = co_await inputs_.permission(
        this, QStringLiteral("Please authenticate with an authorised employee to change the price of this item."),
        QStringLiteral("ALLOW_VARIABLE_PRICING"), options);
    if (!allowed || !self) co_return;
    const std::optional<QString> answer =
        co_await self->inputs_.priceDialog(self, zt_core::doubleToQString(line.price), QStringLiteral("Set Product Price"));
    if (!self) co_return;
    // A missing answer is treated as empty text. If no finite number comes out, the change ends
    // here and neither the cart nor the callback hears of it.
    const std::optional<double> price = zt_core::parseFiniteRealText(answer.value_or(QString()).trimmed().toStdString());
    if (!price) co_return;
    // The cart is optional, and the callback below runs with or without it. The update gets its
    // own copy of the line still holding the old price, with the new price beside it.
    if (self->inputs_.cart) {
        // The maximum cart amount of -1 asks for no spreading.
        UpdateCartPrice update(std::make_shared<zt_core::CartItem>(line), *price);
        update.maxCartAmount = -1;
        self->inputs_.cart->add(update);
    }
    // The new price goes into a copy; the tile's own line keeps the old one, so showing the change
    // is left to the owner.
    zt_core::CartItem priced = line;
    priced.price = *price;
    if (self->inputs_.onPriceUpdated) self->inputs_.onPriceUpdated(priced);
}

// The header's drop-down arrow: down while the section is folded, up while
// it is open, turning half a turn between the two. Drawn, not a text, so a
// turn repaints it without laying the header out again.
class KotSectionArrow : public QWidget {
public:
    // Starts directly at the final angle, so an arrow created for an open section does not turn
    // first.
    KotSectionArrow(bool up, QWidget* parent) : QWidget(parent), angle_(up ? 180 : 0) {
        setObjectName(QStringLiteral("kotSectionArrow"));
        setFixedSize(14, 14);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        turn_ = new QVariantAnimation(this);
        turn_->setDuration(200);
        turn_->setEasingCurve(QEasingCurve::InOutCubic);
        connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            angle_ = v.toReal();
            update();
        });
    }
    // Answers by the angle drawn, so during a turn it changes halfway, at 90 degrees, and may
    // differ from the section's state until then.
    bool pointsUp() const { return angle_ >= 90; }
    // Turns from the angle reached so far. A section folded again at 120 degrees goes back from
    // 120 to 0, without jumping to 180 first.
    void turnTo(bool up, bool animate) {
        const qreal target = up ? 180 : 0;
        turn_->stop();
        if (!animate) {
            angle_ = target;
            update();
            return;
        }
        turn_->setStartValue(angle_);
        turn_->setEndValue(target);
        turn_->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The origin is moved to the centre before rotating, so the triangle turns on the spot.
        // Unrotated its tip lies 3.5 below the centre; at 180 degrees it lies 3.5 above.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(angle_);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF374151u));
        const QPointF down[] = {{-5, -2.5}, {5, -2.5}, {0, 3.5}};
        p.drawPolygon(down, 3);
    }

private:
    qreal angle_ = 0;
    QVariantAnimation* turn_ = nullptr;
};

// The body of a section. It keeps its lines at their own height and shows as
// much of them as its height allows, so a fold or an opening only clips them:
// the lines are not laid out again on every step of the animation, and a
// folded section answers its height without asking its lines. The lines'
// height for a width is kept until they report a change of their own.
class KotSectionFold : public QWidget {
public:
    explicit KotSectionFold(QWidget* parent) : QWidget(parent) {
        // The height depends on the width because names and remarks wrap, and the layout has to
        // know that to ask heightForWidth().
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Takes the widget as a child. Changing the parent hides a widget, hence the show(), and the
    // measures of the old content are dropped before the new one is placed. The old content is not
    // deleted here; the section's update() does that.
    void setContent(QWidget* content) {
        if (content == content_) return;
        content_ = content;
        forget();
        if (content_) {
            content_->setParent(this);
            content_->show();
            place();
        }
        updateGeometry();
    }

    // The lines' height at a width with the gap above them, folded or not.
    int naturalHeight(int width) const {
        // Missing or hidden content counts as nothing at all, so not even the gap is left.
        if (!content_ || content_->isHidden()) return 0;
        for (const auto& [w, h] : heights_) {
            if (w == width) return h;
        }
        const QWidgetItem item(content_);
        const int h = kTopGap + (item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height());
        // Keeps the last four widths measured and drops the oldest, so a layout that tries several
        // widths in turn does not measure the lines each time.
        if (heights_.size() >= 4) heights_.erase(heights_.begin());
        heights_.emplace_back(width, h);
        return h;
    }

    bool hasHeightForWidth() const override { return true; }
    // While the animation has the maximum at 60, lines needing 124 answer 60; with the limit
    // lifted they answer 124. This is how the maximum height drives the fold.
    int heightForWidth(int width) const override {
        if (maximumHeight() == 0) return 0;  // folded: the lines are not asked
        return std::min(maximumHeight(), naturalHeight(width));
    }
    QSize sizeHint() const override {
        const int w = hintWidth();
        return {w, heightForWidth(w)};
    }
    // The minimum height is 0 so that the body can shrink past its lines while folding; the width
    // still respects what the lines need.
    QSize minimumSizeHint() const override {
        if (!content_ || content_->isHidden()) return {0, 0};
        if (!minimumWidth_) minimumWidth_ = QWidgetItem(content_).minimumSize().width();
        return {*minimumWidth_, 0};
    }

protected:
    bool event(QEvent* event) override {
        // The lines' own layout changed what they need.
        if (event->type() == QEvent::LayoutRequest) {
            // The fold has no layout of its own, so a change inside the content arrives here as a
            // request. The kept sizes have to go first, or place() would reuse the old height; the
            // last call passes the change on to the section's layout.
            forget();
            place();
            updateGeometry();
            return true;
        }
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // A change of height alone comes from folding or opening and merely clips, so the lines
        // stay where they are.
        if (event->size().width() != event->oldSize().width()) place();
    }
    void showEvent(QShowEvent* event) override {
        // Changes made while hidden were not reported here.
        forget();
        place();
        QWidget::showEvent(event);
    }

private:
    // Included in the height that naturalHeight() returns, which is why place() subtracts it
    // again.
    static constexpr int kTopGap = 4;

    int hintWidth() const {
        if (!content_ || content_->isHidden()) return 0;
        if (!hintWidth_) hintWidth_ = QWidgetItem(content_).sizeHint().width();
        return *hintWidth_;
    }
    // The three measures come from the same content and are dropped together; keeping one would
    // mix old and new sizes.
    void forget() {
        heights_.clear();
        hintWidth_.reset();
        minimumWidth_.reset();
    }
    // The lines at the full width and their own height, under the gap.
    void place() {
        if (!content_) return;
        // Hidden content has a natural height of 0, which would give -4 after taking off the gap,
        // so the height is held at 0 or more.
        const QRect target(0, kTopGap, width(), std::max(0, naturalHeight(width()) - kTopGap));
        if (content_->geometry() != target) content_->setGeometry(target);
    }

    // A guarded pointer, because the section deletes a replaced body later and this must then read
    // as null.
    QPointer<QWidget> content_;
    mutable std::vector<std::pair<int, int>> heights_;
    mutable std::optional<int> hintWidth_;
    mutable std::optional<int> minimumWidth_;
};

// Creates the fixed parts first, then takes the inputs, then fills in the content. The first
// applyExpanded() comes last and without animation, so the section appears in its starting state.
ExpandableKOTSection::ExpandableKOTSection(Inputs inputs, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("expandableKotSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new QWidget(this);
    header_->setObjectName(QStringLiteral("kotSectionHeader"));
    header_->setCursor(Qt::PointingHandCursor);
    header_->installEventFilter(this);
    column->addWidget(header_);
    bodyBox_ = new KotSectionFold(this);
    bodyBox_->setObjectName(QStringLiteral("kotSectionBody"));
    column->addWidget(bodyBox_);
    column->addSpacing(8);
    column->addWidget(new zt_widgets::HorizontalDottedLine(-1, 4, 3, QColor(0xFFD1D5DBu), this));
    column->addSpacing(8);
    sizeAnimation_ = new QVariantAnimation(this);
    sizeAnimation_->setDuration(300);
    sizeAnimation_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(sizeAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { bodyBox_->setMaximumHeight(v.toInt()); });
    // Lifts the limit once the section is open. If it stayed at, say, 124, a body that later grew
    // to 140 would be cut off.
    connect(sizeAnimation_, &QVariantAnimation::finished, this, [this] {
        bodyBox_->setMaximumHeight(expanded_ ? QWIDGETSIZE_MAX : 0);
    });
    expanded_ = inputs.initiallyExpanded;
    inputs_ = std::move(inputs);
    bodyBox_->setContent(inputs_.body);
    rebuildHeader();
    applyExpanded(false);
}

// Replaces the inputs but keeps what the user did: a section that started open and was folded by
// hand stays folded if the new inputs also say open. Only a change of initiallyExpanded itself
// moves it.
void ExpandableKOTSection::update(Inputs inputs) {
    const bool changed = inputs.initiallyExpanded != inputs_.initiallyExpanded;
    // The section owns its body, so a replaced one is removed here, before the move below
    // overwrites the pointer. It is hidden at once and deleted from the event loop, as it may
    // still be handling an event.
    if (inputs_.body && inputs_.body != inputs.body) {
        inputs_.body->hide();
        inputs_.body->deleteLater();
    }
    inputs_ = std::move(inputs);
    bodyBox_->setContent(inputs_.body);
    // Comes before expanded_ changes, so the new arrow starts in the old direction and
    // applyExpanded() can then turn it.
    rebuildHeader();
    if (changed) {
        expanded_ = inputs_.initiallyExpanded;
        applyExpanded(true);
    }
}

void ExpandableKOTSection::setInitiallyExpanded(bool initiallyExpanded) {
    // Compares with the last value passed in, not with the present state, so repeating a value
    // does not undo a fold made by hand.
    if (initiallyExpanded == inputs_.initiallyExpanded) return;
    inputs_.initiallyExpanded = initiallyExpanded;
    expanded_ = initiallyExpanded;
    applyExpanded(true);
}

// The section of the current cart is recognised by its translated title, so the owner has to pass
// exactly that text for it. Slave terminals and sections without lines get no button either.
bool ExpandableKOTSection::showsReprint() const {
    const QString current = zt_widgets::textsOf(this)->current_cart();
    return inputs_.sectionTitle != current && !isSlaveTerminal(zt_auth::SessionManager::instance().deviceType()) &&
           inputs_.hasLines;
}

bool ExpandableKOTSection::showsStatusChip() const {
    return inputs_.kotStatus && zt_core::SettingHelper::isKDSEnabled() && inputs_.hasLines;
}

void ExpandableKOTSection::rebuildHeader() {
    // A widget can have just one layout, so the old one must go before a new one is set. Deleting
    // it leaves the widgets in place, so they are removed separately.
    delete header_->layout();
    for (QWidget* child : header_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(4, 6, 4, 6);
    row->setSpacing(8);
    auto* title = kotTileLabel(inputs_.sectionTitle, 14, 700, QColor(0xFF111827u), header_);
    title->setObjectName(QStringLiteral("kotSectionTitle"));
    row->addWidget(title);
    if (showsStatusChip()) {
        auto* chip = new zt_widgets::StatusChip(*inputs_.kotStatus, 11, QStringLiteral("assets/svg/currency_rupee.svg"),
                                                header_);
        chip->setObjectName(QStringLiteral("kotSectionStatus"));
        row->addWidget(chip);
    }
    row->addStretch(1);
    if (showsReprint()) {
        auto* reprint = new QPushButton(QStringLiteral("Re-print"), header_);
        reprint->setObjectName(QStringLiteral("kotSectionReprint"));
        reprint->setStyleSheet(QStringLiteral("QPushButton { color: #EA580C; background: #FFF7ED; border-radius: 6px;"
                                              " padding: 2px 8px; font-weight: 600; }"));
        connect(reprint, &QPushButton::clicked, this, [this] {
            if (inputs_.onReprint) inputs_.onReprint();
        });
        row->addWidget(reprint);
    }
    // The previous arrow was deleted with the other children, so the pointer is renewed here
    // before anything else uses it.
    arrow_ = new KotSectionArrow(expanded_, header_);
    row->addWidget(arrow_);
}

// The title lets its release through to the header, so a click there toggles as well, while the
// re-print button keeps its own clicks.
bool ExpandableKOTSection::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header_ && event->type() == QEvent::MouseButtonRelease) {
        toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool ExpandableKOTSection::arrowPointsUp() const { return arrow_ && arrow_->pointsUp(); }

// Leaves inputs_.initiallyExpanded alone, which is how update() can tell a choice of the user from
// a change by the owner.
void ExpandableKOTSection::toggle() {
    expanded_ = !expanded_;
    applyExpanded(true);
}

// Moves the arrow and the body to the state in expanded_, which the caller has to set first.
void ExpandableKOTSection::applyExpanded(bool animate) {
    if (arrow_) arrow_->turnTo(expanded_, animate && isVisible());
    sizeAnimation_->stop();
    // A section that is not visible gets its final limit directly. No run is started then, so the
    // finished handler cannot be relied on to set it.
    if (!animate || !isVisible()) {
        bodyBox_->setMaximumHeight(expanded_ ? QWIDGETSIZE_MAX : 0);
        return;
    }
    // A stopped animation answers its end value as soon as a key value
    // changes: quiet while they are set, or the box would jump to the last
    // run's end and have its lines laid out again before the run starts.
    {
        const QSignalBlocker quiet(sizeAnimation_);
        // Folding needs no measure of the lines; opening reads the height the
        // fold keeps for its width.
        sizeAnimation_->setStartValue(bodyBox_->height());
        // With the start at the present height, folding again in mid-run goes on from there.
        // Opening a body of 124 from folded runs from 0 to 124.
        sizeAnimation_->setEndValue(expanded_ ? bodyBox_->naturalHeight(bodyBox_->width()) : 0);
    }
    // Started after the blocker has gone out of scope, since a run with blocked signals would
    // never reach the body's maximum height.
    sizeAnimation_->start();
}

}  // namespace rodi::cart

#include "moc_kot_cart_tile.cpp"
