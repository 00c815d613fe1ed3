/*
 * Shows the scales a cubit holds as two lists of cards and passes the user's clicks back to it.
 * Data goes one way: a click starts a guarded coroutine on the page or the cubit, the cubit emits
 * stateChanged, and onState() shows a message or has redraw() build the cards again. Saving and
 * renaming first wait for a name from a dialog, so these coroutines check that the page still
 * exists before they go on. Object names and the scaleId property tie the widgets together: the
 * style rules, the keyboard groups and the return of the focus after a redraw all use them.
 */
#include "rodi/app/ui/settings/weighing_scale/weighing_scale_setting_page.h"

#include <memory>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/domain/settings/weighing_scale/weighing_scale_settings_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/route.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

using zt_core::ScaleTransportType;
using zt_data_source::ScaleDiscoveryResult;

namespace {

const QString kScaleSettingsTag = QStringLiteral("WeighingScaleSettingPage");
// Bare declarations without a selector; scaleCard() and emptyCard() put them inside a rule for one
// object name.
const QString kCardStyle = QStringLiteral("background: white; border-radius: 12px; border: 1px solid #E6E8EF;");

// Plain text keeps a name such as "<b>Till</b>" as typed instead of turning it into bold text, and
// word wrap lets a long name take more lines.
QLabel* plainLabel(const QString& text, const QString& name, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);  // names come from devices and cashiers
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

QLabel* sectionTitle(const QString& text, const QString& name, QWidget* parent) {
    return plainLabel(text, name, QStringLiteral("font-size: 16px; font-weight: 700; color: #161747;"), parent);
}

// A transport type other than Bluetooth gets the USB icon, the same split that cardSubtitle()
// makes.
QWidget* transportIcon(const zt_core::WeighingScale& scale, QWidget* parent) {
    zt_core::SvgIconOptions look;
    look.width = 28;
    look.height = 28;
    auto* icon = new zt_core::SvgIcon(
        scale.transportType == ScaleTransportType::bluetooth ? QStringLiteral("scale_bluetooth") : QStringLiteral("scale_usb"),
        look, parent);
    icon->setObjectName(QStringLiteral("scaleTransportIcon"));
    return icon;
}

// Each card button is a Tab stop of its own; Enter or Space presses it.
void keyboardReachable(QPushButton* button, const QString& group) {
    zt_widgets::KeyActivationOptions options;
    // The callers pass the button's own name or a fixed word as the group, so buttons of one kind
    // share a group even across cards.
    options.group = group;
    options.arrows = false;
    QPointer<QPushButton> target(button);
    // The key goes through click(), so it ends in the same clicked handler as the mouse, and a
    // disabled button ignores both. The guarded pointer covers a button deleted by a redraw.
    zt_widgets::KeyActivation::enable(button, [target] {
        if (target) target->click();
    }, options);
}

// The name serves three ends: it is the object name, the keyboard group, and the key by which
// redraw() finds the button again. Changing it between two redraws would lose the focus.
QPushButton* cardIconButton(const QString& icon, const QString& name, const QString& accessible, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(accessible);
    button->setToolTip(accessible);
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    zt_core::SvgIconOptions look;
    look.width = 22;
    look.height = 22;
    // The delete icon is looked up in the zt_widgets package; the other icons keep the default
    // package of the options.
    if (icon == QLatin1String("delete")) look.package = QStringLiteral("zt_widgets");
    button->setIcon(QIcon(QPixmap::fromImage(zt_core::SvgIcon::render(
        zt_core::SvgIcon::resourcePath(zt_core::SvgIcon::assetPath(icon, look), look.package), QSize(22, 22), std::nullopt))));
    button->setIconSize(QSize(22, 22));
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 20px; }"
                                         " QPushButton:hover { background: #F1F3F8; }"));
    keyboardReachable(button, name);
    return button;
}

