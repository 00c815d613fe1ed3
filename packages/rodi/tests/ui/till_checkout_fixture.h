#pragma once

// What a sale paid on the real payment page needs on the till: the store's
// cash and card tenders in the database, a counter printer listening on
// loopback (stored as the till's only printer), a cash tap on a payment page
// and the text that reached the printer.

#include <memory>
#include <tuple>
#include <vector>

#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_testing/test_support.h"

namespace rodi_testing {

// Cash (account 40) and card (41), as the payment download keeps them.
inline void storeCashAndCardTenders() {
    std::vector<zt_core::AccountsInformationDTO> accounts;
    std::vector<zt_core::PaymentsDTO> modes;
    for (const auto& [account, key, name] :
         {std::tuple{40, "PAYMENT_CASH", "Cash"}, std::tuple{41, "PAYMENT_CARD", "Card"}}) {
        accounts.push_back(zt_core::AccountsInformationDTO::fromJson(
            {{"accountID", account}, {"accountName", std::string(name) + " Account"}, {"accountType", key}}));
        modes.push_back(zt_core::PaymentsDTO::fromJson({{"accountID", account},
                                                       {"key", key},
                                                       {"printName", name},
                                                       {"paymentsUIDisplayText", name},
                                                       {"isSystemIntegrated", 0}}));
    }
    auto payments = zt_core::CoreDependencyInjection::inject<zt_data_source::PaymentAndAccountRepository>();
    zt_testing::await(payments->insertAccountsFromNetwork(accounts));
    zt_testing::await(payments->insertPaymentsFromNetwork(modes));
}

// A receipt-and-kitchen printer on `host` at a port the system picks, stored as
// printer 1.
class CounterPrinter {
public:
    explicit CounterPrinter(const QString& host) : host_(host) {}

    // False (with the reason) when the address cannot be bound or stored.
    bool start(QString* error) {
        printer_ = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(host_), 0);
        if (!printer_->start(error)) return false;
        zt_core::PrinterData p;
        p.printerID = 1;
        p.printerName = QStringLiteral("Counter");
        p.connectionType = QStringLiteral("Wifi");
        p.printSize = QStringLiteral("80");
        p.printerDeviceMeta = QStringLiteral(
            R"({"name":"%1","address":"%2","productId":null,"vendorId":null,"size":null,"type":null,"printType":"Both"})")
                                  .arg(host_, printer_->endpoint());
        p.isActive = true;
        p.printerConfigID = -1;
        auto printers = zt_core::CoreDependencyInjection::inject<rodi::PrinterUseCase>();
        if (!zt_core::isResult(zt_testing::await(printers->insertPrinter(p)))) {
            *error = QStringLiteral("the printer record was not stored");
            return false;
        }
        return true;
    }
    int connections() const { return printer_ ? static_cast<int>(printer_->connections().size()) : 0; }
    backoffice_sim::LoopbackPrinter& loopback() { return *printer_; }
    // Whether a drawer pulse (1B 70) reached the printer.
    bool pulsed() const {
        if (!printer_) return false;
        for (const auto& connection : printer_->connections()) {
            if (connection.bytes.contains(QByteArray("\x1b\x70", 2))) return true;
        }
        return false;
    }
    // Every non-blank text line the printer received, trimmed.
    QStringList printedText() const {
        QStringList out;
        if (!printer_) return out;
        for (const auto& connection : printer_->connections()) {
            for (const QString& line : backoffice_sim::EscPosDecoder::decode(connection.bytes).textLines())
                if (!line.trimmed().isEmpty()) out << line.trimmed();
        }
        return out;
    }

private:
    QString host_;
    std::unique_ptr<backoffice_sim::LoopbackPrinter> printer_;
};

// Taps "Cash" on `page` once its modes are loaded and accepts the amount the
// accept sheet offers (the whole remaining amount): the sheet beside a large
// page, else the one opened over `window`.
inline bool payCashOn(rodi::PaymentPage* page, QWidget* window) {
    if (!zt_testing::spinUntil([page] { return page->paymentView() && page->paymentView()->isLoaded(); }, 8000))
        return false;
    QCoreApplication::processEvents();
    bool tapped = false;
    for (auto* label : page->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
        if (label->text() != QLatin1String("Cash") || !label->isVisible()) continue;
        QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
        tapped = true;
        break;
    }
    if (!tapped) return false;
    rodi::AcceptPayment* sheet = nullptr;
    if (!zt_testing::spinUntil([&] {
            sheet = page->embeddedSheet();
            if (!sheet && window) sheet = window->findChild<rodi::AcceptPayment*>();
            return sheet != nullptr;
        }, 4000))
        return false;
    QCoreApplication::processEvents();
    auto* accept = sheet->findChild<QPushButton*>(QStringLiteral("acceptButton"));
    if (!accept) return false;
    QTest::mouseClick(accept, Qt::LeftButton);
    return true;
}

}  // namespace rodi_testing
