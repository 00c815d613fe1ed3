/*
 * Builds the two tiles of the held-order pages from a HoldOrder or a CartItem, together with the
 * text functions that word their contents. The text functions return plain strings and use an
 * empty string, an empty list or no value to say "nothing to show"; the tile constructors test for
 * that and leave the row or badge out. Both tiles are laid out once in their constructors and have
 * no update path, so a changed order or selection needs a new tile. Taps leave the list tile
 * through the callback it was given, so the tile knows nothing of the page around it.
 */
#include "rodi/app/ui/orders/hold_order/hold_order_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "zt_auth/session/session_manager.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/text_extensions.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// Makes the label behind the tiles' texts and badges. The object name is what style sheets and
// findChild can address it by, and a null `colour` leaves the inherited text colour.
QLabel* holdTileLabel(const QString& text, const char* name, QWidget* parent, bool bold = false, int pointDelta = 0,
                      const char* colour = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // QLabel guesses the format by default; plain text keeps a product name or id that contains
    // markup, such as "<b>", shown literally.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(bold);
    // A font sized in pixels reports a point size of -1, so the size is left alone when no change
    // is asked for.
    if (pointDelta != 0) font.setPointSize(font.pointSize() + pointDelta);
    label->setFont(font);
    if (colour) label->setStyleSheet(QStringLiteral("color:%1;").arg(QString::fromLatin1(colour)));
    return label;
}

// A bold label one point smaller than normal, on a rounded background. No colour goes to
// holdTileLabel, because the sheet set here would replace the label's whole style sheet; text
// colour and background therefore have to be in the same string.
QLabel* holdTileBadge(const QString& text, const char* name, const char* background, const char* colour,
                      QWidget* parent) {
    QLabel* badge = holdTileLabel(text, name, parent, true, -1);
    badge->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:6px;padding:2px 8px;")
                             .arg(QString::fromLatin1(background), QString::fromLatin1(colour)));
    return badge;
}

// "Name (Variant)" when the variant's trimmed name is not empty.
QString holdLineNameWithVariant(const zt_core::CartItem& line) {
    if (line.batchVariant && !line.batchVariant->name.trimmed().isEmpty()) {
        return line.name + QStringLiteral(" (") + line.batchVariant->name.trimmed() + QLatin1Char(')');
    }
    return line.name;
}

// Joins the modifier names with ", " and skips blank ones, so no stray comma appears. A line
// without modifiers, or with blank names only, gives an empty string, which callers take as "no
// modifiers".
QString holdModifierNames(const zt_core::CartItem& line) {
    QStringList names;
    if (line.modifiers) {
        for (const zt_core::SelectedModifier& modifier : *line.modifiers) {
            const QString name = zt_core::toNormalCase(modifier.product.name);
            if (!name.trimmed().isEmpty()) names << name;
        }
    }
    return names.join(QStringLiteral(", "));
}

// Read from the session at each call, so a tile shows the currency code that was current when it
// was built.
QString holdSessionCurrency() { return zt_auth::SessionManager::instance().currencyCode(); }

}  // namespace

// Counts cart lines, not units: one line with quantity 3 is "1 item". The translated text is used
// when `context` leads to the app's texts; otherwise the English wording below stands in, which
// lets the function work without a widget.
QString holdOrderItemCount(std::size_t lines, const QObject* context) {
    if (context) {
        if (const auto texts = zt_widgets::textsOf(context)) return texts->itemCount(static_cast<qint64>(lines));
    }
    if (lines == 0) return QStringLiteral("No items");
    if (lines == 1) return QStringLiteral("1 item");
    return QStringLiteral("%1 items").arg(lines);
}

// The order of the tests matters: named kinds first, then the kinds without a badge, then "New
// Sale" for whatever is left. A new kind that must not carry a badge has to join the list below,
// or it falls through to "New Sale". Codes are compared exactly, including case.
std::optional<QString> holdOrderTypeLabel(const QString& code, const QObject* context) {
    const auto texts = context ? zt_widgets::textsOf(context) : nullptr;
    if (code == QLatin1String("SALES_ORDER")) return texts ? texts->sales_order() : QStringLiteral("Sales Orders");
    if (code == QLatin1String("SALES_QUOTATION")) return QStringLiteral("Sales Quotations");
    if (code == QLatin1String("PROFORMA_INVOICEID")) {
        return texts ? texts->proforma_invoice() : QStringLiteral("Proforma Invoice");
    }
    // The document kinds a sale is never held as carry no badge.
    for (const char* unlabelled : {"BATCH", "STOCK_IN", "STOCK_WASTAGE", "STOCK_VALIDATION", "STOCK_TRANSFER", "STATUS",
                                   "TRN_EXPENSE", "TRN_BATCH_RECLOSE"}) {
        if (code == QLatin1String(unlabelled)) return std::nullopt;
    }
    return texts ? texts->new_sale() : QStringLiteral("New Sale");
}

