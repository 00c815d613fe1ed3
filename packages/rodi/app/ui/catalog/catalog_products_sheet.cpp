/*
 * Shows a heading, a strip of filter chips and a product list for whatever source its hooks
 * describe, and opens a product's page from a row. The constructor draws the current state and
 * leaves hooks_.load() to the event loop; after that each stateChanged signal calls render(),
 * which takes a fresh snapshot from hooks_.shown(). A chip tap only calls hooks_.choose(), and the
 * chips are restyled at the next loaded render. The loaded view is built once and taken out of the
 * page while another state shows, so the sheet has to look after its ownership.
 */
#include "rodi/app/ui/catalog/catalog_products_sheet.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/catalog/catalog_texts.h"
#include "rodi/app/ui/catalog/product_detail_page.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

constexpr int kProductSublineRole = Qt::UserRole + 1;
constexpr int kProductStockRole = Qt::UserRole + 2;
constexpr QRgb kProductRowGrey = 0xFF737491u;
constexpr QRgb kStockLevelOrange = 0xFFF68E1Eu;

void styleProductFilterChip(zt_widgets::ZtChoiceChip* chip, const QString& label, bool selected) {
    catalog_ui::styleFilterChip(chip, label, selected, QStringLiteral("#161747"), 600);
}

// A product's name (600, dark), under it the grey SKU and price line, and
// where the row has one the stock chip (light orange, bold orange text);
// thin dividers between rows.
class ProductRowDelegate : public QStyledItemDelegate {
public:
    ProductRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {1, height_};  // a row spans the view, whatever its hint
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The view may paint many rows with one painter, so the font, pen and brush set here must
        // be undone by restore(), or they would leak into the next row.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect row = option.rect;
        painter->fillRect(row, option.state & QStyle::State_MouseOver ? QColor(0xF0, 0xF9, 0xFF) : QColor(Qt::white));
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(QColor(0x2A, 0x6A, 0xB4), 2));
            painter->setBrush(Qt::NoBrush);
            // The one-pixel inset keeps the two-pixel outline inside the row; drawn on the edge,
            // half of it would fall outside.
            painter->drawRect(row.adjusted(1, 1, -1, -1));
        }
        const QRect text = row.adjusted(12, 6, -12, -6);
        QFont font = option.font;
        font.setPixelSize(14);
        font.setWeight(QFont::DemiBold);
        painter->setFont(font);
        painter->setPen(QColor(catalog_ui::kDark));
        const int nameHeight = painter->fontMetrics().height();
        painter->drawText(QRect(text.left(), text.top(), text.width(), nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        font.setPixelSize(12);
        painter->setFont(font);
        painter->setPen(QColor(kProductRowGrey));
        const int subHeight = painter->fontMetrics().height();
        // Lines are stacked from measured heights. In a row with its top at 0, a name 17 high and
        // a subline 15 high put the subline at 6 + 17 + 2 = 25 and the chip at 25 + 15 + 4 = 44.
        // Nothing is fitted to height_, so the row height given by the hooks must leave room for
        // the chip.
        const int subTop = text.top() + nameHeight + 2;
        painter->drawText(QRect(text.left(), subTop, text.width(), subHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(index.data(kProductSublineRole).toString(), Qt::ElideRight,
                                                            text.width()));
        const QString stock = index.data(kProductStockRole).toString();
        if (!stock.isEmpty()) {
            font.setWeight(QFont::Bold);
            painter->setFont(font);
            const QFontMetrics metrics = painter->fontMetrics();
            const QRect chip(text.left(), subTop + subHeight + 4, metrics.horizontalAdvance(stock) + 16,
                             metrics.height() + 6);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0xFE, 0xF4, 0xE8));
            painter->drawRoundedRect(chip, 8, 8);
            painter->setPen(QColor(kStockLevelOrange));
            painter->drawText(chip, Qt::AlignCenter, stock);
        }
        // With five rows, row 3 draws its line because 4 < 5, and row 4, the last, does not.
        if (index.row() + 1 < index.model()->rowCount()) {
            painter->setPen(QPen(QColor(0xD1, 0xD5, 0xDB), 1));
            painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
        }
        painter->restore();
    }

