/*
 * The key editor dialog for one key slot. OpenFor records the target and the edit model's
 * generation; OnInitDialog prepares each showing by reading the key's record from the current
 * profile's bank and opening the page its type names. m_choice holds the page and the values
 * picked on each page. m_loadedValue keeps the stored value, which is read as a macro id, a list
 * position or a key code only when a page is first shown. Macro editing goes to MacroTab and its
 * view, while capture and recording go through m_recording, which SetCapture switches by signal.
 * Apply stores m_choice and the macros through ApplyCompositeEdit but refuses when no profile is
 * known or the model was replaced after opening; done ends recording, capture and editing before
 * closing.
 */
#include "editors/Tessel_DlgComposite.h"

#include "editors/CompositeApply.h"
#include "editors/CompositeIds.h"
#include "editors/CompositePosition.h"
#include "editors/MacroTabView.h"
#include "editors/MediaKeyList.h"
#include "editors/OnScreenKeyboard.h"
#include "model/ConfigBlock.h"
#include "model/KeyName.h"
#include "model/Models.h"
#include "platform/AppShell.h"
#include "platform/Prompts.h"
#include "skin/CPngButton.h"
#include "skin/CReportCtrl.h"
#include "storage/Localisation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include <mutex>

using namespace CompositeId;

namespace {

// The function list holds FUNC_KEY_DESC1 to FUNC_KEY_DESC11, so a function value is a position
// from 0 to 10.
constexpr int kFunctionCount = 11;

// The controls each page shows.
constexpr int kMacroControls[] = {kMacroAdd, kMacroDelete, kActionList, kRecord,        kRowDelete,   kRowClear,
                                  kRowTop,   kRowUp,       kRowDown,    kRowBottom,     kRecordDelay, kRecordDelayLabel,
                                  kCycles,   kCyclesLabel, kMacroList,  kMacroNameLabel};
constexpr int kSingleKeyControls[] = {kKeyName,       kKeyboardMode, kMouseMode,  kMouseList,
                                      kKeyboardLabel, kMouseLabel,   kSingleLabel};

bool IsKeyPage(int tab)
{
    // Every other tab, including the default one a cleared key has, counts as the single-key page.
    return tab != kActionMacro && tab != kActionMultimedia && tab != kActionFunction;
}

void Refill(QComboBox& list, const QStringList& entries)
{
    // The current position survives a language change, and an empty list's -1 becomes 0; the
    // blocker keeps the refill from emitting index changes.
    const int index = std::max(list.currentIndex(), 0);
    const QSignalBlocker quiet(list);
    list.clear();
    list.addItems(entries);
    list.setCurrentIndex(index);
}

}  // namespace

Tessel_DlgComposite::Tessel_DlgComposite(QWidget* parent, const AppPaths& paths, Prompts& prompts, AppShell& shell,
                                         Models& models, MacroRecorder& recorder)
    : CBaseDialog(parent, paths.CompositeIni, paths.SkinDir), m_paths(paths), m_prompts(prompts), m_shell(shell),
      m_models(models), m_controls(*this), m_macroTab(models, prompts),
      m_macroView(new MacroTabView(m_controls, m_macroTab, this)),
      m_recording(recorder, m_controls, m_macroTab, [this](KeyCode code) { CaptureKey(code); })
{
    m_controls.StyleTexts();
    FillLists(CurrentLanguageIndex());
    MakeActions();
}

