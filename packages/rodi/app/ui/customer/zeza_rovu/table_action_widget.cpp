/*
 * Builds a pax card, a server card and a save button, and keeps two selections behind them: the
 * highlighted pax button and the chosen server. A change of the pax selection repaints the
 * buttons, and a change of the employee cubit's state replaces the body of the server card. Pax
 * info from the page and taps by the user write to those same selections. Saving reads the text of
 * the pax field, not the highlighted button, together with the chosen server, and passes both to
 * the callback as one record.
 */
#include "rodi/app/ui/customer/zeza_rovu/table_action_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/domain/batch_sift_cash_declaration/day_shift_cubits.h"
#include "zt_auth/session/session_manager.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

// The style is selected by object name, so the border and background apply to the card and not to
// the labels and buttons inside it. A plain QWidget needs WA_StyledBackground to paint a
// stylesheet background.
QWidget* tableCard(const QString& name, QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #E4E7EC; border-radius: 12px; }")
                            .arg(name));
    return card;
}

}  // namespace

// Both state connections are made before the employee load starts, so a change during the load
// already reaches renderServer(). The employee cubit may be shared with the page, and it may hold
// a list from earlier; the first renderServer() draws whatever state it has.
TableActionWidget::TableActionWidget(Save onSave, std::optional<zt_core::TablePaxInfo> paxInfo,
                                     std::shared_ptr<GetEmployeeCubit> employees, QWidget* parent)
    : QWidget(parent),
      onSave_(std::move(onSave)),
      employees_(employees ? std::move(employees) : std::make_shared<GetEmployeeCubit>()) {
    setObjectName(QStringLiteral("tableActionWidget"));
    const auto texts = zt_widgets::textsOf(this);
    QPointer<TableActionWidget> self(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    // 1. Pax: the free text and the twelve choices.
    QWidget* paxCard = tableCard(QStringLiteral("tablePaxCard"), this);
    auto* paxColumn = new QVBoxLayout(paxCard);
    paxColumn->setContentsMargins(16, 16, 16, 16);
    auto* paxLabel = new QLabel(texts->no_of_people_pax_size(), paxCard);
    paxLabel->setStyleSheet(QStringLiteral("font-size: 12px; color: #737491;"));
    paxColumn->addWidget(paxLabel);
    pax_ = new QLineEdit(paxCard);
    pax_->setObjectName(QStringLiteral("tablePaxField"));
    paxColumn->addWidget(pax_);
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    for (int pax = 1; pax <= kPaxChoices; ++pax) {
        auto* button = new QPushButton(QString::number(pax), paxCard);
        button->setObjectName(QStringLiteral("tablePax%1").arg(pax));
        button->setFixedSize(48, 48);
        button->setCheckable(true);
        button->setStyleSheet(QStringLiteral("QPushButton { background: #F2F4F7; border: 1px solid #E4E7EC;"
                                             " border-radius: 8px; font-weight: 600; color: #1D1D1F; }"
                                             " QPushButton:checked { background: #E0F2FE; border-color: #7CC4FA;"
                                             " color: #0090F0; }"));
        connect(button, &QPushButton::clicked, this, [self, pax] {
            if (self) self->choosePax(pax);
        });
        // Six buttons to a row: pax 6 lands at row 0, column 5, pax 7 at row 1, column 0 and pax
        // 12 at row 1, column 5.
        grid->addWidget(button, (pax - 1) / 6, (pax - 1) % 6);
        paxButtons_.push_back(button);
    }
    paxColumn->addLayout(grid);
    column->addWidget(paxCard);

    // 2. The server.
    serverCard_ = tableCard(QStringLiteral("tableServerCard"), this);
    serverColumn_ = new QVBoxLayout(serverCard_);
    serverColumn_->setContentsMargins(16, 16, 16, 16);
    column->addWidget(serverCard_);

    // 3. Save.
    save_ = new QPushButton(texts->save(), this);
    save_->setObjectName(QStringLiteral("tableSaveButton"));
    save_->setStyleSheet(QStringLiteral("QPushButton { background: #0090F0; color: white; border-radius: 8px;"
                                        " padding: 10px; font-weight: 600; }"));
    connect(save_, &QPushButton::clicked, this, [self] {
        if (self) self->save();
    });
    column->addWidget(save_);
    column->addStretch(1);

    connect(&paxChoice_, &zt_core::StateNotifier::stateChanged, this, [self] {
        if (self) self->renderPaxButtons();
    });
    connect(employees_.get(), &zt_core::StateNotifier::stateChanged, this, [self] {
        if (self) self->renderServer();
    });
    renderServer();
    zt_logging::runGuarded(employees_->getAllEmployeeList(), QStringLiteral("TableAction"));
    // Stored as well as applied, so a later setPaxInfo() with the same info is recognised as no
    // change.
    paxInfo_ = paxInfo;
    applyPaxInfo(paxInfo);
    renderPaxButtons();
}

TableActionWidget::~TableActionWidget() = default;

// Pax counts from 1 and the vector from 0, so pax 12 is entry 11. Anything outside 1 to 12 gives
// null; renderPaxButtons() uses the result unchecked because its loop stays inside that range.
QPushButton* TableActionWidget::paxButton(int pax) const {
    if (pax < 1 || pax > kPaxChoices) return nullptr;
    return paxButtons_[static_cast<std::size_t>(pax - 1)];
}

// None covers two cases: the selection was not created yet, or it exists with nothing selected.
std::optional<zt_core::UserInfo> TableActionWidget::serverChoice() const {
    return serverChoice_ ? serverChoice_->state().selected : std::nullopt;
}

void TableActionWidget::setPaxInfo(std::optional<zt_core::TablePaxInfo> paxInfo) {
    // Without this check, a page that passes the same info again would overwrite the text typed
    // since.
    if (paxInfo == paxInfo_) return;
    paxInfo_ = paxInfo;
    applyPaxInfo(paxInfo);
}

// Absent info leaves the field and both selections as they are. The text "8" fills the field and
// selects button 8; "15" is selected too, but matches none of the twelve buttons, so none is
// checked. Text that is no number only fills the field.
void TableActionWidget::applyPaxInfo(const std::optional<zt_core::TablePaxInfo>& info) {
    if (!info) return;
    const QString text = info->selectedPaxSize.value_or(QString());
    pax_->setText(text);
    bool ok = false;
    const int pax = text.toInt(&ok);
    if (ok) paxChoice_.select(pax);
    if (info->tableServer) {
        if (!serverChoice_) serverChoice_ = std::make_unique<zt_core::SingleSelectionCubit<zt_core::UserInfo>>();
        // Selected before the redraw, because renderServer() reads serverChoice() to find the
        // entry to show. Nothing here listens to this selection, so the redraw is called by hand.
        serverChoice_->select(*info->tableServer);
        renderServer();
    }
}

void TableActionWidget::choosePax(int pax) {
    // The field has to follow the tap, since save() reads the field and not the selection.
    pax_->setText(QString::number(pax));
    paxChoice_.select(pax);
}

void TableActionWidget::renderPaxButtons() {
    const std::optional<int> chosen = paxChoice_.state().selected;
    // An empty selection compares unequal to every number, so all buttons are then unchecked.
    for (int pax = 1; pax <= kPaxChoices; ++pax) paxButton(pax)->setChecked(chosen == pax);
}

void TableActionWidget::renderServer() {
    if (serverBody_) {
        serverBody_->hide();
        // Hiding takes the old body off the screen at once, while its deletion waits for the event
        // loop, in case one of its own events is still being handled.
        serverBody_->deleteLater();
    }
    // Both pointers refer to the body just discarded. A branch below sets the one it builds, so
    // the accessors return null for the other.
    dropDown_ = nullptr;
    serverMessage_ = nullptr;
    const auto texts = zt_widgets::textsOf(this);
    const GetEmployeeState& state = employees_->state();
    if (const auto* failed = std::get_if<GetEmployeeError>(&state)) {
        auto* message = new QLabel(failed->message, serverCard_);
        // The message is shown literally, even if it contains markup.
        message->setTextFormat(Qt::PlainText);
        message->setStyleSheet(QStringLiteral("color: #D92D20;"));
        serverMessage_ = message;
        serverBody_ = message;
    } else if (const auto* list = std::get_if<GetEmployeeResult>(&state)) {
        if (list->employees.empty()) {
            auto* message = new QLabel(texts->no_server_found(), serverCard_);
            message->setStyleSheet(QStringLiteral("color: #737491; font-weight: 600;"));
            serverMessage_ = message;
            serverBody_ = message;
        } else {
            std::vector<std::pair<QString, QVariant>> items;
            for (const zt_core::UserInfo& e : list->employees) items.emplace_back(e.userName, QVariant::fromValue(e.userId));
            QVariant shown;
            if (const auto chosen = serverChoice()) {
                for (const zt_core::UserInfo& e : list->employees) {
                    // The chosen server is matched by id, so a changed name does not matter. When
                    // the id is not in the list, the value stays invalid.
                    if (e.userId == chosen->userId) shown = QVariant::fromValue(e.userId);
                }
            } else {
                // No server yet: the signed-in user, when the staff list
                // knows that name, is shown and then chosen.
                const QString me = zt_auth::SessionManager::instance().userName().value_or(QString()).trimmed();
                if (!me.isEmpty()) {
                    for (const zt_core::UserInfo& e : list->employees) {
                        // The match is exact and case-sensitive, and only the session's name is
                        // trimmed: "Asha " from the session finds "Asha" but not "asha".
                        if (e.userName == me) {
                            shown = QVariant::fromValue(e.userId);
                            if (!sessionServerTried_) {
                                // Set before the timer runs, so further renders do not queue a
                                // second attempt.
                                sessionServerTried_ = true;
                                QPointer<TableActionWidget> self(this);
                                const zt_core::UserInfo user = e;
                                // The choice waits for the event loop because the constructor
                                // renders the server card before it applies the page's pax info. A
                                // server set in the meantime wins, which is why serverChoice() is
                                // checked again inside.
                                QTimer::singleShot(0, this, [self, user] {
                                    if (!self || self->serverChoice()) return;
                                    if (!self->serverChoice_) {
                                        self->serverChoice_ =
                                            std::make_unique<zt_core::SingleSelectionCubit<zt_core::UserInfo>>();
                                    }
                                    self->serverChoice_->select(user);
                                });
                            }
                            break;
                        }
                    }
                }
            }
            // The callback keeps its own copy of the list, because `list` points into the cubit's
            // state and that state can be replaced while the drop-down is still in use.
            const std::vector<zt_core::UserInfo> employees = list->employees;
            QPointer<TableActionWidget> self(this);
            dropDown_ = new zt_widgets::DropDown(
                texts->table_server(), items, shown,
                [self, employees](const QVariant& value) {
                    if (!self) return;
                    for (const zt_core::UserInfo& e : employees) {
                        if (e.userId != value.toLongLong()) continue;
                        if (!self->serverChoice_) {
                            self->serverChoice_ = std::make_unique<zt_core::SingleSelectionCubit<zt_core::UserInfo>>();
                        }
                        self->serverChoice_->select(e);
                    }
                },
                QString(), serverCard_);
            dropDown_->setObjectName(QStringLiteral("tableServerDropDown"));
            serverBody_ = dropDown_;
        }
    } else {
        // Any state that is neither an error nor a result is shown as loading.
        serverBody_ = zt_widgets::CommonStates::loading(serverCard_);
    }
    serverColumn_->addWidget(serverBody_);
}

void TableActionWidget::save() {
    zt_core::TablePaxInfo info;
    info.selectedPaxSize = pax_->text();
    // The record gets its own copy of the user, so a later choice does not alter what was handed
    // over. Without a choice the server stays null.
    if (const auto chosen = serverChoice()) info.tableServer = std::make_shared<const zt_core::UserInfo>(*chosen);
    if (onSave_) onSave_(info);
}

}  // namespace rodi

#include "moc_table_action_widget.cpp"