private:
    int height_;
};

}  // namespace

class CatalogProductRowsModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void show(std::vector<CatalogProductRow> rows) {
        // The reset tells the list that all old indexes are void, so its current row is gone after
        // each call; eventFilter() chooses one again when the list next gets the focus.
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    const std::vector<CatalogProductRow>& rows() const { return rows_; }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
        const CatalogProductRow& row = rows_[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole) return row.name;
        if (role == Qt::AccessibleTextRole) return row.name + QLatin1Char(' ') + row.subline;
        if (role == kProductSublineRole) return row.subline;
        // A row without stock gives an empty string, which paint() takes as no chip.
        if (role == kProductStockRole) return row.stock.value_or(QString());
        return {};
    }

private:
    std::vector<CatalogProductRow> rows_;
};

CatalogProductsSheet::CatalogProductsSheet(Hooks hooks, QWidget* parent) : QWidget(parent), hooks_(std::move(hooks)) {
    setObjectName(hooks_.objectPrefix + QStringLiteral("Page"));
    // Without this attribute a QWidget subclass does not paint the background from its style
    // sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#%1 { background: #F2F9FA; }").arg(objectName()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new zt_widgets::ActionAppBar(hooks_.title, {}, true, this);
    bar->setObjectName(hooks_.objectPrefix + QStringLiteral("AppBar"));
    column->addWidget(bar);
    auto* body = new QWidget(this);
    bodyColumn_ = new QVBoxLayout(body);
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(body, 1);
    model_ = new CatalogProductRowsModel(this);
    connect(hooks_.holder, &zt_core::StateNotifier::stateChanged, this, &CatalogProductsSheet::render);
    render();
    QPointer<CatalogProductsSheet> self(this);
    // Runs once the constructor has returned, so state changes that load() sets off reach a
    // finished sheet.
    QTimer::singleShot(0, this, [self] {
        if (self) self->hooks_.load();
    });
}

CatalogProductsSheet::~CatalogProductsSheet() {
    // While another state shows, render() leaves the loaded view without a parent, so Qt's object
    // tree would not free it. When it is in the page it has a parent and goes with the sheet's
    // children.
    if (loadedView_ && !loadedView_->parent()) delete loadedView_;
}

const std::vector<CatalogProductRow>& CatalogProductsSheet::rows() const { return model_->rows(); }

zt_widgets::ZtChoiceChip* CatalogProductsSheet::chip(qint64 id) const {
    const auto it = chips_.find(id);
    return it == chips_.end() ? nullptr : it->second;
}

std::vector<qint64> CatalogProductsSheet::chipIds() const {
    std::vector<qint64> ids;
    for (const CatalogChip& chip : chipsShown_) ids.push_back(chip.id);
    return ids;
}