QString holdOrderLineTitle(const zt_core::CartItem& line) { return holdLineNameWithVariant(line); }

// Takes the attributes in number order and drops unset or blank ones, so gaps leave no empty
// separator: "L", " ", "Cotton" become "L | Cotton". A line without a variant gives an empty
// string.
QString holdOrderLineAttributes(const zt_core::CartItem& line) {
    if (!line.batchVariant) return {};
    const zt_core::BatchVariant& v = *line.batchVariant;
    QStringList parts;
    // The list holds pointers into the line's own variant, so the optionals are not copied; the
    // pointers are used only while `line` is alive.
    for (const std::optional<QString>* attribute :
         {&v.attribute1,  &v.attribute2,  &v.attribute3,  &v.attribute4,  &v.attribute5,  &v.attribute6,  &v.attribute7,
          &v.attribute8,  &v.attribute9,  &v.attribute10, &v.attribute11, &v.attribute12, &v.attribute13, &v.attribute14,
          &v.attribute15, &v.attribute16, &v.attribute17, &v.attribute18, &v.attribute19, &v.attribute20}) {
        const QString text = attribute->value_or(QString()).trimmed();
        if (!text.isEmpty()) parts << text;
    }
    return parts.join(QStringLiteral(" | "));
}

QString holdOrderLineQuantity(const zt_core::CartItem& line) {
    return QStringLiteral("x") + zt_core::NumberFormatter::compactNumber(line.qty);
}

// The prefix is added only when there are names, so the item tile can test the result for
// emptiness to decide whether to add the row.
QString holdOrderLineModifiers(const zt_core::CartItem& line) {
    const QString names = holdModifierNames(line);
    return names.isEmpty() ? QString() : QStringLiteral("Modifiers: ") + names;
}

// The heading comes first, then one line per item in group order, each repeating its group's name.
// An item "Cola" with variant "Large", quantity 2 and modifier "Ice" in group "Drinks" reads
// "Drinks: Cola (Large) x2 [Modifiers: Ice]". A bundle without items gives the heading alone, and
// a line that is no bundle gives an empty list. A bundle inside an item is not expanded.
QStringList holdOrderBundleLines(const zt_core::CartItem& line) {
    QStringList out;
    if (!line.bundle) return out;
    out << QStringLiteral("Bundle: ") + zt_core::toNormalCase(line.bundle->info.bundleName);
    for (const zt_core::SelectedBundleGroup& group : line.bundle->groups) {
        for (const zt_core::CartItem& item : group.cartItem) {
            QString text = zt_core::toNormalCase(group.groupName) + QStringLiteral(": ") + holdLineNameWithVariant(item) +
                           QStringLiteral(" x") + zt_core::NumberFormatter::compactNumber(item.qty);
            const QString modifiers = holdModifierNames(item);
            if (!modifiers.isEmpty()) text += QStringLiteral(" [Modifiers: ") + modifiers + QLatin1Char(']');
            out << text;
        }
    }
    return out;
}

