#include "rodi/app/ui/payment/cloud_payment_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/app/ui/payment/rail_page_support.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_payment/presentation/blocs/payment/payment_bloc.h"

namespace rodi {

using namespace rail_pages;

namespace {
zt_payment::CloudPaymentProviderType cloudProvider() {
    zt_payment::CloudPaymentProviderType provider;
    const auto chain = zt_auth::SessionManager::instance().chainID();
    provider.chainId = chain ? QString::number(*chain) : QString();
    return provider;
}
}  // namespace

QCoro::Task<void> CloudPaymentPage::navigate(QWidget* context, zt_core::Payment payment,
                                             zt_payment::PaymentCheckStatus paymentCheckStatus,
                                             PaidTenderCallback onSuccess, zt_payment::PaymentBlocServices services) {
    co_await zt_core::AppNavigator::adaptivePush(
        context, withBlocProvider(std::move(payment), std::move(paymentCheckStatus), std::move(onSuccess),
                                  std::move(services)));
}

CloudPaymentPage* CloudPaymentPage::withBlocProvider(zt_core::Payment payment, zt_payment::PaymentCheckStatus status,
                                                     PaidTenderCallback onSuccess,
                                                     zt_payment::PaymentBlocServices services, QWidget* parent) {
    return new CloudPaymentPage(std::move(payment), std::move(status), std::move(onSuccess), std::move(services), parent);
}

CloudPaymentPage::CloudPaymentPage(zt_core::Payment payment, zt_payment::PaymentCheckStatus status,
                                   PaidTenderCallback onSuccess, zt_payment::PaymentBlocServices services,
                                   QWidget* parent)
    : QWidget(parent), payment_(std::move(payment)), status_(std::move(status)), onSuccess_(std::move(onSuccess)) {
    setObjectName(QStringLiteral("cloudPaymentPage"));
    setFocusPolicy(Qt::StrongFocus);
    setProperty("barrierLocked", true);
    bloc_ = new zt_payment::PaymentBloc(std::move(services), this);
    poll_ = new RepeatingTimer(this);
    connect(bloc_, &zt_core::StateNotifier::stateChanged, this, &CloudPaymentPage::onState);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    auto* panel = roundedPanel(QStringLiteral("cloudPanel"), this);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(16, 16, 16, 16);
    inner->setSpacing(12);
    inner->addLayout(backHeader(QStringLiteral("Transaction Authorization"), QStringLiteral("cloudBack"),
                                QStringLiteral("cloudTitle"), panel, [this] { cancel(); }));
    auto* note = textLabel(QStringLiteral("A notification has been sent to the customer. Ask the customer to authorize "
                                          "the transaction."),
                           QStringLiteral("cloudNote"), panel);
    note->setWordWrap(true);
    inner->addWidget(note);
    auto* box = new QFrame(panel);
    box->setObjectName(QStringLiteral("cloudBox"));
    box->setStyleSheet(QStringLiteral("#cloudBox { background: white; border-radius: 10px; }"));
    auto* boxColumn = new QVBoxLayout(box);
    auto* loader = new QLabel(box);
    loader->setObjectName(QStringLiteral("cloudLoader"));
    loader->setFixedSize(200, 200);
    loader->setPixmap(QPixmap(QStringLiteral(":/assets/images/duro_loader.png")).scaled(200, 200, Qt::KeepAspectRatio));
    boxColumn->addWidget(loader, 0, Qt::AlignHCenter);
    boxColumn->addWidget(textLabel(QStringLiteral("Reference ID: ") + status_.referenceId, QStringLiteral("cloudReference"),
                                   box, QStringLiteral("font-weight: 600;")),
                         0, Qt::AlignHCenter);
    auto* sent = textLabel(QStringLiteral("A payment request has been sent to the payment device. Authorize the "
                                          "transaction on the device to complete payment."),
                           QStringLiteral("cloudSentNote"), box);
    sent->setWordWrap(true);
    boxColumn->addWidget(sent);
    inner->addWidget(box);
    inner->addStretch(1);
    column->addWidget(panel, 1);
    auto* bar = new QHBoxLayout;
    auto* cancelButton = outlinedButton(QStringLiteral("Cancel"), QStringLiteral("cloudCancel"), this);
    connect(cancelButton, &QPushButton::clicked, this, &CloudPaymentPage::cancel);
    auto* check = filledButton(QStringLiteral("Check Status"), QStringLiteral("cloudCheckStatus"), this);
    connect(check, &QPushButton::clicked, this, [this] {
        showProgress_ = true;
        checkStatus();
    });
    bar->addWidget(cancelButton, 1);
    bar->addWidget(check, 1);
    column->addLayout(bar);

    poll_->start(pollPeriodMs, [this] { checkStatus(); });
}

CloudPaymentPage::~CloudPaymentPage() { poll_->stop(); }

void CloudPaymentPage::checkStatus() {
    zt_payment::CheckStatusCloudPaymentEvent event;
    event.paymentMode = payment_;
    event.referenceId = status_.referenceId;
    event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(status_.amount);
    event.provider = cloudProvider();
    bloc_->add(event);
}

void CloudPaymentPage::cancel() {
    zt_payment::CancelCloudPaymentEvent event;
    event.paymentMode = payment_;
    event.referenceId = status_.referenceId;
    event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(status_.amount);
    event.provider = cloudProvider();
    bloc_->add(event);
}

QCoro::Task<void> CloudPaymentPage::handleSystemBack() {
    QPointer<CloudPaymentPage> self(this);
    const bool yes = co_await confirmCancelPayment(this);
    if (self && yes) cancel();
}

void CloudPaymentPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        handleSystemBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CloudPaymentPage::close() {
    if (closed_) return;
    closed_ = true;
    poll_->stop();
    zt_core::AppNavigator::pop(this);
}

void CloudPaymentPage::onState() {
    if (closed_) return;
    zt_core::ProgressHelper::hideProgress(this);
    const zt_payment::PaymentState& state = bloc_->state();
    if (std::holds_alternative<zt_payment::PaymentLoading>(state)) {
        if (showProgress_) zt_core::ProgressHelper::showProgress(this);
        return;
    }
    if (const auto* error = std::get_if<zt_payment::PaymentError>(&state)) {
        // A still-pending request is reported once after Check Status; the
        // polls stay silent.
        if (showProgress_) {
            showProgress_ = false;
            showErrorSnack(this, error->message);
        }
        return;
    }
    if (const auto* expired = std::get_if<zt_payment::PaymentExpired>(&state)) {
        showErrorSnack(this, expired->message);
        close();
        return;
    }
    if (const auto* cancelled = std::get_if<zt_payment::PaymentCancelled>(&state)) {
        showSuccessSnack(this, cancelled->message);
        close();
        return;
    }
    if (const auto* paid = std::get_if<zt_payment::PaymentSuccess>(&state)) {
        poll_->stop();
        const zt_payment::PaymentSuccess result = *paid;
        QPointer<CloudPaymentPage> self(this);
        if (onSuccess_) onSuccess_(result.orderPayment, result.paymentMode, result.acceptModel);
        if (self) close();
    }
}

}  // namespace rodi

#include "moc_cloud_payment_page.cpp"
