// The per-key tools of mode 20 in the window: painting keys on the keyboard picture, the base colour, the
// preset list, and when the picture shows the key colours at all; checked against the emulated keyboard's
// colours and the user's preset file.
#include "KeyPictureTestPeer.h"
#include "LightingPanelFixture.h"

#include "app/KeyPicture.h"
#include "lighting/KeyColourKeys.h"
#include "skin/CSkinColorBtn.h"
#include "skin/ColourDialog.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QFrame>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kPaintColour = 1160;
constexpr int kBaseColour = 1162;
constexpr int kPaintTool = 1164;
constexpr int kSwitch = 1167;
constexpr int kPresetList = 1198;
constexpr int kW = 1045;    // KeyIndex 44
constexpr int kEsc = 1022;  // KeyIndex 0

class KeyColourToolsTest : public LightingPanelFixture {
protected:
    // The keyboard in mode 20 with `base` as profile 0's base colour, before the window reads it.
    void StartInModeTwenty(const char* base, const std::function<void()>& prepare = {})
    {
        Start(true, {}, [&] {
            ASSERT_TRUE(Poke(0, 0, "14"));
            ASSERT_TRUE(Poke(0, 9, base));
            if (prepare)
                prepare();
        });
    }
    // As the colour dialog behind the button's "other" entry would choose it.
    void Choose(int id, const QColor& colour)
    {
        SetColourPicker([colour](QWidget*, const QColor&) -> std::optional<QColor> { return colour; });
        auto* button = qobject_cast<CSkinColorBtn*>(window->Control(id));
        button->ShowColourPopup();
        button->Popup()->findChild<QPushButton*>("other")->click();
        SetColourPicker({});
    }
    std::optional<QColor> Shown(int controlId) { return KeyPictureTestPeer::KeyColour(window->Picture(), controlId); }
    // Profile 0's colour of a key as the keyboard holds it, "rrggbb".
    QString KeyboardColour(KeyIndex key) const
    {
        return Dump().value("key_colours").toArray().at(0).toString().mid(key * 6, 6);
    }
    QString PresetsEntry(const char* section, const char* key) const
    {
        return CIniFile(ColourFilePath(paths.UserColourBase, 0))
            .GetString(QString::fromLatin1(section), QString::fromLatin1(key));
    }
    QString FileEntry(const char* key) const { return PresetsEntry("Mode0", key); }
    int ColourReports() const
    {
        int reports = 0;
        for (const QJsonObject& line : emulator->Trace()) {
            const QByteArray report = QByteArray::fromHex(line.value("hex").toString().toLatin1());
            reports += line.value("kind").toString() == u"out" && report.size() > 3 && report[3] == 17 ? 1 : 0;
        }
        return reports;
    }
};

TEST_F(KeyColourToolsTest, APaintedKeyShowsItsColourReachesKeyboardAndFileAndKeepsItThroughABaseChange)
{
    // The template's first preset: every key in its base colour 0,150,255, following it.
    StartInModeTwenty("0096ff");
    EXPECT_EQ(Shown(kW), QColor(0, 150, 255));

    Choose(kPaintColour, QColor(10, 20, 30));
    ClickPicture(kPaintTool);
    Click(kW);
    EXPECT_EQ(Shown(kW), QColor(10, 20, 30));  // before the keyboard has it
    ASSERT_TRUE(WaitLighting());
    EXPECT_EQ(KeyboardColour(44), QStringLiteral("0a141e"));
    EXPECT_EQ(FileEntry("44"), QStringLiteral("10,20,30,0"));
    EXPECT_EQ(FileEntry("color"), QStringLiteral("10,20,30"));

    Choose(kBaseColour, QColor(200, 0, 0));
    ASSERT_TRUE(WaitLighting());
    EXPECT_EQ(Shown(kW), QColor(10, 20, 30));
    EXPECT_EQ(Shown(kEsc), QColor(200, 0, 0));
    EXPECT_EQ(KeyboardColour(44), QStringLiteral("0a141e"));
    EXPECT_EQ(KeyboardColour(0), QStringLiteral("c80000"));
    EXPECT_EQ(Record(0).mid(9, 3), QByteArray::fromHex("c80000"));
    EXPECT_EQ(FileEntry("0"), QStringLiteral("200,0,0,1"));
    EXPECT_EQ(FileEntry("jcolor"), QStringLiteral("200,0,0"));
}

TEST_F(KeyColourToolsTest, AFreshFilePaintsEveryKeyRedAndTheFirstBaseChangeRepaintsThemAll)
{
    StartInModeTwenty("ff0000", [&] { ASSERT_TRUE(QFile::remove(ColourFilePath(paths.UserColourBase, 0))); });
    // Every key of the picture; the skin may leave out buttons of keys this keyboard does not have.
    std::vector<int> keys;
    for (const ColourKey& key : kColourKeys) {
        if (window->Picture().Button(key.controlId) != nullptr)
            keys.push_back(key.controlId);
    }
    ASSERT_GE(keys.size(), 100u);
    for (int controlId : keys)
        EXPECT_EQ(Shown(controlId), QColor(255, 0, 0)) << controlId;

    Choose(kBaseColour, QColor(0, 255, 0));
    ASSERT_TRUE(WaitLighting());
    for (int controlId : keys)
        EXPECT_EQ(Shown(controlId), QColor(0, 255, 0)) << controlId;
    EXPECT_EQ(KeyboardColour(116), QStringLiteral("00ff00"));
}

