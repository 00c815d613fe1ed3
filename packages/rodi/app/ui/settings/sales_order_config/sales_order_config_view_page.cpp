/*
 * Shows the sales order configuration read-only, as event cards for a chosen service and scope.
 * The page builds its fixed widgets once, then render() copies the cubit's state into them at
 * construction and on every stateChanged. Picking a chip or a scope only calls the cubit; the
 * screen follows when the new state arrives. Each loaded state rebuilds the cards, so cards the
 * user had opened come back closed. A card holds one box per action, and each box holds one row
 * per field.
 */
#include "rodi/app/ui/settings/sales_order_config/sales_order_config_view_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/app/ui/common/enter_push_button.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kSoConfigPageTag = QStringLiteral("SalesOrderConfigViewPage");

// Configuration texts come from the back office: shown as plain text only.
QLabel* soConfigLabel(const QString& text, int pixelSize, int weight, const QString& color, QWidget* parent) {
    // The colour is pasted into the style sheet as it stands, so any CSS colour works, including
    // the rgba() form used for missing values. Wrapping is on by default; a caller that needs a
    // single line turns it off.
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
                             .arg(color)
                             .arg(pixelSize)
                             .arg(weight));
    return label;
}

// The Yes/No pill of a flag: green with a check when on, grey with a
// remove mark when off, each on a 12 % tint of its colour.
QWidget* soConfigBoolBadge(bool on, QWidget* parent) {
    // The texts are looked up through the parent, as the badge itself does not exist yet.
    const auto t = zt_widgets::textsOf(parent);
    const QColor colour = on ? QColor(0x2E7D32) : QColor(0x9E9E9E);
    auto* badge = new QWidget(parent);
    badge->setObjectName(QStringLiteral("soConfigBoolBadge"));
    badge->setAttribute(Qt::WA_StyledBackground);
    badge->setStyleSheet(QStringLiteral("#soConfigBoolBadge { background: %1; border-radius: 11px; }")
                             .arg(zt_widgets::cssColor(zt_widgets::withOpacity(colour, 0.12))));
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    row->addWidget(zt_widgets::widgetIcon(on ? QStringLiteral("check_circle") : QStringLiteral("remove_circle_outline"),
                                          14, 14, colour, badge));
    auto* text = soConfigLabel(on ? t->yes() : t->no(), 12, 600, zt_widgets::cssColor(colour), badge);
    // Keeps the word on one line, so the pill takes the width of its text instead of wrapping
    // inside it.
    text->setWordWrap(false);
    text->setObjectName(QStringLiteral("soConfigBoolText"));
    row->addWidget(text);
    return badge;
}

// Returns null when no helper is registered, and navigate() passes that null on to the cubit
// unchanged.
std::shared_ptr<zt_core::SalesOrderConfigHelper> locatorSoConfigHelper() {
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::SalesOrderConfigHelper>()) return nullptr;
    return zt_core::CoreDependencyInjection::inject<zt_core::SalesOrderConfigHelper>();
}

// Meant for layouts whose items are all widgets: for a nested layout item->widget() is null, and
// the widgets inside it would stay behind. The widgets are deleted at once, so do not call this
// from a signal handler of a widget held in that layout.
void clearLayoutWidgets(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// The header of an event card: Enter and Space open or close it as a tap does.
using SoConfigEventHeader = EnterPushButton;

}  // namespace

// ---- a field row ----