void Tessel_DlgComposite::MakeActions()
{
    // Each click runs its action with the dialog as context, so the connection ends with the
    // dialog.
    const auto onClick = [this](int id, auto action) {
        connect(m_controls.Button(id), &CPngButton::clicked, this, action);
    };
    // From the default or single-key page the key page is already shown; any other page switches
    // to single key.
    onClick(kTabKey, [this] {
        if (m_choice.tab != kActionDefault && m_choice.tab != kActionSingleKey)
            ChooseTab(kActionSingleKey);
    });
    onClick(kTabMacro, [this] { ChooseTab(kActionMacro); });
    onClick(kTabMedia, [this] { ChooseTab(kActionMultimedia); });
    onClick(kTabFunction, [this] { ChooseTab(kActionFunction); });
    onClick(kClear, [this] { ClearKey(); });
    onClick(kOsk, [this] { StartOnScreenKeyboard(); });
    onClick(kOk, [this] {
        // Edits that could not be stored stay in the open editor rather than being dropped.
        if (Apply())
            accept();
    });
    onClick(kCancel, [this] { reject(); });
    connect(&m_controls.Check(kKeyboardMode), &QCheckBox::clicked, this, [this] { ChooseSingleMode(false); });
    connect(&m_controls.Check(kMouseMode), &QCheckBox::clicked, this, [this] { ChooseSingleMode(true); });
    // Each choice list writes the picked position into its own KeyChoice field through a member
    // pointer.
    const std::pair<int, int KeyChoice::*> lists[] = {{kMouseList, &KeyChoice::mouseIndex},
                                                      {kMediaList, &KeyChoice::mediaIndex},
                                                      {kFunctionList, &KeyChoice::functionIndex}};
    for (const auto& [id, field] : lists) {
        // activated comes only from the user, so positions set by the code itself are not taken as
        // edits.
        connect(&m_controls.Combo(id), &QComboBox::activated, this, [this, field = field](int index) {
            m_choice.*field = index;
            SetChanged();
        });
    }
    connect(&m_macroTab, &MacroTab::Edited, this, &Tessel_DlgComposite::SetChanged);
    // m_recording follows every change of m_captureWanted through this connection.
    connect(this, &Tessel_DlgComposite::SingleKeyCaptureChanged, &m_recording, &CompositeRecording::SetCapture);
}

void Tessel_DlgComposite::FillLists(int languageIndex)
{
    QStringList media;
    // The names follow kMediaKeyList's order, so a list position is the value stored.
    for (KeyCode code : kMediaKeyList)
        media << KeyName(code);
    Refill(m_controls.Combo(kMediaList), media);
    QStringList functions;
    for (int i = 1; i <= kFunctionCount; ++i)
        functions << LoadText(QStringLiteral("FUNC_KEY_DESC%1").arg(i), languageIndex);
    Refill(m_controls.Combo(kFunctionList), functions);
    QStringList mouse;
    for (QStringView key : {u"IDS_KEYBOARD_MOU_LEFT", u"IDS_KEYBOARD_MOU_RIGHT", u"IDS_KEYBOARD_MOU_MIDDLE",
                            u"IDS_KEYBOARD_ROLL_UP", u"IDS_KEYBOARD_ROLL_DOWN"})
        mouse << LoadText(key, languageIndex);
    Refill(m_controls.Combo(kMouseList), mouse);
}

bool Tessel_DlgComposite::OpenFor(const Target& target)
{
    // A slot outside the bank, or a dialog that is already shown, returns false without changing
    // the target.
    if (target.slot < 0 || target.slot >= kBankSize || isVisible())
        return false;
    m_target = target;
    // This snapshot is compared in Apply, which refuses to store once the model was replaced.
    m_modelGeneration = m_models.editGeneration.load();
    // open() returns at once; the dialog stays window-modal to its parent until done.
    setWindowModality(Qt::WindowModal);
    open();
    return true;
}

void Tessel_DlgComposite::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Counted down in done, never below zero.
    ++m_openCount;
    // The sheets are loaded only once, at the dialog's size on its first showing.
    if (!m_sheets.Loaded())
        m_sheets.Load(m_paths.ExeDir, size());
    m_controls.Place(IniPath(), m_sheets, m_target.macroEditMode);
    m_recording.Open();
    // The cycles edit and the lists start at their first entries for each showing, before the
    // key's own values are shown.
    m_controls.Edit(kCycles).setText(QStringLiteral("1"));
    for (int id : {kMediaList, kFunctionList, kMouseList})
        m_controls.Combo(id).setCurrentIndex(0);
    m_choice = KeyChoice{};
    m_macroTabShownBefore = false;
    // The macros are copied before ShowTab, which selects the key's macro among them.
    m_macroTab.Open();
    ReadKey();
    // In macro-edit mode only the macro page can be reached, and the key cannot be cleared.
    for (int id : {kTabKey, kTabMedia, kTabFunction, kClear})
        m_controls.Button(id)->setEnabled(!m_target.macroEditMode);
    if (m_target.macroEditMode)
        m_choice.tab = kActionMacro;
    // Cleared here; ShowTab's first showing sets it from the loaded value when the page is single
    // key.
    m_choice.capturedKey = kNoKey;
    ShowTab(true);
    // Set after the first showing, so opening alone leaves the editor unchanged.
    m_changed = false;
    PlaceBesideKey();
    ApplyLanguage(CurrentLanguageIndex());
    ShowOnScreenKeyboardButton();
}

