#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <ostream>

#include <QByteArray>
#include <QDir>
#include <QString>

#include <qcoro/qcorotask.h>

#include "tillprint/transport/bluetooth_printer.h"
#include "tillprint/transport/raw_print_queue.h"
#include "zt_core/models/peripherals/receipt_setting.h"
#include "zt_core/print/core/print_records.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/receipt_png.h"

// Readable QString values in assertion failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace tillprint_test {

// "1B 64 02": the bytes as the tests write them.
inline QString hexBytes(const QByteArray& bytes) {
    QStringList parts;
    for (const char c : bytes) {
        parts.append(QStringLiteral("%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0')).toUpper());
    }
    return parts.join(QLatin1Char(' '));
}

// A coroutine the test lets run while it steps the clock and the sockets.
template <typename T>
struct Running {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

template <typename T>
QCoro::Task<void> runInto(QCoro::Task<T> task, std::shared_ptr<Running<T>> out) {
    try {
        out->value.emplace(co_await std::move(task));
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
}

inline QCoro::Task<void> runVoidInto(QCoro::Task<void> task, std::shared_ptr<Running<bool>> out) {
    try {
        co_await std::move(task);
        out->value = true;
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
}

inline QString errorText(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Where the screen-free tests leave the pictures of what they printed.
inline QString pngPath(const QString& name) {
    const QString folder = QStringLiteral(TILLPRINT_TEST_OUTPUT);
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// A printer queue of the system, played: printers by name, jobs kept.
class FakeRawPrintQueue : public tillprint::RawPrintQueue {
public:
    std::vector<Printer> installed;
    bool opens = true;
    std::vector<std::pair<QString, QByteArray>> jobs;

    QCoro::Task<std::vector<Printer>> printers() override { co_return installed; }
    QCoro::Task<bool> open(QString name) override {
        opened.push_back(name);
        co_return opens;
    }
    QCoro::Task<void> sendRaw(QString name, QByteArray bytes) override {
        jobs.emplace_back(name, bytes);
        co_return;
    }
    std::vector<QString> opened;
};

class FakeBluetoothLink : public tillprint::BluetoothLink {
public:
    bool on = true;
    bool linked = false;
    bool writeAccepted = true;
    std::vector<PairedDevice> paired;
    QString linkedTo;
    std::vector<QByteArray> written;

    QCoro::Task<bool> isOn() override { co_return on; }
    QCoro::Task<std::vector<PairedDevice>> pairedDevices() override { co_return paired; }
    QCoro::Task<bool> connect(QString mac) override {
        linkedTo = mac;
        linked = !mac.isEmpty();
        co_return linked;
    }
    QCoro::Task<bool> connectionStatus() override { co_return linked; }
    QCoro::Task<bool> writeBytes(QByteArray bytes) override {
        if (!writeAccepted) co_return false;
        written.push_back(bytes);
        co_return true;
    }
    QCoro::Task<bool> disconnect() override {
        linked = false;
        co_return true;
    }
};

}  // namespace tillprint_test

#include "tillprint/document/print_data.h"
#include "zt_core/services/device_helper.h"

namespace tillprint_test {

// A section as one short line: "T bc:Total" (text, bold centred), "R Item@4|Qty@2 r" (a row of
// cells with their widths, the style letter of each non-left-regular cell after a blank), "---".
inline QString describe(const tillprint::PrintSection& section) {
    using namespace tillprint;
    auto style = [](const PrintStyles& s) {
        QString out = s.bold ? QStringLiteral("b") : QString();
        out += s.align == PrintAlign::left ? QStringLiteral("l") : s.align == PrintAlign::center ? QStringLiteral("c")
                                                                                                 : QStringLiteral("r");
        return out;
    };
    if (const auto* text = std::get_if<PrintText>(&section)) return QStringLiteral("T ") + style(text->styles) + ':' + text->text;
    if (const auto* row = std::get_if<PrintRow>(&section)) {
        QStringList cells;
        for (const auto& c : row->columns) cells.append(c.text + '@' + QString::number(c.width) + ' ' + style(c.styles));
        return QStringLiteral("R ") + cells.join('|') + (row->dividerAfter ? QStringLiteral(" +---") : QString());
    }
    if (std::holds_alternative<PrintDivider>(section)) return QStringLiteral("---");
    // The pictures: "Q c:data" (QR code), "B l:data" (barcode), "I c" (image).
    if (const auto* qr = std::get_if<PrintQR>(&section)) return QStringLiteral("Q ") + style(qr->styles) + ':' + qr->data;
    if (const auto* bar = std::get_if<PrintBarcode>(&section)) return QStringLiteral("B ") + style(bar->styles) + ':' + bar->data;
    if (const auto* image = std::get_if<PrintImage>(&section)) return QStringLiteral("I ") + style(image->styles);
    return QStringLiteral("other");
}

inline QStringList describeAll(const std::vector<tillprint::PrintSection>& sections) {
    QStringList out;
    for (const auto& s : sections) out.append(describe(s));
    return out;
}

// A machine that reports version 2.4.1.
inline zt_core::DevicePlatform testPlatform() {
    zt_core::DevicePlatform platform;
    platform.appName = [] { return QStringLiteral("Sellory POS"); };
    platform.appVersion = [] { return QStringLiteral("2.4.1"); };
    platform.computerName = [] { return QStringLiteral("till-1"); };
    platform.productName = [] { return QStringLiteral("Linux"); };
    platform.deviceId = [] { return QStringLiteral("device-1"); };
    return platform;
}

}  // namespace tillprint_test

#include <QFile>
#include <gtest/gtest.h>

#include "tillprint/render/print_utils.h"

namespace tillprint_test {

// The document as the printer put it on paper: rendered for the roll,
// decoded by the simulator's decoder, one text line a printed line.
inline QString paperText(const tillprint::PrintData& document, tillprint::PrintSize size,
                         backoffice_sim::PrintedDocument* decodedOut = nullptr) {
    const int mm = size == tillprint::PrintSize::mm58 ? 58 : 80;
    const auto decoded = backoffice_sim::EscPosDecoder::decode(tillprint::PrintUtils::renderDocument(document, size), mm);
    EXPECT_TRUE(decoded.unknown.isEmpty()) << decoded.unknown.join(", ").toStdString();
    if (decodedOut) *decodedOut = decoded;
    return decoded.toText(backoffice_sim::EscPosDecoder::columnsOf(mm));
}

// Compares the paper text of both rolls with tests/golden/<name>_58mm.txt
// and _80mm.txt. ZT_RECORD_GOLDEN=1 writes them instead (look at them
// before committing).
inline void expectGolden(const QString& name, const tillprint::PrintData& document) {
    for (const auto size : {tillprint::PrintSize::mm58, tillprint::PrintSize::mm80}) {
        const QString text = paperText(document, size);
        const QString path = QStringLiteral(TILLPRINT_GOLDEN_DIR "/") + name +
                             (size == tillprint::PrintSize::mm58 ? QStringLiteral("_58mm.txt") : QStringLiteral("_80mm.txt"));
        QFile file(path);
        if (qEnvironmentVariableIsSet("ZT_RECORD_GOLDEN")) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
            file.write(text.toUtf8());
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(text, QString::fromUtf8(file.readAll())) << path.toStdString();
    }
}

}  // namespace tillprint_test

namespace tillprint_test {

// The demo shop of the slip tests.
inline zt_core::StorePrintData demoStore() {
    zt_core::StorePrintData store;
    store.companyName = QStringLiteral("Sellory Retail Pvt Ltd");
    store.storeName = QStringLiteral("Indiranagar Caf\u00e9");
    store.address = QStringLiteral("100 Feet Road, HAL 2nd Stage");
    store.city = QStringLiteral("Bengaluru");
    store.state = QStringLiteral("Karnataka");
    store.country = QStringLiteral("India");
    store.pincode = QStringLiteral("560038");
    store.gstNumber = QStringLiteral("29ABCDE1234F1Z5");
    store.phone = QStringLiteral("080-4000 1234");
    return store;
}

// The receipt options most slip tests start from.
inline zt_core::ReceiptSetting receiptDefaults() {
    zt_core::ReceiptSetting s;
    s.showCompanyName = true;
    s.showStoreName = true;
    s.showStoreAddress = true;
    s.showGSTNumber = true;
    s.showContactInfo = true;
    s.showMRP = true;
    s.showPrintTime = true;
    s.showBillingUser = true;
    s.printTaxInfoOnBill = true;
    s.productNameHeading = QStringLiteral("Item");
    s.qtyHeading = QStringLiteral("Qty");
    s.priceHeading = QStringLiteral("Amount");
    s.showQtyInReceipt = true;
    return s;
}

}  // namespace tillprint_test