// A scale's card: the transport icon, the title and the transport line; the
// caller adds its controls on the right of the row.
std::pair<QFrame*, QHBoxLayout*> scaleCard(const zt_core::WeighingScale& scale, const QString& name, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    // Cards of one kind share an object name, so the id is what tells them apart.
    card->setProperty("scaleId", scale.id);
    // The result reads "QFrame#savedScaleCard { background: white; ... }". A QLabel is a QFrame
    // too, so a rule without the name would draw the card's border around the labels inside as
    // well.
    card->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(name, kCardStyle));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(10);
    row->addWidget(transportIcon(scale, card), 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(plainLabel(WeighingScaleSettingPage::cardTitle(scale), QStringLiteral("scaleCardTitle"),
                                QStringLiteral("font-weight: 700; font-size: 14px; color: #161747; border: none;"), card));
    lines->addWidget(plainLabel(WeighingScaleSettingPage::cardSubtitle(scale), QStringLiteral("scaleCardSubtitle"),
                                QStringLiteral("color: #4B4C6B; border: none;"), card));
    row->addLayout(lines, 1);
    // The frame and its row are returned together because the caller appends its buttons to the
    // row; the stretch of 1 on the text lines pushes them to the right edge.
    return {card, row};
}

}  // namespace

// Tries the sources in a fixed order. A Bluetooth scale with no display name, no ids and the
// system name "BT-200" passes the first three tests and is titled "BT-200"; with an empty system
// name as well, it shows its address.
QString WeighingScaleSettingPage::cardTitle(const zt_core::WeighingScale& scale) {
    // A missing id becomes an empty string, so vendor "1234" without a product gives "Vendor ID:
    // 1234 Product ID: ". Both values go into one arg() call, which does not look for placeholders
    // inside text it has just put in.
    const QString ids = QStringLiteral("Vendor ID: %1 Product ID: %2")
                            .arg(scale.vendorId.value_or(QString()), scale.productId.value_or(QString()));
    // A USB scale returns here even when it has a display name, so a name given in rename() does
    // not change this title.
    if (scale.transportType == ScaleTransportType::usb) return ids;
    if (!scale.displayName.isEmpty()) return scale.displayName;
    // A paired Bluetooth device has no USB ids: "Vendor ID:  Product ID: "
    // would name nothing, so its own name stands in.
    if (scale.vendorId || scale.productId) return ids;
    return scale.systemName.isEmpty() ? scale.address : scale.systemName;
}

QString WeighingScaleSettingPage::cardSubtitle(const zt_core::WeighingScale& scale) {
    const QString transport =
        scale.transportType == ScaleTransportType::bluetooth ? QStringLiteral("BLUETOOTH") : QStringLiteral("USB");
    return transport + QStringLiteral(" • ") + scale.address;
}

// The page is made without a cubit, so the constructor creates one and each opening starts with
// its own state. The result is whatever the pushed route returns.
QCoro::Task<QVariant> WeighingScaleSettingPage::navigate(QWidget* context) {
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 500;
    auto opening = zt_core::AppNavigator::adaptivePush(context, new WeighingScaleSettingPage(), options);
    co_return co_await std::move(opening);
}