// The key's record in the current profile (the first one while the keyboard has not said which).
void Tessel_DlgComposite::ReadKey()
{
    const int profile = CachedCurrentProfile();
    const std::lock_guard lock(m_models.editLock);
    // The slot was checked against kBankSize in OpenFor; the lock covers the read of the record.
    const KeyAction& record = m_models.edit.keyImage.Bank(profile >= 0 ? profile : 0)[std::size_t(m_target.slot)];
    m_choice.tab = record.type;
    m_loadedValue = record.value;
}

void Tessel_DlgComposite::ShowTab(bool firstShowing)
{
    const int tab = m_choice.tab;
    m_controls.ShowMask(m_sheets, tab);
    if (tab == kActionMacro) {
        // Capture is off on the macro page, so keystrokes go to a recording and not to the key
        // assignment.
        SetCapture(false);
        const MacroItems& items = m_macroTab.Items();
        if (firstShowing) {
            // The low 16 bits of the stored value are the macro id. A value of 0, or an id no
            // macro has, selects the first macro.
            const int index = items.IndexOfId(int(m_loadedValue & 0xFFFF));
            m_macroTab.SelectMacro(m_loadedValue == 0 || index < 0 ? 0 : index);
        } else if (!m_macroTabShownBefore && m_loadedValue == 0 && !m_macroTab.HasCurrent()) {
            m_macroTab.SelectMacro(0);
        }
        m_macroTabShownBefore = true;
    } else {
        // Leaving the macro page ends any recording.
        m_macroTab.StopRecording();
        SetCapture(IsKeyPage(tab));
        // A stored value past its list (from a file) shows the list's last entry.
        if (tab == kActionMultimedia && firstShowing) {
            // Example: a stored 25 shows entry 17, the last of 18.
            m_choice.mediaIndex = int(std::min<uint32_t>(m_loadedValue, kMediaKeyList.size() - 1));
            m_controls.Combo(kMediaList).setCurrentIndex(m_choice.mediaIndex);
        } else if (tab == kActionFunction && firstShowing) {
            // Example: a stored 11 shows entry 10, the last of 11.
            m_choice.functionIndex = int(std::min<uint32_t>(m_loadedValue, kFunctionCount - 1));
            m_controls.Combo(kFunctionList).setCurrentIndex(m_choice.functionIndex);
        } else if (IsKeyPage(tab)) {
            // The single-key page is drawn again on every showing, from the captured key.
            ShowSingleKey(firstShowing);
        }
    }
    ShowVisibility();
    const int focus = tab == kActionMultimedia ? kMediaList : tab == kActionFunction ? kFunctionList : kKeyName;
    // The macro page gets no focus here; the other pages focus their list or the key name edit.
    if (tab != kActionMacro)
        m_controls.Control(focus)->setFocus();
}

