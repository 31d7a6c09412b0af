// Every text a user of the English language file can see, in every window and dialog and in the messages
// they give: none is left in the Chinese of the texts that have no language key of their own.
#include "AppTestSupport.h"

#include "app/CTessel_DlgUpdate.h"
#include "app/KeyEditorLink.h"
#include "app/MainIds.h"
#include "editors/CTessel_DlgProfile.h"
#include "editors/MacroRecorder.h"
#include "editors/Tessel_DlgComposite.h"
#include "skin/CPngButton.h"
#include "storage/AppPaths.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kUpdateButton = 1147;
constexpr int kBackupButton = 1182;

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
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget); view != nullptr && view->model() != nullptr) {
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

    std::unique_ptr<CTessel_DlgUpdate> update;
    std::unique_ptr<CTessel_DlgProfile> manager;
    MacroRecorder recorder;
    std::unique_ptr<Tessel_DlgComposite> editor;
    std::unique_ptr<KeyEditorLink> link;
};

TEST_F(VisibleTextTest, NoWindowDialogOrMessageShowsChineseWithTheEnglishFile)
{
    StartKeyboard();
    StartWindow();
    ASSERT_TRUE(WaitStartedWith(1));
    ASSERT_TRUE(WaitUntil([&] { return window->isVisible(); }));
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
    window->OnCommand(MainId::kMacro);
    ASSERT_TRUE(WaitUntil([&] { return editor->isVisible(); }));

    // The update dialog's messages: an update without an updater, and a backup that could not be written.
    update->Button(kUpdateButton)->click();
    ASSERT_TRUE(WaitUntil([&] { return !update->Working(); }));
    prompts.QueueFile(QStringLiteral("/nonexistent-folder/backup.tsp"));
    update->Button(kBackupButton)->click();
    ASSERT_TRUE(WaitUntil([&] { return !update->Working(); }));
    ASSERT_GE(prompts.ShownPrompts().size(), 2u);

    int widgets = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        QList<QWidget*> all = top->findChildren<QWidget*>();
        all.prepend(top);
        for (const QWidget* widget : all) {
            ++widgets;
            for (const QString& text : ShownTexts(*widget))
                EXPECT_FALSE(HasCjk(text)) << widget->metaObject()->className() << " " << widget->objectName().toStdString()
                                           << ": " << text.toStdString();
        }
    }
    EXPECT_GT(widgets, 100) << "the walk saw the windows";
    for (const auto& shown : prompts.ShownPrompts())
        EXPECT_FALSE(HasCjk(shown.text + shown.caption)) << shown.text.toStdString();
}

}  // namespace
