#pragma once

// Qt PDF reads a document from a device on its own thread, so the bytes it
// draws must outlive the load: they go into a buffer owned by the document.

#include <QByteArray>

class QPdfDocument;

namespace rodi {

// Closes what the document showed and loads `bytes` from a buffer of its own
// (the earlier one goes), which lives as long as the document.
void loadPdfBytes(QPdfDocument* document, const QByteArray& bytes);

}  // namespace rodi