void Tessel_DlgComposite::ShowSingleKey(bool firstShowing)
{
    // Only a key's value is a key code: a launch-program or text-block key holds where its text starts.
    if (firstShowing)
        m_choice.capturedKey =
            m_choice.tab == kActionSingleKey && m_loadedValue <= 0xFFFF ? KeyCode(m_loadedValue) : kNoKey;
    // A key that MouseChoiceIndex places in the mouse list opens in mouse mode with that entry
    // chosen.
    const int mouseIndex = m_choice.tab == kActionSingleKey ? MouseChoiceIndex(m_choice.capturedKey) : -1;
    if (mouseIndex >= 0) {
        m_choice.mouseIndex = mouseIndex;
        m_controls.Combo(kMouseList).setCurrentIndex(mouseIndex);
    }
    // The edit names only a captured keyboard key; mouse keys and an empty choice leave it blank.
    const bool named = m_choice.tab == kActionSingleKey && mouseIndex < 0 && m_choice.capturedKey != kNoKey;
    m_controls.Edit(kKeyName).setText(named ? KeyName(m_choice.capturedKey) : QString());
    ShowSingleMode(mouseIndex >= 0);
}

void Tessel_DlgComposite::ShowVisibility()
{
    const int tab = m_choice.tab;
    for (int id : kMacroControls)
        m_controls.Control(id)->setVisible(tab == kActionMacro);
    // The single-key page shows its controls before a key was captured too: the user sees what to do.
    for (int id : kSingleKeyControls)
        m_controls.Control(id)->setVisible(IsKeyPage(tab));
    for (int id : {kMediaList, kMediaLabel})
        m_controls.Control(id)->setVisible(tab == kActionMultimedia);
    for (int id : {kFunctionList, kFunctionLabel})
        m_controls.Control(id)->setVisible(tab == kActionFunction);
    // Macro-edit mode shows only the macro page, so the other pages' labels stay hidden.
    if (m_target.macroEditMode) {
        for (int id : {kSingleLabel, kMediaLabel, kFunctionLabel})
            m_controls.Control(id)->setVisible(false);
    }
    // The key tab button is checked for the default page too, as that page is shown as the
    // single-key page.
    m_controls.Button(kTabKey)->SetChecked(IsKeyPage(tab), true);
    m_controls.Button(kTabMacro)->SetChecked(tab == kActionMacro, true);
    m_controls.Button(kTabMedia)->SetChecked(tab == kActionMultimedia, true);
    m_controls.Button(kTabFunction)->SetChecked(tab == kActionFunction, true);
}

void Tessel_DlgComposite::ChooseTab(int tab)
{
    // Choosing the page already shown neither redraws it nor marks a change.
    if (m_choice.tab == tab)
        return;
    m_choice.tab = tab;
    ShowTab(false);
    SetChanged();
}

void Tessel_DlgComposite::ShowSingleMode(bool mouse)
{
    // The mode decides which of the key name edit and the mouse list can be used.
    m_choice.mouseMode = mouse;
    m_controls.Edit(kKeyName).setEnabled(!mouse);
    m_controls.Combo(kMouseList).setEnabled(mouse);
    m_controls.Check(kKeyboardMode).setChecked(!mouse);
    m_controls.Check(kMouseMode).setChecked(mouse);
}

void Tessel_DlgComposite::ChooseSingleMode(bool mouse)
{
    ShowSingleMode(mouse);
    // Picking a mode makes the key a single-key assignment, even on the default page of a cleared
    // key.
    m_choice.tab = kActionSingleKey;
    ShowVisibility();
    SetChanged();
}

void Tessel_DlgComposite::ClearKey()
{
    // Example: from the media page, the key page is shown first and then cleared; on the default
    // page of a cleared key, the call does nothing.
    if (m_choice.tab != kActionDefault && m_choice.tab != kActionSingleKey)
        ChooseTab(kActionSingleKey);
    if (m_choice.tab != kActionSingleKey)
        return;
    m_controls.Edit(kKeyName).clear();
    m_choice.capturedKey = kNoKey;
    // A cleared key is stored as the default type.
    m_choice.tab = kActionDefault;
    ShowSingleMode(false);
    ShowVisibility();
    SetChanged();
}

void Tessel_DlgComposite::CaptureKey(KeyCode code)
{
    // Keys arriving while capture is off, or that name no key, are ignored.
    if (!m_captureWanted || code == kNoKey)
        return;
    m_choice.capturedKey = code;
    m_choice.tab = kActionSingleKey;
    m_controls.Edit(kKeyName).setText(KeyName(code));
    // Some keys are taken in mouse mode too: the key the user pressed is what OK stores.
    ShowSingleMode(false);
    ShowVisibility();
    SetChanged();
}