TEST_F(KeyColourToolsTest, OnAFactoryKeyboardTheFirstBaseChangeRepaintsEveryKeyThatFollowsTheBaseInTheFile)
{
    // The factory record's base colour is black; the seeded preset has every key following 0,150,255.
    Start(true, {}, [&] { ASSERT_TRUE(Poke(0, 0, "14")); });
    ASSERT_EQ(Record(0).mid(9, 3), QByteArray::fromHex("000000"));
    Choose(kBaseColour, QColor(0, 255, 0));
    ASSERT_TRUE(WaitLighting());
    for (int controlId : {kW, kEsc})
        EXPECT_EQ(Shown(controlId), QColor(0, 255, 0)) << controlId;
    EXPECT_EQ(FileEntry("44"), QStringLiteral("0,255,0,1"));
    EXPECT_EQ(Record(0).mid(9, 3), QByteArray::fromHex("00ff00"));
    EXPECT_EQ(KeyboardColour(0), QStringLiteral("00ff00"));
    EXPECT_EQ(KeyboardColour(44), QStringLiteral("00ff00"));
}

TEST_F(KeyColourToolsTest, ChoosingAPresetSendsItsColoursAndTypingRenamesOnlyThatPreset)
{
    StartInModeTwenty("0096ff");
    auto& presets = *qobject_cast<QComboBox*>(window->Control(kPresetList));
    ASSERT_EQ(presets.count(), 10);
    presets.setCurrentIndex(2);
    emit presets.activated(2);
    ASSERT_TRUE(WaitLighting());
    // The template's "WASD Focus": W in 255,30,30.
    EXPECT_EQ(Shown(kW), QColor(255, 30, 30));
    EXPECT_EQ(KeyboardColour(44), QStringLiteral("ff1e1e"));
    EXPECT_EQ(PresetsEntry("PRESENTMODE", "mode"), QStringLiteral("2"));

    QTest::keyClicks(presets.lineEdit(), QStringLiteral(" 2"));
    ASSERT_TRUE(WaitLighting());
    EXPECT_EQ(presets.itemText(2), QStringLiteral("WASD Focus 2"));
    EXPECT_EQ(PresetsEntry("MODENAME", "2"), QStringLiteral("WASD Focus 2"));
    // Choosing the preset changed the edit's text too, and renamed nothing.
    EXPECT_EQ(PresetsEntry("MODENAME", "0"), QStringLiteral("Arctic Blue"));
}

TEST_F(KeyColourToolsTest, ANameTypedOverAPresetIsTheNameItGetsEvenWhenItStartsAnotherName)
{
    StartInModeTwenty("0096ff");
    auto& presets = *qobject_cast<QComboBox*>(window->Control(kPresetList));
    presets.setCurrentIndex(6);
    emit presets.activated(6);
    ASSERT_TRUE(WaitLighting());
    const QString coloursOfSix = Dump().value("key_colours").toArray().at(0).toString();
    ASSERT_EQ(presets.itemText(0), QStringLiteral("Arctic Blue"));
    // Typing completes only in an edit that has the focus.
    window->activateWindow();
    presets.lineEdit()->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return presets.lineEdit()->hasFocus(); }));
    // The start of the first preset's name.
    QTest::keyClick(presets.lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(presets.lineEdit(), QStringLiteral("Ar"));
    EXPECT_EQ(presets.lineEdit()->text(), QStringLiteral("Ar")) << "nothing completed as it was typed";
    ASSERT_TRUE(WaitLighting());
    EXPECT_EQ(presets.lineEdit()->text(), QStringLiteral("Ar"));
    EXPECT_EQ(presets.currentIndex(), 6);
    EXPECT_EQ(presets.itemText(6), QStringLiteral("Ar"));
    EXPECT_EQ(presets.itemText(0), QStringLiteral("Arctic Blue"));
    EXPECT_EQ(PresetsEntry("MODENAME", "6"), QStringLiteral("Ar"));
    EXPECT_EQ(PresetsEntry("PRESENTMODE", "mode"), QStringLiteral("6"));
    EXPECT_EQ(Dump().value("key_colours").toArray().at(0).toString(), coloursOfSix);
}

TEST_F(KeyColourToolsTest, AClickWithAToolThatPaintsNothingSendsNothingAndSaysNoFailure)
{
    // A hand-edited file: tool 5 is neither the paint nor the base tool.
    StartInModeTwenty("0096ff", [&] {
        ASSERT_TRUE(
            CIniFile(ColourFilePath(paths.UserColourBase, 0)).WriteString(u"Mode0", u"tool", QStringLiteral("5")));
    });
    const QString before = FileEntry("44");
    Click(kW);
    ASSERT_TRUE(WaitLighting());
    EXPECT_EQ(ColourReports(), 0);
    EXPECT_EQ(FileEntry("44"), before);
    EXPECT_TRUE(Lighting().StatusLine().isHidden()) << Lighting().StatusLine().text().toStdString();
    EXPECT_EQ(KeyboardColour(44), QStringLiteral("0096ff"));
}

TEST_F(KeyColourToolsTest, OutsideModeTwentyAClickPaintsNothingAndSwitchingOffClearsTheColours)
{
    // A mode the preview does not imitate, so that nothing else colours the keys.
    Start(true, {}, [&] { ASSERT_TRUE(Poke(0, 0, "07")); });
    const QString before = FileEntry("44");
    Click(kW);
    ASSERT_TRUE(WaitLighting());
    EXPECT_EQ(Shown(kW), std::nullopt);
    EXPECT_EQ(ColourReports(), 0);
    EXPECT_EQ(FileEntry("44"), before);

    ASSERT_TRUE(Poke(0, 0, "14"));
    ASSERT_TRUE(ChangeEventShowing(20));
    EXPECT_NE(Shown(kW), std::nullopt);
    ClickPicture(kSwitch);
    EXPECT_EQ(Shown(kW), std::nullopt);
    EXPECT_EQ(Shown(kEsc), std::nullopt);
}

}  // namespace
