#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

namespace tillprint {

// One network interface of the machine with its IPv4 addresses in order.
struct LocalInterface {
    QString name;
    QStringList addresses;
};

// Where discovery learns the machine's own IPv4 address. The platform's
// Wi-Fi information comes first; the interface list is the fallback.
class LocalAddressSource {
public:
    virtual ~LocalAddressSource() = default;
    // The IP address of the Wi-Fi connection; none or empty when unknown.
    virtual std::optional<QString> wifiAddress() = 0;
    // Interfaces without loopback and link-local addresses. Throws when the
    // system cannot list them.
    virtual std::vector<LocalInterface> interfaces() = 0;
};

// The machine's own interfaces (QNetworkInterface); this platform has no
// separate Wi-Fi information, so wifiAddress is none.
std::shared_ptr<LocalAddressSource> systemLocalAddressSource();

// 192.168.x, 10.x and 172.16 to 172.31.
bool isPrivateAddress(const QString& address);

// The first private address of an interface named "en0", else of any
// interface, in listed order; none when there is none.
std::optional<QString> firstPrivateAddress(const std::vector<LocalInterface>& interfaces);

}  // namespace tillprint