void Tessel_DlgComposite::SetCapture(bool wanted)
{
    // Example: false to true emits true; true to true emits nothing, so m_recording is told only
    // of changes.
    if (std::exchange(m_captureWanted, wanted) != wanted)
        emit SingleKeyCaptureChanged(wanted);
}

bool Tessel_DlgComposite::Apply()
{
    // A delay still being typed is committed, and any recording ended, before the macros are
    // saved.
    m_macroView->EndEdit();
    m_macroTab.StopRecording();
    const int profile = CachedCurrentProfile();
    // With no known profile, nothing is stored and the editor stays open.
    if (profile < 0) {
        m_prompts.Message(LoadText(u"APPLY_PROMPT"));
        return false;
    }
    // The editor's macros and key were copied from a model that has since been replaced (the keyboard
    // was read again, a file imported): storing them would undo that. They stay in the open editor.
    if (m_models.editGeneration.load() != m_modelGeneration) {
        m_prompts.Message(LoadText(u"KEY_EDITOR_MODEL_REPLACED_PROMPT"));
        return false;
    }
    // The rows are saved into the current record before the records are handed on.
    m_macroTab.SaveCurrentMacro();
    KeyChoice choice = m_choice;
    choice.macroCount = m_macroTab.Items().Count();
    // No macro selected: id 0, which the next apply turns into the first macro's.
    const int current = m_macroTab.Items().Current();
    choice.macroId = current >= 0 ? m_macroTab.Records()[std::size_t(current)].id : 0;
    choice.cycles = m_macroTab.Cycles();
    static_cast<void>(ApplyCompositeEdit(m_models, profile, m_target.slot, m_macroTab.Records(), choice));
    // MarkApplied comes after the store, so the macros' new flags are cleared only once they are
    // in the model.
    m_macroTab.MarkApplied();
    m_changed = false;
    // The key's control id tells listeners which key was changed.
    emit Applied(m_target.controlId);
    return true;
}

void Tessel_DlgComposite::done(int result)
{
    // Closing ends recording, capture and any cell edit without keeping its text, then drops the
    // copied macros.
    m_macroTab.StopRecording();
    SetCapture(false);
    m_controls.ActionList().EndEdit(false);
    m_macroTab.Close();
    m_changed = false;
    if (m_openCount > 0)
        --m_openCount;
    // The id is read before the base class closes the dialog, and Closed is emitted after it.
    const int controlId = m_target.controlId;
    CBaseDialog::done(result);
    emit Closed(controlId);
}

void Tessel_DlgComposite::PlaceBesideKey()
{
    // With no screen, the primary screen is used; with neither, a 1024 by 768 area.
    const QScreen* shownOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect area = shownOn != nullptr ? shownOn->geometry() : QRect(0, 0, 1024, 768);
    // Macro-edit mode centres the dialog. Otherwise CompositePosition works in screen-relative
    // coordinates, so the key's rectangle is moved into them and the result moved back.
    if (m_target.macroEditMode)
        move(area.center() - rect().center());
    else
        move(area.topLeft() + CompositePosition(m_target.keyRect.translated(-area.topLeft()), size(), area.size()));
}

void Tessel_DlgComposite::ShowOnScreenKeyboardButton()
{
    // Enabled either way: a click without one says what to install.
    const bool installed = !FindOnScreenKeyboard().isEmpty();
    CPngButton& button = *m_controls.Button(kOsk);
    // The tooltip follows whether a keyboard program was found.
    button.SetTooltipText(LoadText(installed ? u"COMPOSITE_PROMPT_OSK" : u"COMPOSITE_PROMPT_NO_OSK"), true);
}

