/*
 * Shows the cubit's state as a page and turns typing, chip clicks and keys into cubit calls. A
 * change of state runs render, which puts a waiting, loading or error view in the frame, or leaves
 * a loaded list to renderLoaded, where one model feeds both the table and the tiles. The loaded
 * view is built once and moved in and out of the frame. Searches go through a timer, and an Enter
 * pressed too early waits in enterPending_ until rows arrive. Callbacks that may fire late hold a
 * QPointer, since the page can be gone by then.
 */
#include "rodi/app/ui/catalog/products_catalog_page.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/catalog/catalog_section_frame.h"
#include "rodi/app/ui/catalog/catalog_texts.h"
#include "rodi/app/ui/catalog/product_detail_page.h"
#include "rodi/app/ui/catalog/products_catalog_model.h"
#include "rodi/domain/catalog/products_catalog_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/utils/timer.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {
// Goes with each task the page starts without awaiting it, as the tag for runGuarded.
const QString kProductsPageTag = QStringLiteral("ProductsCatalogPage");

void styleCategoryChip(zt_widgets::ZtChoiceChip* chip, const QString& label, bool selected) {
    catalog_ui::styleFilterChip(chip, label, selected, QStringLiteral("#606C80"), 500);
}
}  // namespace

ProductsCatalogPage::ProductsCatalogPage(ProductsCatalogCubit* cubit, std::shared_ptr<zt_core::TimerFactory> timers,
                                         QWidget* parent)
    : QWidget(parent), cubit_(cubit), timers_(timers ? std::move(timers) : zt_core::qtTimerFactory()) {
    setObjectName(QStringLiteral("productsCatalogPage"));
    // The page takes the cubit over here, so the cubit lives as long as the page and callers must
    // not delete it.
    cubit_->setParent(this);
    searchTimer_ = timers_->create();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    frame_ = new CatalogSectionFrame(zt_widgets::textsOf(this)->all_products(), this);
    column->addWidget(frame_);

    model_ = new ProductsCatalogModel(this);
    loadedView_ = new QWidget;
    loadedView_->setObjectName(QStringLiteral("productsLoaded"));
    auto* loadedColumn = new QVBoxLayout(loadedView_);
    loadedColumn->setContentsMargins(0, 0, 0, 0);
    loadedColumn->setSpacing(8);
    chipStrip_ = new QScrollArea(loadedView_);
    chipStrip_->setObjectName(QStringLiteral("categoryChips"));
    chipStrip_->setFixedHeight(70);
    chipStrip_->setFrameShape(QFrame::NoFrame);
    chipStrip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipStrip_->setWidgetResizable(true);
    chipStrip_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    loadedColumn->addWidget(chipStrip_);
    listHost_ = new QWidget(loadedView_);
    listHost_->setObjectName(QStringLiteral("productsListHost"));
    auto* hostColumn = new QVBoxLayout(listHost_);
    hostColumn->setContentsMargins(12, 0, 12, 12);

    table_ = new QTableView(listHost_);
    table_->setObjectName(QStringLiteral("productsTable"));
    table_->setModel(model_);
    table_->setItemDelegate(new ProductsTableDelegate(table_));
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(64);
    // Sections cannot be dragged: fitColumns alone sets the widths, from the model's table of
    // fixed widths.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->setShowGrid(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setStyleSheet(QStringLiteral(
        "QTableView#productsTable { background: white; border: 1px solid #E8E8ED; border-radius: 12px; }"
        "QHeaderView::section { background: #E2F4FF; color: #161747; font-size: 13px; font-weight: 700;"
        " border: none; padding: 12px 4px 12px 12px; }"));
    table_->installEventFilter(this);
    hostColumn->addWidget(table_);

    tiles_ = new QListView(listHost_);
    tiles_->setObjectName(QStringLiteral("productsTiles"));
    tiles_->setModel(model_);
    tiles_->setItemDelegate(new ProductCatalogTile(tiles_));
    // Lets the list measure one item and use its height for all, so a long list is laid out
    // without asking the delegate about every row. The spinner row gets that same height.
    tiles_->setUniformItemSizes(true);
    tiles_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tiles_->setStyleSheet(QStringLiteral("QListView#productsTiles { background: white; border: none; padding-top: 28px; }"));
    tiles_->installEventFilter(this);
    hostColumn->addWidget(tiles_);

    empty_ = zt_widgets::CommonStates::empty(zt_widgets::textsOf(this)->no_matching_products(), listHost_);
    empty_->setObjectName(QStringLiteral("productsEmpty"));
    hostColumn->addWidget(empty_);

    // The badge is in no layout: it floats over the list and placeBadge moves it. Being
    // transparent for the mouse, it lets clicks reach the row beneath.
    badge_ = catalog_ui::text(QString(), 12, 700, QColor(0x73, 0x74, 0x91), listHost_);
    badge_->setObjectName(QStringLiteral("productsBadge"));
    badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    listHost_->installEventFilter(this);
    loadedColumn->addWidget(listHost_, 1);

    QPointer<ProductsCatalogPage> self(this);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(table_), static_cast<QAbstractItemView*>(tiles_)}) {
        connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { openRow(index.row()); });
        CatalogSectionFrame::followListEnd(
            view, [self] { return self && self->cubit_->hasMore(); },
            [self] {
                if (self) self->cubit_->loadMore();
            });
    }
    connect(frame_->searchText(), &zt_widgets::ObservableText::changed, this, &ProductsCatalogPage::onSearchChanged);
    frame_->searchField()->lineEdit()->installEventFilter(this);
    connect(cubit_, &ProductsCatalogCubit::stateChanged, this, &ProductsCatalogPage::render);
    // Draws the cubit's present state at once, because stateChanged only reports the changes that
    // come after the connect.
    render();
    // The first page is asked once the page stands: until then it says "Please wait...".
    QTimer::singleShot(0, this, [self] {
        if (self) zt_logging::runGuarded(self->cubit_->loadProducts(1), kProductsPageTag);
    });
}

