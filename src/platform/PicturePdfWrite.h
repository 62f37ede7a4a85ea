#pragma once

#include <QString>

class QPageLayout;

// Writes the picture held in the file `picturePath` as a one-page PDF at `path`: the picture at
// its own resolution, as large as the page's printable area lets it be, centred, proportions kept
// (as a printer fits it to the page). The file goes through writeFileAtomically: it is replaced
// only by a complete document, or left as it was. Empty on success, else the reason.
QString writePicturePdf(const QString& path, const QString& picturePath, const QPageLayout& layout,
                        const QString& title);
