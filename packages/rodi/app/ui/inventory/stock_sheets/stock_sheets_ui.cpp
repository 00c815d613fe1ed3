/*
 * Builds two stock sheets, one listing a product's variants and one its stock per store, and opens
 * each at most once per key. A sheet draws itself from its holder's state: each stateChanged runs
 * rebuild(), which replaces everything under the fixed header, and body() picks the loading,
 * error, empty or list widget. Typed text travels from the search field to the sheet's
 * SheetSearchText and then to a handler that stores query_ and replaces the list alone. Both texts
 * belong to the sheet, not to the replaced content, so a search outlives a rebuild. Opening goes
 * through OpenSheetRegister, whose key is held until the pushed sheet is done. Tapping a variant
 * row opens the store sheet from the variant sheet.
 */
#include "rodi/app/ui/inventory/stock_sheets/stock_sheets_ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/plain_text_label.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

// Passed to runGuarded with the coroutine that a variant row starts and does not await.
const QString kStockSheetTag = QStringLiteral("StockSheets");

QLabel* sheetText(const QString& text, QWidget* parent, const QString& style, const QString& name = {}) {
    return zt_widgets::plainStyledLabel(text, style, parent, name);
}

// A sheet's frame: the header with its back control, then the content.
QVBoxLayout* sheetFrame(QWidget* sheet, const QString& objectName, const QString& title) {
    sheet->setObjectName(objectName);
    // A plain QWidget subclass paints a style sheet background only with this attribute. The #name
    // selector below keeps the colour on the sheet itself, so the widgets inside do not take it
    // over.
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("QWidget#%1{background:#F5F7FB;}").arg(objectName));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(title, {}, true, sheet));
    // The caller keeps this column and adds its content under the header, so a rebuild never
    // touches the header.
    return column;
}

