/*
 * Draws a page for ticking products and switching them on or off for online channels, entirely
 * from the states of a cubit. Clicks and keys call the cubit; its stateChanged signal runs render,
 * which picks the spinner, the error, or the loaded body with its footer. Results of a switch come
 * as states of their own and cause a message without redrawing the list. To keep ticking cheap,
 * the page remembers the last look of the chips and of the action button, and refills the model
 * just when the model does not already show the list.
 */
#include "rodi/app/ui/estore/urbanpiper_items/manage_urbanpiper_items_page.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/estore/urbanpiper_items/urbanpiper_item_card.h"
#include "rodi/domain/estore/urbanpiper_items/urbanpiper_items_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

// Green marks enabling and the enabled chip, red marks disabling, the disabled chip and the error
// icon, and grey the busy button and the empty state.
const QColor kChannelGreen(0x16, 0xA3, 0x4A);
const QColor kChannelRed(0xDC, 0x26, 0x26);
const QColor kChannelGrey(0x9C, 0xA3, 0xAF);
constexpr int kChannelButtonHeight = 48;

QLabel* channelText(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A small white arc turning, the busy button's spinner.
class ChannelBusySpinner : public QWidget {
public:
    // Each tick of 60 ms turns the arc by 30 degrees, so a full turn takes 12 ticks or 720 ms. The
    // mouse passes through to the button beneath.
    explicit ChannelBusySpinner(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("urbanpiperItemsSpinner"));
        setFixedSize(16, 16);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* timer = new QTimer(this);
        timer->setInterval(60);
        connect(timer, &QTimer::timeout, this, [this] {
            // The remainder keeps the angle between 0 and 330, so it cannot overflow however long
            // the spinner lives.
            angle_ = (angle_ + 30) % 360;
            update();
        });
        timer->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise when positive; the negated
        // start makes the arc turn clockwise. The span is three quarters of a circle. The 2 px pen
        // on a 12 px square inset by 2 stays inside the 16 px widget.
        p.drawArc(QRectF(2, 2, 12, 12), -angle_ * 16, 270 * 16);
    }

private:
    int angle_ = 0;
};

// The list: Space ticks the card in focus, as a tap does; the arrows move.
class ChannelItemsListView : public QListView {
public:
    explicit ChannelItemsListView(QWidget* parent) : QListView(parent) {}
    std::function<void(const QModelIndex&)> onTick;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Return and Enter tick as well as Space. The repeats of a held key go to the base class,
        // so holding it does not flip the tick back and forth. Without a current row there is
        // nothing to tick, which is why renderLoaded gives the list one.
        if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !event->isAutoRepeat() && currentIndex().isValid()) {
            if (onTick) onTick(currentIndex());
            event->accept();
            return;
        }
        QListView::keyPressEvent(event);
    }
};

// The icon in a tinted circle over a centred message: the empty group, or
// the failed read.
QWidget* channelEmptyOrError(const char* name, QLabel** icon, QLabel** text, QWidget* parent) {
    // The box owns both labels and is itself owned by the parent; the caller gets the labels back
    // through icon and text to fill them later. The stretches above and below keep the pair
    // centred vertically.
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(box);
    column->addStretch();
    *icon = channelText(QString(), "urbanpiperItemsStateIcon", box);
    (*icon)->setFixedSize(64, 64);
    (*icon)->setAlignment(Qt::AlignCenter);
    column->addWidget(*icon, 0, Qt::AlignHCenter);
    *text = channelText(QString(), "urbanpiperItemsMessage", box);
    (*text)->setAlignment(Qt::AlignCenter);
    (*text)->setWordWrap(true);
    column->addWidget(*text);
    column->addStretch();
    return box;
}

