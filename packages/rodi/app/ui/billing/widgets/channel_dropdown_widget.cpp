/*
 * Shows the sales channel picker of the billing page and rebuilds it whenever the channel state
 * changes. Loading gives a small busy bar, a loaded list gives a drop-down, and any other state or
 * an empty list hides the widget. A choice goes to the page's channel selection and is not applied
 * here; the picker follows the state. While the channel was selected automatically the picker is
 * locked, and a click on it reaches this widget, which explains why with a message.
 */
#include "rodi/app/ui/billing/widgets/channel_dropdown_widget.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QProgressBar>

#include "rodi/domain/billing/page/billing_channel_selection.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_widgets/dropdown/vexal_dropdown.h"

namespace rodi {

// The page is held by reference and must outlive this widget. The connection ends with the widget,
// as `this` is its context. The signal reports only changes, so the first rebuild is called
// directly.
ChannelDropdownWidget::ChannelDropdownWidget(BillingPageState& page, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName(QStringLiteral("channelDropdown"));
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    connect(&page_.holders().channels(), &zt_core::StateNotifier::stateChanged, this, [this] { rebuild(); });
    rebuild();
}

void ChannelDropdownWidget::rebuild() {
    // A channel chosen by the keys keeps the focus on the new picker.
    const bool hadFocus = dropdown_ && dropdown_->hasFocus();
    // takeAt hands over the layout item, which must be deleted here; that does not delete its
    // widget. The widget goes by deleteLater because a choice in the drop-down can change the
    // state and lead here while the drop-down's own callback is still running.
    while (QLayoutItem* item = row_->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    dropdown_ = nullptr;
    const BillingChannelState& state = page_.holders().channels().state();
    if (std::holds_alternative<BillingChannelLoading>(state)) {
        auto* busy = new QProgressBar(this);
        busy->setObjectName(QStringLiteral("channelLoading"));
        // An equal minimum and maximum of 0 makes the bar run without showing a percentage.
        busy->setRange(0, 0);
        busy->setFixedSize(24, 6);
        busy->setTextVisible(false);
        row_->addWidget(busy);
        setVisible(true);
        return;
    }
    const auto* loaded = std::get_if<BillingChannelLoaded>(&state);
    if (!loaded || loaded->channels.empty()) {
        setVisible(false);
        return;
    }
    std::vector<zt_widgets::VexalDropdownItem> items;
    const zt_database::Channel fallback = BillingChannelSelection::defaultChannel();
    // The default channel is put first, ahead of the loaded ones, so it can be chosen although the
    // list need not contain it.
    items.push_back({QVariant::fromValue(fallback.channelID), fallback.channelName.value_or(QString())});
    for (const zt_database::Channel& c : loaded->channels) {
        items.push_back({QVariant::fromValue(c.channelID), c.channelName.value_or(QStringLiteral("Unknown"))});
    }
    const qint64 shown = loaded->selectedChannel ? loaded->selectedChannel->channelID : fallback.channelID;
    const bool large = zt_core::ContextExt::isLarge(this);
    std::optional<int> width;
    if (large) width = 300;
    // Copied for the callback, which runs later; `loaded` points into the state, and that may have
    // been replaced by then.
    const std::vector<zt_database::Channel> channels = loaded->channels;
    dropdown_ = new zt_widgets::VexalDropdown(
        std::move(items), QVariant::fromValue(shown),
        [this, channels](const QVariant& value) {
            const qint64 id = value.toLongLong();
            // Starts from the default channel, so an id found nowhere in the list selects the
            // default. A listed channel with the same id takes precedence over it.
            zt_database::Channel chosen = BillingChannelSelection::defaultChannel();
            for (const zt_database::Channel& c : channels) {
                if (c.channelID == id) chosen = c;
            }
            page_.channelSelection().changeChannel(std::move(chosen));
        },
        QStringLiteral("Select Channel"), width, this);
    dropdown_->setObjectName(QStringLiteral("channelDropdownMenu"));
    dropdown_->setFixedHeight(50);
    if (large) dropdown_->setMinimumWidth(280);
    const bool locked = loaded->isAutoSelected;
    dropdown_->setEnabled(!locked);
    // Lets clicks pass through the locked picker to mouseReleaseEvent below, where the message is
    // shown.
    dropdown_->setAttribute(Qt::WA_TransparentForMouseEvents, locked);
    auto* fade = new QGraphicsOpacityEffect(dropdown_);
    fade->setOpacity(locked ? 0.7 : 1.0);
    dropdown_->setGraphicsEffect(fade);
    row_->addWidget(dropdown_);
    setVisible(true);
    if (hadFocus) {
        // Shown before it is focused, as a widget that is not visible cannot take the keyboard
        // focus at once.
        dropdown_->show();
        dropdown_->setFocus(Qt::OtherFocusReason);
    }
}

void ChannelDropdownWidget::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Only reached while locked: the drop-down lets the taps through then.
    if (event->button() == Qt::LeftButton && page_.channelSelection().isLocked()) {
        page_.host().showSnackBar(BillingChannelSelection::lockedMessage(), BillingPageHost::SnackKind::warning);
    }
}

}  // namespace rodi

#include "moc_channel_dropdown_widget.cpp"
