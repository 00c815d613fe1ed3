/*
 * Implements the serial link with a single Qt socket and a byte buffer. Connect makes a new socket
 * and waits for the first outcome; startListening then moves incoming data into the buffer as it
 * arrives, and read empties that buffer without waiting. Data is gathered only after
 * startListening, so it must follow each successful connect.
 */
#include <QBluetoothAddress>
#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include "zt_data_source/platform/weighing_scale/bluetooth_scale_adapter.h"

namespace zt_data_source {
namespace {

class QtBluetoothSerialLink : public BluetoothSerialLink {
public:
    ~QtBluetoothSerialLink() override { delete socket_; }

    bool isEnabled() override {
        QBluetoothLocalDevice local;
        return local.isValid() && local.hostMode() != QBluetoothLocalDevice::HostPoweredOff;
    }

    QCoro::Task<std::vector<BluetoothPairedDevice>> pairedDevices() override {
        auto reading = zt_core::pairedBluetoothDevices();
        co_return co_await std::move(reading);
    }

    QCoro::Task<bool> connect(QString address, std::chrono::milliseconds timeout) override {
        delete socket_;
        buffer_.clear();
        socket_ = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol);
        // A disconnect during the wait deletes the socket; this pointer then turns null and the
        // attempt counts as failed.
        QPointer<QBluetoothSocket> socket(socket_);
        // The first of connected, an error or the time-out settles the attempt.
        auto settled = std::make_shared<std::optional<bool>>();
        // Owns the three signal hookups below. It dies with the coroutine, so a late time-out or
        // socket error calls nothing.
        auto token = std::make_unique<QObject>();
        QPointer<QObject> done(token.get());
        const auto settle = [settled, done](bool linked) {
            if (*settled || !done) return;
            *settled = linked;
            // The name changes from empty, which emits objectNameChanged and resumes the wait
            // below.
            done->setObjectName(QStringLiteral("settled"));
        };
        QObject::connect(socket_, &QBluetoothSocket::connected, token.get(), [settle] { settle(true); });
        QObject::connect(socket_, &QBluetoothSocket::errorOccurred, token.get(), [settle] { settle(false); });
        QTimer::singleShot(timeout, token.get(), [settle] { settle(false); });
        socket_->connectToService(QBluetoothAddress(address), QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
        co_await qCoro(token.get(), &QObject::objectNameChanged);
        co_return settled->value_or(false) && socket;
    }

    QString startListening(QString address) override {
        if (!socket_) return QStringLiteral("not connected");
        QObject::connect(socket_, &QIODevice::readyRead, socket_, [this] { buffer_.append(socket_->readAll()); });
        // Takes bytes that came before the hookup, which would otherwise sit in the socket until
        // more data arrived.
        buffer_.append(socket_->readAll());
        return QStringLiteral("listening to ") + address;
    }

    QCoro::Task<QByteArray> read(QString) override {
        QByteArray bytes;
        // Swapping hands over each byte once and leaves the buffer empty for the next read.
        bytes.swap(buffer_);
        co_return bytes;
    }

    QCoro::Task<void> disconnect() override {
        if (socket_) socket_->disconnectFromService();
        delete socket_;
        socket_ = nullptr;
        co_return;
    }

private:
    QBluetoothSocket* socket_ = nullptr;

public:
    // A socket that is still connecting or already closing counts as not linked, as does having
    // none.
    bool isLinked() override { return socket_ && socket_->state() == QBluetoothSocket::SocketState::ConnectedState; }
    QByteArray buffer_;
};

}  // namespace

std::shared_ptr<BluetoothSerialLink> qtBluetoothSerialLink() { return std::make_shared<QtBluetoothSerialLink>(); }

}  // namespace zt_data_source
