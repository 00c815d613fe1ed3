/*
 * Draws a list that is read whole as tiles in a card, following a holder's state. The hooks supply
 * the state, the read, the filter and the opening of a row. The constructor builds the widgets,
 * renders once and posts the read; after that stateChanged() leads to render(), which rebuilds the
 * tiles or puts a loading, error or waiting view in their place. Clicks and Enter meet in
 * openRow(), where opening_ bars a second opening until the first has closed. Focus and width
 * changes arrive through eventFilter(), which has the outline and the tile heights brought up to
 * date.
 */
#include "rodi/app/ui/catalog/catalog_entry_list_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/catalog/catalog_section_frame.h"
#include "rodi/app/ui/catalog/catalog_texts.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

// A white tile (radius 10, inset 8) with a dotted line under it unless it is
// the last; the current one, while the list has the focus, is outlined.
class EntryTile : public QWidget {
public:
    EntryTile(const EntryListShown::Entry& entry, int linesGap, bool last, QWidget* parent)
        : QWidget(parent), last_(last) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 8 + 4, 16, 8 + 4);
        column->setSpacing(0);
        // A title with lines under it is bold to stand out from them; one alone is medium.
        const bool withLines = !entry.lines.isEmpty();
        auto* title = catalog_ui::text(entry.title, 14, withLines ? 700 : 500, QColor(catalog_ui::kDark), this);
        title->setObjectName(QStringLiteral("entryTitle"));
        // A back office's long name goes on over more lines, never cut.
        title->setWordWrap(true);
        column->addWidget(title);
        for (qsizetype i = 0; i < entry.lines.size(); ++i) {
            // With linesGap 4, three lines get gaps of 4, 2 and 2 pixels above them.
            column->addSpacing(i == 0 ? linesGap : 2);
            auto* line = catalog_ui::text(entry.lines[i], 12, 400, QColor(catalog_ui::kGrey), this);
            line->setObjectName(QStringLiteral("entryLine"));
            column->addWidget(line);
        }
    }
    void setCurrent(bool current) {
        if (current == current_) return;
        current_ = current;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(current_ ? QPen(QColor(0x2A, 0x6A, 0xB4), 2) : Qt::NoPen);
        painter.setBrush(Qt::white);
        // The tile is drawn smaller than the widget, which leaves room for the 2 px outline and
        // for the dotted line on the bottom pixel row.
        painter.drawRoundedRect(QRectF(rect()).adjusted(4, 3, -4, -3), 10, 10);
        if (last_) return;
        QPen dots(QColor(0x9E, 0x9E, 0x9E), 1, Qt::CustomDashLine);
        // Dash lengths count in pen widths: at width 1 this is 3 px drawn, 2 px left out.
        dots.setDashPattern({3, 2});
        painter.setPen(dots);
        painter.drawLine(8, height() - 1, width() - 8, height() - 1);
    }

private:
    bool last_;
    bool current_ = false;
};

// As tall as its tiles: with room to spare it takes just that and stays at
// the top; where the area ends it shrinks and scrolls.
class ShrinkWrappedTiles : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Adds up the items' own hints, so fitTileHeights() must have set them first: tiles of 44 and
    // 64 px without a frame give 108.
    QSize sizeHint() const override {
        int height = 2 * frameWidth();
        for (int row = 0; row < count(); ++row) height += item(row)->sizeHint().height();
        return {QListWidget::sizeHint().width(), height};
    }
};

}  // namespace