// A loaded view that sits in the frame is deleted with the page's children; one that render has
// detached has no parent, so nothing else would free it.
ProductsCatalogPage::~ProductsCatalogPage() {
    // The loaded view may stand outside the frame while another state shows.
    if (loadedView_ && !loadedView_->parent()) delete loadedView_;
}

ProductsCatalogPage* ProductsCatalogPage::create(QWidget* parent) {
    return new ProductsCatalogPage(new ProductsCatalogCubit, {}, parent);
}

// A QCoro task runs up to its first wait when called, so the page is created and pushed even if
// the caller does not await the result.
QCoro::Task<QVariant> ProductsCatalogPage::navigate(QWidget* context) {
    auto opening = zt_core::AppNavigator::push(context, create());
    co_return co_await std::move(opening);
}

bool ProductsCatalogPage::showsTiles() const { return zt_core::ContextExt::isMobile(this); }

void ProductsCatalogPage::render() {
    const auto& state = cubit_->state();
    const auto t = zt_widgets::textsOf(this);
    if (std::holds_alternative<ProductsCatalogLoaded>(state) || std::holds_alternative<ProductsCatalogLoadingMore>(state)) {
        renderLoaded();
        return;
    }
    // The loaded view is kept out of the frame, not deleted, while another state shows.
    if (frame_->body() == loadedView_) {
        // Hidden before it loses its parent, since a widget without a parent is a window of its
        // own. It also has to leave the frame before setBody below puts another view in its place.
        loadedView_->hide();
        loadedView_->setParent(nullptr);
    }
    QWidget* view = nullptr;
    if (std::holds_alternative<ProductsCatalogLoading>(state)) {
        view = zt_widgets::CommonStates::loading();
        view->setObjectName(QStringLiteral("productsLoading"));
    } else if (const auto* error = std::get_if<ProductsCatalogError>(&state)) {
        // No rows will come for the waiting Enter, and a later, unrelated load must not move the
        // focus because of it.
        enterPending_ = false;
        view = catalog_ui::centred(t->error_message(error->message), QStringLiteral("productsError"), nullptr);
    } else {
        view = catalog_ui::centred(t->please_wait(), QStringLiteral("productsWait"), nullptr);
    }
    frame_->setBody(view);
}

