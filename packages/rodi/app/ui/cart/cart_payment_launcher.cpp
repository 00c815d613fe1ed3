/*
 * Turns a one-tap payment mode into a payload for the payment step, and draws the row of chips
 * from which such a mode is picked. The launcher looks up the payment types for the mode's key,
 * reports an error or an empty answer in a snack bar, and otherwise builds the payload from the
 * first type found. The chip row doesn't call the launcher: it hands the tapped mode to a
 * callback, so its owner has to connect the two. Shortcut labels are read once, while the row is
 * built, so a later change to a shortcut needs a new row to show.
 */
#include "rodi/app/ui/cart/cart_payment_launcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/platform_shortcut_label.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_payment/domain/usecases/payments/payment_lookups.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi::cart {

// A null use case is accepted here; quickPay then resolves one from the service locator on each
// call and doesn't store it.
CartPaymentLauncher::CartPaymentLauncher(std::shared_ptr<zt_payment::GetPaymentTypes> paymentTypes)
    : paymentTypes_(std::move(paymentTypes)) {}

// An empty result means there is nothing to pay with: the lookup failed, it found no type, or the
// widget went away while waiting. The first two have already been shown to the user, so a caller
// needs no message of its own.
QCoro::Task<std::optional<QuickPaymentPayload>> CartPaymentLauncher::quickPay(
    zt_core::AmountDetail amountDetail, QWidget* context, std::optional<zt_core::SelectedCustomer> selectedCustomer,
    zt_core::PaymentKeys mode) {
    // The widget can be destroyed while the coroutine is suspended; the guarded pointer turns null
    // then, where the raw one would dangle.
    QPointer<QWidget> shown(context);
    // A local shared pointer keeps the use case alive across the suspension.
    auto types = paymentTypes_;
    if (!types) {
        types = std::make_shared<zt_payment::GetPaymentTypes>(
            zt_core::CoreDependencyInjection::inject<zt_data_source::PaymentAndAccountRepository>());
    }
    // A named list: g++ 12 cannot take a braced temporary into a co_await's call ("array used as initializer").
    const QStringList keys{zt_core::paymentKey(mode)};
    const auto answer = co_await types->getPayments(keys);
    // Must come before the answer is examined, as both failure branches draw on the widget.
    if (!shown) co_return std::nullopt;
    if (const auto* error = std::get_if<zt_core::Error<std::vector<zt_core::Payment>>>(&answer)) {
        zt_core::showSnackBar(shown, error->message);
        co_return std::nullopt;
    }
    const auto& payments = std::get<zt_core::Result<std::vector<zt_core::Payment>>>(answer).data;
    if (payments.empty()) {
        zt_core::showSnackBar(shown, quickPayNotConfiguredText(mode));
        co_return std::nullopt;
    }
    co_return quickPaymentPayload(amountDetail, selectedCustomer, payments.front());
}

// Gives no label when the mode has no shortcut id, no manager is current or the manager doesn't
// know the id; the chip is then built without a badge.
std::optional<QString> quickPayShortcutLabel(zt_core::PaymentKeys mode) {
    const std::optional<QString> id = quickPayShortcutId(mode);
    const auto* manager = zt_core::AppShortcutManager::current();
    if (!id || !manager) return std::nullopt;
    const auto shortcut = manager->byId(*id);
    if (!shortcut) return std::nullopt;
    return zt_core::PlatformShortcutLabel::format(*shortcut);
}