void CatalogProductsSheet::buildLoaded() {
    const auto t = zt_widgets::textsOf(this);
    // Made without a parent; render() puts it into the page and fills in the rows, chips and
    // count.
    loadedView_ = new QWidget;
    loadedView_->setObjectName(hooks_.objectPrefix + QStringLiteral("Loaded"));
    auto* outer = new QVBoxLayout(loadedView_);
    outer->setContentsMargins(12, 12, 12, 12);
    auto* card = new QWidget(loadedView_);
    card->setObjectName(hooks_.objectPrefix + QStringLiteral("Card"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("QWidget#%1 { background: white; border-radius: 12px; }").arg(card->objectName()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto* name = catalog_ui::text(hooks_.name, 18, 600, QColor(catalog_ui::kDark), card);
    name->setObjectName(hooks_.objectPrefix + QStringLiteral("Name"));
    name->setWordWrap(true);
    column->addWidget(name);
    heading_ = catalog_ui::text(hooks_.heading, 16, 600, QColor(catalog_ui::kDark), card);
    heading_->setObjectName(hooks_.objectPrefix + QStringLiteral("Heading"));
    column->addWidget(heading_);
    chipStrip_ = new QScrollArea(card);
    chipStrip_->setObjectName(hooks_.objectPrefix + QStringLiteral("Chips"));
    chipStrip_->setFixedHeight(52);
    chipStrip_->setFrameShape(QFrame::NoFrame);
    chipStrip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipStrip_->setWidgetResizable(true);
    chipStrip_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    chipStrip_->viewport()->setAutoFillBackground(false);
    column->addWidget(chipStrip_);
    if (hooks_.qtyHeader) {
        auto* header = new QWidget(card);
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(0, 4, 0, 4);
        auto* products = catalog_ui::text(t->products(), 18, 600, QColor(catalog_ui::kDark), header);
        products->setObjectName(hooks_.objectPrefix + QStringLiteral("ProductsHeading"));
        row->addWidget(products);
        row->addStretch(1);
        qty_ = catalog_ui::text(QString(), 18, 600, QColor(catalog_ui::kDark), header);
        qty_->setObjectName(hooks_.objectPrefix + QStringLiteral("Qty"));
        row->addWidget(qty_);
        column->addWidget(header);
    } else {
        column->addSpacing(12);
    }
    list_ = new QListView(card);
    list_->setObjectName(hooks_.objectPrefix + QStringLiteral("List"));
    // setModel() takes no ownership: model_ belongs to the sheet and keeps its rows while this
    // view is out of the page.
    list_->setModel(model_);
    list_->setItemDelegate(new ProductRowDelegate(hooks_.rowHeight, list_));
    // Lets the view measure one row and use that size for all, which holds because the delegate
    // gives each row the same height_.
    list_->setUniformItemSizes(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMouseTracking(true);
    list_->setStyleSheet(QStringLiteral("QListView { background: white; border: none; }"));
    list_->installEventFilter(this);
    connect(list_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { openRow(index.row()); });
    column->addWidget(list_, 1);
    empty_ = zt_widgets::CommonStates::empty(t->no_matching_products(), card);
    empty_->setObjectName(hooks_.objectPrefix + QStringLiteral("Empty"));
    column->addWidget(empty_, 1);
    outer->addWidget(card, 1);
}

void CatalogProductsSheet::buildChips(const std::vector<CatalogChip>& chips, qint64 selected) {
    const bool same = chips.size() == chipsShown_.size() &&
                      std::equal(chips.begin(), chips.end(), chipsShown_.begin(), [](const auto& a, const auto& b) {
                          return a.id == b.id && a.label == b.label;
                      });
    // Keeping the strip when ids and labels match spares its widgets and scroll position when only
    // the choice moved. The second test covers a first call with no chips: empty equals empty, yet
    // the scroll area has no widget so far.
    if (!same || !chipStrip_->widget()) {
        chipsShown_ = chips;
        chips_.clear();
        auto* strip = new QWidget;
        strip->setObjectName(hooks_.objectPrefix + QStringLiteral("ChipRow"));
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        QPointer<CatalogProductsSheet> self(this);
        for (const CatalogChip& shown : chips) {
            const qint64 id = shown.id;
            // The chip's own new state is ignored: choose() gets the id, and the loop at the end
            // sets the look from the selected id.
            auto* chip = new zt_widgets::ZtChoiceChip(shown.label, false, [self, id](bool) {
                if (self) self->hooks_.choose(id);
            }, strip);
            chip->setObjectName(hooks_.objectPrefix + QStringLiteral("Chip_%1").arg(id));
            chip->setProperty("label", shown.label);
            chips_[id] = chip;
            row->addWidget(chip);
        }
        row->addStretch(1);
        // setWidget() would delete the old strip on the spot. A chip's tap can lead here through
        // choose() and render() while that chip is still running its handler, so the strip is
        // taken out and left to the event loop.
        if (QWidget* old = chipStrip_->takeWidget()) old->deleteLater();
        chipStrip_->setWidget(strip);
    }
    for (const auto& [id, chip] : chips_) styleProductFilterChip(chip, chip->property("label").toString(), id == selected);
}

void CatalogProductsSheet::render() {
    const CatalogSheetShown shown = hooks_.shown();
    const auto t = zt_widgets::textsOf(this);
    if (shown.kind == CatalogSheetShown::Loaded) {
        if (!loadedView_) buildLoaded();
        // A loading, error or wait view is used once and dropped. The comparison keeps loadedView_
        // from being deleted when two loaded states follow each other.
        if (stateView_ && stateView_ != loadedView_) {
            stateView_->hide();
            stateView_->deleteLater();
        }
        // True on the first loaded state and after each return from another one. A view already in
        // the body is not added again.
        if (loadedView_->parent() != bodyColumn_->parentWidget()) {
            bodyColumn_->addWidget(loadedView_);
            loadedView_->show();
        }
        stateView_ = loadedView_;
        const bool withChips = !shown.chips.empty();
        // Hidden only when headingOnlyWithChips is set and there are no chips.
        heading_->setVisible(!hooks_.headingOnlyWithChips || withChips);
        chipStrip_->setVisible(withChips);
        buildChips(shown.chips, shown.selected);
        if (qty_) qty_->setText(t->qty_colon(QString::number(shown.rows.size())));
        const bool empty = shown.rows.empty();
        model_->show(shown.rows);
        list_->setVisible(!empty);
        empty_->setVisible(empty);
        return;
    }
    // Detached and not deleted, so the list and chips are there for the next loaded state. Until
    // then the sheet alone owns the view, and the destructor knows this by the missing parent.
    if (loadedView_ && loadedView_->parent()) {
        loadedView_->hide();
        loadedView_->setParent(nullptr);
    }
    // After a loaded state stateView_ still points at the detached view, which must survive;
    // anything else there is a throwaway view.
    if (stateView_ && stateView_ != loadedView_) {
        stateView_->hide();
        stateView_->deleteLater();
    }
    // A new view is made on each such call, even when Loading follows Loading, and a kind not
    // named here shows the wait text.
    QWidget* view = nullptr;
    if (shown.kind == CatalogSheetShown::Loading) {
        view = zt_widgets::CommonStates::loading();
        view->setObjectName(hooks_.objectPrefix + QStringLiteral("Loading"));
    } else if (shown.kind == CatalogSheetShown::Failed) {
        view = catalog_ui::centred(t->error_message(shown.message), hooks_.objectPrefix + QStringLiteral("Error"), nullptr);
    } else {
        view = catalog_ui::centred(t->please_wait(), hooks_.objectPrefix + QStringLiteral("Wait"), nullptr);
    }
    bodyColumn_->addWidget(view);
    view->show();
    stateView_ = view;
}

void CatalogProductsSheet::openRow(int row) {
    const auto& rows = model_->rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    // A second click or Return while a product is open or opening is ignored. QCoro tasks start at
    // once, so openUntilClosed() has set the flag before openRow() returns.
    if (productOpen_) return;
    zt_logging::runGuarded(openUntilClosed(rows[static_cast<std::size_t>(row)].id), QStringLiteral("CatalogProductsSheet"));
}

QCoro::Task<void> CatalogProductsSheet::openUntilClosed(qint64 productId) {
    // The sheet can be destroyed while the task waits, so after co_await it is reached only
    // through this pointer.
    QPointer<CatalogProductsSheet> self(this);
    productOpen_ = true;
    try {
        auto opening = ProductDetailPage::navigate(this, productId);
        co_await std::move(opening);
    } catch (...) {
        // Without this reset a failed opening would leave every row dead. The exception goes on to
        // the guarded call in openRow().
        if (self) self->productOpen_ = false;
        throw;
    }
    if (self) self->productOpen_ = false;
}

bool CatalogProductsSheet::eventFilter(QObject* watched, QEvent* event) {
    // With no current row, Return would have nothing to open, so the first row becomes current
    // when the focus arrives; a row already current is kept. The event itself still goes on to the
    // list.
    if (watched == list_ && event->type() == QEvent::FocusIn && !list_->currentIndex().isValid() && model_->rowCount() > 0)
        list_->setCurrentIndex(model_->index(0));
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (list_->currentIndex().isValid()) openRow(list_->currentIndex().row());
            // Swallowed even with no current row, so the list does not act on the key as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CatalogProductsSheet::keyPressEvent(QKeyEvent* event) {
    if (!catalog_ui::closeOnEscape(this, event)) QWidget::keyPressEvent(event);
}

}  // namespace rodi

#include "moc_catalog_products_sheet.cpp"