SoConfigFieldRow::SoConfigFieldRow(const SoConfigFieldView& field, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("soConfigFieldRow"));
    // Without a parent the row looks the texts up through itself.
    const auto t = zt_widgets::textsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    auto* left = new QWidget(this);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(2);
    auto* label = soConfigLabel(field.label, 13, 500, QStringLiteral("#161747"), left);
    label->setObjectName(QStringLiteral("soConfigFieldLabel"));
    leftColumn->addWidget(label);
    if (!field.description.isEmpty()) {
        auto* description = soConfigLabel(field.description, 11, 400, QStringLiteral("#8A8FA3"), left);
        description->setObjectName(QStringLiteral("soConfigFieldDescription"));
        leftColumn->addWidget(description);
    }
    // Label and value share the width 3 to 2: with 500 pixels left after margins and spacing,
    // about 300 go to the label side and 200 to the value.
    row->addWidget(left, 3);
    auto* right = new QWidget(this);
    auto* rightRow = new QHBoxLayout(right);
    rightRow->setContentsMargins(0, 0, 0, 0);
    rightRow->addStretch();
    if (field.kind == SoConfigFieldKind::boolean) {
        // A boolean field shows Yes or No whatever hasValue() says, so an unset one is not marked
        // as not configured.
        valueText_ = field.booleanValue ? t->yes() : t->no();
        rightRow->addWidget(soConfigBoolBadge(field.booleanValue, right));
    } else {
        // valueText_ repeats exactly what the row displays, including the text for a missing
        // value, and is also published as a property below. Keep the two in step when changing
        // either branch.
        valueText_ = field.hasValue() ? field.textValue : t->notConfigured();
        auto* value = field.hasValue() ? soConfigLabel(field.textValue, 13, 600, QStringLiteral("#161747"), right)
                                       : soConfigLabel(t->notConfigured(), 13, 400, QStringLiteral("rgba(22, 23, 71, 0.45)"), right);
        value->setObjectName(QStringLiteral("soConfigFieldValue"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The stretch gives the value label the whole right column, so long text wraps there and
        // stays right-aligned. The badge above is added without stretch, and the spacer pushes it
        // to the right edge at its natural width.
        rightRow->addWidget(value, 1);
    }
    row->addWidget(right, 2);
    setProperty("valueText", valueText_);
}

// ---- an event card ----

SoConfigEventCard::SoConfigEventCard(const SoConfigEventView& event, QWidget* parent) : QWidget(parent) {
    // The header's checked state is the single record of whether the card is open. A click, a key
    // press and setExpanded() all change it, and the toggled handler at the end brings the body
    // and the arrow into line.
    setObjectName(QStringLiteral("soConfigEventCard"));
    setProperty("eventLabel", event.label);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#soConfigEventCard { background: white; border: 1px solid #E3E8EF; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new SoConfigEventHeader(this);
    header_->setObjectName(QStringLiteral("soConfigEventHeader"));
    // Needed for the whole open and close mechanism: on a button that is not checkable,
    // setChecked() does nothing and toggled is not sent.
    header_->setCheckable(true);
    header_->setCursor(Qt::PointingHandCursor);
    header_->setAccessibleName(event.label);
    header_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; text-align: left; }"
                                          "QPushButton:focus { background: #EEF6FF; border-radius: 10px; }"));
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(14, 10, 14, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = soConfigLabel(event.label, 14, 600, QStringLiteral("#161747"), header_);
    title->setObjectName(QStringLiteral("soConfigEventTitle"));
    // The labels lie on top of the button, so they let the mouse through and the button receives
    // the click.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    if (!event.description.isEmpty()) {
        auto* subtitle = soConfigLabel(event.description, 12, 400, QStringLiteral("#6B7280"), header_);
        subtitle->setObjectName(QStringLiteral("soConfigEventSubtitle"));
        subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(subtitle);
    }
    headerRow->addLayout(texts, 1);
    auto* chevron = soConfigLabel(QStringLiteral("▾"), 16, 600, QStringLiteral("#6B7280"), header_);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    headerRow->addWidget(chevron);
    // The header holds its own layout: its size follows its texts.
    header_->setMinimumHeight(headerRow->sizeHint().height());
    column->addWidget(header_);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("soConfigEventBody"));
    auto* bodyColumn = new QVBoxLayout(body_);
    bodyColumn->setContentsMargins(14, 0, 14, 12);
    bodyColumn->setSpacing(8);
    // All rows are created up front, even though the body starts hidden; opening a card only
    // changes visibility.
    for (const SoConfigActionView& action : event.actions) {
        auto* box = new QWidget(body_);
        box->setObjectName(QStringLiteral("soConfigActionBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("#soConfigActionBox { background: #F8FAFC; border-radius: 8px; }"));
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(12, 8, 12, 8);
        boxColumn->setSpacing(2);
        auto* actionLabel = soConfigLabel(action.label, 13, 700, QStringLiteral("#161747"), box);
        actionLabel->setObjectName(QStringLiteral("soConfigActionLabel"));
        boxColumn->addWidget(actionLabel);
        for (const SoConfigFieldView& field : action.fields) boxColumn->addWidget(new SoConfigFieldRow(field, box));
        bodyColumn->addWidget(box);
    }
    // Must agree with the header starting unchecked, because toggled is sent on a change and not
    // for the initial state.
    body_->setVisible(false);
    column->addWidget(body_);
    connect(header_, &QPushButton::toggled, this, [this, chevron](bool open) {
        body_->setVisible(open);
        chevron->setText(open ? QStringLiteral("▴") : QStringLiteral("▾"));
    });
}

bool SoConfigEventCard::isExpanded() const { return header_->isChecked(); }

// Asking for the state the card already has changes nothing, since toggled is not sent then.
void SoConfigEventCard::setExpanded(bool expanded) { header_->setChecked(expanded); }

// ---- the page ----

QCoro::Task<QVariant> SalesOrderConfigViewPage::navigate(QWidget* context) {
    // The page becomes the cubit's owner in its constructor. The coroutine finishes with whatever
    // adaptivePush() yields.
    auto* page = new SalesOrderConfigViewPage(new SalesOrderConfigViewCubit(locatorSoConfigHelper()));
    co_return co_await zt_core::AppNavigator::adaptivePush(context, page);
}

SalesOrderConfigViewPage::SalesOrderConfigViewPage(SalesOrderConfigViewCubit* cubit, QWidget* parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("salesOrderConfigViewPage"));
    cubit_->setParent(this);  // the state holder ends with the page
    // Has to come before the connection and the first render(), which use the widgets created here
    // without checking them for null. The explicit render() draws the state the cubit already
    // holds.
    build();
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &SalesOrderConfigViewPage::render);
    render();
}

