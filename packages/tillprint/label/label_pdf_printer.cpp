/*
 * Fits PDF labels onto a chosen page size and hands them to the installed print dialog, or hands
 * the bytes to the installed share facility. Printing converts inches to points, has each page
 * rendered to an image and redrawn on a new PDF page, and then awaits the dialog's answer. If that
 * conversion throws, the original bytes go on to the dialog instead. The dialog and the share
 * facility are program-wide pointers, so they have to be set before the first print or share.
 * Printing turns failures into false, while sharing lets them reach the caller.
 */
#include "tillprint/label/label_pdf_printer.h"

#include <cmath>
#include <stdexcept>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryFile>

#include "zt_logging/console/developer_console.h"

namespace tillprint {

namespace {

// Returning a reference lets the setter and the readers use the same static pointer. As a
// function-local static it is built at the first call, so installing a dialog early does not
// depend on the initialisation order of other files.
std::shared_ptr<LabelPrintDialog>& installedDialog() {
    static std::shared_ptr<LabelPrintDialog> dialog;
    return dialog;
}

std::shared_ptr<LabelShareFacility>& installedShare() {
    static std::shared_ptr<LabelShareFacility> facility;
    return facility;
}

QString pdfErrorText(QPdfDocument::Error error) {
    switch (error) {
        case QPdfDocument::Error::None: return QStringLiteral("no error");
        case QPdfDocument::Error::Unknown: return QStringLiteral("unknown error");
        case QPdfDocument::Error::DataNotYetAvailable: return QStringLiteral("data not yet available");
        case QPdfDocument::Error::FileNotFound: return QStringLiteral("file not found");
        case QPdfDocument::Error::InvalidFileFormat: return QStringLiteral("invalid file format");
        case QPdfDocument::Error::IncorrectPassword: return QStringLiteral("incorrect password");
        case QPdfDocument::Error::UnsupportedSecurityScheme: return QStringLiteral("unsupported security scheme");
    }
    // Reached only for a value outside the listed cases.
    return QStringLiteral("unknown error");
}

constexpr int kDpi = 300;

// Throws when staging, loading, rendering or page creation fails; relayout catches that and falls
// back to the source bytes.
QByteArray relaid(const QByteArray& pdf, int widthPoints, int heightPoints) {
    // A file, since a document loads from a file at once.
    QTemporaryFile source;
    // The flush matters because the PDF is loaded by file name: bytes still in the write buffer
    // would be missing from what the loader reads. A short write counts as a failure too.
    if (!source.open() || source.write(pdf) != pdf.size() || !source.flush()) {
        throw std::runtime_error("the label could not be staged");
    }
    QPdfDocument document;
    document.load(source.fileName());
    if (document.status() != QPdfDocument::Status::Ready) throw std::runtime_error(pdfErrorText(document.error()).toStdString());
    if (document.pageCount() < 1) return pdf;
    // One page image at a time: a 4 x 6 in page at 300 dpi is 8.6 MB, so a
    // label of many pages held whole would cost that much per page.
    QByteArray out;
    QBuffer target(&out);
    target.open(QIODevice::WriteOnly);
    {
        // The block closes the writer and the painter before `out` is returned, so the buffer then
        // holds the finished document.
        QPdfWriter writer(&target);
        writer.setResolution(kDpi);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(widthPoints, heightPoints), QPageSize::Point),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // Declared after the writer, so a throw further down destroys the painter first, while its
        // device still exists.
        QPainter painter;
        if (!painter.begin(&writer)) throw std::runtime_error("the label document could not be started");
        // Measured in dots at kDpi: a page of 288 x 432 points is 1200 x 1800 here.
        const QRectF page(0, 0, writer.width(), writer.height());
        for (int i = 0; i < document.pageCount(); ++i) {
            const QSizeF points = document.pagePointSize(i);
            // A point is 1/72 inch, so 595 x 842 points become 2479 x 3508 pixels.
            const QSize pixels((points * kDpi / 72.0).toSize());
            const QImage image = document.render(i, pixels);
            if (image.isNull()) throw std::runtime_error("page " + std::to_string(i + 1) + " could not be rendered");
            // Painting starts on a first page that already exists, so a new one is requested only
            // from the second page on.
            if (i > 0 && !writer.newPage()) throw std::runtime_error("no new page");
            // Encoded as PNG so the label keeps the page's pixels exactly.
            QByteArray png;
            QBuffer pngBuffer(&png);
            pngBuffer.open(QIODevice::WriteOnly);
            image.save(&pngBuffer, "PNG");
            QImage encoded;
            encoded.loadFromData(png, "PNG");
            // The tighter side sets the scale. An image of 2479 x 3508 on a page of 1200 x 1800
            // becomes 1200 x 1698, which leaves about 51 dots above and below once centred.
            QSizeF fitted = QSizeF(encoded.size()).scaled(page.size(), Qt::KeepAspectRatio);
            const QRectF placed((page.width() - fitted.width()) / 2, (page.height() - fitted.height()) / 2,
                                fitted.width(), fitted.height());
            painter.drawImage(placed, encoded);
        }
        painter.end();
    }
    return out;
}

}  // namespace