// Puts the rows in the given order into a scroll area. The rows come without a parent and belong
// to the inner list from here on; the scroll area itself is returned without a parent, for the
// caller's layout to adopt.
QWidget* scrollingList(const std::vector<QWidget*>& rows, const QString& name) {
    auto* scroll = new QScrollArea();
    scroll->setObjectName(name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(10);
    for (QWidget* row : rows) {
        row->setParent(list);
        column->addWidget(row);
    }
    // Takes up the spare height, so a few rows stay together at the top instead of spreading over
    // the sheet.
    column->addStretch();
    scroll->setWidget(list);
    return scroll;
}

// Frame of a card, tied to its object name so that the labels inside get no border of their own.
// The one arg() fills both %1 marks. The focus rule shows on variant rows only, as store rows take
// no focus.
QString cardStyle(const QString& name) {
    return QStringLiteral("QWidget#%1{background:white;border:1px solid #E4E7EC;border-radius:10px;}"
                          "QWidget#%1:focus{border:2px solid #2A6AB4;}")
            .arg(name);
}

// One variant: a tap (or Enter or Space) opens its stock per store.
class VariantRowButton : public QWidget {
public:
    // The row's texts are copied into labels here, so the row itself is not needed after
    // construction. The widget has no parent until scrollingList adopts it.
    VariantRowButton(const zt_core::BatchVariantRow& row, std::function<void()> open) : open_(std::move(open)) {
        setObjectName(QStringLiteral("variantRow"));
        setAttribute(Qt::WA_StyledBackground);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(cardStyle(objectName()));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 10, 12, 8);
        auto* top = new QHBoxLayout();
        top->addWidget(InventorySheetAtoms::leadingAvatar(QStringLiteral("layers")));
        auto* names = new QVBoxLayout();
        auto* name = sheetText(row.batchVariantName, this, QStringLiteral("font-weight:600;color:#1F2933;"),
                               QStringLiteral("variantName"));
        name->setWordWrap(true);
        // Caps the wrapped name at two lines: with a line spacing of 16 px the limit is 16 * 2 + 2
        // = 34 px, and a longer name is cut.
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
        names->addWidget(name);
        // A missing and an empty SKU are treated alike: no tag line, rather than a lone glyph.
        if (row.sku && !row.sku->isEmpty()) {
            names->addWidget(sheetText(QStringLiteral("\u25A3 ") + *row.sku, this, QStringLiteral("color:#52606D;font-size:11px;"),
                                       QStringLiteral("skuTag")));
        }
        top->addLayout(names, 1);
        // Aligned to the top, so the chip stays level with the first line when the name wraps to
        // two.
        top->addWidget(InventorySheetAtoms::stockChip(row.inventory), 0, Qt::AlignTop);
        column->addLayout(top);
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color:#E4E7EC;"));
        column->addWidget(line);
        const auto texts = zt_widgets::textsOf(this);
        column->addWidget(sheetText(texts->view_other_stores_short() + QStringLiteral(" \u203A"), this,
                                    QStringLiteral("color:#2A6AB4;font-size:12px;")),
                          0, Qt::AlignRight);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QWidget::mouseReleaseEvent(event);
        if (open_) open_();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are tested.
        // Returning without the base call leaves the event accepted, which keeps it from the
        // parent; other keys take the normal route.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            if (open_) open_();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> open_;
};

// Card for one store, with nothing to tap or focus. An empty store name shows as "-", so the row
// keeps its heading.
QWidget* storeRow(const zt_core::StoreInventoryRow& row) {
    auto* card = new QWidget();
    card->setObjectName(QStringLiteral("storeRow"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(cardStyle(card->objectName()));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(12, 10, 12, 10);
    line->addWidget(InventorySheetAtoms::leadingAvatar(QStringLiteral("store")));
    auto* names = new QVBoxLayout();
    auto* name = sheetText(row.storeName.isEmpty() ? QStringLiteral("-") : row.storeName, card,
                           QStringLiteral("font-weight:600;color:#1F2933;"), QStringLiteral("storeName"));
    name->setWordWrap(true);
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    names->addWidget(name);
    names->addWidget(sheetText(zt_widgets::textsOf(card)->current_inventory_short(), card,
                               QStringLiteral("color:#7B8794;font-size:11px;")));
    line->addLayout(names, 1);
    line->addWidget(InventorySheetAtoms::stockChip(row.inventory));
    return card;
}

QWidget* sheetLoading() {
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("sheetLoading"));
    auto* column = new QVBoxLayout(box);
    auto* busy = new QLabel(QStringLiteral("\u231B"), box);
    busy->setAlignment(Qt::AlignCenter);
    column->addWidget(busy);
    return box;
}

}  // namespace

// ---- the search text and its field ----

void SheetSearchText::setText(const QString& text) {
    // Setting the same text again emits nothing; clearing an already empty text, for example,
    // wakes no listener.
    if (text == text_) return;
    text_ = text;
    emit textChanged(text_);
}

SheetSearchField::SheetSearchField(SheetSearchText* controller, const QString& hint,
                                   std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), controller_(controller), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("sheetSearchField"));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(16, 8, 16, 8);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("sheetSearch"));
    edit_->setPlaceholderText(hint);
    // Starts from the shared text, so a field made by a rebuild shows what was typed into the one
    // before it.
    edit_->setText(controller ? controller->text() : QString());
    edit_->setMinimumHeight(38);
    edit_->setStyleSheet(QStringLiteral("QLineEdit{background:white;border:1px solid #CBD2D9;border-radius:8px;"
                                        "padding:0 30px 0 10px;}QLineEdit:focus{border:2px solid #2A6AB4;}"));
    edit_->addAction(QIcon::fromTheme(QStringLiteral("edit-find")), QLineEdit::LeadingPosition);
    line->addWidget(edit_);
    clear_ = new QToolButton(this);
    clear_->setObjectName(QStringLiteral("sheetSearchClear"));
    clear_->setText(QStringLiteral("\u2715"));
    clear_->setToolTip(QStringLiteral("Clear"));
    clear_->setAutoRaise(true);
    line->addWidget(clear_);
    // textEdited fires for the user's edits only, not for setText(), so text written back by
    // onControllerChanged() does not call the handler again. The shared text is updated first, so
    // it already holds the new value when the handler runs.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (controller_) controller_->setText(text);
        if (onChanged_) onChanged_(text);
    });
    connect(clear_, &QToolButton::clicked, this, [this] {
        // clear() does not emit textEdited, so the shared text and the handler are given the empty
        // text by hand.
        edit_->clear();
        if (controller_) controller_->setText(QString());
        if (onChanged_) onChanged_(QString());
        // The click may have moved the focus to the button; this lets the user type on at once.
        edit_->setFocus(Qt::OtherFocusReason);
    });
    if (controller) listening_ = connect(controller, &SheetSearchText::textChanged, this, &SheetSearchField::onControllerChanged);
    // Run once by hand, as no signal has come yet, so that the clear button starts out matching
    // the initial text.
    onControllerChanged();
}

