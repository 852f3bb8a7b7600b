#pragma once

#include <QImage>
#include <QString>

// The one place that draws QR codes (the shop's payment code, the download
// code of the about page, the sandbox's stand-in codes). Codes carry the
// text as UTF-8 bytes at error-correction level H, so a code with a logo or
// a smudge on it still reads, and are enlarged without smoothing so every
// module keeps hard edges.
class QRCodeHelp
{
public:
    // White modules around the code, as scanners expect.
    static constexpr int kQuietZoneModules = 4;

    // One pixel per module, quiet zone included, black on white (grey scale).
    // A null image when the text is empty or too long for a code.
    static QImage modulesForText(const QString &text);

    // The code enlarged to size x size pixels: each module the same whole
    // number of pixels, the rest white margin around it. A size below one
    // pixel per module gives the one-pixel code (larger than asked, but
    // readable). A null image when no code can be made or size is not positive.
    static QImage imageForText(const QString &text, int size);
};
