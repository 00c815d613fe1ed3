#pragma once

#include <optional>

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace zt_network {

// The id segment of a back-office path, by the kind of id the caller chose.
// A text id is percent-encoded as one segment, so an id holding "/", "?" or
// "#" cannot change the request target. An id that is "." or ".." has no
// safe form (an escaped dot is still a dot segment to the URL rules), so it
// makes no path at all; nor does an empty text id, since the URL joining
// merges the empty segment away and the request would reach another endpoint
// ("v1/merchant//tail" is sent as "v1/merchant/tail").
class PathId {
public:
    static PathId of(qint64 id);
    static PathId of(const QString& id);
    // "chain or 0": the chain id, "0" when the client has none.
    static PathId orZero(std::optional<qint64> id);
    // "chain or -1": the chain id, "-1" when there is none (the payment
    // terminals' configurations and the wallet's transaction history).
    static PathId orMinusOne(std::optional<qint64> id);

    bool usable() const { return usable_; }
    const QString& segment() const { return segment_; }

private:
    PathId(QString segment, bool usable) : segment_(std::move(segment)), usable_(usable) {}
    QString segment_;
    bool usable_ = true;
};

inline constexpr QStringView kMerchantPrefix = u"v1/merchant";
inline constexpr QStringView kPaytmPrefix = u"v1/paytm";
inline constexpr QStringView kDuroPrefix = u"v1/duro";
inline constexpr QStringView kUrbanpiperPrefix = u"v1/urbanpiper";

// The one builder of back-office paths: prefix "/" id "/" tail, where the tail
// is the operation's own constant. The second form adds one more id segment
// after the tail ("devices/<serial number>"); none gives an empty last
// segment, that is a trailing "/". An id that is not usable gives the empty
// text, which the client refuses to send. Whole paths without an id are
// written as they are.
QString apiPath(const PathId& id, QStringView tail, QStringView prefix = kMerchantPrefix);
QString apiPath(const PathId& id, QStringView tail, const std::optional<PathId>& last,
                QStringView prefix = kMerchantPrefix);

}  // namespace zt_network