// Both loaded states end here, as the loading-more state is also a ProductsCatalogLoaded. The
// difference is in `more`: it adds the spinner row and puts off the waiting Enter and the request
// for a further page.
void ProductsCatalogPage::renderLoaded() {
    const auto& state = cubit_->state();
    const bool more = std::holds_alternative<ProductsCatalogLoadingMore>(state);
    const ProductsCatalogLoaded& shown =
        more ? static_cast<const ProductsCatalogLoaded&>(std::get<ProductsCatalogLoadingMore>(state))
             : std::get<ProductsCatalogLoaded>(state);
    // While paging, the view is already the body and is left alone, which keeps its scroll place.
    if (frame_->body() != loadedView_) frame_->setBody(loadedView_);
    model_->show(shown.list, shown.count, more);
    // The category list is compared by address, not by content, so a page appended with the same
    // shared list costs no new chips.
    if (chipsFor_ != shown.categoryList.get() || chipsSelected_ != selectedCategory_) buildChips();
    const bool empty = shown.count == 0;
    // Remembered so that resizeEvent can tell when the width has crossed between tiles and table,
    // and so that the badge and the keys use the view on show.
    tilesShown_ = showsTiles();
    table_->setVisible(!empty && !tilesShown_);
    tiles_->setVisible(!empty && tilesShown_);
    empty_->setVisible(empty);
    badge_->setText(QStringLiteral("%1/%2").arg(shown.count).arg(shown.totalCount));
    // Text, size and visibility are set before placeBadge runs, because it measures the badge and
    // does nothing for a hidden one.
    badge_->adjustSize();
    badge_->setVisible(!empty);
    fitColumns();
    placeBadge();
    if (enterPending_ && !more) {
        enterPending_ = false;
        enterFromSearch();
    }
    // A list that does not fill its view cannot be scrolled to its end: the
    // next page is asked as long as it is short.
    if (!more && !empty) {
        QPointer<ProductsCatalogPage> self(this);
        // Put off to the next turn of the event loop, so the view can lay out the new rows before
        // its scroll range is read. The state is checked again there, as a new search may have
        // started. Each appended page renders again and so repeats the check, until the rows
        // overflow the view or hasMore() is false.
        QTimer::singleShot(0, this, [self] {
            if (!self || !std::holds_alternative<ProductsCatalogLoaded>(self->cubit_->state())) return;
            QAbstractItemView* view = self->tilesShown_ ? static_cast<QAbstractItemView*>(self->tiles_) : self->table_;
            if (view->isVisible() && view->verticalScrollBar()->maximum() == 0 && self->cubit_->hasMore())
                self->cubit_->loadMore();
        });
    }
}

