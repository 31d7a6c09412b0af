// Every text a user of the English language file can see, in every window and dialog, in every state of the
// lighting panel and every tab of the key editor, in the menus and in the messages the program shows: none
// is left in the Chinese of the texts that have no language key of their own.
#include "AppTestSupport.h"
#include "CTessel_DlgUpdateTestPeer.h"
#include "CTesselDlgTestPeer.h"
#include "CTrayIconTestPeer.h"
#include "Tessel_DlgCompositeTestPeer.h"

#include "editors/CTessel_DlgUpdate.h"
#include "app/KeyEditorLink.h"
#include "app/KeyPicture.h"
#include "skin/MainIds.h"
#include "editors/CTessel_DlgProfile.h"
#include "editors/CompositeIds.h"
#include "editors/MacroRecorder.h"
#include "editors/Tessel_DlgComposite.h"
#include "model/PresenceThread.h"
#include "skin/CPngButton.h"
#include "storage/AppPaths.h"
#include "storage/Localisation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kUpdateButton = 1147;
constexpr int kBackupButton = 1182;
constexpr int kOpenButton = 1181;
constexpr int kLightingSwitch = 1167;
constexpr int kModeList = 1146;
constexpr int kButtonA = 1058;

bool HasCjk(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
    });
}

// The texts a widget shows: its own, its tooltip, and for lists their items and headers.
QStringList ShownTexts(const QWidget& widget)
{
    QStringList texts{widget.toolTip(), widget.windowTitle()};
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        texts << button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        texts << label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        texts << edit->text() << edit->placeholderText();
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget);
        view != nullptr && view->model() != nullptr) {
        const QAbstractItemModel& model = *view->model();
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column)
                texts << model.index(row, column).data().toString();
        }
    }
    return texts;
}

class VisibleTextTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        link.reset();
        editor.reset();
        manager.reset();
        update.reset();
        MainWindowTest::TearDown();
    }

    // Every visible window's texts, and the menus' items; `where` names the state in a failure.
    void ExpectNoChineseShown(const char* where)
    {
        SCOPED_TRACE(where);
        int widgets = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            QList<QWidget*> all = top->findChildren<QWidget*>();
            all.prepend(top);
            for (const QWidget* widget : all) {
                if (!widget->isVisibleTo(top) && widget != top)
                    continue;
                ++widgets;
                for (const QString& text : ShownTexts(*widget))
                    EXPECT_FALSE(HasCjk(text)) << widget->metaObject()->className() << " "
                                               << widget->objectName().toStdString() << ": " << text.toStdString();
            }
        }
        EXPECT_GT(widgets, 20) << "the walk saw the windows";
    }
    static void ExpectNoChineseIn(const QMenu& menu)
    {
        ASSERT_FALSE(menu.actions().isEmpty());
        for (const QAction* action : menu.actions())
            EXPECT_FALSE(HasCjk(action->text()) || action->text().isEmpty()) << action->text().toStdString();
    }
    void ClickUpdate(int id)
    {
        update->Button(id)->click();
        ASSERT_TRUE(WaitUntil([&] { return !CTessel_DlgUpdateTestPeer::Working(*update); }));
    }
    void ClickEditor(int id)
    {
        QTest::mouseClick(Tessel_DlgCompositeTestPeer::Controls(*editor).Control(id), Qt::LeftButton);
    }

    std::unique_ptr<CTessel_DlgUpdate> update;
    std::unique_ptr<CTessel_DlgProfile> manager;
    MacroRecorder recorder;
    std::unique_ptr<Tessel_DlgComposite> editor;
    std::unique_ptr<KeyEditorLink> link;
    QTemporaryDir files;
};

