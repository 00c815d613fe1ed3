/*
 * Shows the available additional charges as a list of check boxes and hands the chosen ones back
 * to the caller. Two state holders drive the page: one loads the charge list, the other keeps the
 * selection, and a change in either rebuilds the whole body through render. The ids selected at
 * the start are kept for the page's lifetime, and the apply button compares the current selection
 * with them. Applying pops the page with the converted charges, which navigate returns to its
 * awaiting caller.
 */
#include "rodi/app/ui/apply_charges/charges_list_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/common/cart_option_widgets.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

std::vector<zt_core::ChargeData> selectedChargesOf(const zt_core::MultipleSelectionCubit<zt_core::ChargeData>& selection) {
    const auto& list = *selection.state().selectedItems;
    return {list.begin(), list.end()};
}

QLabel* chargeTagLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("background: #F2F4F7; color: #475467; border-radius: 6px; padding: 2px 6px;"
                                        " font-size: 11px;"));
    return label;
}

}  // namespace

// Resolves to the applied charges, or to nullopt when the page closes with any other answer. An
// empty vector is still an answer, so callers must not treat it like nullopt.
QCoro::Task<std::optional<std::vector<zt_core::ApplyCharge>>> ChargesListPage::navigate(
    QWidget* context, std::vector<zt_core::CartItem> lines, bool chargeAppliedManually,
    std::vector<zt_core::ApplyCharge> appliedCharges) {
    auto* cubit = new ChargesCubit;
    auto* selection = new zt_core::MultipleSelectionCubit<zt_core::ChargeData>;
    auto* page = new ChargesListPage(std::move(lines), chargeAppliedManually, std::move(appliedCharges), cubit, selection);
    // Both state holders are created without a parent because the page's constructor needs them
    // first; from here on the page owns them and they are destroyed with it.
    cubit->setParent(page);
    selection->setParent(page);
    const QVariant answer = co_await zt_core::AppNavigator::adaptivePush(context, page);
    if (answer.canConvert<std::vector<zt_core::ApplyCharge>>()) co_return answer.value<std::vector<zt_core::ApplyCharge>>();
    co_return std::nullopt;
}

ChargesListPage::ChargesListPage(std::vector<zt_core::CartItem> lines, bool chargeAppliedManually,
                                 std::vector<zt_core::ApplyCharge> appliedCharges, ChargesCubit* cubit,
                                 zt_core::MultipleSelectionCubit<zt_core::ChargeData>* selection, QWidget* parent)
    : QWidget(parent),
      initialIds_(ChargesRules::initialSelectionIds(appliedCharges, lines, chargeAppliedManually)),
      cubit_(cubit),
      selection_(selection) {
    setObjectName(QStringLiteral("chargesListPage"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#chargesListPage { background: #F5F7FA; }"));
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(cart_options::titleBar(texts->apply_charges(), true, this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    body_ = new QWidget(scroll);
    body_->setObjectName(QStringLiteral("chargesBody"));
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(16, 16, 16, 16);
    scroll->setWidget(body_);
    column->addWidget(scroll, 1);

    // The bar sits outside the scroll area, so the apply button stays in view however long the
    // list is.
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("chargesBottomBar"));
    bottom->setAttribute(Qt::WA_StyledBackground);
    bottom->setStyleSheet(QStringLiteral("#chargesBottomBar { background: white; }"));
    auto* bar = new QVBoxLayout(bottom);
    bar->setContentsMargins(16, 10, 16, 14);
    apply_ = cart_options::mainButton(texts->apply_charges(), QStringLiteral("applyChargesButton"), bottom);
    QPointer<ChargesListPage> self(this);
    connect(apply_, &QPushButton::clicked, this, [self] { if (self) self->apply(); });
    bar->addWidget(apply_);
    column->addWidget(bottom);

    // Connected before the loading starts, so that no state change is missed. The render below
    // shows the state the page opens with, and the loading itself runs on without being awaited.
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->render(); });
    connect(selection_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->render(); });
    render();
    zt_logging::runGuarded(cubit_->getChargeList(), QStringLiteral("ChargesListPage"));
}

// False until the first list has arrived and set the first selection: before that, an empty
// selection would be compared with the initial ids and could pass for a change by the user.
bool ChargesListPage::applyEnabled() const {
    return initialised_ && ChargesRules::selectionChanged(selectedChargesOf(*selection_), initialIds_);
}

// Checks the condition again rather than relying on the button's state. The type put into the
// variant must stay the one navigate asks for, or the answer would be read as nullopt.
void ChargesListPage::apply() {
    if (!applyEnabled()) return;
    zt_core::AppNavigator::pop(this, QVariant::fromValue(ChargesRules::toApplyCharges(selectedChargesOf(*selection_))));
}

void ChargesListPage::renderButton() { apply_->setEnabled(applyEnabled()); }

