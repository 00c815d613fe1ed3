#include "rodi/app/utils/print_helper/printer_error_helper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "zt_auth/session/session_manager.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"

namespace rodi {

QString PrinterErrorHelper::messageOf(QWidget* context, const GenericPrintResponse& response) {
    const auto texts = context ? zt_l10n::AppLocalizations::of(context) : nullptr;
    if (response.errorType) {
        switch (*response.errorType) {
            case tillprint::ErrorType::noPrinterError:
                return texts ? texts->no_printer_found() : QStringLiteral("No printer found");
            case tillprint::ErrorType::sessionError:
                return texts ? texts->session_meta_is_null() : QStringLiteral("Session meta is null");
            case tillprint::ErrorType::invalidPrinterMeta:
                return texts ? texts->printer_meta_missing_or_invalid()
                             : QStringLiteral("This printer's settings are missing or invalid. Update the printer "
                                              "details on the Printer Settings page.");
        }
    }
    if (response.message) return *response.message;
    return texts ? texts->something_went_wrong() : QStringLiteral("Something went wrong on our end.");
}

void PrinterErrorHelper::showPrinterErrorMessage(QWidget* context, const GenericPrintResponse& response,
                                                 std::function<void()> reprint, std::function<bool()> isFineDining) {
    const bool fineDining = isFineDining ? isFineDining()
                                         : zt_auth::SessionManager::instance().industry().industrySubType ==
                                               zt_core::IndustrySubType::dedododi;
    if (fineDining || response.success || !context || !context->isVisible()) return;
    const QString text = messageOf(context, response);
    zt_core::showSnackBar(context, text, {zt_core::AlertType::error, 4000});
    if (!response.nothingPrinted || !reprint) return;
    QWidget* window = context->window();
    auto* bar = new QWidget(window);
    bar->setObjectName(QStringLiteral("printerErrorReprintBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#printerErrorReprintBar { background: #FDECEA; border: 1px solid #E57373; "
                                      "border-radius: 6px; }"));
    auto* row = new QHBoxLayout(bar);
    auto* label = new QLabel(text, bar);
    label->setObjectName(QStringLiteral("printerErrorReprintText"));
    auto* button = new QPushButton(QStringLiteral("Reprint"), bar);
    button->setObjectName(QStringLiteral("printerErrorReprint"));
    row->addWidget(label, 1);
    row->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, bar, [bar, reprint] {
        bar->hide();
        bar->deleteLater();
        reprint();
    });
    bar->adjustSize();
    const int width = std::min(window->width() - 40, std::max(bar->sizeHint().width(), 420));
    bar->setGeometry((window->width() - width) / 2, 20, width, bar->sizeHint().height());
    bar->show();
    bar->raise();
}

}  // namespace rodi