TEST_F(VisibleTextTest, NoWindowDialogOrMessageShowsChineseWithTheEnglishFile)
{
    shell.hasTray = false;  // so the notice of a desktop without a tray is among the messages
    StartKeyboard();
    StartWindow();
    ASSERT_TRUE(WaitStartedWith(1));
    CTesselDlgTestPeer::ShowWindow(*window);
    AppPaths paths = ComputeAppPaths(QStringLiteral(TESSEL_BIN_DIR "/tessel"));
    update = std::make_unique<CTessel_DlgUpdate>(window.get(), paths, prompts, shell, *keyboard);
    ComputeUserPaths(paths);
    manager = std::make_unique<CTessel_DlgProfile>(window.get(), paths, prompts, shell, Profiles());
    editor = std::make_unique<Tessel_DlgComposite>(window.get(), paths, prompts, shell, keyboard->ModelsOf(), recorder);
    link = std::make_unique<KeyEditorLink>(*window, *editor);
    window->SetSecondaryDialogs(manager.get(), editor.get());
    window->OnCommand(MainId::kCmdAbout);
    manager->show();
    update->show();
    ExpectNoChineseShown("the windows as they open");
    emit CTrayIconTestPeer::Menu(CTesselDlgTestPeer::Tray(*window))->aboutToShow();
    ExpectNoChineseIn(*CTrayIconTestPeer::Menu(CTesselDlgTestPeer::Tray(*window)));
    window->OnCommand(MainId::kMenu);
    ExpectNoChineseIn(CTesselDlgTestPeer::ButtonMenu(*window));
    CTesselDlgTestPeer::ButtonMenu(*window).close();

    // The lighting panel in every mode the keyboard offers: each shows its own controls and captions.
    // The switch is kept per user: a run before this one may have left it either way.
    if (!window->Picture().LightingSwitch())
        QTest::mouseClick(window->Control(kLightingSwitch), Qt::LeftButton);
    auto* modes = qobject_cast<QComboBox*>(window->Control(kModeList));
    ASSERT_TRUE(WaitUntil([&] { return !modes->isHidden() && modes->count() > 0; }));
    for (int index = 0; index < modes->count(); ++index) {
        modes->setCurrentIndex(index);
        emit modes->activated(index);
        ExpectNoChineseShown(qPrintable("lighting mode " + modes->itemText(index)));
    }
    ASSERT_TRUE(WaitSeriesDone());
    // Off again: in the custom mode a click on a key paints it rather than opening its editor.
    QTest::mouseClick(window->Control(kLightingSwitch), Qt::LeftButton);
    ASSERT_FALSE(window->Picture().LightingSwitch());

    // The key editor on every tab, the macro tab with a macro and its rows; then the macros' own editor.
    QTest::mouseClick(window->Button(kButtonA), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return editor->isVisible(); }));
    for (int tab : {CompositeId::kTabKey, CompositeId::kTabMedia, CompositeId::kTabFunction, CompositeId::kTabMacro}) {
        ClickEditor(tab);
        ExpectNoChineseShown(qPrintable(QStringLiteral("key editor tab %1").arg(tab)));
    }
    ClickEditor(CompositeId::kMacroAdd);
    ASSERT_TRUE(editor->Macros().InsertActionRow({10, 0x1E, 0}, true));
    ASSERT_TRUE(editor->Macros().InsertActionRow({20, 0x1E, 1}, true));
    ExpectNoChineseShown("the macro tab with a macro");
    // Switching the profile while the editor is open is refused with a message.
    Click(MainId::kProfile2);
    editor->reject();
    window->OnCommand(MainId::kMacro);
    ASSERT_TRUE(WaitUntil([&] { return editor->isVisible(); }));
    ExpectNoChineseShown("the macro editor");
    editor->reject();

    // The window's own messages and questions.
    shell.openResult = false;
    Click(MainId::kHelp);
    prompts.QueueYesNo(false);
    Click(MainId::kDefault);

    // The update dialog's messages: an update without an updater, a backup written and one that could not
    // be, an updater that ended badly, a keyboard that could not be put into boot mode, an updater that did
    // not start.
    ClickUpdate(kUpdateButton);
    prompts.QueueFile(files.filePath("backup.tsp"));
    ClickUpdate(kBackupButton);
    prompts.QueueFile(QStringLiteral("/nonexistent-folder/backup.tsp"));
    ClickUpdate(kBackupButton);
    const auto updateWith = [&](const QString& updater) {
        update->show();
        prompts.QueueFile(updater);
        ClickUpdate(kOpenButton);
        ClickUpdate(kUpdateButton);
    };
    const QString updater = QStringLiteral(TESSEL_BIN_DIR "/tx90-update");
    updateWith(updater);
    ASSERT_EQ(shell.started.size(), 1u) << "the updater was started";
    ASSERT_TRUE(WaitUntil([&] { return Dump().value("boot_mode").toBool(); }));
    shell.started[0].ended(3);
    ASSERT_TRUE(WaitUntil([&] { return keyboard->Presence().Presence() == 0; }));
    updateWith(updater);
    ASSERT_TRUE(Control({"plug"}));
    ASSERT_TRUE(WaitUntil([&] { return keyboard->Presence().Presence() == 1; }));
    shell.startResult = false;
    updateWith(updater);

    QStringList keys;
    for (const auto& shown : prompts.ShownPrompts()) {
        EXPECT_FALSE(HasCjk(shown.text + shown.caption)) << shown.text.toStdString();
        keys << shown.text;
    }
    for (const QStringView key :
         {u"MAIN_NO_TRAY_PROMPT", u"PROFILE_SEELCT_PROMPT2", u"MAIN_PROMPT_DEFAULT", u"UPDATE_NO_UPDATER_PROMPT",
          u"UPDATE_BACKUP_DONE_PROMPT", u"UPDATE_BACKUP_FAILED_PROMPT", u"UPDATE_NO_BOOT_MODE_PROMPT"}) {
        EXPECT_TRUE(keys.contains(LoadText(key))) << "shown: " << key.toString().toStdString();
    }
    for (const QStringView key :
         {u"UPDATE_UPDATER_ENDED_BADLY_PROMPT", u"UPDATE_UPDATER_FAILED_PROMPT", u"MAIN_OPEN_FAILED_PROMPT"}) {
        const QString start = LoadText(key).section(u'%', 0, 0);
        EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [&](const QString& text) { return text.startsWith(start); }))
            << "shown: " << key.toString().toStdString();
    }
    for (const auto& [text, caption] : shell.asked)
        EXPECT_FALSE(HasCjk(text + caption)) << text.toStdString();
}

}  // namespace
