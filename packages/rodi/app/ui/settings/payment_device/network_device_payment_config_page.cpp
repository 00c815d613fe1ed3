/*
 * Shows a form for the MID, the TID and the payment modes of a payment device and hands them to
 * the cubit. The constructor builds the fixed widgets once, then draws the modes as tiles from
 * selected_, the one record of what is chosen. A tap goes through toggle, which changes selected_
 * and rebuilds the tiles; Save checks the input and starts the cubit's task. The outcome comes
 * back through onState, which fills the form, locks Save, tells an error or closes the page.
 */
#include "rodi/app/ui/settings/payment_device/network_device_payment_config_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/settings/settings_widgets.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/payment/payment_type_tile.h"
#include "zt_widgets/payment/tender_arithmetic.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kPageTag = QStringLiteral("NetworkDevicePaymentConfigPage");

void alert(QWidget* context, const QString& message, zt_core::AlertType type) {
    zt_core::SnackBarOptions options;
    options.alertType = type;
    zt_core::showSnackBar(context, message, options);
}

// Appends caption and field to the column, so the order of the calls is the order on the screen.
// The label serves as caption, placeholder and accessible name; the object name is what a lookup
// by name finds.
QLineEdit* credentialField(const QString& label, const QString& name, QWidget* parent, QVBoxLayout* column) {
    auto* caption = new QLabel(label, parent);
    caption->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 600; color: #161747;"));
    column->addWidget(caption);
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAccessibleName(label);
    field->setPlaceholderText(label);
    field->setMinimumHeight(44);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #D5DDEB; border-radius: 10px; padding: 0 12px; "
                                        "font-size: 15px; background: white; } QLineEdit:focus { border: 2px solid #1E63E9; }"));
    column->addWidget(field);
    return field;
}

}  // namespace

// Works without a registered AppConfig too: the list then stays empty and the lookup gets an empty
// map. The same happens when the config holds no paymentIcons.
QString NetworkDevicePaymentConfigPage::modeIcon(const QString& key) {
    std::vector<zt_widgets::tenders::PaymentIcon> configured;
    if (zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>()) {
        const auto config = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
        for (const zt_core::PaymentIconConfig& icon : config->appInfo.paymentIcons.value_or(std::vector<zt_core::PaymentIconConfig>{})) {
            configured.push_back({icon.name, icon.image.path});
        }
    }
    return zt_widgets::tenders::icon(key, zt_widgets::tenders::toMap(configured));
}

QCoro::Task<QVariant> NetworkDevicePaymentConfigPage::withBlocProvider(QWidget* context) {
    auto* page = new NetworkDevicePaymentConfigPage(NetworkDevicePaymentConfigCubit::fromLocator());
    auto opening = zt_core::AppNavigator::adaptivePush(context, page);
    co_return co_await std::move(opening);
}

