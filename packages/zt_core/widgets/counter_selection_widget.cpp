/*
 * Lets the user pick one of the given counters and keeps the choice in the preferences. The
 * constructor preselects the stored counter and builds either the list with "Continue" or, for an
 * empty list, a hint with "Sync now". A click on a tile calls select(), which changes selected_
 * and makes all tiles anew from it; nothing is stored until "Continue". The buttons pop the route
 * with true or false, and show() turns that into its answer. With an empty list tiles_ and
 * continue_ stay null, which the other methods check.
 */
#include "zt_core/widgets/counter_selection_widget.h"

#include <QApplication>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/theme/text_styles.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/svg_icon.h"

namespace zt_core {

namespace {
// Options for a square icon from the core's own package; without a tint none is set.
SvgIconOptions coreIcon(int size, std::optional<QColor> tint = std::nullopt) {
    SvgIconOptions o;
    o.package = QStringLiteral("zt_core");
    o.width = o.height = size;
    o.tint = tint;
    return o;
}
}  // namespace

CounterSelectionWidget::CounterSelectionWidget(QList<CounterData> counters, std::function<void()> onSync, QWidget* parent)
    : QWidget(parent), counters_(std::move(counters)), onSync_(std::move(onSync)) {
    setObjectName(QStringLiteral("counterSelection"));
    auto prefs = CoreDependencyInjection::inject<AppPreference>();
    const QString storedId = prefs->getString(QStringLiteral("counterID")).value_or(QString());
    if (!storedId.isEmpty()) {
        for (const CounterData& c : counters_) {
            // Ids are compared as text because the preference holds text: counter 7 matches "7"
            // but not "07". A stored counter that is no longer in the list leaves nothing
            // selected, so the user must choose again.
            if (QString::number(c.counterID) == storedId) {
                selected_ = c;
                break;
            }
        }
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->addWidget(new SvgIcon(QStringLiteral("ic_pos"), coreIcon(36, QColor(0xFFF68E1Eu)), this));
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Select Counter"), this);
    title->setObjectName(QStringLiteral("counterTitle"));
    headingText(15).applyTo(title);
    auto* subtitle = new QLabel(counters_.isEmpty() ? QStringLiteral("You don't have any counter yet")
                                                    : QStringLiteral("Choose a counter to start billing"),
                                this);
    subtitle->setObjectName(QStringLiteral("counterSubtitle"));
    bodyText(12).applyTo(subtitle);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    column->addLayout(header);

    auto* dismiss = new QPushButton(QStringLiteral("Dismiss"), this);
    // Made before the tiles although it is laid out last: rebuildTiles() below needs dismiss_ to
    // put it at the end of the Tab order.
    dismiss_ = dismiss;
    dismiss->setObjectName(QStringLiteral("counterDismiss"));
    dismiss->setFlat(true);
    connect(dismiss, &QPushButton::clicked, this, [this] { AppNavigator::pop(this, false); });

    if (counters_.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("No counters available"), this);
        headingText(13).applyTo(none);
        auto* hint = new QLabel(QStringLiteral("Sync your data to fetch the counters assigned to you."), this);
        hint->setWordWrap(true);
        bodyText(12).applyTo(hint);
        auto* sync = new PrimaryButton(QStringLiteral("Sync now"), true, {}, this);
        sync->setObjectName(QStringLiteral("counterSyncNow"));
        // Only runs the callback. The dialog neither closes nor loads new counters here; its list
        // stays the one it was built with.
        connect(sync, &QPushButton::clicked, this, [this] {
            if (onSync_) onSync_();
        });
        column->addWidget(none);
        column->addWidget(hint);
        column->addWidget(sync);
    } else {
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setMaximumHeight(320);
        auto* list = new QWidget(scroll);
        tiles_ = new QVBoxLayout(list);
        tiles_->setSpacing(10);
        tiles_->setContentsMargins(0, 0, 0, 0);
        scroll->setWidget(list);
        column->addWidget(scroll);
        // Enabled from the start only if the stored counter was found; otherwise select() enables
        // it.
        continue_ = new PrimaryButton(QStringLiteral("Continue"), selected_.has_value(), {}, this);
        continue_->setObjectName(QStringLiteral("counterContinue"));
        connect(continue_, &QPushButton::clicked, this, [this] {
            // Guards the dereferences below, whatever the button's enabled state.
            if (!selected_) return;
            auto p = CoreDependencyInjection::inject<AppPreference>();
            // Id and name are written together, before the pop, so that whoever awaits the dialog
            // finds a matching pair. The id is stored as text, the form the constructor compares.
            p->putString(QStringLiteral("counterID"), QString::number(selected_->counterID));
            p->putString(QStringLiteral("counterName"), selected_->counterName);
            AppNavigator::pop(this, true);
        });
        column->addWidget(continue_);
        rebuildTiles();
    }
    column->addWidget(dismiss, 0, Qt::AlignHCenter);
}

// Makes the counter the current choice without storing it. It does not check that the counter is
// in the list; one that isn't leaves no tile checked.
void CounterSelectionWidget::select(const CounterData& counter) {
    selected_ = counter;
    if (continue_) continue_->setEnabled(true);
    // The chosen tile is made again: the keys stay on it, not on nothing.
    const QWidget* focused = QApplication::focusWidget();
    // Taken before the rebuild, while the focused tile is still in place. No focus at all counts
    // as ours; focus outside this widget is left where it is.
    const bool hadKeys = !focused || isAncestorOf(focused);
    rebuildTiles();
    if (hadKeys) focusChosenTile();
}

void CounterSelectionWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Opened by keys, they land on the counter to choose (the one stored, or
    // the first), not on the dialog's frame.
    focusChosenTile();
}

void CounterSelectionWidget::focusChosenTile() {
    if (!tiles_ || tiles_->count() == 0) return;
    // The first tile is the fallback, and a checked one replaces it.
    QWidget* target = tiles_->itemAt(0)->widget();
    for (int i = 0; i < tiles_->count(); ++i) {
        auto* tile = qobject_cast<QPushButton*>(tiles_->itemAt(i)->widget());
        if (tile && tile->isChecked()) target = tile;
    }
    if (!target) return;
    // A tile just made is shown only on the next turn of the event loop.
    if (isVisible() && !target->isVisible()) target->show();
    target->setFocus(Qt::OtherFocusReason);
}

// Empties the list and builds it from counters_ and selected_, so the look of a tile need not be
// updated in place. It runs once from the constructor and again for each select().
void CounterSelectionWidget::rebuildTiles() {
    if (!tiles_) return;
    while (QLayoutItem* item = tiles_->takeAt(0)) {
        // A click on a tile leads here through select(), so that tile is still emitting its
        // signal. Deleting it at once would destroy the sender and the captured counter in use;
        // deleteLater waits for the event loop. The layout item is separate and can go now.
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    for (const CounterData& c : counters_) {
        // Compared by id alone, so entries sharing an id would be marked together.
        const bool isSelected = selected_ && selected_->counterID == c.counterID;
        auto* tile = new QPushButton;
        tile->setObjectName(QStringLiteral("counterTile_") + QString::number(c.counterID));
        tile->setCheckable(true);
        tile->setChecked(isSelected);
        // The tile the keys are on shows it: its bordered look hides the style's focus frame.
        tile->setStyleSheet((isSelected ? QStringLiteral("QPushButton { border: 1px solid #F68E1E; background: #FEF3E7;"
                                                         " border-radius: 10px; text-align: left; }")
                                        : QStringLiteral("QPushButton { border: 1px solid #E8E8ED; background: white;"
                                                         " border-radius: 10px; text-align: left; }")) +
                            QStringLiteral("QPushButton:focus { border: 2px solid #2A6AB4; }"));
        auto* row = new QHBoxLayout(tile);
        row->addWidget(new SvgIcon(QStringLiteral("ic_store_front"), coreIcon(22), tile));
        auto* texts = new QVBoxLayout;
        auto* name = new QLabel(c.counterName, tile);
        name->setTextFormat(Qt::PlainText);
        headingText(12).applyTo(name);
        texts->addWidget(name);
        const std::optional<QString> codeText = c.counterCodeText();
        // A missing or blank code gets no label, so the name stands alone in the tile.
        if (codeText && !codeText->trimmed().isEmpty()) {
            auto* code = new QLabel(*codeText, tile);
            bodyText(10).applyTo(code);
            texts->addWidget(code);
        }
        row->addLayout(texts, 1);
        row->addWidget(new SvgIcon(isSelected ? QStringLiteral("ic_check_circle") : QStringLiteral("ic_circle_outline"),
                                   coreIcon(20, isSelected ? QColor(0xFFF68E1Eu) : QColor(0xFF9CA3AFu)), tile));
        // Lets presses on the icons and texts go to the button beneath. It must follow the
        // creation of all the children, as findChildren sees only those that exist now.
        for (QWidget* child : tile->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
        tile->setMinimumHeight(56);
        connect(tile, &QPushButton::clicked, this, [this, c] { select(c); });
        tiles_->addWidget(tile);
    }
    // Tab follows the screen: the counters, made after the buttons below
    // them, come first, then "Continue" and "Dismiss".
    QWidget* before = nullptr;
    // Each call links one pair, so the chain is built in order: tiles A and B give A to B, B to
    // "Continue", "Continue" to "Dismiss". The tiles are new each time, so the chain has to be
    // made again.
    for (int i = 0; i < tiles_->count(); ++i) {
        QWidget* tile = tiles_->itemAt(i)->widget();
        if (before) QWidget::setTabOrder(before, tile);
        before = tile;
    }
    if (before && continue_) QWidget::setTabOrder(before, continue_);
    if (continue_ && dismiss_) QWidget::setTabOrder(continue_, dismiss_);
}

QCoro::Task<bool> CounterSelectionWidget::show(QWidget* context, QList<CounterData> counters, std::function<void()> onSync) {
    auto* view = new CounterSelectionWidget(std::move(counters), std::move(onSync));
    // Above 520 the dialog is 440 wide, otherwise as wide as the window: a window of 1000 gives
    // 440, one of 480 gives 480.
    const int width = std::min(context->window()->width(), context->window()->width() > 520 ? 440 : context->window()->width());
    const QVariant result = co_await AppNavigator::showDialog(context, view, false, width);
    // A close that carries no value converts to false, the same as "Dismiss".
    co_return result.toBool();
}

}  // namespace zt_core

#include "moc_counter_selection_widget.cpp"
