#include "tillprint/layouts/layout_support.h"

#include <QUrl>

#include "tillprint/render/print_utils.h"

namespace tillprint {

QCoro::Task<std::optional<QByteArray>> LayoutSupport::readLogo(QString path) {
    if (path.trimmed().isEmpty()) co_return std::nullopt;
    const QUrl address = path.contains(QStringLiteral("://")) ? QUrl(path) : QUrl::fromLocalFile(path);
    if (!address.isValid() || !address.isLocalFile()) co_return std::nullopt;
    auto reading = PrintUtils::getChainImageFromUri(address.toString());
    std::optional<QByteArray> bytes = co_await std::move(reading);
    if (bytes && bytes->isEmpty()) co_return std::nullopt;
    co_return bytes;
}

}  // namespace tillprint