// Looks at direct children of events_ only and filters by type, so the label shown for an empty
// list is not returned. The cards come in the order they were created, which is the order of the
// state's events.
std::vector<SoConfigEventCard*> SalesOrderConfigViewPage::eventCards() const {
    std::vector<SoConfigEventCard*> cards;
    for (auto* card : events_->findChildren<SoConfigEventCard*>(QString(), Qt::FindDirectChildrenOnly)) cards.push_back(card);
    return cards;
}

void SalesOrderConfigViewPage::build() {
    const auto t = zt_widgets::textsOf(this);
    setProperty("screenTitle", t->salesConfiguration());
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#salesOrderConfigViewPage { background: #F4F6FA; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new zt_widgets::ActionAppBar(t->salesConfiguration(), {}, true, this));

    // Three pages share this stack: loading, error and the scrolled content. They stay in place
    // for the life of the page, and render() switches between them by pointer.
    body_ = new QStackedWidget(this);
    loading_ = zt_widgets::CommonStates::loading(body_);
    body_->addWidget(loading_);
    error_ = new QWidget(body_);
    errorColumn_ = new QVBoxLayout(error_);
    body_->addWidget(error_);

    scroll_ = new QScrollArea(body_);
    auto* scroll = scroll_;
    scroll->setObjectName(QStringLiteral("soConfigScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Has no parent yet; setWidget() below gives it to the scroll area.
    loaded_ = new QWidget;
    loaded_->setObjectName(QStringLiteral("soConfigContent"));
    loaded_->setAttribute(Qt::WA_StyledBackground);
    loaded_->setStyleSheet(QStringLiteral("#soConfigContent { background: #F4F6FA; }"));
    auto* column = new QVBoxLayout(loaded_);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    chipRow_ = new QWidget(loaded_);
    auto* chips = new QHBoxLayout(chipRow_);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    // This trailing stretch keeps the chips to the left. render() inserts them by index in front
    // of it.
    chips->addStretch();
    column->addWidget(chipRow_);

    scopeRow_ = new QWidget(loaded_);
    auto* scopeLine = new QHBoxLayout(scopeRow_);
    scopeLine->setContentsMargins(0, 0, 0, 0);
    scopeLine->setSpacing(8);
    scopeLine->addWidget(zt_widgets::widgetIcon(QStringLiteral("layers"), 20, 20, zt_widgets::themePrimary(), scopeRow_));
    scopes_ = new QComboBox(scopeRow_);
    scopes_->setObjectName(QStringLiteral("soConfigScope"));
    scopes_->setMinimumWidth(220);
    // activated is sent for a choice made by the user, not for an index set by code, so refilling
    // the box in render() does not call selectScope() again.
    connect(scopes_, &QComboBox::activated, this,
            [this](int index) { zt_logging::runGuarded(cubit_->selectScope(index), kSoConfigPageTag); });
    scopeLine->addWidget(scopes_, 1);
    column->addWidget(scopeRow_);

    events_ = new QWidget(loaded_);
    events_->setObjectName(QStringLiteral("soConfigEvents"));
    eventsColumn_ = new QVBoxLayout(events_);
    eventsColumn_->setContentsMargins(0, 0, 0, 0);
    eventsColumn_->setSpacing(10);
    column->addWidget(events_);
    column->addStretch();
    scroll->setWidget(loaded_);
    body_->addWidget(scroll);
    outer->addWidget(body_, 1);
}

void SalesOrderConfigViewPage::render() {
    const SalesOrderConfigViewState& s = cubit_->state();
    const auto t = zt_widgets::textsOf(this);
    if (s.status == SoConfigViewStatus::loading) {
        // Only the visible page changes; chips, scopes and cards keep their last content until the
        // next loaded state.
        body_->setCurrentWidget(loading_);
        return;
    }
    if (s.status == SoConfigViewStatus::error) {
        // The previous error view goes first, or repeated failures would stack up below one
        // another.
        clearLayoutWidgets(errorColumn_);
        auto* view = zt_widgets::CommonStates::error(s.errorMessage.value_or(t->no_data_found()), error_);
        view->setObjectName(QStringLiteral("soConfigError"));
        errorColumn_->addWidget(view);
        body_->setCurrentWidget(error_);
        return;
    }
    // The chips once, then only their look: a chip keeps the focus it has.
    if (chips_.size() != static_cast<size_t>(s.serviceCodes.size())) {
        // Deleting a chip also takes it out of the row's layout, so just the stretch is left. With
        // two services the new chips then land at positions 0 and 1, and the stretch ends up at 2.
        for (auto* chip : chips_) delete chip;
        chips_.clear();
        // Relies on build() having given chipRow_ a horizontal layout.
        auto* row = static_cast<QHBoxLayout*>(chipRow_->layout());
        for (int i = 0; i < s.serviceCodes.size(); ++i) {
            // Every code other than SALES_QUOTATION gets the sales order label.
            const QString label = s.serviceCodes[i] == QLatin1String("SALES_QUOTATION") ? t->salesQuotation() : t->salesOrder();
            // The chip's own bool is ignored: which chip looks selected is decided by the state in
            // the loop below. The index is captured by value, since i is gone by the time the chip
            // is clicked.
            auto* chip = new zt_widgets::ZtChoiceChip(label, false, [this, i](bool) {
                zt_logging::runGuarded(cubit_->selectService(i), kSoConfigPageTag);
            }, chipRow_);
            chip->setObjectName(QStringLiteral("soConfigServiceChip"));
            chip->setProperty("serviceCode", s.serviceCodes[i]);
            row->insertWidget(i, chip);
            chips_.push_back(chip);
        }
    }
    // Runs on every loaded state, new chips or not. With selectedServiceIndex 1 and two chips, the
    // first is drawn unselected and the second selected.
    for (size_t i = 0; i < chips_.size(); ++i) chips_[i]->setSelectedLook(static_cast<int>(i) == s.selectedServiceIndex);

    {
        // Holds back the combo box's signals while clear(), addItem() and setCurrentIndex() pass
        // through intermediate selections; they resume at the end of this block.
        const QSignalBlocker quiet(scopes_);
        scopes_->clear();
        for (const auto& scope : s.scopes) {
            scopes_->addItem(SalesOrderConfigViewCubit::scopeLabel(scope, t->scopeChainDefault()));
        }
        // Comes after the items are added, because clear() has dropped the earlier selection and
        // the index refers to the new list.
        scopes_->setCurrentIndex(s.selectedScopeIndex);
    }
    // With no scope or a single one there is nothing to choose, so the whole row is hidden, icon
    // included.
    scopeRow_->setVisible(s.scopes.size() > 1);
    // The cards are replaced before the content page is brought forward, so a switch from loading
    // does not reveal the old ones.
    renderEvents();
    body_->setCurrentWidget(scroll_);
}

void SalesOrderConfigViewPage::renderEvents() {
    const SalesOrderConfigViewState& s = cubit_->state();
    const auto t = zt_widgets::textsOf(this);
    // Counts every rebuild, including those that end with the empty-list label.
    ++eventBuilds_;
    // Chips and the scope box live outside this column, so a choice made there does not delete the
    // control that triggered it.
    clearLayoutWidgets(eventsColumn_);
    if (s.events.empty()) {
        auto* none = soConfigLabel(t->no_data_found(), 14, 500, QStringLiteral("#6B7280"), events_);
        none->setObjectName(QStringLiteral("soConfigNoEvents"));
        none->setAlignment(Qt::AlignCenter);
        none->setMinimumHeight(160);
        eventsColumn_->addWidget(none);
        return;
    }
    for (const SoConfigEventView& event : s.events) eventsColumn_->addWidget(new SoConfigEventCard(event, events_));
}

}  // namespace rodi

#include "moc_sales_order_config_view_page.cpp"
