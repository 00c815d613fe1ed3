/*
 * Writes developer output to a replaceable sink or, while that is empty, to standard error, and
 * turns stack traces and exceptions into text for it. Each print looks up its sink at the time of
 * the call, so a change takes effect from the next line on.
 */
#include "zt_logging/console/developer_console.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#if defined(__GLIBC__)
#include <execinfo.h>
#endif

namespace zt_logging {

namespace {

// A local static is built at first use, so logging during static initialisation finds it ready.
DebugConsoleSink& consoleSink() {
    static DebugConsoleSink sink;
    return sink;
}
DeveloperLogSink& developerSink() {
    static DeveloperLogSink sink;
    return sink;
}

void writeStderr(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Written by length, so a "%" is not read as a format and a null character does not cut the
    // line.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

void debugConsolePrint(const QString& text) {
    if (consoleSink()) {
        consoleSink()(text);
        return;
    }
    writeStderr(text);
}

void developerLog(const DeveloperLogEntry& entry) {
    if (developerSink()) {
        developerSink()(entry);
        return;
    }
    // Both values go in with one call, so a "%2" inside the name is not replaced.
    QString text = QStringLiteral("[%1] %2").arg(entry.name.isEmpty() ? QStringLiteral("log") : entry.name, entry.message);
    if (entry.error) text += QLatin1Char('\n') + *entry.error;
    if (entry.stackTrace && !entry.stackTrace->isEmpty()) text += QLatin1Char('\n') + *entry.stackTrace;
    writeStderr(text);
}

void setDebugConsoleSink(DebugConsoleSink sink) { consoleSink() = std::move(sink); }
void setDeveloperLogSink(DeveloperLogSink sink) { developerSink() = std::move(sink); }

QString currentStackTrace() {
#if defined(__GLIBC__)
    void* frames[48];
    const int count = backtrace(frames, 48);
    // One allocated block holds the array and its strings: each is copied into a QString before
    // the single free below. With 48 frames and the first one skipped, at most 47 lines result.
    char** symbols = backtrace_symbols(frames, count);
    if (symbols == nullptr) return {};
    QStringList lines;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i) lines << QStringLiteral("#%1 %2").arg(i - 1).arg(QString::fromLocal8Bit(symbols[i]));
    std::free(symbols);
    return lines.join(QLatin1Char('\n'));
#else
    return {};
#endif
}

QString describeException(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined behaviour, so it is answered first.
    if (!error) return QStringLiteral("no exception");
    try {
        // The type of a stored exception can be found only by throwing it again and catching it.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (const QString& s) {
        return s;
    } catch (const char* s) {
        return QString::fromUtf8(s);
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

}  // namespace zt_logging
