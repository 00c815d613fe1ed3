#include "tillprint/transport/local_address.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>

namespace tillprint {

namespace {

class SystemLocalAddressSource : public LocalAddressSource {
public:
    std::optional<QString> wifiAddress() override { return std::nullopt; }
    std::vector<LocalInterface> interfaces() override {
        std::vector<LocalInterface> out;
        for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
            LocalInterface entry{iface.name(), {}};
            for (const QNetworkAddressEntry& address : iface.addressEntries()) {
                const QHostAddress ip = address.ip();
                if (ip.protocol() != QAbstractSocket::IPv4Protocol || ip.isLoopback() || ip.isLinkLocal()) continue;
                entry.addresses.append(ip.toString());
            }
            if (!entry.addresses.isEmpty()) out.push_back(entry);
        }
        return out;
    }
};

}  // namespace

std::shared_ptr<LocalAddressSource> systemLocalAddressSource() {
    return std::make_shared<SystemLocalAddressSource>();
}

bool isPrivateAddress(const QString& address) {
    static const QRegularExpression range172(QStringLiteral("^172\\.(1[6-9]|2[0-9]|3[01])\\."));
    return address.startsWith(QLatin1String("192.168.")) || address.startsWith(QLatin1String("10.")) ||
           range172.match(address).hasMatch();
}

std::optional<QString> firstPrivateAddress(const std::vector<LocalInterface>& interfaces) {
    for (const bool onlyEn0 : {true, false}) {
        for (const auto& iface : interfaces) {
            if (onlyEn0 && iface.name != QLatin1String("en0")) continue;
            for (const QString& address : iface.addresses) {
                if (isPrivateAddress(address)) return address;
            }
        }
    }
    return std::nullopt;
}

}  // namespace tillprint