void ProductsCatalogPage::buildChips() {
    const auto& state = cubit_->state();
    const ProductsCatalogLoaded* shown = std::get_if<ProductsCatalogLoaded>(&state);
    if (!shown) shown = std::get_if<ProductsCatalogLoadingMore>(&state);
    // Without a loaded list there are no categories to draw. A choice made meanwhile is not lost:
    // chipsSelected_ still differs from selectedCategory_, so the next renderLoaded calls this
    // again.
    if (!shown) return;
    if (chipsFor_ == shown->categoryList.get()) {
        // The same categories: only the light moves (a chip is never deleted in its own click).
        chipsSelected_ = selectedCategory_;
        for (const auto& [id, chip] : chips_) styleCategoryChip(chip, chip->property("label").toString(), id == selectedCategory_);
        return;
    }
    // Kept as an identity to compare with and never dereferenced.
    chipsFor_ = shown->categoryList.get();
    // The old chips go away with their strip further down, so the map must drop its pointers to
    // them.
    chips_.clear();
    chipsSelected_ = selectedCategory_;
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("categoryChipRow"));
    chipRow_ = new QHBoxLayout(strip);
    chipRow_->setContentsMargins(16, 0, 16, 0);
    chipRow_->setSpacing(16);
    QPointer<ProductsCatalogPage> self(this);
    for (const zt_core::Category& category : shown->categories()) {
        const qint64 id = category.id;
        // A click that would switch a chip off asks for nothing: a category is left by choosing
        // another one.
        auto* chip = new zt_widgets::ZtChoiceChip(category.name, false, [self, id](bool selecting) {
            if (self && selecting) self->chooseCategory(id);
        }, strip);
        chip->setObjectName(QStringLiteral("categoryChip_%1").arg(id));
        // The recolouring branch above has only the chip at hand and reads its label back from
        // this property.
        chip->setProperty("label", category.name);
        styleCategoryChip(chip, category.name, id == selectedCategory_);
        chips_[id] = chip;
        chipRow_->addWidget(chip);
    }
    chipRow_->addStretch(1);
    // Taken out first because setWidget deletes the widget it replaces at once, while one of the
    // old chips may still be handling its click. deleteLater waits until that click is over.
    if (QWidget* old = chipStrip_->takeWidget()) old->deleteLater();
    chipStrip_->setWidget(strip);
}

// The 24 are the host's side margins of 12 each, the 2 the table's border. A host 1426 wide leaves
// 1400, so the name column gets 260 + 64 = 324 and the nine columns fill the table exactly. Below
// 1336 the name column stays at 260 and the table scrolls sideways.
void ProductsCatalogPage::fitColumns() {
    const int available = listHost_->width() - 24 - 2;
    auto* header = table_->horizontalHeader();
    for (int c = 0; c < ProductsCatalogModel::columnCount_; ++c) {
        const int width = c == ProductsCatalogModel::name ? ProductsCatalogModel::nameWidth(available)
                                                          : ProductsCatalogModel::kFixedWidths[c];
        if (header->sectionSize(c) != width) header->resizeSection(c, width);
    }
}

// Over the tiles the badge is centred in the 28 px padding above the first one: a host of 400 and
// a badge of 60 put it at x = 170.
void ProductsCatalogPage::placeBadge() {
    if (!badge_->isVisible()) return;
    const QSize size = badge_->sizeHint();
    if (tilesShown_) {
        badge_->move((listHost_->width() - size.width()) / 2, 6);
    } else {
        // Inside the table's corner, clear of its scroll bars.
        badge_->move(listHost_->width() - size.width() - 44, listHost_->height() - size.height() - 34);
    }
    badge_->raise();
}

void ProductsCatalogPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a change between tiles and table needs a new render; other widths are handled by the
    // host's own resize in eventFilter. In other states the choice is made when a list is next
    // shown.
    if (frame_->body() == loadedView_ && tilesShown_ != showsTiles()) renderLoaded();
}

