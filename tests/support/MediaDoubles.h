#pragma once

// Stand-ins for the phone's camera and picture library in screen tests: the
// permission states a test chooses, a camera that shows the pictures a test
// hands it, and the file chooser worked as a user works it.

#include "platform/CameraFrameSource.h"
#include "platform/MediaAccess.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

class FakeMediaAccess : public MediaAccess
{
public:
    AuthorizationStatus camera = AuthorizationStatus::Authorized;
    AuthorizationStatus library = AuthorizationStatus::Authorized;
    bool hasCamera = true;

    AuthorizationStatus cameraAuthorizationStatus() const override { return camera; }
    AuthorizationStatus photoLibraryAuthorizationStatus() const override { return library; }
    bool isSourceTypeAvailable(SourceType type) const override { return type != SourceType::Camera || hasCamera; }
};

// A camera that shows the given picture as soon as it starts, or fails
// without one; feed() shows the next picture while it runs.
class FakeCamera : public CameraFrameSource
{
public:
    FakeCamera(const QImage &frame, QObject *parent)
        : CameraFrameSource(parent)
        , m_frame(frame)
    {
    }
    void start() override
    {
        if (m_frame.isNull()) {
            emit errorOccurred(QStringLiteral("busy"));
            return;
        }
        m_active = true;
        deliverFrame(m_frame);
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    // The picture the lens sees from now on; a running camera shows it at once.
    void feed(const QImage &frame)
    {
        m_frame = frame;
        if (m_active)
            deliverFrame(frame);
    }

private:
    QImage m_frame;
    bool m_active = false;
};

// The fake permissions and camera of a test class, installed for as long
// as it lives (a member); the real ones come back afterwards.
class FakeMediaScope
{
public:
    FakeMediaScope()
    {
        auto access = std::make_unique<FakeMediaAccess>();
        m_access = access.get();
        MediaAccess::install(std::move(access));
    }
    ~FakeMediaScope()
    {
        MediaAccess::install(nullptr);
        CameraFrameSource::installFactory({});
    }
    FakeMediaScope(const FakeMediaScope &) = delete;
    FakeMediaScope &operator=(const FakeMediaScope &) = delete;

    FakeMediaAccess *get() const { return m_access; }
    FakeMediaAccess *operator->() const { return m_access; }

private:
    FakeMediaAccess *m_access = nullptr;
};

// Picks the file in the chooser the way a user does: select it, tap "选择".
inline void chooseFile(QFileDialog *chooser, const QString &path)
{
    chooser->setDirectory(QFileInfo(path).absolutePath());
    // The name field, as if typed (selectFile() leaves a focused field alone).
    auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(QFileInfo(path).fileName());
    auto *buttons = chooser->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QPushButton *open = buttons->button(QDialogButtonBox::Open);
    QVERIFY(open);
    QCOMPARE(open->text(), QStringLiteral("选择"));
    QTRY_VERIFY(open->isEnabled());
    QCOMPARE(chooser->selectedFiles(), QStringList(path));
    QTest::mouseClick(open, Qt::LeftButton);
}