NetworkDevicePaymentConfigPage::NetworkDevicePaymentConfigPage(NetworkDevicePaymentConfigCubit* cubit, QWidget* parent)
    : QWidget(parent), cubit_(cubit) {
    // The page becomes the cubit's owner, so the cubit goes when the page goes. It must not be
    // null, and must not be shared with another page or deleted by the caller.
    cubit_->setParent(this);
    setObjectName(QStringLiteral("networkDevicePaymentConfigPage"));
    setProperty("screenTitle", QStringLiteral("Payment Device Configuration"));
    // A plain QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#networkDevicePaymentConfigPage { background: #F4F6FA; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new zt_widgets::ActionAppBar(QStringLiteral("Payment Device Configuration"), {}, true, this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setStyleSheet(QStringLiteral("background: #F4F6FA;"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(8);
    mid_ = credentialField(QStringLiteral("MID"), QStringLiteral("networkDeviceMid"), body, column);
    column->addSpacing(8);
    tid_ = credentialField(QStringLiteral("TID"), QStringLiteral("networkDeviceTid"), body, column);
    column->addSpacing(16);
    auto* heading = new QLabel(QStringLiteral("Payment Modes"), body);
    heading->setObjectName(QStringLiteral("networkDeviceModesHeading"));
    heading->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700; color: #161747;"));
    column->addWidget(heading);
    tiles_ = new QWidget(body);
    grid_ = new QGridLayout(tiles_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(12);
    column->addWidget(tiles_);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("networkDeviceBottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#networkDeviceBottomBar { background: white; border-top: 1px solid #E4E9F2; }"));
    auto* actions = new QHBoxLayout(bar);
    actions->setContentsMargins(20, 12, 20, 12);
    // Becomes null when the page is destroyed, so a button callback that runs late does nothing
    // instead of using a dead page.
    QPointer<NetworkDevicePaymentConfigPage> self(this);
    auto* cancel = new zt_widgets::SecondaryButton(QStringLiteral("Cancel"),
                                                   [self] { if (self) zt_core::AppNavigator::pop(self); }, {}, bar);
    cancel->setObjectName(QStringLiteral("networkDeviceCancel"));
    save_ = new zt_widgets::PrimaryFilledButton(QStringLiteral("Save"), [self] { if (self) self->save(); }, {}, bar);
    save_->setObjectName(QStringLiteral("networkDeviceSave"));
    actions->addWidget(cancel, 1);
    actions->addWidget(save_, 1);
    outer->addWidget(bar);

    // Return in the MID field moves on to the TID field and does not save.
    connect(mid_, &QLineEdit::returnPressed, tid_, [this] { tid_->setFocus(); });
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &NetworkDevicePaymentConfigPage::onState);
    // The signal reports later changes only, so the state the cubit already has is drawn by hand.
    // The tiles come first because onState builds them just for a loaded state; the others would
    // leave the grid empty.
    buildTiles();
    onState();
}

// Searches the children of tiles_, so a replaced tile must have left that parent before this is
// called; buildTiles sees to it.
std::vector<zt_widgets::PaymentTypeTile*> NetworkDevicePaymentConfigPage::modeTiles() const {
    const auto found = tiles_->findChildren<zt_widgets::PaymentTypeTile*>();
    return {found.begin(), found.end()};
}

// Throws all tiles away and builds them again from the offered modes and selected_. Change
// selected_ first, then call this.
void NetworkDevicePaymentConfigPage::buildTiles() {
    while (QLayoutItem* item = grid_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // Deletion waits for the event loop, because the tap that led here may still be
            // running inside this tile. Taking the parent off now keeps the old tile out of
            // modeTiles() in the meantime.
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt hands the item over to the caller; deleting it does not delete the widget.
        delete item;
    }
    const QStringList& modes = offeredNetworkDeviceModes();
    for (int i = 0; i < modes.size(); ++i) {
        const QString mode = modes[i];
        zt_widgets::PaymentTypeTile::Options options;
        options.title = networkDeviceModeLabel(mode);
        options.iconPath = modeIcon(mode);
        options.isSelected = selected_.contains(mode);
        QPointer<NetworkDevicePaymentConfigPage> self(this);
        options.onTap = [self, mode] { if (self) self->toggle(mode); };
        auto* tile = new zt_widgets::PaymentTypeTile(std::move(options), tiles_);
        tile->setObjectName(QStringLiteral("networkDeviceModeTile"));
        tile->setProperty("modeKey", mode);
        // A quarter of the width each, however narrow the sheet.
        tile->setMinimumSize(0, 100);
        // The width hint is ignored, so a long title cannot push its column wider than the other
        // three.
        tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        tile->setFixedHeight(100);
        // The mark in the corner: a filled navy check when chosen, a grey ring otherwise.
        auto* mark = new QLabel(tile);
        mark->setObjectName(QStringLiteral("networkDeviceModeMark"));
        mark->setFixedSize(18, 18);
        mark->setAlignment(Qt::AlignCenter);
        const bool chosen = selected_.contains(mode);
        mark->setText(chosen ? QStringLiteral("✓") : QString());
        mark->setStyleSheet(chosen ? QStringLiteral("background: #0B1736; color: white; border-radius: 9px; font-size: 11px; font-weight: 700;")
                                   : QStringLiteral("border: 1.5px solid #9AA5B8; border-radius: 9px; background: transparent;"));
        mark->move(8, 8);
        // Lets a click on the mark through to the tile beneath, which would otherwise miss a tap
        // in that corner.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Four tiles to a row: i = 5 lands in row 1, column 1.
        grid_->addWidget(tile, i / 4, i % 4);
    }
    // All four columns get their share even when fewer modes are offered, so two tiles still take
    // a quarter each.
    for (int c = 0; c < 4; ++c) grid_->setColumnStretch(c, 1);
}