// Clears the body and builds it anew for the current state, then updates the button. It keeps
// nothing in the widgets themselves: the ticks are read back from the selection each time.
void ChargesListPage::render() {
    while (QLayoutItem* item = bodyLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // Deleted later because a render can be set off by a click on one of these check
            // boxes, which must outlive its own signal. Until then the old widgets remain children
            // of the body, hence the hide. The layout item is no longer owned by the layout and is
            // deleted here; the closing stretch is an item without a widget.
            w->deleteLater();
        }
        delete item;
    }
    const auto texts = zt_widgets::textsOf(this);
    const auto& state = cubit_->state();
    if (std::holds_alternative<ChargesLoading>(state)) {
        bodyLayout_->addWidget(zt_widgets::CommonStates::loading(body_));
    } else if (const auto* failed = std::get_if<ChargesError>(&state)) {
        auto* error = zt_widgets::CommonStates::error(failed->message, body_);
        error->setObjectName(QStringLiteral("chargesError"));
        bodyLayout_->addWidget(error);
    } else if (const auto* result = std::get_if<ChargesResult>(&state)) {
        const auto visible = ChargesRules::visibleCharges(result->charges, initialIds_);
        if (!initialised_) {
            // The first list decides the first selection; a later one does not.
            initialised_ = true;
            // Without the blocker each select could notify the page and start another render
            // inside this one; the inner render would fill the body and this one would then add a
            // second card below it. No notification is needed, since the tiles built below read
            // the selection anyway.
            const QSignalBlocker quiet(selection_);
            for (const auto& charge : ChargesRules::firstSelection(visible, initialIds_)) selection_->select(charge);
        }
        if (visible.empty()) {
            auto* empty = zt_widgets::CommonStates::empty(texts->no_charges_available(), body_);
            empty->setObjectName(QStringLiteral("chargesEmpty"));
            bodyLayout_->addWidget(empty);
        } else {
            auto* card = cart_options::section(QStringLiteral("chargesCard"), body_);
            auto* list = cart_options::sectionLayout(card);
            const QString currency = zt_auth::SessionManager::instance().currencyCode();
            QPointer<ChargesListPage> self(this);
            for (std::size_t i = 0; i < visible.size(); ++i) {
                const zt_core::ChargeData& charge = visible[i];
                // Dividers go between tiles, so three charges get two.
                if (i > 0) {
                    auto* divider = new QWidget(card);
                    divider->setFixedHeight(1);
                    divider->setStyleSheet(QStringLiteral("background: #EAECF0;"));
                    list->addWidget(divider);
                }
                auto* tile = new QWidget(card);
                tile->setObjectName(QStringLiteral("chargeTile_%1").arg(charge.additionalChargeID));
                auto* row = new QHBoxLayout(tile);
                row->setContentsMargins(0, 4, 0, 4);
                auto* check = new QCheckBox(tile);
                check->setObjectName(QStringLiteral("chargeCheck"));
                check->setChecked(selection_->state().hasSelected(charge));
                // Ticking and unticking both make this same call, and the box's own state is not
                // passed on. The charge is captured as a copy, because the list it refers to is
                // local to this render. The clicked signal, unlike toggled, is not emitted by
                // setChecked.
                connect(check, &QCheckBox::clicked, this, [self, charge] {
                    if (self) self->selection_->select(charge);
                });
                row->addWidget(check);
                auto* texts_ = new QVBoxLayout;
                auto* name = new QLabel(charge.name, tile);
                // A label would otherwise detect markup by itself; as plain text, a name
                // containing "<b>" appears exactly as entered.
                name->setTextFormat(Qt::PlainText);
                name->setStyleSheet(QStringLiteral("font-weight: 600; color: #1D1D1F;"));
                texts_->addWidget(name);
                // A maximum of 0 gets no line, while one of 500 is shown as a price in the
                // session's currency.
                if (charge.maximumOrderValue > 0) {
                    texts_->addWidget(new QLabel(QStringLiteral("Maximum order Value ") +
                                                     zt_core::NumberFormatter::price(charge.maximumOrderValue, currency),
                                                 tile));
                }
                auto* tags = new QHBoxLayout;
                // An empty text is skipped, as it would leave a blank grey tag. The stretch keeps
                // the tags to the left.
                if (!charge.appliedOnLevel.isEmpty()) tags->addWidget(chargeTagLabel(charge.appliedOnLevel, tile));
                if (!charge.chargeType.isEmpty()) tags->addWidget(chargeTagLabel(charge.chargeType, tile));
                tags->addStretch(1);
                texts_->addLayout(tags);
                row->addLayout(texts_, 1);
                auto* value = new QLabel(ChargesRules::valueText(charge, currency), tile);
                value->setObjectName(QStringLiteral("chargeValue"));
                value->setStyleSheet(QStringLiteral("font-weight: 700; color: #1D1D1F;"));
                row->addWidget(value);
                list->addWidget(tile);
            }
            bodyLayout_->addWidget(card);
        }
    }
    // Takes up the spare height, so that a short list stays at the top.
    bodyLayout_->addStretch(1);
    // Selection changes and list changes both end here, which keeps the button in step with
    // either.
    renderButton();
}

}  // namespace rodi

#include "moc_charges_list_page.cpp"