namespace {

// The name is also the id in the style sheet's selector, which keeps the chip's border and
// background off its child labels, and the stem of their object names.
QPushButton* quickPayChip(const QString& name, const QString& icon, int iconSize, const QString& label,
                          const std::optional<QString>& badge, QWidget* parent) {
    auto* chip = new QPushButton(parent);
    chip->setObjectName(name);
    chip->setFixedHeight(48);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(QStringLiteral("QPushButton#%1 { background:#EAF2FC; border:1px solid #D0D5DD; border-radius:10px; }")
                            .arg(name));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(6);
    // Together with the stretch after the text, this keeps icon and label centred as the chip
    // widens.
    row->addStretch(1);
    row->addWidget(zt_widgets::widgetIcon(icon, iconSize, iconSize, std::nullopt, chip));
    auto* text = new QLabel(label, chip);
    text->setObjectName(name + QStringLiteral("Label"));
    QFont font = text->font();
    font.setPointSize(11);
    font.setWeight(QFont::DemiBold);
    text->setFont(font);
    row->addWidget(text);
    row->addStretch(1);
    if (badge) {
        // The badge stays out of the layout so that it can overlap the chip without shifting the
        // label; it therefore has to be sized and placed by hand.
        auto* tag = new QLabel(*badge, chip);
        tag->setObjectName(name + QStringLiteral("Shortcut"));
        QFont small = tag->font();
        small.setPointSize(7);
        tag->setFont(small);
        tag->setStyleSheet(QStringLiteral("background:white; border-radius:3px; padding:0 3px;"));
        tag->adjustSize();
        tag->move(4, 4);
        tag->raise();
        // Kept in the top right corner as the chip grows (QuickPayCornerKeeper).
        tag->setProperty("cornerBadge", true);
    }
    return chip;
}

class QuickPayCornerKeeper : public QObject {
public:
    using QObject::QObject;
    // Returns false so the chip still handles its own resize. The cast relies on the filter being
    // installed on widgets alone.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* chip = static_cast<QWidget*>(watched);
            for (auto* tag : chip->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
                // The chip's text label is a direct child too, but lacks the property, which reads
                // as false. A 30 wide badge in a 120 wide chip goes to x = 120 - 30 - 4 = 86.
                if (tag->property("cornerBadge").toBool()) tag->move(chip->width() - tag->width() - 4, 4);
            }
        }
        return false;
    }
};

}  // namespace

QuickPaymentRow::QuickPaymentRow(std::function<void(zt_core::PaymentKeys)> onQuickPay, std::function<void()> onMore,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("quickPaymentRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // One keeper, owned by the row, serves the three payment chips; the "More" chip has no badge
    // to move.
    auto* keeper = new QuickPayCornerKeeper(this);
    struct ChipSpec {
        const char* name;
        const char* icon;
        QString label;
        zt_core::PaymentKeys mode;
    };
    // The labels in the cashier's language, as the rest of the cart reads.
    const auto texts = zt_widgets::textsOf(this);
    const ChipSpec chips[] = {
        {"quickPayCash", "cash_icon", texts->cash(), zt_core::PaymentKeys::cash},
        {"quickPayCard", "card_icon", texts->card(), zt_core::PaymentKeys::card},
        {"quickPayUpi", "upi_icon", texts->upi(), zt_core::PaymentKeys::upi},
    };
    for (const ChipSpec& spec : chips) {
        auto* chip = quickPayChip(QString::fromLatin1(spec.name), QString::fromLatin1(spec.icon), 16, spec.label,
                                  quickPayShortcutLabel(spec.mode), this);
        chip->installEventFilter(keeper);
        // Copied because the lambda outlives the local array that spec refers to.
        const zt_core::PaymentKeys mode = spec.mode;
        connect(chip, &QPushButton::clicked, this, [onQuickPay, mode] {
            if (onQuickPay) onQuickPay(mode);
        });
        row->addWidget(chip, 1);
    }
    auto* more = quickPayChip(QStringLiteral("quickPayMore"), QStringLiteral("more"), 18, QStringLiteral("More"),
                              std::nullopt, this);
    connect(more, &QPushButton::clicked, this, [onMore] {
        if (onMore) onMore();
    });
    row->addWidget(more, 1);
}

}  // namespace rodi::cart

#include "moc_cart_payment_launcher.cpp"