// The 32 px radius is half of the label's fixed 64 px side, which makes the background a circle.
// The tint is the glyph's own colour at alpha 28 of 255: red gives rgba(220, 38, 38, 28) behind a
// #dc2626 glyph.
void paintChannelStateIcon(QLabel* icon, const QColor& colour, const QString& glyph) {
    icon->setText(glyph);
    icon->setStyleSheet(QStringLiteral("QLabel { background: rgba(%1, %2, %3, 28); color: %4; border-radius: 32px;"
                                       " font-size: 26px; font-weight: 700; }")
                            .arg(colour.red())
                            .arg(colour.green())
                            .arg(colour.blue())
                            .arg(colour.name()));
}

void showChannelSnack(QWidget* context, const QString& message, zt_core::AlertType type) {
    zt_core::SnackBarOptions options;
    options.alertType = type;
    zt_core::showSnackBar(context, message, options);
}

}  // namespace

// The page is created without a parent and handed to the navigator; the caller receives what the
// push yields.
QCoro::Task<QVariant> ManageUrbanpiperItemsPage::navigate(QWidget* context) {
    auto* page = new ManageUrbanpiperItemsPage();
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = kSideSheetWidth;  // from 600 px up; a page below
    auto opening = zt_core::AppNavigator::adaptivePush(context, page, options);
    co_return co_await std::move(opening);
}