CatalogEntryListPage::CatalogEntryListPage(const QString& title, Hooks hooks, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks)) {
    setObjectName(hooks_.objectPrefix + QStringLiteral("CatalogPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    frame_ = new CatalogSectionFrame(title, this);
    column->addWidget(frame_);

    // Made without a parent because render() moves it in and out of the frame; the destructor
    // deletes it if it is outside at the end.
    loadedView_ = new QWidget;
    loadedView_->setObjectName(hooks_.objectPrefix + QStringLiteral("Loaded"));
    auto* loadedColumn = new QVBoxLayout(loadedView_);
    loadedColumn->setContentsMargins(12, 16, 12, 12);
    card_ = new QWidget(loadedView_);
    card_->setObjectName(hooks_.objectPrefix + QStringLiteral("Card"));
    card_->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one widget, so the rounded background does not spread to the widgets
    // inside. It reads the object name, which must therefore be set before.
    card_->setStyleSheet(QStringLiteral("QWidget#%1 { background: white; border-radius: 12px; }").arg(card_->objectName()));
    auto* cardColumn = new QVBoxLayout(card_);
    cardColumn->setContentsMargins(4, 8, 4, 8);
    list_ = new ShrinkWrappedTiles(card_);
    list_->setObjectName(hooks_.objectPrefix + QStringLiteral("List"));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setStyleSheet(QStringLiteral("QListWidget { background: white; border: none; outline: none; }"
                                        "QListWidget::item { background: transparent; }"));
    // Focus and key events reach the list itself, while the width the tiles get is that of its
    // viewport, so both are watched.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    cardColumn->addWidget(list_);
    loadedColumn->addWidget(card_);
    empty_ = zt_widgets::CommonStates::empty(hooks_.emptyMessage, loadedView_);
    empty_->setObjectName(hooks_.objectPrefix + QStringLiteral("Empty"));
    loadedColumn->addWidget(empty_, 1);
    // Takes up the height the card leaves over, which keeps a short card at the top.
    loadedColumn->addStretch(1);

    QPointer<CatalogEntryListPage> self(this);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { openRow(list_->row(item)); });
    connect(list_, &QListWidget::currentRowChanged, this, [this] { markCurrent(); });
    connect(frame_->searchText(), &zt_widgets::ObservableText::changed, this, [self] {
        if (self) self->hooks_.filter(self->frame_->searchText()->value().value_or(QString()));
    });
    connect(hooks_.holder, &zt_core::StateNotifier::stateChanged, this, &CatalogEntryListPage::render);
    // Shows the state the holder already has, without waiting for a change. It uses the widgets
    // built above, so it cannot come earlier.
    render();
    // Read once the page stands: until then it says "Please wait...".
    QTimer::singleShot(0, this, [self] {
        if (self) zt_logging::runGuarded(self->loadAsTyped(), QStringLiteral("CatalogEntryListPage"));
    });
}

CatalogEntryListPage::~CatalogEntryListPage() {
    // The loaded view may stand outside the frame while another state shows.
    if (loadedView_ && !loadedView_->parent()) delete loadedView_;
}

QStringList CatalogEntryListPage::shownTitles() const { return titles_; }

// Null for a row outside the list.
QWidget* CatalogEntryListPage::tile(int row) const {
    QListWidgetItem* item = list_->item(row);
    return item ? list_->itemWidget(item) : nullptr;
}

// Rebuilds everything shown from the holder's present state. In the loaded state the tiles are
// made anew each time, so a pointer got from tile() must not be kept across a render.
void CatalogEntryListPage::render() {
    const EntryListShown shown = hooks_.shown();
    const auto t = zt_widgets::textsOf(this);
    if (shown.kind == EntryListShown::Loaded) {
        if (frame_->body() != loadedView_) frame_->setBody(loadedView_);
        const bool hadFocus = list_->hasFocus();
        list_->clear();
        titles_.clear();
        const int count = static_cast<int>(shown.entries.size());
        for (int row = 0; row < count; ++row) {
            const auto& entry = shown.entries[static_cast<std::size_t>(row)];
            titles_ << entry.title;
            auto* item = new QListWidgetItem(list_);
            item->setData(Qt::AccessibleTextRole, entry.title);
            // The tile needs to know at once whether it is the last: of 3 entries, row 2 gets no
            // dotted line.
            auto* tile = new EntryTile(entry, hooks_.linesGap, row + 1 == count, list_);
            list_->setItemWidget(item, tile);
        }
        // Comes after all tiles are in place and before the geometry update, since the list's
        // height is the sum of these heights.
        fitTileHeights();
        card_->setVisible(count > 0);
        empty_->setVisible(count == 0);
        // clear() dropped the current row; without a new one, a user typing in the list would have
        // no entry for Enter to open.
        if (count > 0 && hadFocus) list_->setCurrentRow(0);
        list_->updateGeometry();
        markCurrent();
        return;
    }
    // The loaded view is kept out of the frame, not deleted, while another state shows.
    if (frame_->body() == loadedView_) {
        loadedView_->hide();
        // From here until the next loaded state the view has no parent, which is what the
        // destructor checks for.
        loadedView_->setParent(nullptr);
    }
    QWidget* view = nullptr;
    if (shown.kind == EntryListShown::Loading) {
        view = zt_widgets::CommonStates::loading();
        view->setObjectName(hooks_.objectPrefix + QStringLiteral("Loading"));
    } else if (shown.kind == EntryListShown::Failed) {
        view = catalog_ui::centred(t->error_message(shown.message), hooks_.objectPrefix + QStringLiteral("Error"), nullptr);
    } else {
        view = catalog_ui::centred(t->please_wait(), hooks_.objectPrefix + QStringLiteral("Wait"), nullptr);
    }
    frame_->setBody(view);
}

void CatalogEntryListPage::fitTileHeights() {
    // As tall as each tile's lines need at the width the list gives them.
    const int width = list_->viewport()->width();
    for (int row = 0; row < list_->count(); ++row) {
        QWidget* entry = tile(row);
        if (!entry) continue;
        // A title that wraps needs more height the narrower the list is. Before the first layout
        // the width may be 0, and the plain size hint stands in until the viewport's resize calls
        // this again.
        const int height = width > 0 && entry->hasHeightForWidth() ? entry->heightForWidth(width) : entry->sizeHint().height();
        // Unchanged hints are left alone, which spares the list a new layout. The width of 1 does
        // not matter, as a row spans the list.
        if (list_->item(row)->sizeHint().height() != height) list_->item(row)->setSizeHint(QSize(1, height));
    }
    list_->updateGeometry();
}

void CatalogEntryListPage::markCurrent() {
    // Without the focus no row matches -1, so the outline goes from all tiles while the list keeps
    // its current row.
    const int current = list_->hasFocus() ? list_->currentRow() : -1;
    for (int row = 0; row < list_->count(); ++row) {
        // The cast holds because render() puts nothing but EntryTile widgets into the list.
        if (auto* entry = static_cast<EntryTile*>(tile(row))) entry->setCurrent(row == current);
    }
}

void CatalogEntryListPage::openRow(int row) {
    // Tapping an entry of a section without details does nothing; a second
    // tap before the first one's sheet stands opens no second one.
    if (!hooks_.open || opening_ || row < 0 || row >= list_->count()) return;
    zt_logging::runGuarded(openUntilClosed(row), QStringLiteral("CatalogEntryListPage"));
}

// The page may be destroyed while the read is awaited, so after that it is reached through the
// guarded pointer alone.
QCoro::Task<void> CatalogEntryListPage::loadAsTyped() {
    QPointer<CatalogEntryListPage> self(this);
    auto loading = hooks_.load();
    co_await std::move(loading);
    // Keys typed while the read ran filtered the empty list it replaced:
    // the list that arrived is filtered again by what the field holds.
    if (!self) co_return;
    const QString text = self->frame_->searchText()->value().value_or(QString());
    if (!text.isEmpty()) self->hooks_.filter(text);
}

QCoro::Task<void> CatalogEntryListPage::openUntilClosed(int row) {
    QPointer<CatalogEntryListPage> self(this);
    // Set before the hook is called, so that a second click finds it already true.
    opening_ = true;
    // Read before opening, because what opens may take the focus.
    const bool fromKeys = list_->hasFocus();
    try {
        auto opening = hooks_.open(row);
        co_await std::move(opening);
    } catch (...) {
        // A failed opening must release the flag too, or no entry could be opened again; the error
        // then goes on to runGuarded().
        if (self) self->opening_ = false;
        throw;
    }
    if (!self) co_return;
    self->opening_ = false;
    // Opened by the keys, closed as a page of its own: nothing gives the
    // keys back, so the list takes them again (Enter opens the next one).
    QWidget* focused = QApplication::focusWidget();
    // The focus is taken back only when no visible widget has it, so that one the user has moved
    // to keeps it.
    if (fromKeys && self->list_->isVisible() && (!focused || !focused->isVisible()))
        self->list_->setFocus(Qt::OtherFocusReason);
}

bool CatalogEntryListPage::eventFilter(QObject* watched, QEvent* event) {
    // A new width can change how titles wrap, and with that the tile heights.
    if (watched == list_->viewport() && event->type() == QEvent::Resize) fitTileHeights();
    if (watched == list_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Gives the arrows and Enter a row to start from when the list is entered for the first
        // time.
        if (event->type() == QEvent::FocusIn && list_->currentRow() < 0 && list_->count() > 0) list_->setCurrentRow(0);
        // The filter runs before the list handles the event itself, so the outline is redrawn on
        // the next turn, once the focus has settled.
        QTimer::singleShot(0, this, [this] { markCurrent(); });
    }
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openRow(list_->currentRow());
            // Enter ends here even when no row is current, so the list does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace rodi

#include "moc_catalog_entry_list_page.cpp"
