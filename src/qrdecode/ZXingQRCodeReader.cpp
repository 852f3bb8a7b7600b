// The QR decoder on ZXing-cpp, built as a plugin so that the app starts
// without loading the decoder library. The only place that talks to ZXing.

#define ZX_USE_UTF8
#include "platform/QRCodeReader.h"

#include <QObject>
#include <ZXing/ReadBarcode.h>

class ZXingQRCodeReader : public QObject, public QRCodeReader
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QRCodeReader_iid)
    Q_INTERFACES(QRCodeReader)

public:
    QStringList readQRCodes(const QImage &picture) const override
    {
        if (picture.isNull())
            return {};
        // The decoder reads brightness only.
        const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        // A phone photo is seldom square to the code: turned and small
        // codes are looked for too.
        hints.setTryHarder(true);
        hints.setTryRotate(true);
        const ZXing::Results results = ZXing::ReadBarcodes(
            ZXing::ImageView(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                             int(grey.bytesPerLine())),
            hints);
        QStringList texts;
        for (const ZXing::Result &result : results) {
            if (result.isValid())
                texts << QString::fromStdString(result.text());
        }
        return texts;
    }
};

#include "ZXingQRCodeReader.moc"