// The order is moved into the member, so the body must read `holdOrder_`; the parameter
// `holdOrder` has already been emptied. The selection is fixed here and only affects the border
// and the "selected" property.
HoldOrderTile::HoldOrderTile(zt_core::HoldOrder holdOrder, std::function<void()> onTap, bool isSelected,
                             bool showTypeLabel, QWidget* parent)
    : QFrame(parent), holdOrder_(std::move(holdOrder)), onTap_(std::move(onTap)), isSelected_(isSelected) {
    setObjectName(QStringLiteral("holdOrderTile"));
    setProperty("holdOrderId", holdOrder_.orderID);
    setProperty("selected", isSelected_);
    setCursor(Qt::PointingHandCursor);
    // In a style sheet the "::" of a namespace is written "--". Naming the class keeps the border
    // off the child labels, which are QFrames too; renaming the class or namespace without this
    // string would lose the style.
    setStyleSheet(QStringLiteral("rodi--HoldOrderTile { background: white; border: %1; border-radius: 8px; }")
                      .arg(isSelected_ ? QStringLiteral("2px solid #1565C0") : QStringLiteral("1px solid #E6E6E6")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    auto* first = new QHBoxLayout;
    auto* ids = new QVBoxLayout;
    ids->addWidget(holdTileLabel(holdOrder_.orderID, "holdOrderId", this, true));
    ids->addWidget(holdTileLabel(holdOrderItemCount(holdOrder_.productsList.size(), this), "holdOrderItemCount", this,
                                 false, -1, "#6B6B6B"));
    // The stretch of 1 gives the ids the spare width and pushes date and time to the right edge;
    // the total in the second row does the same for the badges.
    first->addLayout(ids, 1);
    auto* when = new QVBoxLayout;
    when->addWidget(holdTileLabel(zt_core::DateTimeUtils::displayOrderDate(holdOrder_.orderTime), "holdOrderDate", this,
                                  false, -1, "#6B6B6B"),
                    0, Qt::AlignRight);
    when->addWidget(holdTileLabel(zt_core::DateTimeUtils::displayOrderTime(holdOrder_.orderTime), "holdOrderTime", this,
                                  false, -1, "#6B6B6B"),
                    0, Qt::AlignRight);
    first->addLayout(when);
    column->addLayout(first);
    auto* second = new QHBoxLayout;
    second->addWidget(holdTileLabel(zt_core::NumberFormatter::price(holdOrder_.amountDetail.total(), holdSessionCurrency()),
                                    "holdOrderTotal", this, true),
                      1);
    if (showTypeLabel) {
        // Kinds without a label return no value, and the tile then shows the hold badge alone.
        if (const std::optional<QString> label = holdOrderTypeLabel(holdOrder_.orderType, this)) {
            second->addWidget(holdTileBadge(*label, "holdOrderTypeBadge", "#E8F0FE", "#1565C0", this));
        }
    }
    second->addWidget(holdTileBadge(QStringLiteral("|| On Hold"), "holdOrderBadge", "#FEF4E8", "#F68E1E", this));
    column->addLayout(second);
}

// Qt sends the release to the widget that got the press, even when the pointer has left it. The
// rectangle test therefore lets a user cancel a tap by dragging off the tile. An empty callback is
// allowed, and it is called last so that nothing here touches the tile afterwards.
void HoldOrderTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

// Reads `line` during construction only and keeps no reference to it. Title, quantity and price
// are always present; attributes, modifiers and bundle lines take a row only when they have text.
HoldOrderItemTile::HoldOrderItemTile(const zt_core::CartItem& line, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("holdOrderItemTile"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(holdTileLabel(holdOrderLineTitle(line), "holdOrderItemTitle", this, true));
    if (const QString attributes = holdOrderLineAttributes(line); !attributes.isEmpty()) {
        column->addWidget(holdTileLabel(attributes, "holdOrderItemAttributes", this, false, -1, "#6B6B6B"));
    }
    column->addWidget(holdTileLabel(holdOrderLineQuantity(line), "holdOrderItemQty", this, false, -1, "#6B6B6B"));
    if (const QString modifiers = holdOrderLineModifiers(line); !modifiers.isEmpty()) {
        column->addWidget(holdTileLabel(modifiers, "holdOrderItemModifiers", this, false, -1, "#6B6B6B"));
    }
    for (const QString& bundleLine : holdOrderBundleLines(line)) {
        column->addWidget(holdTileLabel(bundleLine, "holdOrderItemBundle", this, false, -1, "#6B6B6B"));
    }
    row->addLayout(column, 1);
    // This is the line's `price` as it stands; it is not multiplied by the quantity here. Top
    // alignment keeps it level with the title when the left column grows.
    row->addWidget(holdTileLabel(zt_core::NumberFormatter::price(line.price, holdSessionCurrency()), "holdOrderItemPrice",
                                 this, true),
                   0, Qt::AlignTop);
}

}  // namespace rodi

#include "moc_hold_order_tile.cpp"
