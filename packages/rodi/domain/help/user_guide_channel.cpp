#include "rodi/domain/help/user_guide_channel.h"

#include <stdexcept>

#include <QStringList>

#include "zt_logging/console/developer_console.h"

namespace rodi {

namespace {

// A page number that is not an integer reads as 1, a count as 0.
int lenient(const QString& part, int fallback) {
    bool ok = false;
    const int value = part.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// The integers of a progress report have no default.
int strict(const QString& part) {
    bool ok = false;
    const int value = part.trimmed().toInt(&ok);
    if (!ok) throw std::invalid_argument("FormatException: Invalid number: " + part.toStdString());
    return value;
}

QString partAt(const QStringList& parts, int index) {
    if (index >= parts.size()) {
        throw std::out_of_range("RangeError (index): Invalid value: Not in inclusive range 0.." +
                                std::to_string(parts.size() - 1) + ": " + std::to_string(index));
    }
    return parts.at(index);
}

}  // namespace

bool UserGuideState::handlePageChannelMessage(const QString& message) {
    const QString progressPrefix = QStringLiteral("SEARCH_PROGRESS/");
    const QString foundPrefix = QStringLiteral("FOUND/");
    const QString notFoundPrefix = QStringLiteral("NOTFOUND/");
    const QString readyPrefix = QStringLiteral("READY/");
    try {
        UserGuideState next = *this;
        const QStringList parts = message.split(QLatin1Char('/'));
        if (message.startsWith(progressPrefix)) {
            next.searchProgress = SearchProgress{strict(partAt(parts, 1)), strict(partAt(parts, 2))};
        } else if (message.startsWith(foundPrefix)) {
            next.currentPage = lenient(partAt(parts, 1), 1);
            next.totalPages = lenient(partAt(parts, 2), 0);
            next.searchProgress.reset();
        } else if (message.startsWith(notFoundPrefix)) {
            next.totalPages = lenient(partAt(parts, 1), 0);
            next.searchProgress.reset();
        } else if (message.startsWith(readyPrefix)) {
            next.totalPages = lenient(partAt(parts, 1), 0);
            next.ready = true;
        } else if (message.contains(QLatin1Char('/'))) {
            next.currentPage = lenient(partAt(parts, 0), 1);
            next.totalPages = lenient(partAt(parts, 1), 0);
        } else {
            return false;
        }
        const bool redraw = next.currentPage != currentPage || next.totalPages != totalPages || next.ready != ready;
        *this = next;
        return redraw;
    } catch (const std::exception& e) {
        zt_logging::debugConsolePrint(QStringLiteral("PageChannel handler error: ") + QString::fromUtf8(e.what()) +
                                      QStringLiteral(" -- message: ") + message);
        return false;
    }
}

QString UserGuideState::counterText() const { return QStringLiteral("%1 / %2").arg(currentPage).arg(totalPages); }

QString escapeForJs(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return out;
}

QString unescapeFromJs(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size()) ++i;
        out += text.at(i);
    }
    return out;
}

std::optional<QString> searchCommand(const QString& query) {
    if (query.isEmpty()) return std::nullopt;
    return QStringLiteral("search('") + escapeForJs(query) + QStringLiteral("');");
}

}  // namespace rodi
