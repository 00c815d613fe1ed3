/*
 * Builds the two-button bar at the foot of a side sheet. Close pops the sheet through the
 * navigator by itself, while Next only runs the callback it was given, so the owner decides what
 * happens and whether the sheet closes.
 */
#include "rodi/app/ui/inventory/forms/side_sheet_action_buttons.h"

#include <QHBoxLayout>
#include <QPointer>

#include "rodi/app/ui/inventory/operation/inventory_cart_page.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/buttons/buttons.h"

namespace rodi {

SideSheetActionButtons::SideSheetActionButtons(std::optional<QString> nextLabel, std::optional<QString> closeLabel,
                                               std::function<void()> onNext, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sideSheetActionButtons"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#sideSheetActionButtons { background: white; }"));
    // The texts are looked up through the parent. They replace a label only when it is
    // std::nullopt; an empty string passed in is kept.
    const auto texts = inventoryTexts(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 12);
    row->setSpacing(16);
    zt_widgets::ButtonOptions compact;
    compact.fontSize = 14;
    compact.verticalPadding = 10;
    // Copied from `compact`, so both buttons keep the same font size and padding.
    zt_widgets::ButtonOptions destructive = compact;
    destructive.state = zt_widgets::ButtonState::destructive;
    QPointer<SideSheetActionButtons> self(this);
    close_ = new zt_widgets::SecondaryButton(
        closeLabel.value_or(texts->close()), [self] { if (self) zt_core::AppNavigator::pop(self); }, destructive, this);
    close_->setObjectName(QStringLiteral("sideSheetClose"));
    next_ = new zt_widgets::PrimaryFilledButton(nextLabel.value_or(texts->next()), std::move(onNext), compact, this);
    next_->setObjectName(QStringLiteral("sideSheetNext"));
    // Equal stretch factors share the width evenly.
    row->addWidget(close_, 1);
    row->addWidget(next_, 1);
}

}  // namespace rodi
