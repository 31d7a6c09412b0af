// The keys the dialogs read from their layout files are kept in one table per dialog; the generated
// default skin must give every one of them.
#include "skin/CompositeLayoutKeys.h"
#include "skin/FocusLayoutKeys.h"
#include "skin/MainLayoutKeys.h"
#include "skin/ProfileLayoutKeys.h"
#include "skin/UpdateLayoutKeys.h"
#include "storage/CIniFile.h"
#include "storage/LayoutRect.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <span>

namespace {

QString SkinFile(const char* name)
{
    return QDir(TESSEL_BIN_DIR).filePath(QString("Skins/") + name);
}

void ExpectEveryKey(const char* ini, std::span<const LayoutKey> keys)
{
    const QString path = SkinFile(ini);
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    const CIniFile file(path);
    QSet<QString> seen;
    for (const LayoutKey& k : keys) {
        const QString section = QString::fromLatin1(k.section.data(), qsizetype(k.section.size()));
        const QString key = QString::fromLatin1(k.key.data(), qsizetype(k.key.size()));
        EXPECT_FALSE(seen.contains(section + "/" + key.toUpper())) << "listed twice: " << k.key;
        seen.insert(section + "/" + key.toUpper());
        const QString value = file.GetString(section, key, QString("<missing>"));
        EXPECT_NE(value, "<missing>") << ini << " lacks " << k.section << "/" << k.key;
        if (k.placement == Placement::Screen)
            continue;
        const LayoutRect r = ParseLayoutRect(value);
        EXPECT_GT(r.w, 0) << k.key;
        EXPECT_GT(r.h, 0) << k.key;
    }
}

TEST(LayoutKeys, TheDefaultSkinGivesEveryKeyTheDialogsRead)
{
    ExpectEveryKey("Main.ini", kMainLayoutKeys);
    ExpectEveryKey("Composite.ini", kCompositeLayoutKeys);
    ExpectEveryKey("Profile.ini", kProfileLayoutKeys);
    ExpectEveryKey("Focus.ini", kFocusLayoutKeys);
    ExpectEveryKey("UpdateDlg.ini", kUpdateLayoutKeys);
}

TEST(LayoutKeys, MainWindowHasAllKeyButtonsAndOnlyTheAbsentKeysAreHidden)
{
    int keyButtons = 0;
    QStringList hidden;
    for (const LayoutKey& k : kMainLayoutKeys) {
        if (k.placement != Placement::ImageButton)
            continue;
        const QString key = QString::fromLatin1(k.key.data(), qsizetype(k.key.size()));
        keyButtons += key.startsWith("KEY_") && key != "KEY_FN" ? 1 : 0;
        const LayoutRect r = ReadLayoutRect(SkinFile("Main.ini"), u"BUTTONINFO", key);
        if (r.x == 1 && r.y == 1)
            hidden << key;
    }
    EXPECT_EQ(keyButtons, 104);
    // The keyboard has no right Windows key and no G6-G9: those buttons are left out of the picture.
    EXPECT_EQ(hidden, (QStringList{"FUNC_G6", "FUNC_G7", "FUNC_G8", "FUNC_G9", "KEY_0DC"}));
}

TEST(LayoutKeys, TheSkinPicturesNamedByEveryLayoutFileExist)
{
    for (const char* ini : {"Main.ini", "Composite.ini", "Profile.ini", "UpdateDlg.ini"}) {
        const CIniFile file(SkinFile(ini));
        for (const char* key : {"Main", "Mask"}) {
            const QString name = file.GetString(u"SCREEN", QString(key));
            EXPECT_TRUE(QFileInfo::exists(SkinFile(name.toLatin1().constData()))) << ini << " " << key;
        }
    }
}

}  // namespace

namespace {

// Buttons copy from one pixel up and left of their place, so each state image must be the background
// shifted by (-1, -1) wherever no button is drawn: sample the title text, which no state changes.
TEST(GeneratedSkin, StateImagesLineUpWithTheBackgroundThroughTheButtonOffset)
{
    const QImage background(SkinFile("main_bg.png"));
    ASSERT_FALSE(background.isNull());
    for (const char* name : {"main_normal.jpg", "main_over.jpg", "main_down.jpg", "main_disable.jpg", "main_color0.jpg",
                             "main_color1.jpg"}) {
        const QImage state(SkinFile(name));
        ASSERT_EQ(state.size(), background.size()) << name;
        int far = 0;
        int compared = 0;
        for (int y = 14; y < 34; ++y)
            for (int x = 430; x < 730; ++x) {
                const QColor a = background.pixelColor(x, y);
                const QColor b = state.pixelColor(x - 1, y - 1);
                far += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) > 60 ? 1 : 0;
                ++compared;
            }
        EXPECT_LT(far, compared / 100) << name << " is not the background shifted by one pixel";
    }
}

}  // namespace
