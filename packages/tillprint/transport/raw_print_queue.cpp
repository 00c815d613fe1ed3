/*
 * Lists the installed printers, checks that one can be opened and sends it bytes as a raw job. For
 * each system there is one set of three blocking functions with the same signatures, chosen at
 * compile time. SystemRawPrintQueue runs them on a worker thread through QtConcurrent and awaits
 * the future, so its methods are the same on both.
 */
#include "tillprint/transport/raw_print_queue.h"

#include <stdexcept>

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#ifdef Q_OS_WIN
#include <windows.h>
#include <winspool.h>
#else
#include <cups/cups.h>
#endif

namespace tillprint {

namespace {

#ifdef Q_OS_WIN

std::vector<RawPrintQueue::Printer> listPrintersBlocking() {
    DWORD needed = 0;
    DWORD count = 0;
    // Called without a buffer, this only reports in `needed` how many bytes the list takes; the
    // second call fills it. Zero bytes, or a failure of the second call, gives an empty list.
    EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    std::vector<RawPrintQueue::Printer> out;
    if (needed == 0 || !EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, buffer.data(),
                                      needed, &needed, &count)) {
        return out;
    }
    // Level 2 in the calls above matches PRINTER_INFO_2W. The names it points to lie inside the
    // buffer, so they are copied into QStrings while the buffer lives.
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        out.push_back({QString::fromWCharArray(info[i].pPrinterName),
                       info[i].pDriverName ? QString::fromWCharArray(info[i].pDriverName) : QString()});
    }
    return out;
}

bool openBlocking(const QString& name) {
    HANDLE handle = nullptr;
    // The API takes a pointer to writable text, so it gets a copy.
    std::wstring wide = name.toStdWString();
    if (!OpenPrinterW(wide.data(), &handle, nullptr)) return false;
    ClosePrinter(handle);
    return true;
}

void sendBlocking(const QString& name, const QByteArray& bytes) {
    HANDLE handle = nullptr;
    std::wstring wide = name.toStdWString();
    if (!OpenPrinterW(wide.data(), &handle, nullptr)) throw std::runtime_error("Printer not available");
    wchar_t docName[] = L"Receipt";
    wchar_t dataType[] = L"RAW";
    DOC_INFO_1W doc{docName, nullptr, dataType};
    // Returns the job's number, or 0 when the spooler refuses the document.
    bool ok = StartDocPrinterW(handle, 1, reinterpret_cast<LPBYTE>(&doc)) != 0;
    if (ok) {
        ok = StartPagePrinter(handle) != 0;
        DWORD written = 0;
        // Nothing is written if the page did not start, and a short write counts as a failure: all
        // bytes have to be taken.
        ok = ok && WritePrinter(handle, const_cast<char*>(bytes.constData()), static_cast<DWORD>(bytes.size()),
                                &written) &&
             written == static_cast<DWORD>(bytes.size());
        // The page and the document are ended even after a failed write, so the spooler is not
        // left with an open job.
        EndPagePrinter(handle);
        EndDocPrinter(handle);
    }
    // Closed before the throw, as nothing else releases the handle.
    ClosePrinter(handle);
    if (!ok) throw std::runtime_error("Print not success");
}

#else

std::vector<RawPrintQueue::Printer> listPrintersBlocking() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests(&dests);
    std::vector<RawPrintQueue::Printer> out;
    for (int i = 0; i < count; ++i) {
        // Null when the queue does not state its model, which becomes an empty string.
        const char* model = cupsGetOption("printer-make-and-model", dests[i].num_options, dests[i].options);
        out.push_back({QString::fromUtf8(dests[i].name), model ? QString::fromUtf8(model) : QString()});
    }
    // Frees the names and options as well, so it comes after the loop that copies them.
    cupsFreeDests(count, dests);
    return out;
}

bool openBlocking(const QString& name) {
    const QByteArray queue = name.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    // A name CUPS does not know gives null; otherwise the copy it returned has to be freed.
    if (!dest) return false;
    cupsFreeDests(1, dest);
    return true;
}

// A job goes through four steps: create it, start its one document, send the data, finish the
// document. Each step can fail and then throws the text CUPS gives.
void sendBlocking(const QString& name, const QByteArray& bytes) {
    const QByteArray queue = name.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), "Receipt", 0, nullptr);
    if (job == 0) throw std::runtime_error(cupsLastErrorString());
    // HTTP_STATUS_CONTINUE means that the server now waits for the data. The raw format passes the
    // bytes on as printer commands, and the final 1 marks this as the job's last document.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, "Receipt", CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        // The job already exists here; without the cancel it would stay in the queue with no
        // document.
        cupsCancelJob(queue.constData(), job);
        throw std::runtime_error(cupsLastErrorString());
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size())) !=
        HTTP_STATUS_CONTINUE) {
        // The open request is ended before the job is cancelled, since both use the same default
        // connection.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
        cupsCancelJob(queue.constData(), job);
        throw std::runtime_error(cupsLastErrorString());
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) != IPP_STATUS_OK) {
        throw std::runtime_error(cupsLastErrorString());
    }
}

#endif

// The system calls block, so they run off the UI thread.
class SystemRawPrintQueue : public RawPrintQueue {
public:
    QCoro::Task<std::vector<Printer>> printers() override {
        auto future = QtConcurrent::run(listPrintersBlocking);
        co_return co_await std::move(future);
    }
    QCoro::Task<bool> open(QString name) override {
        auto future = QtConcurrent::run(openBlocking, name);
        co_return co_await std::move(future);
    }
    // The lambda takes the name and the bytes by value, so the worker thread has its own.
    QCoro::Task<void> sendRaw(QString name, QByteArray bytes) override {
        // The failure comes back as a text: a std::exception does not cross a QFuture.
        auto future = QtConcurrent::run([name, bytes]() -> QString {
            try {
                sendBlocking(name, bytes);
                return {};
            } catch (const std::exception& error) {
                const QString text = QString::fromUtf8(error.what());
                // An empty text stands for success, so an error without a message gets one.
                return text.isEmpty() ? QStringLiteral("Print not success") : text;
            }
        });
        const QString error = co_await std::move(future);
        // Thrown again here, on the awaiting side.
        if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
    }
};

}  // namespace

std::shared_ptr<RawPrintQueue> systemRawPrintQueue() {
    return std::make_shared<SystemRawPrintQueue>();
}

}  // namespace tillprint
