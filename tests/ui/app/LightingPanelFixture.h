// The main window with its lighting panel on the emulated keyboard, for the tests of the panel and its
// per-key tools: start with the lighting switch set, wait for the panel's jobs, change the records as a
// key combination on the keyboard would, and read what the keyboard and the panel show.
#pragma once

#include "AppTestSupport.h"
#include "CBitmapSliderTestPeer.h"
#include "CTesselDlgTestPeer.h"
#include "LightingPanelTestPeer.h"

#include "lighting/panel/LightingPanel.h"
#include "lighting/LightingRecord.h"
#include "model/KeyboardWorker.h"
#include "skin/CBitmapSlider.h"
#include "storage/AppPaths.h"
#include "storage/CIniFile.h"
#include "storage/LayoutRect.h"
#include "storage/Localisation.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPixmap>
#include <QTest>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// A job of the test's own at the head of the keyboard worker's queue until released: whatever the user does
// meanwhile queues behind it, as behind a slow read.
class HeldWorker {
public:
    explicit HeldWorker(KeyboardWorker& worker)
    {
        KeyboardWorker::Job job;
        job.run = [state = m_state](const SeriesProgress&) {
            std::unique_lock lock(state->mutex);
            state->changed.wait(lock, [&] { return state->released; });
        };
        worker.Submit(nullptr, std::move(job));
    }
    ~HeldWorker() { Release(); }
    HeldWorker(const HeldWorker&) = delete;
    HeldWorker& operator=(const HeldWorker&) = delete;

    void Release()
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->released = true;
        m_state->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

class LightingPanelFixture : public MainWindowTest {
protected:
    // `beforeWindow` runs once the keyboard is there and the user's folder is made, before the window starts.
    void Start(bool lightingSwitch, QStringList emulatorArguments = {}, const std::function<void()>& beforeWindow = {})
    {
        paths = ComputeAppPaths(QStringLiteral(TESSEL_BIN_DIR "/tessel"));
        ComputeUserPaths(paths);
        // The user's folder is seeded once a process: each test starts from the seeded preset files,
        // whatever an earlier one did to them.
        for (int profile = 0; profile < kLightingProfileCount; ++profile) {
            const QString file = ColourFilePath(paths.UserColourBase, profile);
            QFile::remove(file);
            ASSERT_TRUE(QFile::copy(ColourTemplateFile(paths), file));
        }
        const QString dengCheck = QString::number(lightingSwitch ? 1 : 0);
        ASSERT_TRUE(CIniFile(paths.UserIni).WriteString(u"KEYCOLOR", u"DengCheck", dengCheck));
        StartKeyboard(std::move(emulatorArguments));
        if (beforeWindow)
            beforeWindow();
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        window->OnOpen();
        ASSERT_TRUE(WaitUntil([&] { return window->isVisible(); }));
        ASSERT_TRUE(WaitLighting());
        emulator->ClearTrace();
    }

    LightingPanel& Lighting() { return CTesselDlgTestPeer::Lighting(*window); }
    bool WaitLighting()
    {
        return WaitUntil([&] { return !LightingPanelTestPeer::Busy(Lighting()); }) && Settle();
    }
    bool Poke(int profile, int offset, const char* hex)
    {
        return Control({"poke", "lighting", QString::number(profile), QString::number(offset), hex});
    }
    // The keyboard says its lighting changed; the panel has read it once it shows `mode`.
    bool ChangeEventShowing(int mode)
    {
        return Control({"event", "0x0401"}) && WaitUntil([&] { return Lighting().State().mode == mode; }) &&
               WaitLighting();
    }
    QByteArray Record(int profile) const
    {
        return QByteArray::fromHex(Dump().value("lighting").toArray().at(profile).toString().toLatin1());
    }
    int WriteReports() const
    {
        int writes = 0;
        for (const QJsonObject& line : emulator->Trace()) {
            const QByteArray report = QByteArray::fromHex(line.value("hex").toString().toLatin1());
            writes += line.value("kind").toString() == u"out" && report.size() > 3 && report[3] == 6 ? 1 : 0;
        }
        return writes;
    }
    QImage SkinPicture(const char* name) const
    {
        QImage picture = QPixmap(QDir(paths.SkinDir).filePath(name)).toImage();
        EXPECT_FALSE(picture.isNull()) << name;  // two missing pictures would compare equal
        return picture;
    }
    QImage Shown(int id) const { return qobject_cast<QLabel*>(window->Control(id))->pixmap().toImage(); }
    QImage Face(int id) const
    {
        return CBitmapSliderTestPeer::Bitmap(*qobject_cast<CBitmapSlider*>(window->Control(id))).toImage();
    }
    CBitmapSlider& Slider(int id) const { return *qobject_cast<CBitmapSlider*>(window->Control(id)); }
    bool Visible(int id) const { return !window->Control(id)->isHidden(); }
    QPoint LayoutCorner(const QString& key) const
    {
        const LayoutRect rect = ReadLayoutRect(paths.MainIni, u"BUTTONINFO", key);
        return {rect.x, rect.y};
    }
    QString DengCheck() const { return CIniFile(paths.UserIni).GetString(u"KEYCOLOR", u"DengCheck"); }
    void ClickPicture(int id) { QTest::mouseClick(window->Control(id), Qt::LeftButton); }
    // The mode list's item of `mode` chosen as a click in its list would.
    void ChooseMode(int mode)
    {
        auto& list = *qobject_cast<QComboBox*>(window->Control(1146));
        const int index = list.findText(LoadModeName(mode));
        ASSERT_GE(index, 0) << mode;
        list.setCurrentIndex(index);
        emit list.activated(index);
    }

    AppPaths paths;
};
