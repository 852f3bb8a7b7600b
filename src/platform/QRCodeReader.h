#pragma once

#include <QImage>
#include <QStringList>
#include <QtPlugin>

#include <functional>

class QObject;

// Finds QR codes in pictures: the scanner's camera frames and a picked photo.
// The decoder library is large and only the scanner needs it, so it lives in
// a plugin of its own (src/qrdecode), loaded the first time a picture is
// read, never at start-up.
class QRCodeReader
{
public:
    virtual ~QRCodeReader() = default;

    // The texts of the QR codes in the picture, in the decoder's reading
    // order; none when it holds no code. Safe to call on any thread.
    virtual QStringList readQRCodes(const QImage &picture) const = 0;

    // The reader, its plugin loaded on first use (call it on the GUI thread);
    // nullptr (with a warning) when the plugin cannot be found or loaded.
    static QRCodeReader *instance();

    // Reads the picture on a worker thread, so a large photo or a stream of
    // camera frames never stalls the window, and hands the texts to `done` on
    // the GUI thread, never after `context` is gone. Without the plugin every
    // picture reads as holding no code.
    static void readAsync(QObject *context, const QImage &picture, std::function<void(const QStringList &)> done);
};

#define QRCodeReader_iid "app.chenghe.QRCodeReader/1.0"
Q_DECLARE_INTERFACE(QRCodeReader, QRCodeReader_iid)