void Tessel_DlgComposite::StartOnScreenKeyboard()
{
    const QString program = FindOnScreenKeyboard();
    if (program.isEmpty())
        m_prompts.Message(FormatText(
            LoadText(u"COMPOSITE_NO_OSK_MESSAGE", u"No on-screen keyboard is installed. Install one of these: %s."),
            KnownOnScreenKeyboards()));
    else if (!m_shell.StartProgram(program, {}, QString()))
        m_prompts.Message(FormatText(
            LoadText(u"COMPOSITE_OSK_START_FAILED", u"The on-screen keyboard %s could not be started."), program));
    // The tooltip is updated after each click, since a keyboard may have been installed or removed
    // in the meantime.
    ShowOnScreenKeyboardButton();
}

void Tessel_DlgComposite::ApplyLanguage(int languageIndex)
{
    const auto text = [languageIndex](QStringView key) { return LoadText(key, languageIndex); };
    const std::pair<int, QStringView> labels[] = {
        {kCyclesLabel, u"MACRO_CYCLES"},
        {kRecordDelayLabel, u"RECORD_DELAY"},
        {kKeyboardLabel, u"IDS_MACRO_KB_KEY"},
        {kMouseLabel, u"IDS_MACRO_MOU_KEY"},
        {kSingleLabel, u"SINGLE_STATIC"},
        {kMacroNameLabel, u"MACRO_NAME_SETTING"},
        {kMediaLabel, u"MEDIA_EDIT_TISHI"},
        {kFunctionLabel, u"FUNCTION_TISHI"},
        {kHeading, m_target.macroEditMode ? u"MACRO_EDIT_TISHI" : u"KEY_SETTING_TISHI"},
    };
    for (const auto& [id, key] : labels)
        qobject_cast<QLabel*>(m_controls.Control(id))->setText(text(key));
    const std::pair<int, QStringView> tabs[] = {
        {kTabKey, u"SINGLE_KEY"}, {kTabMedia, u"MULTI_MEDIA"}, {kTabFunction, u"FUNCTION_KEY"}};
    // In macro-edit mode the other page buttons show no text.
    for (const auto& [id, key] : tabs)
        m_controls.Button(id)->setText(m_target.macroEditMode ? QString() : text(key));
    const std::pair<int, QStringView> buttons[] = {
        {kTabMacro, u"MACRO_SETTING"}, {kOk, u"MACRO_OK"}, {kCancel, u"MACRO_CANCLE"}};
    for (const auto& [id, key] : buttons)
        m_controls.Button(id)->setText(text(key));
    const std::pair<int, QStringView> rowButtons[] = {{kRowTop, u"A_TOP"},       {kRowUp, u"A_UP"},
                                                      {kRowDown, u"A_DOWN"},     {kRowBottom, u"A_BOTTOM"},
                                                      {kRowDelete, u"A_DELETE"}, {kRowClear, u"A_CLEAR"}};
    for (const auto& [id, key] : rowButtons) {
        m_controls.Button(id)->setText(text(key));
        // The row buttons show their caption as their tooltip too.
        m_controls.Button(id)->SetTooltipText(text(key), true);
    }
    m_controls.Button(kClear)->SetTooltipText(text(u"COMPOSITE_PROMPT_CLEAR"), true);
    // The lists are refilled in the new language, keeping their positions.
    FillLists(languageIndex);
    m_macroView->ApplyLanguage(languageIndex);
    m_recording.ApplyLanguage(languageIndex);
}

// Enter and Escape neither confirm nor close the editor; F1 opens the help page, except during a recording,
// which takes every key.
void Tessel_DlgComposite::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    case Qt::Key_F1:
        // A held F1 opens the page only once, since repeats are ignored.
        if (!event->isAutoRepeat() && !m_recording.IsRecording())
            m_shell.OpenDocument(QDir(m_paths.HelpDir).filePath(QStringLiteral("index.html")));
        event->accept();
        return;
    default:
        // Every other key goes to the base dialog.
        CBaseDialog::keyPressEvent(event);
    }
}

void Tessel_DlgComposite::keyReleaseEvent(QKeyEvent* event)
{
    // Releases of the same keys are swallowed like their presses.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        return event->accept();
    CBaseDialog::keyReleaseEvent(event);
}
