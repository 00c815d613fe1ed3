/*
 * Builds the confirmation for a table's bill as a free-standing view and opens it as a dialog. The
 * function returns as soon as the dialog is open; the answer comes later through onConfirm, and a
 * cancel is not reported at all. shouldPrint changes the words alone, so the caller's action must
 * know for itself whether to print.
 */
#include "rodi/app/ui/billing/widgets/print_bill_confirmation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QColor kBillOrange(0xFFF68E1Eu);
const QColor kBillBadge(0xFFFEF0E1u);

// A round light-orange badge with a printer drawn in orange.
class PrintBillBadge : public QWidget {
public:
    explicit PrintBillBadge(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("printBillBadge"));
        // The drawing below uses fixed coordinates for a 64 by 64 square and does not scale, so
        // the two have to change together.
        setFixedSize(64, 64);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kBillBadge);
        p.drawEllipse(rect());
        p.setBrush(kBillOrange);
        // The paper on top, the body, the sheet coming out.
        p.drawRoundedRect(QRectF(23, 16, 18, 9), 1.5, 1.5);
        // The body spans x 16 to 48 and is centred on the badge's middle at 32. It starts at y 26,
        // one pixel under the paper, which ends at 25, so a thin gap parts them.
        p.drawRoundedRect(QRectF(16, 26, 32, 16), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(22, 36, 20, 2));
        p.setBrush(kBillOrange);
        // Painting order matters here: the white slot covers part of the body, then the sheet
        // starts at the slot's lower edge, y 38, and ends at 49, 7 px below the body. The two text
        // lines are drawn last, in the badge's colour, to look cut out.
        p.drawRoundedRect(QRectF(23, 38, 18, 11), 1.5, 1.5);
        p.setBrush(kBillBadge);
        p.drawRect(QRectF(26, 42, 12, 1.6));
        p.drawRect(QRectF(26, 45, 9, 1.6));
    }
};

}  // namespace

QWidget* showPrintBillConfirmation(QWidget* context, std::function<void()> onConfirm, bool shouldPrint) {
    // The texts come from the context, as the view has no parent until the navigator takes it.
    const auto texts = zt_widgets::textsOf(context);
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("printBillConfirmation"));
    view->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one widget, so the white background and round corners do not spread
    // to the labels and buttons inside.
    view->setStyleSheet(QStringLiteral("QWidget#printBillConfirmation { background: white; border-radius: 16px; }"));
    view->setMaximumWidth(420);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(24, 16, 16, 20);
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* close = new QToolButton(view);
    close->setObjectName(QStringLiteral("printBillClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setText(QStringLiteral("\u2715"));
    close->setAutoRaise(true);
    QObject::connect(close, &QToolButton::clicked, view, [view] { zt_core::AppNavigator::pop(view); });
    top->addWidget(close);
    column->addLayout(top);

    column->addWidget(new PrintBillBadge(view), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto* title = new QLabel(shouldPrint ? texts->print_bill_question() : texts->save_bill_question(), view);
    title->setObjectName(QStringLiteral("printBillTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color:#111827; font-size:18px; font-weight:800;"));
    column->addWidget(title);
    column->addSpacing(10);
    auto* message = new QLabel(shouldPrint ? texts->print_bill_message() : texts->save_bill_message(), view);
    message->setObjectName(QStringLiteral("printBillMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("color:#6B7280; font-size:14px;"));
    column->addWidget(message);
    column->addSpacing(24);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* cancel = new zt_widgets::AccentButton(texts->no_cancel(), [view] { zt_core::AppNavigator::pop(view); }, {}, view);
    cancel->setObjectName(QStringLiteral("printBillCancel"));
    zt_core::PrimaryButtonOptions look;
    look.height = 44;
    look.radius = 12;
    auto* confirm =
        new zt_core::PrimaryButton(shouldPrint ? texts->yes_print() : texts->yes_save(), true, look, view);
    confirm->setProperty("ztRole", QStringLiteral("printBillConfirm"));
    // The handler keeps its own copy of onConfirm, as this function has long returned when the
    // button is pressed. With an empty function the button just closes the dialog.
    QObject::connect(confirm, &QPushButton::clicked, view, [view, onConfirm] {
        // Closed first: what the action opens (progress, snack bars, the
        // tables screen) comes above the page, not above this dialog.
        zt_core::AppNavigator::pop(view);
        if (onConfirm) onConfirm();
    });
    // Equal stretch gives both buttons the same width, however long their translated labels are.
    row->addWidget(cancel, 1);
    row->addWidget(confirm, 1);
    column->addLayout(row);

    zt_core::AppNavigator::openDialog(context, view, false, 420);
    return view;
}

}  // namespace rodi