WeighingScaleSettingPage::WeighingScaleSettingPage(WeighingScaleSettingsCubit* cubit, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("weighingScaleSettingPage"));
    setProperty("screenTitle", QStringLiteral("Weighing Scale Settings"));
    setStyleSheet(QStringLiteral("QWidget#weighingScaleSettingPage { background: #F7F8FC; }"));
    cubit_ = cubit ? cubit : new WeighingScaleSettingsCubit(nullptr, nullptr, this);
    // A cubit handed in without a parent is adopted and is deleted with the page; one that has a
    // parent stays with that parent.
    if (!cubit_->parent()) cubit_->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(QStringLiteral("Weighing Scale Settings"), {}, true, this));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("weighingScaleScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    list_ = new QWidget(scroll);
    list_->setObjectName(QStringLiteral("weighingScaleList"));
    listLayout_ = new QVBoxLayout(list_);
    // Room below the last card for the floating button.
    listLayout_->setContentsMargins(16, 16, 16, 88);
    listLayout_->setSpacing(10);
    scroll->setWidget(list_);
    column->addWidget(scroll, 1);

    zt_widgets::AccentButtonOptions look;
    look.fill = QColor(0xFF2A6AB4u);
    look.textColor = Qt::white;
    look.radius = 16;
    look.height = 52;
    look.minWidth = 140;
    zt_core::SvgIconOptions iconLook;
    iconLook.tint = Qt::white;
    iconLook.width = 20;
    iconLook.height = 20;
    iconLook.package = QStringLiteral("zt_widgets");
    look.icon = new zt_core::SvgIcon(QStringLiteral("search"), iconLook);
    QPointer<WeighingScaleSettingsCubit> holder(cubit_);
    // The button is a child of the page but is in no layout, so that it floats over the scrolling
    // list. Its position therefore has to be set by hand in placeDiscoverButton().
    discover_ = new zt_widgets::AccentButton(
        QStringLiteral("Discover"),
        [holder] {
            // Stays enabled while a discovery runs: the holder ignores the press.
            if (holder) zt_logging::runGuarded(holder->discoverScales(), kScaleSettingsTag);
        },
        look, this);
    discover_->setObjectName(QStringLiteral("discoverScalesButton"));
    discover_->setFocusPolicy(Qt::StrongFocus);
    keyboardReachable(discover_, QStringLiteral("discoverScales"));
    discover_->raise();

    // The signal reports changes only, so the state the cubit already holds is drawn by the direct
    // redraw() below.
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] { onState(); });
    redraw();
}

// The body runs before QObject deletes the children, so a cubit owned by the page still exists
// here. A cubit with another parent is closed too, and must not be used as an open one afterwards.
WeighingScaleSettingPage::~WeighingScaleSettingPage() {
    cubit_->close();
}

void WeighingScaleSettingPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeDiscoverButton();
}

void WeighingScaleSettingPage::placeDiscoverButton() {
    discover_->adjustSize();
    // Takes the larger value in each direction: a hint of 120 x 60 becomes 140 x 60.
    const QSize size = discover_->sizeHint().expandedTo(QSize(140, 52));
    // In a page of 500 x 800 a button of 140 x 52 lands at x = 340 and y = 728. It then covers the
    // lowest 72 pixels, and the list's bottom margin of 88 keeps the last card 16 pixels above it
    // when scrolled to the end. A taller button needs a larger margin.
    discover_->setGeometry(width() - size.width() - 20, height() - size.height() - 20, size.width(), size.height());
    discover_->raise();
}

void WeighingScaleSettingPage::onState() {
    // A copy, because clearMessage() changes the state the text comes from.
    const std::optional<QString> message = cubit_->state().message;
    // An empty message counts as none: no snack bar shows and the cards are redrawn at once.
    if (message && !message->isEmpty()) {
        zt_core::SnackBarOptions options;  // the default alert type
        zt_core::showSnackBar(this, *message, options);
        // Without this, the next state change would find the same message and show it a second
        // time.
        cubit_->clearMessage();
        return;  // clearing emits again and redraws then
    }
    redraw();
}