// With a null cubit the page creates its own. A caller that passes one has it driven by the page's
// clicks and drawn by render.
ManageUrbanpiperItemsPage::ManageUrbanpiperItemsPage(UrbanpiperItemsCubit* cubit, QWidget* parent)
    : QWidget(parent), cubit_(cubit ? cubit : new UrbanpiperItemsCubit({}, this)) {
    setObjectName(QStringLiteral("manageUrbanpiperItemsPage"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so. The selector by object name keeps the colour from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#manageUrbanpiperItemsPage { background: #F5F8FC; }"));
    const auto texts = zt_widgets::textsOf(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new zt_widgets::SideSheetHeaderAppBar(
        texts->manage_urbanpiper_items(), QStringLiteral("Show or hide products on Swiggy, Zomato and other UrbanPiper channels."),
        false, true, this);
    header->setObjectName(QStringLiteral("urbanpiperItemsHeader"));
    // The subtitle wraps on a narrow sheet; the header is 120 high, or what
    // the cross, the title and the subtitle need, so none of them is cut.
    if (auto* subtitle = header->findChild<QLabel*>(QStringLiteral("sheetSubtitle"))) subtitle->setWordWrap(true);
    QLayout* inset = header->layout();
    // Wrapping is switched on before this measurement, since a wrapped subtitle's height depends
    // on the width. The width used is that of the side sheet. A need of 96 px still gives a header
    // of 120, and a need of 140 gives 140.
    const int needed = inset->hasHeightForWidth() ? inset->totalHeightForWidth(kSideSheetWidth) : inset->minimumSize().height();
    header->setFixedHeight(std::max(120, needed));
    column->addWidget(header);

    // ---- body ----
    body_ = new QStackedWidget(this);
    body_->setObjectName(QStringLiteral("urbanpiperItemsBody"));
    spinner_ = zt_widgets::CommonStates::loading(body_);
    spinner_->setObjectName(QStringLiteral("urbanpiperItemsLoading"));
    body_->addWidget(spinner_);
    QLabel* errorIcon = nullptr;
    error_ = channelEmptyOrError("urbanpiperItemsError", &errorIcon, &errorText_, body_);
    paintChannelStateIcon(errorIcon, kChannelRed, QStringLiteral("!"));
    errorText_->setStyleSheet(QStringLiteral("color: #DC2626; font-size: 14px;"));
    body_->addWidget(error_);

    loadedBox_ = new QWidget(body_);
    loadedBox_->setObjectName(QStringLiteral("urbanpiperItemsLoaded"));
    auto* loadedColumn = new QVBoxLayout(loadedBox_);
    loadedColumn->setContentsMargins(16, 8, 16, 8);
    loadedColumn->setSpacing(12);
    auto* chips = new QHBoxLayout();
    chips->setSpacing(12);
    // Builds one filter chip as a button with its own layout, because the label and the count
    // badge are styled separately. styleChip finds both labels by the object names given here and
    // uses them without a null check, so the names must stay in step.
    auto makeChip = [&](const char* name, const QString& label, UrbanpiperItemsFilter filter) {
        auto* chip = new QPushButton(loadedBox_);
        chip->setObjectName(QString::fromLatin1(name));
        chip->setFocusPolicy(Qt::StrongFocus);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedHeight(44);
        chip->setAccessibleName(label);
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(8);
        row->addStretch();
        QLabel* text = channelText(label, "urbanpiperChipLabel", chip);
        // The labels ignore the mouse, so a press on the text or the badge belongs to the button.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text);
        QLabel* count = channelText(QStringLiteral("0"), "urbanpiperChipCount", chip);
        count->setAttribute(Qt::WA_TransparentForMouseEvents);
        count->setAlignment(Qt::AlignCenter);
        count->setMinimumWidth(24);
        count->setFixedHeight(20);
        row->addWidget(count, 0, Qt::AlignVCenter);
        row->addStretch();
        // The filter is captured by value, as the parameter is gone by the time of a click. The
        // click changes no widget itself; the chips are restyled when the cubit's new state
        // arrives.
        connect(chip, &QPushButton::clicked, this, [this, filter] { cubit_->setFilter(filter); });
        chips->addWidget(chip, 1);
        return chip;
    };
    enabledChip_ = makeChip("urbanpiperEnabledChip", texts->enabled_items(), UrbanpiperItemsFilter::enabled);
    disabledChip_ = makeChip("urbanpiperDisabledChip", texts->disabled_items(), UrbanpiperItemsFilter::disabled);
    loadedColumn->addLayout(chips);

    listArea_ = new QStackedWidget(loadedBox_);
    auto* view = new ChannelItemsListView(listArea_);
    list_ = view;
    list_->setObjectName(QStringLiteral("urbanpiperItemsList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(true);  // no card is measured before it is shown
    // Qt's own selection is switched off because the ticks come from the cubit's selectedIds
    // through the model.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setResizeMode(QListView::Adjust);
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; outline: none; }"));
    list_->setFocusPolicy(Qt::StrongFocus);
    // A view does not take ownership of its model or its delegate, so each is given a parent that
    // deletes it.
    model_ = new UrbanpiperItemsModel(this);
    list_->setModel(model_);
    list_->setItemDelegate(new UrbanpiperItemCardDelegate(list_));
    // One handler serves both the mouse and the keyboard. It passes the product's id rather than
    // its row, as rows change with the filter.
    auto tick = [this](const QModelIndex& index) {
        if (index.isValid()) cubit_->toggleSelection(index.data(UrbanpiperItemsModel::IdRole).toLongLong());
    };
    view->onTick = tick;
    connect(list_, &QListView::clicked, this, tick);
    listArea_->addWidget(list_);
    // The list and the empty message share one stack, so the chips above stay usable when a group
    // has no products.
    empty_ = channelEmptyOrError("urbanpiperItemsEmpty", &emptyIcon_, &emptyText_, listArea_);
    emptyText_->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 14px;"));
    listArea_->addWidget(empty_);
    loadedColumn->addWidget(listArea_, 1);
    body_->addWidget(loadedBox_);
    column->addWidget(body_, 1);

    // ---- footer ----
    footer_ = new QWidget(this);
    footer_->setObjectName(QStringLiteral("urbanpiperItemsFooter"));
    footer_->setAttribute(Qt::WA_StyledBackground);
    footer_->setStyleSheet(QStringLiteral("QWidget#urbanpiperItemsFooter { background: white; border-top: 1px solid #E5E7EB; }"));
    auto* buttons = new QHBoxLayout(footer_);
    buttons->setContentsMargins(16, 12, 16, 12);
    buttons->setSpacing(12);
    zt_widgets::ButtonOptions closeLook;
    closeLook.verticalPadding = 8;  // the label whole in the footer's 48 px
    auto* close = new zt_widgets::SecondaryButton(texts->close(), [this] { zt_core::AppNavigator::pop(this); },
                                                  closeLook, footer_);
    close->setObjectName(QStringLiteral("urbanpiperItemsClose"));
    close->setFixedHeight(kChannelButtonHeight);
    buttons->addWidget(close, 1);
    zt_widgets::AccentButtonOptions actionLook;
    actionLook.height = kChannelButtonHeight;
    actionLook.textColor = Qt::white;
    actionLook.fontSize = 15;
    action_ = new zt_widgets::AccentButton(texts->disable(), [this] { cubit_->applyAction(); }, actionLook, footer_);
    action_->setObjectName(QStringLiteral("urbanpiperItemsAction"));
    action_->setFocusPolicy(Qt::StrongFocus);
    buttons->addWidget(action_, 2);
    // The busy button is a second widget with the same height, font and stretch in a grey fill.
    // renderLoaded shows one of the two at a time, so the footer keeps its layout while a switch
    // runs.
    zt_widgets::AccentButtonOptions busyLook = actionLook;
    busyLook.fill = kChannelGrey;
    busyLook.icon = new ChannelBusySpinner(nullptr);
    updating_ = new zt_widgets::AccentButton(texts->disable(), {}, busyLook, footer_);
    updating_->setObjectName(QStringLiteral("urbanpiperItemsUpdating"));
    updating_->setEnabled(false);  // untappable while the switch runs
    // renderLoaded writes through this pointer without a check, so it depends on the button naming
    // its label "buttonLabel".
    updatingText_ = updating_->findChild<QLabel*>(QStringLiteral("buttonLabel"));
    buttons->addWidget(updating_, 2);
    updating_->hide();
    column->addWidget(footer_);

    // The keyboard goes from the chips to the list, then to Close and the action. This comes after
    // all five widgets exist.
    setTabOrder(enabledChip_, disabledChip_);
    setTabOrder(disabledChip_, list_);
    setTabOrder(list_, close);
    setTabOrder(close, action_);

    // The signal reports changes from here on, so the render call that follows draws the state the
    // cubit already has. It must come last, because render touches widgets created throughout this
    // constructor.
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &ManageUrbanpiperItemsPage::render);
    render();
}

ManageUrbanpiperItemsPage::~ManageUrbanpiperItemsPage() = default;

// Reads the label of the button on show. isVisible is also false while the page itself is not
// shown, and then the normal button answers; renderLoaded writes the same text to both, so the
// result does not differ.
QString ManageUrbanpiperItemsPage::actionText() const {
    const auto* text = (updating_->isVisible() ? updating_ : action_)->findChild<QLabel*>(QStringLiteral("buttonLabel"));
    return text ? text->text() : QString();
}

void ManageUrbanpiperItemsPage::render() {
    const UrbanpiperItemsState& state = cubit_->state();
    // These two states are handled before anything else, because falling through would hide the
    // footer and put the spinner over the list.
    if (std::holds_alternative<UrbanpiperItemsToggleSuccess>(state) ||
        std::holds_alternative<UrbanpiperItemsToggleFailure>(state)) {
        answerToggle();  // a message only: the list stays as it was drawn
        return;
    }
    if (const auto* loaded = std::get_if<UrbanpiperItemsLoaded>(&state)) {
        renderLoaded(*loaded);
        return;
    }
    // Without a loaded list there is nothing to act on, so the whole footer goes, Close included.
    // Any state that is neither loaded nor an error shows the spinner.
    footer_->hide();
    if (const auto* error = std::get_if<UrbanpiperItemsError>(&state)) {
        errorText_->setText(error->message);
        body_->setCurrentWidget(error_);
        return;
    }
    body_->setCurrentWidget(spinner_);
}

void ManageUrbanpiperItemsPage::answerToggle() {
    const auto texts = zt_widgets::textsOf(this);
    const UrbanpiperItemsState& state = cubit_->state();
    if (const auto* done = std::get_if<UrbanpiperItemsToggleSuccess>(&state)) {
        showChannelSnack(this,
                  done->action == UrbanpiperItemAction::enable ? texts->urbanpiper_items_enabled_snackbar(done->count)
                                                               : texts->urbanpiper_items_disabled_snackbar(done->count),
                  zt_core::AlertType::success);
        return;
    }
    // render calls this method for success and failure alone, so what remains here is the failure.
    // With any other state std::get would throw.
    const auto& failed = std::get<UrbanpiperItemsToggleFailure>(state);
    if (failed.reason == UrbanpiperItemsFailureReason::missingContext) {
        showChannelSnack(this, texts->urbanpiper_missing_context(), zt_core::AlertType::error);
        return;
    }
    // The holder's fixed English text stands for "no message": the catalogue says it in the user's language.
    const bool said = !failed.message.trimmed().isEmpty() && failed.message != UrbanpiperItemsCubit::kUpdateFailedMessage;
    // A message of blanks counts as none and gives way to the catalogue's text, while a message
    // such as "Timeout" is shown as it came.
    showChannelSnack(this, said ? failed.message : texts->urbanpiper_update_failed(), zt_core::AlertType::error);
}

// The current chip takes its accent for border, label and badge over a tint at alpha 24 of 255;
// the other chip is neutral grey whatever its accent. The focus border is the same blue in both
// looks.
void ManageUrbanpiperItemsPage::styleChip(QPushButton* chip, bool current, const QColor& accent, qint64 count) {
    const QString tint = QStringLiteral("rgba(%1, %2, %3, 24)").arg(accent.red()).arg(accent.green()).arg(accent.blue());
    chip->setStyleSheet(
        current ? QStringLiteral("QPushButton { background: %1; border: 1.5px solid %2; border-radius: 12px; }"
                                 "QPushButton:focus { border: 2px solid #2A6AB4; }")
                      .arg(tint, accent.name())
                : QStringLiteral("QPushButton { background: #F3F4F6; border: 1px solid #E5E7EB; border-radius: 12px; }"
                                 "QPushButton:focus { border: 2px solid #2A6AB4; }"));
    auto* label = chip->findChild<QLabel*>(QStringLiteral("urbanpiperChipLabel"));
    label->setStyleSheet(current ? QStringLiteral("color: %1; font-size: 14px; font-weight: 700;").arg(accent.name())
                                 : QStringLiteral("color: #4B5563; font-size: 14px; font-weight: 500;"));
    auto* badge = chip->findChild<QLabel*>(QStringLiteral("urbanpiperChipCount"));
    badge->setText(QString::number(count));
    badge->setStyleSheet(
        current ? QStringLiteral("background: %1; color: white; border-radius: 10px; padding: 1px 8px;"
                                 " font-size: 12px; font-weight: 700;")
                      .arg(accent.name())
                : QStringLiteral("background: #E5E7EB; color: #4B5563; border-radius: 10px; padding: 1px 8px;"
                                 " font-size: 12px; font-weight: 600;"));
}

// The two flags are packed into one number from 0 to 3: disabling with the button active is 3,
// enabling with it inactive is 0. An unchanged number returns early and skips setEnabled too, so
// the button must not be enabled or disabled anywhere else, or this memory goes wrong.
void ManageUrbanpiperItemsPage::styleAction(bool disable, bool enabled) {
    const int look = (disable ? 2 : 0) + (enabled ? 1 : 0);
    if (look == actionLook_) return;
    actionLook_ = look;
    QColor fill = disable ? kChannelRed : kChannelGreen;
    // An inactive button keeps its colour at about 35 % opacity (90 of 255). QColor::name would
    // drop the alpha by default, hence the cssColor helper below.
    if (!enabled) fill.setAlpha(90);
    action_->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 12px; }"
                                          "QPushButton:focus { border: 2px solid #161747; }")
                               .arg(zt_widgets::cssColor(fill)));
    action_->setEnabled(enabled);
}