bool ProductsCatalogPage::eventFilter(QObject* watched, QEvent* event) {
    // Follows the host rather than the page, since the layout gives the host its new width only
    // after the page has been resized.
    if (watched == listHost_ && event->type() == QEvent::Resize) {
        fitColumns();
        placeBadge();
    }
    if (watched == frame_->searchField()->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A held Enter counts once; its repeats are swallowed so they cannot act on an answer
            // that arrives meanwhile.
            if (static_cast<QKeyEvent*>(event)->isAutoRepeat()) return true;
            if (searchTimer_->isActive()) {
                // The typed text is not asked yet: ask it now, and take the
                // Enter on its answer, not on the rows of the text before.
                searchTimer_->stop();
                // Set before the search starts, so that even an immediate answer finds it.
                enterPending_ = true;
                runSearch();
            } else if (std::holds_alternative<ProductsCatalogLoaded>(cubit_->state())) {
                enterFromSearch();
            } else {
                // The list is not settled yet, so renderLoaded takes this Enter once it is.
                enterPending_ = true;
            }
            return true;
        }
    }
    if ((watched == table_ || watched == tiles_) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Typed text (a scanner's burst, a person starting to type) goes to
        // the search, focus and all, so the Enter after it opens nothing: the
        // list's own type-ahead would pick a row the code does not name.
        const QString typed = key->text();
        // Shortcuts such as Ctrl+C stay with the view.
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Arrow keys carry no text and Enter carries a control character, so neither passes this
        // test and both remain list keys.
        if (!command && !typed.isEmpty() && typed.front().isPrint()) {
            QLineEdit* field = frame_->searchField()->lineEdit();
            // The focus moves first, so the following keys reach the field directly; this one was
            // already sent to the view and is passed on as a copy.
            field->setFocus(Qt::OtherFocusReason);
            QKeyEvent forwarded(key->type(), key->key(), key->modifiers(), typed, key->isAutoRepeat(), key->count());
            QCoreApplication::sendEvent(field, &forwarded);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex current = static_cast<QAbstractItemView*>(watched)->currentIndex();
            if (current.isValid()) openRow(current.row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProductsCatalogPage::onSearchChanged() {
    // An Enter given for the earlier text no longer applies once the text changes.
    enterPending_ = false;
    QPointer<ProductsCatalogPage> self(this);
    // With keys at 0, 100 and 250 ms, one search is asked, at 550 ms.
    searchTimer_->start(std::chrono::milliseconds(300), [self] {
        if (self) self->runSearch();
    });
}

// Text wins over the category: the search is given the text alone. Blank text, spaces included,
// returns to the chosen category or to all products, so clearing the field restores the list from
// before the search.
void ProductsCatalogPage::runSearch() {
    const QString text = frame_->searchText()->value().value_or(QString()).trimmed();
    if (!text.isEmpty()) {
        zt_logging::runGuarded(cubit_->searchProducts(text), kProductsPageTag);
    } else if (selectedCategory_ == ProductsCatalogCubit::kAllProductsId) {
        zt_logging::runGuarded(cubit_->loadProducts(1), kProductsPageTag);
    } else {
        zt_logging::runGuarded(cubit_->loadProductsByCategory(selectedCategory_), kProductsPageTag);
    }
}

void ProductsCatalogPage::chooseCategory(qint64 id) {
    selectedCategory_ = id;
    // Moves the highlight at once instead of waiting for the answer. The categories are the same,
    // so the chip being clicked is only restyled.
    buildChips();
    if (id == ProductsCatalogCubit::kAllProductsId) {
        zt_logging::runGuarded(cubit_->loadProducts(1), kProductsPageTag);
    } else {
        zt_logging::runGuarded(cubit_->loadProductsByCategory(id), kProductsPageTag);
    }
}

void ProductsCatalogPage::enterFromSearch() {
    // The keys go to the first result, where Enter opens it: a search's Enter
    // (a scanner's closing key among them) opens nothing on a guess.
    if (model_->productCount() == 0) return;
    // The count above leaves out the spinner row, so row 0 is a product here. It becomes current
    // before the focus arrives, because the next Enter in eventFilter opens the current row.
    QAbstractItemView* view = tilesShown_ ? static_cast<QAbstractItemView*>(tiles_) : table_;
    view->setCurrentIndex(model_->index(0, 0));
    view->setFocus(Qt::OtherFocusReason);
}

// Clicks and Enter from both views end here. A row without a product opens nothing, and only the
// product's id is handed to the detail page.
void ProductsCatalogPage::openRow(int row) {
    const zt_core::ProductDetail* d = model_->product(row);
    if (!d) return;
    zt_logging::runGuarded(ProductDetailPage::navigate(this, d->product.id), kProductsPageTag);
}

}  // namespace rodi

#include "moc_products_catalog_page.cpp"
