/*
 * Checks how a label PDF is fitted to the label size, handed to the print dialog of the operating
 * system and shared. Source pages are drawn solid black, so rendering the result back to pixels
 * and measuring the black area shows the scale and position the content was given. Recording
 * doubles take the place of the dialog and the share facility. They and the console sink are
 * installed process-wide before a test and removed after it, so a test reads what reached them
 * once the awaited call is done.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryFile>

#include "tillprint/label/label_pdf_printer.h"
#include "tillprint/tests/print_test_support.h"
#include "zt_logging/console/developer_console.h"
#include "zt_testing/test_support.h"

using tillprint::LabelPdfPrinter;

namespace {

// A source label: pages of the given size in points, each filled black.
QByteArray blackPdf(QSizeF points, int pages = 1) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots an inch one painter unit is one point, so the filled rectangle and the page size
    // use the same measure.
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // The painter already stands on the first page; a new page before it would leave a blank
        // one in front and upset the page counts.
        if (i > 0) writer.newPage();
        painter.fillRect(QRectF(0, 0, writer.width(), writer.height()), Qt::black);
    }
    // Ending the painter finishes the PDF into the buffer; bytes returned before that would be an
    // incomplete document.
    painter.end();
    return out;
}

// Loads PDF bytes through a file on disk. The document is declared after the file, so it is
// destroyed first and lets go of the file before that is removed.
struct Reopened {
    QTemporaryFile file;
    QPdfDocument document;
    explicit Reopened(const QByteArray& bytes) {
        file.open();
        file.write(bytes);
        // Without the flush the tail of the bytes could still sit in the write buffer when the
        // document reads the file by its name.
        file.flush();
        document.load(file.fileName());
    }
};

// Where the black of a page landed, in points of that page.
QRectF blackArea(QPdfDocument& document, int page) {
    const QSizeF points = document.pagePointSize(page);
    const QImage image = document.render(page, points.toSize());
    // The bounds start inside out, so the first black pixel sets all four; a page without black
    // leaves right at -1 and gives an empty rectangle.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The alpha test keeps transparent background out: such a pixel can carry colour zero,
            // which would count as black.
            if (qAlpha(pixel) > 128 && qGray(pixel) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Both ends are inclusive, hence the added one: black from column 0 to 287 is 288 points wide.
    return right < 0 ? QRectF() : QRectF(left, top, right - left + 1, bottom - top + 1);
}

class PlayedDialog : public tillprint::LabelPrintDialog {
public:
    std::vector<tillprint::LabelPrintJob> jobs;
    bool answer = true;
    bool fails = false;
    QCoro::Task<bool> print(tillprint::LabelPrintJob job) override {
        // The method is a coroutine, so the exception reaches the caller when the task is awaited.
        // It comes before the job is recorded, so a failed dialog leaves no job behind.
        if (fails) throw std::runtime_error("dialog could not open");
        jobs.push_back(std::move(job));
        co_return answer;
    }
};

class PlayedShare : public tillprint::LabelShareFacility {
public:
    std::vector<std::pair<QByteArray, QString>> shared;
    QCoro::Task<void> share(QByteArray bytes, QString fileName) override {
        shared.emplace_back(std::move(bytes), std::move(fileName));
        co_return;
    }
};

class LabelPdf : public ::testing::Test {
protected:
    void SetUp() override {
        zt_logging::setDebugConsoleSink([this](const QString& line) { console << line; });
        dialog = std::make_shared<PlayedDialog>();
        share = std::make_shared<PlayedShare>();
        LabelPdfPrinter::setPrintDialog(dialog);
        LabelPdfPrinter::setShareFacility(share);
    }
    // The sink captures this fixture; it has to be cleared before the fixture is gone, or a later
    // console line would be written into a destroyed list.
    void TearDown() override {
        LabelPdfPrinter::setPrintDialog(nullptr);
        LabelPdfPrinter::setShareFacility(nullptr);
        zt_logging::setDebugConsoleSink({});
    }
    QStringList console;
    std::shared_ptr<PlayedDialog> dialog;
    std::shared_ptr<PlayedShare> share;
};

}  // namespace

TEST_F(LabelPdf, AnA4PageIsScaledOntoTheLabelAndCentred) {
    EXPECT_TRUE(zt_testing::await(LabelPdfPrinter::printViaOs(blackPdf(QSizeF(595, 842)), 6, 4)));
    ASSERT_EQ(dialog->jobs.size(), 1u);
    const auto& job = dialog->jobs[0];
    EXPECT_EQ(job.name, "Shipping Label");
    // The height comes first in the call, in inches: 6 by 4 becomes 4 x 72 = 288 points wide and 6
    // x 72 = 432 high.
    EXPECT_EQ(job.pageLayout.pageSize().sizePoints(), QSize(288, 432));
    EXPECT_EQ(job.pageLayout.margins(), QMarginsF(0, 0, 0, 0));
    EXPECT_TRUE(job.dynamicLayout);
    EXPECT_FALSE(job.usePrinterSettings);
    EXPECT_FALSE(job.forceCustomPaper);
    const QByteArray label = job.document(job.pageLayout);
    // The job holds a function and not the bytes; asking it twice for the same layout has to give
    // the same document.
    EXPECT_EQ(job.document(job.pageLayout), label);

    Reopened reopened(label);
    ASSERT_EQ(reopened.document.status(), QPdfDocument::Status::Ready);
    ASSERT_EQ(reopened.document.pageCount(), 1);
    EXPECT_EQ(reopened.document.pagePointSize(0).toSize(), QSize(288, 432));
    // A4 (595 x 842) fits by its width: 288 x 408, centred down the label.
    const QRectF area = blackArea(reopened.document, 0);
    EXPECT_NEAR(area.width(), 288, 2);
    EXPECT_NEAR(area.height(), 842.0 * 288 / 595, 2);
    // The free height is shared equally: 432 - 407.6 leaves 24.4, so the black starts about 12.2
    // points down. The tolerances absorb rounding to whole pixels.
    EXPECT_NEAR(area.top(), (432 - 842.0 * 288 / 595) / 2, 2);
    EXPECT_NEAR(area.left(), 0, 1);
    EXPECT_TRUE(console.isEmpty()) << console.join("\n").toStdString();
}

TEST_F(LabelPdf, ALandscapePageFillsTheWidthCentredDown) {
    const QByteArray label = LabelPdfPrinter::relayout(blackPdf(QSizeF(842, 595), 2), 288, 288);
    Reopened reopened(label);
    ASSERT_EQ(reopened.document.pageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        const QRectF area = blackArea(reopened.document, page);
        EXPECT_NEAR(area.width(), 288, 2);
        // 595 x 288 / 842 is about 203.5 points high, which leaves about 42.2 above and below.
        // Both pages are measured, so scaling just the first one would fail.
        EXPECT_NEAR(area.height(), 595.0 * 288 / 842, 2);
        EXPECT_NEAR(area.top(), (288 - 595.0 * 288 / 842) / 2, 2);
    }
}

TEST_F(LabelPdf, ADamagedPdfReachesTheDialogUnchanged) {
    const QByteArray damaged("%PDF-1.4 this is no document");
    // The dialog's own answer comes back from printViaOs, so a declined dialog gives false
    // although a job was handed over.
    dialog->answer = false;
    EXPECT_FALSE(zt_testing::await(LabelPdfPrinter::printViaOs(damaged, 5, 4)));
    ASSERT_EQ(dialog->jobs.size(), 1u);
    EXPECT_EQ(dialog->jobs[0].document(dialog->jobs[0].pageLayout), damaged);
    EXPECT_EQ(dialog->jobs[0].pageLayout.pageSize().sizePoints(), QSize(288, 360));
    ASSERT_EQ(console.size(), 1);
    // Just the prefix is compared; the reason after it is left open.
    EXPECT_TRUE(console[0].startsWith("[LabelPdfPrinter] resize to 288x360 failed, printing original: "))
        << console[0].toStdString();

    // A dialog that cannot be shown: false and the reason on the console.
    console.clear();
    dialog->fails = true;
    EXPECT_FALSE(zt_testing::await(LabelPdfPrinter::printViaOs(blackPdf(QSizeF(288, 216)), 3, 4)));
    ASSERT_EQ(console.size(), 1);
    EXPECT_EQ(console[0], "[LabelPdfPrinter] OS print failed: dialog could not open");
}

TEST_F(LabelPdf, SharingKeepsOnlyASafeBaseName) {
    // Both kinds of slash end a folder part, control characters are dropped from within the name,
    // and a name with nothing usable left, such as ".." or an empty one, becomes label.pdf.
    const struct {
        QString given;
        QString kept;
    } cases[] = {
        {"../../a.pdf", "a.pdf"},
        {"label-ORD1001.pdf", "label-ORD1001.pdf"},
        {"C:\\Users\\x\\..\\b.pdf", "b.pdf"},
        {"/etc/passwd", "passwd"},
        {QString("lab\nel\x01.pdf"), "label.pdf"},
        {"..", "label.pdf"},
        {"", "label.pdf"},
    };
    for (const auto& c : cases) EXPECT_EQ(LabelPdfPrinter::safeFileName(c.given), c.kept) << c.given.toStdString();
    zt_testing::await(LabelPdfPrinter::share(QByteArray("pdf"), QStringLiteral("../../a.pdf")));
    ASSERT_EQ(share->shared.size(), 1u);
    EXPECT_EQ(share->shared[0].second, "a.pdf");
    EXPECT_EQ(share->shared[0].first, "pdf");

    LabelPdfPrinter::setShareFacility(nullptr);
    // With no facility installed sharing throws, unlike printing, which turns a failure into false
    // and a console line.
    EXPECT_THROW(zt_testing::await(LabelPdfPrinter::share(QByteArray("pdf"), QStringLiteral("a.pdf"))), std::runtime_error);
}
