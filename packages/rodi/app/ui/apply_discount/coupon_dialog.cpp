/*
 * Takes a coupon code, sends it to the shared validation cubit and closes with the discount once
 * that cubit publishes a result. submit() only starts the check; the outcome comes back through
 * stateChanged into onState(), which shows the error or pops the route. The cubit belongs to the
 * caller and is held by a guarded pointer, so each use tests it first.
 */
#include "rodi/app/ui/apply_discount/coupon_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

// Reads the cubit's present state once and then listens for changes. Without a cubit the dialog
// still opens, but submit() has nothing to send to.
CouponDialog::CouponDialog(CouponValidationCubit* cubit, QWidget* parent) : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("couponDialog"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#couponDialog { background: white; border-radius: 16px; }"));
    setMaximumWidth(420);
    const auto texts = zt_widgets::textsOf(this);
    QPointer<CouponDialog> self(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    // Never squeezed below its content: an error line of three rows still fits.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(QStringLiteral("✦"), this);
    icon->setStyleSheet(QStringLiteral("font-size: 22px;"));
    header->addWidget(icon);
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Apply Coupon"), this);
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: #1D1D1F;"));
    titles->addWidget(title);
    auto* hint = new QLabel(QStringLiteral("Enter a coupon code to apply a discount"), this);
    hint->setStyleSheet(QStringLiteral("color: #667085;"));
    titles->addWidget(hint);
    header->addLayout(titles, 1);
    column->addLayout(header);

    column->addWidget(new QLabel(QStringLiteral("Coupon Code"), this));
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("couponCodeField"));
    code_->setPlaceholderText(QStringLiteral("Enter coupon code"));
    code_->setInputMethodHints(Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
    // Enter and the Apply button both go through submit(), so the empty check holds for either way
    // in.
    connect(code_, &QLineEdit::returnPressed, this, [self] { if (self) self->submit(); });
    column->addWidget(code_);
    error_ = new QLabel(this);
    // The message comes from the validation state, so it is shown literally and characters that
    // look like markup are not interpreted.
    error_->setTextFormat(Qt::PlainText);
    error_->setObjectName(QStringLiteral("couponError"));
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #D92D20; font-size: 12px;"));
    // Room for three lines from the start: the dialog is sized when it opens.
    error_->setMinimumHeight(error_->fontMetrics().lineSpacing() * 3);
    error_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(error_);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(texts->cancel(), this);
    cancel->setObjectName(QStringLiteral("couponCancel"));
    cancel->setStyleSheet(QStringLiteral("QPushButton { padding: 10px; border: 1px solid #D0D5DD; border-radius: 8px; }"));
    // Pops without a value, which the opener recognises because the answer does not convert to a
    // discount.
    connect(cancel, &QPushButton::clicked, this, [self] { if (self) zt_core::AppNavigator::pop(self); });
    buttons->addWidget(cancel, 1);
    apply_ = new QPushButton(texts->apply(), this);
    apply_->setObjectName(QStringLiteral("couponApply"));
    apply_->setStyleSheet(QStringLiteral("QPushButton { padding: 10px; border-radius: 8px; color: white; background: #0090F0; }"));
    connect(apply_, &QPushButton::clicked, this, [self] { if (self) self->submit(); });
    buttons->addWidget(apply_, 1);
    // Shares the row with the Apply button; renderLoading() shows one of the two at a time.
    progress_ = zt_widgets::CommonStates::loading(this);
    progress_->setObjectName(QStringLiteral("couponProgress"));
    buttons->addWidget(progress_, 1);
    column->addLayout(buttons);

    // A message still standing from an earlier check shows at once.
    if (cubit_) {
        if (const auto* failed = std::get_if<CouponValidationError>(&cubit_->state())) setError(failed->message);
        connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->onState(); });
    }
    // The cubit outlives the dialog and may already be checking a code when it opens, so the row
    // is set from its state and not assumed idle.
    renderLoading();
    // Focus is asked for on the next turn of the event loop, after the constructor has returned
    // and the opener could place the dialog. With code_ as context, the call is dropped if the
    // field is gone by then.
    QTimer::singleShot(0, code_, [field = code_] { field->setFocus(); });
}

QString CouponDialog::errorText() const { return error_->text(); }

void CouponDialog::setError(const QString& message) { error_->setText(message); }

// True means that a check was started, not that the code was accepted. A code of blanks counts as
// empty after trimming and gets its message here, without a request.
bool CouponDialog::submit() {
    const QString code = code_->text().trimmed();
    if (code.isEmpty()) {
        setError(QStringLiteral("Please enter coupon code"));
        return false;
    }
    // The guarded pointer is null when no cubit was given or it has been destroyed.
    if (!cubit_) return false;
    // The coroutine is not awaited: runGuarded takes it over, and its result arrives through
    // onState().
    zt_logging::runGuarded(cubit_->validateCoupon(CouponCodeRequestHelper::buildRequest(code)),
                           QStringLiteral("CouponDialog"));
    return true;
}

// A missing cubit counts as not loading, so the Apply button stays visible.
void CouponDialog::renderLoading() {
    const bool loading = cubit_ && std::holds_alternative<CouponValidationLoading>(cubit_->state());
    apply_->setVisible(!loading);
    progress_->setVisible(loading);
}

// Only what is published while the dialog is open closes it: an accepted
// code from before it opened does not.
void CouponDialog::onState() {
    if (!cubit_) return;
    // Runs for each state first, so a refusal brings the Apply button back along with its message.
    renderLoading();
    const auto& state = cubit_->state();
    if (const auto* failed = std::get_if<CouponValidationError>(&state)) {
        setError(failed->message);
    } else if (const auto* accepted = std::get_if<CouponValidationResult>(&state)) {
        // The discount travels as the route's answer; openCouponDialog() on the list page tests
        // for exactly this pointer type.
        zt_core::AppNavigator::pop(this, QVariant::fromValue(accepted->discount));
    }
}

}  // namespace rodi

#include "moc_coupon_dialog.cpp"
