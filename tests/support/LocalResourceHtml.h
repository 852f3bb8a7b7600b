#pragma once

// Server HTML that names local things as its pictures and style sheets: a
// secret text file, a red picture (by file: address, by bare path and as a
// data: address), a red style sheet, the system's host name, a file that
// never ends (/dev/zero) and one of the app's own resources. A rich-text view
// of server text must read none of them and show none of them:
//
//   LocalResourceHtml local;
//   server answers local.html(u"marker"_s);
//   QTRY_VERIFY(view->toPlainText().contains(u"marker"_s));
//   QVERIFY(local.nothingReadBy(view));

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <QDebug>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

class LocalResourceHtml
{
public:
    LocalResourceHtml()
    {
        writeFile(QStringLiteral("secret.txt"), m_secret);
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        red.save(m_dir.filePath(QStringLiteral("red.png")));
        QBuffer png(&m_redPng);
        png.open(QIODevice::WriteOnly);
        red.save(&png, "PNG");
        writeFile(QStringLiteral("red.css"), QByteArray("* { color: #ff0000; background-color: #ff0000; }"));
    }

    // The page: the marker text between the things it must not read.
    QString html(const QString &marker) const
    {
        QString page = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><p>%2</p>").arg(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("red.css"))).toString(), marker);
        for (const auto &[type, address] : addresses()) {
            if (type == QTextDocument::ImageResource)
                page += QStringLiteral("<img src=\"%1\" width=\"40\" height=\"40\">").arg(address);
        }
        return page + QStringLiteral("</body></html>");
    }

    // What the page names, as the document is asked for it.
    QList<QPair<int, QString>> addresses() const
    {
        return {
            {QTextDocument::ImageResource, QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("secret.txt"))).toString()},
            {QTextDocument::ImageResource, QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("red.png"))).toString()},
            {QTextDocument::ImageResource, m_dir.filePath(QStringLiteral("red.png"))},
            {QTextDocument::ImageResource, QStringLiteral("data:image/png;base64,") + QString::fromLatin1(m_redPng.toBase64())},
            {QTextDocument::ImageResource, QStringLiteral("file:///etc/hostname")},
            {QTextDocument::ImageResource, QStringLiteral("file:///dev/zero")},
            {QTextDocument::ImageResource, QStringLiteral("/dev/zero")},
            {QTextDocument::ImageResource, QStringLiteral("qrc:/Configuration.plist")},
            {QTextDocument::StyleSheetResource, QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("red.css"))).toString()},
        };
    }

    // True when the view holds none of the files' contents, under any of
    // their addresses, and shows nothing red (neither the picture nor the
    // style sheet). Says what it found in a warning.
    bool nothingReadBy(QTextBrowser *view) const
    {
        QFile hostname(QStringLiteral("/etc/hostname"));
        const QByteArray host = hostname.open(QIODevice::ReadOnly) ? hostname.readAll().trimmed() : QByteArray();
        QTextDocument *document = view->document();
        for (const auto &[type, address] : addresses()) {
            const QVariant held = document->resource(type, QUrl(address));
            const QByteArray bytes = held.toByteArray();
            const QString text = held.toString();
            if (bytes.contains(m_secret) || (!host.isEmpty() && bytes.contains(host)) || text.contains(QStringLiteral("#ff0000"))
                || bytes.contains("<plist") || bytes.startsWith(QByteArray(4, '\0'))
                || (held.canConvert<QImage>() && held.value<QImage>().pixelColor(0, 0) == QColor(Qt::red))) {
                qWarning("the view read %s", qPrintable(address.left(80)));
                return false;
            }
        }
        const QImage shown = view->viewport()->grab().toImage();
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                    qWarning("the view shows a local picture or style");
                    return false;
                }
            }
        }
        return true;
    }

private:
    void writeFile(const QString &name, const QByteArray &content)
    {
        QFile file(m_dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }

    QTemporaryDir m_dir;
    QByteArray m_secret = QByteArrayLiteral("local-secret-7d1f");
    QByteArray m_redPng;
};
