/*
 * Replaces what a PDF document shows with the given bytes.
 */
#include "rodi/app/ui/common/pdf_bytes.h"

#include <QBuffer>
#include <QPdfDocument>

namespace rodi {

void loadPdfBytes(QPdfDocument* document, const QByteArray& bytes) {
    // Closing comes first, so that the document no longer reads from the buffers deleted next.
    document->close();
    qDeleteAll(document->findChildren<QBuffer*>(QString(), Qt::FindDirectChildrenOnly));
    auto* buffer = new QBuffer(document);
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    document->load(buffer);
}

}  // namespace rodi
