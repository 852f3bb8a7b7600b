#include "ui/QRCodeHelp.h"

#include "ui/ImageExtension.h"

#include <QPainter>
#include <memory>
#include <qrencode.h>

QImage QRCodeHelp::modulesForText(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QByteArray utf8 = text.toUtf8();
    // Byte mode on the raw UTF-8 keeps every character as it was written.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char *>(utf8.constData()), 0, QR_ECLEVEL_H),
        &QRcode_free);
    if (!code)
        return {};
    const int width = code->width;
    const int side = width + 2 * kQuietZoneModules;
    QImage modules(side, side, QImage::Format_Grayscale8);
    modules.fill(255);
    for (int y = 0; y < width; ++y) {
        uchar *line = modules.scanLine(y + kQuietZoneModules);
        for (int x = 0; x < width; ++x) {
            // Bit 0 of each module byte: 1 is a dark module.
            if (code->data[y * width + x] & 0x01)
                line[x + kQuietZoneModules] = 0;
        }
    }
    return modules;
}

QImage QRCodeHelp::imageForText(const QString &text, int size)
{
    if (size <= 0)
        return {};
    const QImage modules = modulesForText(text);
    if (modules.isNull())
        return {};
    // A whole number of pixels per module keeps all modules equally wide;
    // what is left of the size becomes white margin.
    const int scale = qMax(1, size / modules.width());
    const QImage big = ImageExtension::createNonInterpolatedUIImageFormCIImage(modules, modules.width() * scale);
    if (big.width() >= size)
        return big;
    QImage canvas(size, size, QImage::Format_Grayscale8);
    canvas.fill(255);
    QPainter painter(&canvas);
    painter.drawImage((size - big.width()) / 2, (size - big.height()) / 2, big);
    painter.end();
    return canvas;
}