// A failure on a late page also returns the whole source, since the partly written output is
// dropped with the exception.
QByteArray LabelPdfPrinter::relayout(const QByteArray& pdf, int widthPoints, int heightPoints) {
    try {
        return relaid(pdf, widthPoints, heightPoints);
    } catch (const std::exception& error) {
        zt_logging::debugConsolePrint(QStringLiteral("[LabelPdfPrinter] resize to %1x%2 failed, printing original: ")
                                          .arg(widthPoints)
                                          .arg(heightPoints) +
                                      QString::fromUtf8(error.what()));
        return pdf;
    }
}

// False means either that the dialog answered false or that something threw; only the second
// leaves a console line.
QCoro::Task<bool> LabelPdfPrinter::printViaOs(QByteArray pdf, double heightInches, double widthInches) {
    try {
        // There are 72 points to an inch, so 4 inches give 288 and 6 give 432. Rounding, not
        // truncating, keeps a product such as 287.9999 from losing a point.
        const int width = static_cast<int>(std::lround(72 * widthInches));
        const int height = static_cast<int>(std::lround(72 * heightInches));
        const QByteArray label = relayout(pdf, width, height);
        // This local copy keeps the dialog alive across the await, even if another one is
        // installed meanwhile.
        auto dialog = installedDialog();
        if (!dialog) throw std::runtime_error("no print dialog on this system");
        LabelPrintJob job;
        job.name = QStringLiteral("Shipping Label");
        job.pageLayout = QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0));
        // The lambda owns its copy of the bytes, so it stays valid wherever the job is moved, and
        // it ignores the layout it is asked for.
        job.document = [label](const QPageLayout&) { return label; };
        auto printing = dialog->print(std::move(job));
        // Awaiting inside the try block brings a failure of the dialog itself to the handler
        // below.
        co_return co_await std::move(printing);
    } catch (const std::exception& error) {
        zt_logging::debugConsolePrint(QStringLiteral("[LabelPdfPrinter] OS print failed: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
}

QString LabelPdfPrinter::safeFileName(const QString& fileName) {
    // The name comes from an online order: only its last path part is kept,
    // so no file can be made outside the share folder.
    QString name = fileName;
    // Backslashes are unified first so that one split handles both styles: "a\b.pdf" gives
    // "b.pdf". A name that ends in a separator has an empty last part and ends up as the default
    // name.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    QString kept;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c == QLatin1Char(':')) continue;
        kept.append(c);
    }
    // Trimming comes before the dots are stripped, so " .x.pdf" becomes "x.pdf", and a name of
    // dots alone becomes empty.
    kept = kept.trimmed();
    while (kept.startsWith(QLatin1Char('.'))) kept.remove(0, 1);
    return kept.isEmpty() ? QStringLiteral("label.pdf") : kept;
}

// Unlike printViaOs this has no boolean answer: a missing facility or a failed share surfaces as
// an exception when the task is awaited.
QCoro::Task<void> LabelPdfPrinter::share(QByteArray pdf, QString fileName) {
    auto facility = installedShare();
    if (!facility) throw std::runtime_error("no share facility on this system");
    auto sharing = facility->share(std::move(pdf), safeFileName(fileName));
    co_await std::move(sharing);
}

// Passing an empty pointer uninstalls the dialog, after which printViaOs answers false.
void LabelPdfPrinter::setPrintDialog(std::shared_ptr<LabelPrintDialog> dialog) { installedDialog() = std::move(dialog); }

std::shared_ptr<LabelPrintDialog> LabelPdfPrinter::printDialog() { return installedDialog(); }

std::shared_ptr<LabelShareFacility> LabelPdfPrinter::shareFacility() { return installedShare(); }

void LabelPdfPrinter::setShareFacility(std::shared_ptr<LabelShareFacility> facility) {
    installedShare() = std::move(facility);
}

}  // namespace tillprint