// Builds the whole list again from the cubit's state; no card is updated in place. Whatever a
// card's widgets hold is lost with them, so anything that must last belongs in the state or, like
// the focus, in a field of the page.
void WeighingScaleSettingPage::redraw() {
    // The cards are drawn anew; the control that had the focus gets it back
    // (kept over redraws that follow each other before the cards show).
    if (QWidget* focused = focusWidget(); focused && list_->isAncestorOf(focused) && focused->isVisible()) {
        // Both parts are needed: the name says which control it was and the id says on which card.
        // The star of scale "a" is kept as "defaultScaleButton" and "a".
        focusName_ = focused->objectName();
        focusScale_ = focused->property("scaleId").toString();
    }
    // takeAt() hands over the item, which is deleted here, but not its widget. The widget goes
    // through deleteLater() because the redraw may come from a click on one of its own buttons,
    // which must outlive the handler. Hiding it takes it off the screen until then. Spacings and
    // the stretch have no widget.
    while (QLayoutItem* item = listLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const WeighingScaleSettingsState& s = cubit_->state();
    listLayout_->addWidget(sectionTitle(QStringLiteral("Saved scales"), QStringLiteral("savedScalesTitle"), list_));
    if (s.savedScales.empty()) {
        listLayout_->addWidget(emptyCard(QStringLiteral("No weighing scales have been saved yet."),
                                         QStringLiteral("Discover a Bluetooth or USB scale to add it."),
                                         QStringLiteral("noSavedScalesCard"), list_));
    }
    for (const auto& scale : s.savedScales) listLayout_->addWidget(savedCard(scale, list_));
    listLayout_->addSpacing(8);
    listLayout_->addWidget(sectionTitle(QStringLiteral("Discovered scales"), QStringLiteral("discoveredScalesTitle"), list_));
    // While a discovery runs, the progress bar below stands in place of this card, and scales
    // already in the state are listed under the bar.
    if (s.discoveredBluetoothScales.empty() && s.discoveredUsbScales.empty() && !s.isDiscovering()) {
        listLayout_->addWidget(emptyCard(QStringLiteral("No discovered scales yet"),
                                         QStringLiteral("Use Discover to scan Bluetooth and USB devices."),
                                         QStringLiteral("noDiscoveredScalesCard"), list_));
    }
    if (s.isDiscovering()) {
        auto* busy = new QProgressBar(list_);
        busy->setObjectName(QStringLiteral("scaleDiscoveryProgress"));
        // A range of 0 to 0 makes Qt show a bar that moves without a percentage.
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedHeight(6);
        listLayout_->addWidget(busy);
    }
    for (const auto& found : s.discoveredBluetoothScales) listLayout_->addWidget(discoveredCard(found, list_));
    for (const auto& found : s.discoveredUsbScales) listLayout_->addWidget(discoveredCard(found, list_));
    // Takes up the spare height, so a few cards stay at the top instead of being spread over the
    // page.
    listLayout_->addStretch(1);
    if (focusName_.isEmpty()) return;
    // The new cards show once the layout has run; the focus can move then.
    QPointer<WeighingScaleSettingPage> page(this);
    // A zero timer fires when control is back in the event loop, after this redraw has finished.
    // Several redraws in a row each queue one; the first to set the focus clears the name and the
    // rest return at once.
    QTimer::singleShot(0, this, [page] {
        if (!page || page->focusName_.isEmpty()) return;
        bool coming = false;  // drawn, not shown yet
        // The search can also meet buttons of the old cards that still wait for deletion, so a
        // match has to be visible before it gets the focus.
        for (QWidget* w : page->list_->findChildren<QWidget*>(page->focusName_)) {
            if (w->property("scaleId").toString() != page->focusScale_) continue;
            if (w->isVisible()) {
                w->setFocus(Qt::OtherFocusReason);
                page->focusName_.clear();
                return;
            }
            // isHidden() is also true for a widget that has not been shown yet; the explicit flag
            // tells it from one hidden by a call on itself. A match that is still coming keeps the
            // name, and the next redraw() tries again.
            coming = coming || !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide));
        }
        // The scale is gone (removed): nothing to come back to.
        if (!coming) page->focusName_.clear();
    });
}

// The labels' object names derive from the card's: "noSavedScalesCard" gives
// "noSavedScalesCardTitle" and "noSavedScalesCardLine".
QWidget* WeighingScaleSettingPage::emptyCard(const QString& title, const QString& line, const QString& name,
                                             QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    card->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(name, kCardStyle));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(4);
    column->addWidget(plainLabel(title, name + QStringLiteral("Title"),
                                 QStringLiteral("font-weight: 600; font-size: 14px; color: #161747;"), card));
    column->addWidget(plainLabel(line, name + QStringLiteral("Line"), QStringLiteral("color: #737491;"), card));
    return card;
}