// A field replaced in a rebuild goes on listening until its deferred deletion gets here. Without a
// controller the connection is empty and disconnecting it does nothing.
SheetSearchField::~SheetSearchField() { disconnect(listening_); }

// Brings the line edit and the clear button in step with the shared text, or with the edit's own
// text when there is no controller.
void SheetSearchField::onControllerChanged() {
    const QString text = controller_ ? controller_->text() : edit_->text();
    // After typing, both texts are already equal and setText() is skipped, as it would move the
    // cursor to the end. Typing x between b and c gives "bxc" on both sides, and the cursor stays
    // behind the x.
    if (edit_->text() != text) edit_->setText(text);
    clear_->setVisible(!text.isEmpty());
}

// ---- the atoms ----

QWidget* InventorySheetAtoms::empty(const QString& icon, const QString& message) {
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("sheetEmpty"));
    auto* column = new QVBoxLayout(box);
    // This stretch and the one at the end share the spare height, which centres the icon and
    // message vertically.
    column->addStretch();
    auto* tile = sheetText(icon, box, QStringLiteral("background:#E4E7EC;border-radius:28px;font-size:22px;"),
                           QStringLiteral("sheetEmptyIcon"));
    // A side of 56 px with the 28 px corner radius from the style makes the tile a circle.
    tile->setFixedSize(56, 56);
    tile->setAlignment(Qt::AlignCenter);
    column->addWidget(tile, 0, Qt::AlignHCenter);
    auto* text = sheetText(message, box, QStringLiteral("color:#52606D;"), QStringLiteral("sheetEmptyMessage"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch();
    return box;
}

// Builds the red box with its message and button, then wraps it in a plain host that gives it a
// margin. The host is what the caller gets and places; the box belongs to it.
QWidget* InventorySheetAtoms::error(const QString& message, std::function<void()> retry) {
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("sheetError"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("QWidget#sheetError{background:#FFF1F1;border:1px solid #F5B5B5;border-radius:10px;}"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    auto* text = sheetText(QStringLiteral("\u26A0 ") + message, box, QStringLiteral("color:#B42318;"),
                           QStringLiteral("sheetErrorMessage"));
    text->setWordWrap(true);
    column->addWidget(text);
    auto* button = new QPushButton(zt_widgets::textsOf(box)->retry() + QStringLiteral("  \u21BB"), box);
    button->setObjectName(QStringLiteral("sheetRetry"));
    button->setMinimumHeight(36);
    // An empty retry function is allowed; the button then does nothing.
    QObject::connect(button, &QPushButton::clicked, box, [retry] {
        if (retry) retry();
    });
    column->addWidget(button, 0, Qt::AlignRight);
    auto* outer = new QWidget();
    auto* outerColumn = new QVBoxLayout(outer);
    outerColumn->setContentsMargins(16, 16, 16, 16);
    box->setParent(outer);
    outerColumn->addWidget(box);
    // Keeps the box at its own height at the top while the host fills the sheet.
    outerColumn->addStretch();
    outer->setObjectName(QStringLiteral("sheetErrorHost"));
    return outer;
}

SheetSearchField* InventorySheetAtoms::searchField(SheetSearchText* controller, const QString& hint,
                                                   std::function<void(const QString&)> onChanged) {
    return new SheetSearchField(controller, hint, std::move(onChanged));
}

// Title first, then one line with the pill before the count. Each is left out when its optional is
// empty, and with both empty the line is not made at all.
QWidget* InventorySheetAtoms::subtitleBar(const std::optional<QString>& count, const QString& title,
                                          const std::optional<QString>& pill, bool countIcon) {
    auto* bar = new QWidget();
    bar->setObjectName(QStringLiteral("sheetSubtitle"));
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(16, 12, 16, 4);
    auto* name = sheetText(title, bar, QStringLiteral("font-weight:700;font-size:15px;color:#1F2933;"),
                           QStringLiteral("sheetTitle"));
    name->setWordWrap(true);
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 4);
    column->addWidget(name);
    if (pill || count) {
        auto* line = new QHBoxLayout();
        line->setSpacing(8);
        if (pill) {
            line->addWidget(sheetText(QStringLiteral("\u2630 ") + *pill, bar,
                                      QStringLiteral("background:#E8F0FB;color:#1E3A8A;border-radius:10px;padding:2px 8px;"),
                                      QStringLiteral("contextPill")));
        }
        if (count) {
            line->addWidget(sheetText((countIcon ? QStringLiteral("\u2630 ") : QString()) + *count, bar,
                                      QStringLiteral("background:#F0F4F8;color:#334E68;border-radius:10px;padding:2px 8px;"),
                                      QStringLiteral("countBadge")));
        }
        line->addStretch();
        column->addLayout(line);
    }
    return bar;
}

// Only "store" has a glyph of its own; other names, "layers" among them, get the three-line glyph.
QWidget* InventorySheetAtoms::leadingAvatar(const QString& icon) {
    auto* tile = new QLabel(icon == QLatin1String("store") ? QStringLiteral("\u2302") : QStringLiteral("\u2630"));
    tile->setObjectName(QStringLiteral("leadingAvatar"));
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("background:#E8F0FB;color:#2A6AB4;border-radius:8px;font-size:16px;"));
    return tile;
}

// The tier of the figure decides both colours, the chip's background and its text. The number is
// printed unabridged, a minus sign included.
QLabel* InventorySheetAtoms::stockChip(qint64 inventory) {
    const StockTierColours colours = stockTierColours(stockTierOf(inventory));
    auto* chip = new QLabel(QString::number(inventory));
    chip->setObjectName(QStringLiteral("stockChip"));
    chip->setAlignment(Qt::AlignCenter);
    chip->setMinimumWidth(44);
    chip->setStyleSheet(QStringLiteral("background:%1;color:%2;font-weight:700;border-radius:12px;padding:4px 10px;")
                                .arg(colours.chip, colours.figure));
    return chip;
}

// ---- the product group sheet ----

ProductGroupSheet::ProductGroupSheet(qint64 productId, QString productName, ProductGroupCubit* holder, QWidget* parent)
    : QWidget(parent),
      productId_(productId),
      productName_(unescapeProductName(productName)),
      holder_(holder ? holder : ProductGroupCubit::create(productId, this)),
      searchCtrl_(new SheetSearchText(this)) {
    // A holder passed in becomes the sheet's child and is deleted with it, so the caller must not
    // delete or share it beyond the sheet's life.
    if (holder) holder->setParent(this);
    column_ = sheetFrame(this, QStringLiteral("productGroupSheet"), zt_widgets::textsOf(this)->show_product_groups());
    connect(holder_, &zt_core::StateNotifier::stateChanged, this, &ProductGroupSheet::rebuild);
    // Draws the state the holder is already in, for which no signal will come. column_ must be set
    // by now, since rebuild() adds to it.
    rebuild();
}

// Replaces the content under the header with widgets for the holder's current state. It runs from
// the constructor and on each stateChanged, and keeps query_ and the shared search text, so a
// filter still applies to freshly loaded rows.
void ProductGroupSheet::rebuild() {
    // Read before the old content is hidden, because hiding a widget takes its focus away.
    const bool hadFocusInSearch = content_ && content_->findChild<QLineEdit*>() && content_->findChild<QLineEdit*>()->hasFocus();
    if (content_) {
        // Deletion waits for the event loop, so the old content is hidden now to keep it from
        // showing beside the new. The delay also matters when the change comes from a click on
        // "Retry": the clicked button must outlive its own handler.
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto texts = zt_widgets::textsOf(this);
    const ProductGroupState& state = holder_->state();
    const auto* loaded = std::get_if<ProductGroupLoaded>(&state);
    // The badge counts the loaded rows, not the matches: with 12 variants and 3 matching the
    // search it still gets 12. In other states there is no badge.
    column->addWidget(InventorySheetAtoms::subtitleBar(
            loaded ? std::optional(variantsBadge(loaded->rows.size())) : std::nullopt, productName_));
    // No search while loading or after an error, as there are no rows to search then.
    if (loaded || std::holds_alternative<ProductGroupEmpty>(state)) {
        // Replaces only the list, so the field being typed in keeps its focus and cursor. query_
        // has to be set before body(), which filters by it.
        auto* field = InventorySheetAtoms::searchField(searchCtrl_, texts->search_variant_hint(), [this](const QString& text) {
            query_ = text.toLower();
            if (listHost_) {
                listHost_->hide();
                listHost_->deleteLater();
            }
            listHost_ = body();
            static_cast<QVBoxLayout*>(content_->layout())->addWidget(listHost_, 1);  // fills the sheet as the first list did
        });
        column->addWidget(field);
        if (hadFocusInSearch) field->edit()->setFocus(Qt::OtherFocusReason);
    }
    listHost_ = body();
    column->addWidget(listHost_, 1);
    column_->addWidget(content_, 1);
    // A child added to a visible parent starts hidden, so it is shown here at once. Before the
    // sheet's first show nothing is needed, as that show brings up its children too.
    if (isVisible()) content_->show();
}

// Returns a new widget without a parent for the current state; the caller puts it into the layout.
// The loading, error and empty states return early, and whatever is left is read as loaded, where
// std::get would throw for another alternative.
QWidget* ProductGroupSheet::body() {
    const auto texts = zt_widgets::textsOf(this);
    const ProductGroupState& state = holder_->state();
    if (std::holds_alternative<ProductGroupLoading>(state)) return sheetLoading();
    if (const auto* failed = std::get_if<ProductGroupError>(&state)) {
        // Tracked by a QPointer, so a retry that comes after the holder is gone does nothing.
        const QPointer<ProductGroupCubit> holder(holder_);
        return InventorySheetAtoms::error(failed->message, [holder] {
            if (holder) holder->load();
        });
    }
    if (std::holds_alternative<ProductGroupEmpty>(state)) {
        return InventorySheetAtoms::empty(QStringLiteral("\u2630"), texts->no_variants_found());
    }
    const auto& rows = std::get<ProductGroupLoaded>(state).rows;
    const auto shown = filterVariantRows(rows, query_);
    // Rows exist but none match the search. The message is the same as for a product without
    // variants; only the icon differs.
    if (shown.empty()) return InventorySheetAtoms::empty(QStringLiteral("\u2298"), texts->no_variants_found());
    std::vector<QWidget*> widgets;
    const QPointer<ProductGroupSheet> self(this);
    for (const auto* row : shown) {
        // Id and name are copied because the tap comes later, when a new state may have replaced
        // the row behind the pointer.
        const qint64 variant = row->batchVariantID;
        const QString label = row->batchVariantName;
        widgets.push_back(new VariantRowButton(*row, [self, variant, label] {
            if (!self) return;
            // Starts the opening without waiting for it, since an event handler cannot await. The
            // store sheet gets this sheet as its context and is limited to the tapped variant.
            zt_logging::runGuarded(showStoreInventorySideSheet(self, self->productId_, self->productName_, variant, label),
                                   kStockSheetTag);
        }));
    }
    return scrollingList(widgets, QStringLiteral("variantList"));
}

// ---- the store inventory sheet ----

StoreInventorySheet::StoreInventorySheet(qint64 productId, QString productName, std::optional<qint64> batchVariantId,
                                         std::optional<QString> batchVariantLabel, StoreInventoryCubit* holder,
                                         QWidget* parent)
    : QWidget(parent),
      productId_(productId),
      productName_(unescapeProductName(productName)),
      batchVariantLabel_(std::move(batchVariantLabel)),
      holder_(holder ? holder : StoreInventoryCubit::create(batchVariantId, productId, this)),
      searchCtrl_(new SheetSearchText(this)) {
    if (holder) holder->setParent(this);
    // An empty label counts as none, so the subtitle shows no pill instead of a pill with just its
    // glyph. This must come before rebuild(), which reads the label.
    if (batchVariantLabel_ && batchVariantLabel_->isEmpty()) batchVariantLabel_.reset();
    column_ = sheetFrame(this, QStringLiteral("storeInventorySheet"), zt_widgets::textsOf(this)->view_other_stores());
    connect(holder_, &zt_core::StateNotifier::stateChanged, this, &StoreInventorySheet::rebuild);
    rebuild();
}

// Works as in the variant sheet: the old content is hidden and deleted later, and the new one is
// drawn from the holder's state with the search kept.
void StoreInventorySheet::rebuild() {
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto texts = zt_widgets::textsOf(this);
    const StoreInventoryState& state = holder_->state();
    const auto* loaded = std::get_if<StoreInventoryLoaded>(&state);
    // The badge shows the holder's total before its label, so a total of 37 reads "37" and then
    // the label, whatever the search leaves in view. The last argument drops the glyph in front of
    // it.
    column->addWidget(InventorySheetAtoms::subtitleBar(
            loaded ? std::optional(QStringLiteral("%1 %2").arg(loaded->total).arg(texts->total_label())) : std::nullopt,
            productName_, batchVariantLabel_, false));
    if (loaded || std::holds_alternative<StoreInventoryEmpty>(state)) {
        // A keystroke stores the lower-cased text and swaps the list below the field; the subtitle
        // and the field stay as they are.
        column->addWidget(InventorySheetAtoms::searchField(searchCtrl_, texts->search_store_hint(), [this](const QString& text) {
            query_ = text.toLower();
            if (listHost_) {
                listHost_->hide();
                listHost_->deleteLater();
            }
            listHost_ = body();
            static_cast<QVBoxLayout*>(content_->layout())->addWidget(listHost_, 1);  // fills the sheet as the first list did
        }));
    }
    listHost_ = body();
    column->addWidget(listHost_, 1);
    column_->addWidget(content_, 1);
    if (isVisible()) content_->show();
}

// Chooses the widget by state in the same order as the variant sheet, with the loaded rows read
// last. The icons tell a product without store stock from a search without matches.
QWidget* StoreInventorySheet::body() {
    const auto texts = zt_widgets::textsOf(this);
    const StoreInventoryState& state = holder_->state();
    if (std::holds_alternative<StoreInventoryLoading>(state)) return sheetLoading();
    if (const auto* failed = std::get_if<StoreInventoryError>(&state)) {
        const QPointer<StoreInventoryCubit> holder(holder_);
        return InventorySheetAtoms::error(failed->message, [holder] {
            if (holder) holder->load();
        });
    }
    if (std::holds_alternative<StoreInventoryEmpty>(state)) {
        return InventorySheetAtoms::empty(QStringLiteral("\u25A6"), texts->no_store_inventory_found());
    }
    const auto& rows = std::get<StoreInventoryLoaded>(state).rows;
    const auto shown = filterStoreRows(rows, query_);
    if (shown.empty()) return InventorySheetAtoms::empty(QStringLiteral("\u2298"), texts->no_store_inventory_found());
    std::vector<QWidget*> widgets;
    // storeRow() copies what it shows into labels, so the row pointers are needed only during this
    // loop.
    for (const auto* row : shown) widgets.push_back(storeRow(*row));
    return scrollingList(widgets, QStringLiteral("storeList"));
}

// ---- opening ----

namespace {

// Takes over the sheet: it is pushed when the key is free and deleted when the key is taken. The
// key is passed by value because it is used again after the await, when a caller's string could be
// gone.
QCoro::Task<void> openSheetOnce(QWidget* context, QString key, QWidget* sheet) {
    if (!OpenSheetRegister::tryAdd(key)) {
        delete sheet;
        co_return;
    }
    // A failure is held back until the key is released and then passed on. If it left directly,
    // the key would stay registered and this sheet could not be opened again.
    std::exception_ptr failure;
    try {
        auto opened = zt_core::AppNavigator::adaptivePush(context, sheet);
        co_await std::move(opened);
    } catch (...) {
        failure = std::current_exception();
    }
    OpenSheetRegister::remove(key);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

QCoro::Task<void> showProductGroupSideSheet(QWidget* context, qint64 productId, QString productName) {
    const QString key = productGroupSheetKey(productId);
    // Spares building a sheet and its holder just to delete them. The claim itself is made by
    // tryAdd in openSheetOnce.
    if (OpenSheetRegister::contains(key)) co_return;
    auto opening = openSheetOnce(context, key, new ProductGroupSheet(productId, std::move(productName)));
    co_await std::move(opening);
}

QCoro::Task<void> showStoreInventorySideSheet(QWidget* context, qint64 productId, QString productName,
                                              std::optional<qint64> batchVariantId,
                                              std::optional<QString> batchVariantLabel) {
    // The key is made from the product and the optional variant, the same pair the sheet's holder
    // is created for.
    const QString key = storeSheetKey(productId, batchVariantId);
    if (OpenSheetRegister::contains(key)) co_return;
    auto opening = openSheetOnce(context, key,
                                 new StoreInventorySheet(productId, std::move(productName), batchVariantId,
                                                         std::move(batchVariantLabel)));
    co_await std::move(opening);
}

}  // namespace rodi

#include "moc_stock_sheets_ui.cpp"