void ManageUrbanpiperItemsPage::renderLoaded(const UrbanpiperItemsLoaded& loaded) {
    const auto texts = zt_widgets::textsOf(this);
    const bool onEnabled = loaded.filter == UrbanpiperItemsFilter::enabled;
    // A style sheet set again re-polishes its widget: a tick changes neither chip.
    const ChipLook chips{onEnabled, loaded.enabledCount(), loaded.disabledCount()};
    if (chips != chipLook_) {
        chipLook_ = chips;
        styleChip(enabledChip_, onEnabled, kChannelGreen, loaded.enabledCount());
        styleChip(disabledChip_, !onEnabled, kChannelRed, loaded.disabledCount());
    }

    // This must stay a reference: the model is handed the address of the vector, and the address
    // of a local copy would dangle once this method returns.
    const std::vector<const zt_core::Product*>& items = loaded.visibleProducts();
    if (!model_->shows(loaded.catalogue.get(), &items)) {
        model_->show(loaded.catalogue, &items, zt_auth::SessionManager::instance().currencyCode());
    }
    // The ticks are set on every loaded state and after show, so they apply to the list now in the
    // model.
    model_->setSelected(loaded.selectedIds);
    if (items.empty()) {
        emptyText_->setText(onEnabled ? texts->no_items_enabled_on_urbanpiper() : texts->no_items_disabled_on_urbanpiper());
        // An eye crossed out where nothing is offered; an open one where nothing is hidden.
        paintChannelStateIcon(emptyIcon_, kChannelGrey, onEnabled ? QStringLiteral("\u2298") : QStringLiteral("\u25C9"));
        listArea_->setCurrentWidget(empty_);
    } else {
        listArea_->setCurrentWidget(list_);
        // The first row becomes current only when none is, so a tick does not throw the keyboard
        // back to the top.
        if (!list_->currentIndex().isValid()) list_->setCurrentIndex(model_->index(0));
    }
    body_->setCurrentWidget(loadedBox_);

    // The enabled group offers disabling and the disabled group enabling. Three ticked products
    // add " (3)" to the label; with none ticked there is no number.
    QString label = onEnabled ? texts->disable() : texts->enable();
    if (!loaded.selectedIds.empty()) label += QStringLiteral(" (%1)").arg(loaded.selectedIds.size());
    if (auto* text = action_->findChild<QLabel*>(QStringLiteral("buttonLabel"))) text->setText(label);
    action_->setAccessibleName(label);
    updatingText_->setText(label);
    // The action needs at least one tick and no switch already running.
    styleAction(onEnabled, !loaded.selectedIds.empty() && !loaded.updating);
    const bool hadFocus = action_->hasFocus();
    action_->setVisible(!loaded.updating);
    updating_->setVisible(loaded.updating);
    if (!loaded.updating && hadFocus) action_->setFocus();
    footer_->show();

    // The keyboard starts on the list: the arrows move, Space ticks.
    if (!focusedOnce_) {
        // Just the first loaded state moves the focus; later ones leave it where the user has put
        // it. An empty group has no list to focus, so the enabled chip takes its place.
        focusedOnce_ = true;
        QWidget* first = items.empty() ? static_cast<QWidget*>(enabledChip_) : list_;
        // The focus is set on the next pass of the event loop, after this drawing is done. Passing
        // the widget as context cancels the call if the widget is destroyed before then.
        QTimer::singleShot(0, first, [first] { first->setFocus(Qt::OtherFocusReason); });
    }
}

}  // namespace rodi

#include "moc_manage_urbanpiper_items_page.cpp"