QWidget* WeighingScaleSettingPage::savedCard(const zt_core::WeighingScale& scale, QWidget* parent) {
    auto [card, row] = scaleCard(scale, QStringLiteral("savedScaleCard"), parent);
    QPointer<WeighingScaleSettingPage> page(this);
    const QString id = scale.id;

    auto* edit = cardIconButton(QStringLiteral("scale_edit"), QStringLiteral("renameScaleButton"),
                                QStringLiteral("Rename weighing scale"), card);
    // The handler holds its own copy of the scale, since the parameter refers to an entry of the
    // state that may be replaced while the card is up. Renaming needs the current name as well as
    // the id; the two handlers below need the id alone.
    connect(edit, &QPushButton::clicked, this, [page, scale] {
        if (page) zt_logging::runGuarded(page->rename(scale), kScaleSettingsTag);
    });
    auto* star = cardIconButton(scale.isDefault ? QStringLiteral("scale_star") : QStringLiteral("scale_star_outline"),
                                QStringLiteral("defaultScaleButton"), QStringLiteral("Set as default weighing scale"), card);
    star->setProperty("isDefault", scale.isDefault);
    connect(star, &QPushButton::clicked, this, [page, id] {
        if (page) zt_logging::runGuarded(page->cubit_->setDefaultScale(id), kScaleSettingsTag);
    });
    auto* remove = cardIconButton(QStringLiteral("delete"), QStringLiteral("removeScaleButton"),
                                  QStringLiteral("Remove weighing scale"), card);
    connect(remove, &QPushButton::clicked, this, [page, id] {
        if (page) zt_logging::runGuarded(page->cubit_->removeScale(id), kScaleSettingsTag);
    });
    // The list order is the order from left to right. The id on each button is what redraw()
    // compares, so a button added without it would not get the focus back on the right card.
    for (QPushButton* button : {edit, star, remove}) {
        button->setProperty("scaleId", id);
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
    return card;
}

QWidget* WeighingScaleSettingPage::discoveredCard(const ScaleDiscoveryResult& found, QWidget* parent) {
    const zt_core::WeighingScale& scale = found.scale;
    auto [card, row] = scaleCard(scale, QStringLiteral("discoveredScaleCard"), parent);
    // A scale that is already saved gets a mark instead of a button, so it cannot be saved twice
    // from this card.
    if (found.isSaved) {
        row->addWidget(plainLabel(QStringLiteral("Saved"), QStringLiteral("scaleSavedMark"),
                                  QStringLiteral("color: #2E7D32; font-weight: 600; border: none;"), card),
                       0, Qt::AlignVCenter);
        return card;
    }
    QPointer<WeighingScaleSettingPage> page(this);
    zt_widgets::ButtonOptions options;
    options.verticalPadding = 8;
    options.horizontalPadding = 18;
    options.fontSize = 14;
    auto* save = zt_widgets::makeZtButton(
        QStringLiteral("Save"), zt_widgets::ButtonStyleZt::filled,
        [page, found] {
            if (page) zt_logging::runGuarded(page->saveDiscovered(found), kScaleSettingsTag);
        },
        options, card);
    save->setObjectName(QStringLiteral("saveScaleButton"));
    save->setProperty("scaleId", scale.id);
    keyboardReachable(save, QStringLiteral("saveScaleButton"));
    row->addWidget(save, 0, Qt::AlignVCenter);
    return card;
}

// The parameter is taken by value so that the coroutine keeps its own copy while it waits; the
// card that started it may be redrawn and deleted in the meantime.
QCoro::Task<void> WeighingScaleSettingPage::saveDiscovered(ScaleDiscoveryResult found) {
    QPointer<WeighingScaleSettingPage> page(this);
    const QString prefill = found.scale.systemName.isEmpty() ? found.scale.address : found.scale.systemName;
    auto asking = zt_widgets::showSingleFieldDialog(this, prefill, QStringLiteral("Save weighing scale"),
                                                    zt_widgets::FieldKeyboard::text);
    const std::optional<QString> answer = co_await std::move(asking);
    // The page may have been closed while the dialog was open, so nothing of it may be touched
    // before this test. No answer means the dialog was left without a name.
    if (!page || !answer) co_return;
    const QString name = answer->trimmed();
    // " Till 1 " is saved as "Till 1"; an answer of spaces only ends here, before the progress
    // dialog opens.
    if (name.isEmpty()) co_return;

    const bool bluetooth = found.scale.transportType == ScaleTransportType::bluetooth;
    // Shared by this coroutine, the route's handler and the function given to saveScale(), so the
    // flag lives as long as the last of them.
    auto cancelled = std::make_shared<bool>(false);
    auto closing = std::make_shared<bool>(false);  // the page closes it: no cancel
    auto* box = new QWidget;
    box->setObjectName(bluetooth ? QStringLiteral("scalePairingDialog") : QStringLiteral("scaleSavingDialog"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(14);
    auto* busy = new QProgressBar(box);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedHeight(6);
    column->addWidget(busy);
    // Only a Bluetooth save can be called off: it has the Cancel button and, below, a dialog that
    // a click outside dismisses. A USB save gets neither.
    if (bluetooth) {
        column->addWidget(plainLabel(QStringLiteral("Pairing device..."), QStringLiteral("scalePairingText"),
                                     QStringLiteral("font-size: 15px; color: #161747;"), box));
        QPointer<QWidget> dialog(box);
        zt_widgets::ButtonOptions options;
        options.verticalPadding = 8;
        options.fontSize = 14;
        auto* cancel = zt_widgets::makeZtButton(
            QStringLiteral("Cancel"), zt_widgets::ButtonStyleZt::outline,
            [dialog] {
                if (dialog) zt_core::AppNavigator::pop(dialog);
            },
            options, box);
        cancel->setObjectName(QStringLiteral("scalePairingCancel"));
        keyboardReachable(cancel, QStringLiteral("scalePairingCancel"));
        column->addWidget(cancel, 0, Qt::AlignRight);
    }
    zt_core::Route* route = zt_core::AppNavigator::openDialog(this, box, /*barrierDismissible=*/bluetooth, 360);
    // Cancel, Escape or a click outside: the save stops once the connect answers.
    if (route) {
        // The close at the end of this method finishes the route as well; closing is set before it
        // so that it is not taken for a cancel. With box as the context, the connection ends when
        // the box is deleted.
        QObject::connect(route, &zt_core::Route::finished, box, [cancelled, closing] {
            if (!*closing) *cancelled = true;
        });
    }
    if (bluetooth) {
        // Done after the dialog is open, so that Enter or Space cancels without a Tab first.
        if (auto* cancel = box->findChild<QWidget*>(QStringLiteral("scalePairingCancel"))) cancel->setFocus();
    }
    QPointer<QWidget> dialog(box);
    zt_core::WeighingScale named = found.scale;
    named.displayName = name;
    // The page was checked after the last wait and nothing has suspended since, so cubit_ can be
    // used directly. The function reads the flag at the time of each call, which lets a cancel
    // during the save be seen.
    auto saving = cubit_->saveScale(named, [cancelled] { return *cancelled; });
    co_await std::move(saving);
    // After a cancel the dialog has already finished, so there is nothing to pop.
    if (!page || *cancelled) co_return;
    *closing = true;
    if (dialog) zt_core::AppNavigator::pop(dialog);
}

// Follows the same pattern as saveDiscovered(): its own copy of the scale, a name dialog, then the
// checks for a closed page, a missing answer and a blank name.
QCoro::Task<void> WeighingScaleSettingPage::rename(zt_core::WeighingScale scale) {
    QPointer<WeighingScaleSettingPage> page(this);
    auto asking = zt_widgets::showSingleFieldDialog(this, scale.effectiveName(), QStringLiteral("Rename weighing scale"),
                                                    zt_widgets::FieldKeyboard::text);
    const std::optional<QString> answer = co_await std::move(asking);
    if (!page || !answer) co_return;
    const QString name = answer->trimmed();
    if (name.isEmpty()) co_return;
    // Only the id and the new name are passed on, as the rest of this copy dates from when the
    // card was drawn.
    auto renaming = page->cubit_->renameScale(scale.id, name);
    co_await std::move(renaming);
}

}  // namespace rodi

#include "moc_weighing_scale_setting_page.cpp"