// A newly chosen mode goes to the end: with a and b chosen, tapping a twice leaves b, a.
void NetworkDevicePaymentConfigPage::toggle(const QString& mode) {
    if (selected_.contains(mode)) {
        selected_.removeAll(mode);
    } else {
        selected_ << mode;
    }
    // Read before the rebuild, which removes the focused tile. A field such as the MID has no
    // modeKey and gives an empty string, so its focus is left alone.
    const QString focused = focusWidget() ? focusWidget()->property("modeKey").toString() : QString();
    buildTiles();
    // The tile tapped by keyboard keeps the focus after the rebuild.
    for (auto* tile : modeTiles()) {
        if (tile->property("modeKey").toString() == mode && !focused.isEmpty()) tile->setFocus(Qt::OtherFocusReason);
    }
}

// Does nothing while a request runs. Blanks around the MID and TID do not count, so a field of
// spaces is treated as empty.
void NetworkDevicePaymentConfigPage::save() {
    if (std::holds_alternative<NetworkDevicePaymentConfigLoading>(cubit_->state())) return;
    const QString mid = mid_->text().trimmed();
    const QString tid = tid_->text().trimmed();
    if (mid.isEmpty() || tid.isEmpty() || selected_.isEmpty()) {
        alert(this, QStringLiteral("Please fill all fields and select at least one mode"), zt_core::AlertType::warning);
        return;
    }
    // Not awaited: the answer arrives as a state change in onState. The argument order is MID,
    // modes, TID.
    zt_logging::runGuarded(cubit_->mapConfiguration(mid, selected_, tid), kPageTag);
}

// The lock is worked out anew from the state, so leaving Loading by whatever way frees the Save
// button again.
void NetworkDevicePaymentConfigPage::onState() {
    const NetworkDevicePaymentConfigState& state = cubit_->state();
    const bool loading = std::holds_alternative<NetworkDevicePaymentConfigLoading>(state);
    save_->setText(loading ? QStringLiteral("Saving...") : QStringLiteral("Save"));
    setSettingsButtonEnabled(save_, !loading);
    setProperty("barrierLocked", loading);
    if (const auto* loaded = std::get_if<NetworkDevicePaymentConfigLoaded>(&state)) {
        mid_->setText(loaded->mid);
        tid_->setText(loaded->tid);
        // Replaces what was chosen on the page. A repeated mode is kept at its first place, so a,
        // b, a becomes a, b; a mode without a tile stays in the list and is sent again by save.
        selected_ = loaded->paymentModes;
        selected_.removeDuplicates();
        buildTiles();
    } else if (const auto* success = std::get_if<NetworkDevicePaymentConfigSuccess>(&state)) {
        // The page is about to close, so the message is shown on its parent. Without a parent the
        // page itself has to carry it.
        QWidget* under = parentWidget();
        alert(under ? under : this, success->message, zt_core::AlertType::success);
        zt_core::AppNavigator::pop(this);
    } else if (const auto* error = std::get_if<NetworkDevicePaymentConfigError>(&state)) {
        // The page stays open with the input untouched, so Save can be tried again.
        alert(this, error->message, zt_core::AlertType::error);
    }
}

}  // namespace rodi

#include "moc_network_device_payment_config_page.cpp"
