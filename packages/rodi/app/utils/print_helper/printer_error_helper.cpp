/*
 * Turns a failed print response into one translated message and shows it on the screen that
 * printed. The message is chosen from the error type first, then the receipt, then the kitchen
 * ticket, then the general message. When nothing was printed and a reprint callback exists, a bar
 * with the same text is also placed at the top of the window. That bar belongs to the window and
 * removes itself when either button is pressed.
 */
#include "rodi/app/utils/print_helper/printer_error_helper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "tillprint/transport/wifi_printer.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"

namespace rodi {

namespace {

// The reasons the print service and the printers give, in the screen's language.
QString printFailureText(const std::shared_ptr<const zt_l10n::AppLocalizations>& texts, const QString& reason) {
    // Without translations the English reason is shown as it came.
    if (!texts) return reason;
    using Text = QString (zt_l10n::AppLocalizations::*)() const;
    // Pairs each English reason with the member function that translates it. The match is exact,
    // including case, so rewording a reason where it is produced makes it fall through to the
    // untranslated text.
    static const std::pair<const char*, Text> known[] = {
        {"Printer out of paper", &zt_l10n::AppLocalizations::printer_out_of_paper},
        {"The printer closed the connection before the document was printed",
         &zt_l10n::AppLocalizations::printer_connection_lost},
        {tillprint::kPrintNotConfirmed, &zt_l10n::AppLocalizations::printer_did_not_confirm},
        {"Could not connect to the printer", &zt_l10n::AppLocalizations::printer_could_not_connect},
        {"No receipt printer is available", &zt_l10n::AppLocalizations::no_receipt_printer_available},
        {"Printing failed on every printer", &zt_l10n::AppLocalizations::printing_failed_on_every_printer},
        {"No printer is set up to print this document", &zt_l10n::AppLocalizations::no_printer_takes_document},
    };
    for (const auto& [english, text] : known) {
        // Calls the paired member function on the translations object.
        if (reason == QLatin1String(english)) return ((*texts).*text)();
    }
    return reason;
}

}  // namespace

// The order of the checks is the priority of the messages: a listed error type hides the receipt
// and ticket reasons, and a receipt failure hides a ticket failure.
QString PrinterErrorHelper::messageOf(QWidget* context, const GenericPrintResponse& response) {
    const auto texts = context ? zt_l10n::AppLocalizations::of(context) : nullptr;
    if (response.errorType) {
        // An error type without a case here falls through to the reasons below.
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
    // A sale names the document that did not print; one the printer did not
    // confirm may be on the paper, and its reason alone says so.
    const auto unconfirmed = [](const QString& reason) { return reason == QLatin1String(tillprint::kPrintNotConfirmed); };
    // The receipt and ticket sentences exist only as translations, so without them the general
    // message is used instead.
    if (response.receiptPrinted == false && response.receiptFailure && texts) {
        if (unconfirmed(*response.receiptFailure)) return printFailureText(texts, *response.receiptFailure);
        return texts->receipt_not_printed(printFailureText(texts, *response.receiptFailure));
    }
    if (response.kotPrinted == false && response.kotFailure && texts) {
        if (unconfirmed(*response.kotFailure)) return printFailureText(texts, *response.kotFailure);
        return texts->kitchen_ticket_not_printed(printFailureText(texts, *response.kotFailure));
    }
    // Last source of a reason; when this is missing too, a generic sentence is returned, so the
    // alert is never left without text.
    if (response.message) return printFailureText(texts, *response.message);
    return texts ? texts->something_went_wrong() : QStringLiteral("Something went wrong on our end.");
}

void PrinterErrorHelper::showPrinterErrorMessage(QWidget* context, const GenericPrintResponse& response,
                                                 std::function<void()> reprint, std::function<bool()> isFineDining) {
    // The caller's answer wins; the session's industry is consulted only when no callback was
    // given.
    const bool fineDining = isFineDining ? isFineDining()
                                         : zt_auth::SessionManager::instance().industry().industrySubType ==
                                               zt_core::IndustrySubType::dedododi;
    if (fineDining || response.success || !context || !context->isVisible()) return;
    const QString text = messageOf(context, response);
    zt_core::showSnackBar(context, text, {zt_core::AlertType::error, 4000});
    // A partly printed job gets the alert alone, since running it again would repeat what is
    // already on paper.
    if (!response.nothingPrinted || !reprint) return;
    QWidget* window = context->window();
    auto* bar = new QWidget(window);
    bar->setObjectName(QStringLiteral("printerErrorReprintBar"));
    // A plain QWidget needs this attribute to paint its style sheet background.
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#printerErrorReprintBar { background: #FDECEA; border: 1px solid #E57373; "
                                      "border-radius: 6px; }"));
    auto* row = new QHBoxLayout(bar);
    auto* label = new QLabel(text, bar);
    label->setObjectName(QStringLiteral("printerErrorReprintText"));
    const auto texts = zt_l10n::AppLocalizations::of(context);
    auto* button = new QPushButton(texts ? texts->reprint() : QStringLiteral("Reprint"), bar);
    button->setObjectName(QStringLiteral("printerErrorReprint"));
    auto* close = new QPushButton(texts ? texts->close() : QStringLiteral("Close"), bar);
    close->setObjectName(QStringLiteral("printerErrorReprintClose"));
    row->addWidget(label, 1);
    row->addWidget(button);
    row->addWidget(close);
    // One bar at a time: a second failure replaces the first.
    for (QWidget* old : window->findChildren<QWidget*>(QStringLiteral("printerErrorReprintBar"), Qt::FindDirectChildrenOnly)) {
        // The new bar already has the window as parent and carries the same name, so the search
        // finds it too and it must be skipped.
        if (old != bar) {
            // Hidden at once because deleteLater waits for the event loop, and the old bar would
            // stay visible until then.
            old->hide();
            old->deleteLater();
        }
    }
    // The bar is the connection's context object, so the connection ends with it. Deletion is
    // deferred, which keeps the button and the captured callback alive while the click is still
    // being handled.
    QObject::connect(button, &QPushButton::clicked, bar, [bar, reprint] {
        bar->hide();
        bar->deleteLater();
        reprint();
    });
    QObject::connect(close, &QPushButton::clicked, bar, [bar] {
        bar->hide();
        bar->deleteLater();
    });
    bar->adjustSize();
    // At least 420 wide, but never wider than the window less 40. In a window 1000 wide, a hint of
    // 300 gives 420 at x 290; in one 400 wide it gives 360 at x 20.
    const int width = std::min(window->width() - 40, std::max(bar->sizeHint().width(), 420));
    bar->setGeometry((window->width() - width) / 2, 20, width, bar->sizeHint().height());
    // A child added to a window that is already visible stays hidden until shown, and raising it
    // puts it above its siblings.
    bar->show();
    bar->raise();
}

}  // namespace rodi
