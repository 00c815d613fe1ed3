#pragma once

#include <optional>

#include <QString>

namespace zt_core {

// A typed IPv4 address in the one form the program stores and connects to:
// after trimming, four dot-separated parts, each one to three ASCII digits
// read as decimal 0 to 255, written back without leading zeros
// ("192.168.001.010" is "192.168.1.10"). None for any other text. The
// network stack reads a part with a leading zero as octal ("010" is 8), so
// an address never reaches it as typed.
std::optional<QString> normalizedIpv4Address(const QString& text);

// A stored address that is a dotted IPv4 address, alone or before a ":port",
// with the address normalised as above ("010.0.0.1:9101" is
// "10.0.0.1:9101"); any other text (a Bluetooth address, a host name, a
// blank) is kept as it is.
QString withNormalizedIpv4Address(const QString& text);

}  // namespace zt_core
