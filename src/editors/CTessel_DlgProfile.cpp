/*
 * Builds and drives the profile manager dialog. It holds a report list whose rows each keep a
 * profile file path in their name cell, plus skinned image buttons looked up by control id.
 * OnInitDialog loads the four skin sheets once, places the buttons and the list from the ini's
 * BUTTONINFO section, then fills one row per slot, all pointing at the working profile file. Add,
 * Load and Delete edit the rows and enable Apply, and Apply's enabled state is the pending-changes
 * flag. Apply passes the checked row to the profile actions and writes every row's path to the
 * settings store only once that has started; m_applying refuses a second Apply until the
 * completion callback runs.
 */
#include "editors/CTessel_DlgProfile.h"

#include "editors/ProfileActions.h"
#include "model/ConfigBlock.h"
#include "model/KeyAction.h"
#include "model/ProfileFile.h"
#include "model/ProfileSlots.h"
#include "platform/AppShell.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "skin/CPngButton.h"
#include "skin/CReportCtrl.h"
#include "skin/ProfileLayoutKeys.h"
#include "skin/SkinPlacement.h"
#include "storage/Localisation.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

// Control ids are set as the widgets' object names, which is how the ini placement and Button()
// find each control.
constexpr int kList = 1007;
constexpr int kAdd = 1010;
constexpr int kLoad = 1008;
constexpr int kDelete = 1011;
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kApply = 1012;

// Column 0 holds only the check box that marks the active slot, and AppendRow leaves its text
// empty.
constexpr int kNameColumn = 1;
constexpr int kFolderColumn = 2;
// The row's file as chosen, kept with its name.
constexpr int kPathRole = Qt::UserRole;

// Only the name cell of the first kProfileCount rows can be edited, because rows added for extra
// files are not slots. For example, if kProfileCount is 3, row 3 column 1 is refused, and so is
// row 0 column 2.
bool IsSlotName(int row, int column)
{
    return row >= 0 && row < kProfileCount && column == kNameColumn;
}

// Builds the settings key for a row number, zero-padded to two digits: 1 gives PROFILE01 and 12
// gives PROFILE12. Number 0 holds the row count.
QString StoreEntry(int number)
{
    return QStringLiteral("PROFILE%1").arg(number, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Only wires the list and the buttons here; nothing is placed or filled until OnInitDialog.
CTessel_DlgProfile::CTessel_DlgProfile(QWidget* parent, const AppPaths& paths, Prompts& prompts, AppShell& shell,
                                       ProfileActions& profiles)
    : CBaseDialog(parent, paths.ProfileIni, paths.SkinDir), m_paths(paths), m_prompts(prompts), m_shell(shell),
      m_profiles(profiles), m_list(new CReportCtrl(this))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_list->setObjectName(QString::number(kList));
    m_list->InsertColumn(0, LoadText(u"PROFILE_LIST_ACTIVE", u"激活"), CReportCtrl::kFormatLeft, 60);
    m_list->InsertColumn(kNameColumn, LoadText(u"PROFILE_LIST_NAME", u"名称"), CReportCtrl::kFormatLeft, 120);
    m_list->InsertColumn(kFolderColumn, LoadText(u"PROFILE_LIST_FOLDER", u"路径"), CReportCtrl::kFormatLeft, 230);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->SetGridLines(true);
    m_list->SetCheckboxMode(CReportCtrl::kSingleChoice);
    // Any change to a check box counts as a pending change, so Apply becomes enabled.
    m_list->SetCheckCallback([this](int, CReportCtrl&) { SetPendingChanges(true); });
    // A slot's name is edited in place (double-click it); the other cells and the rows of files are not.
    m_list->SetEditable(true);
    // The edit-start callback allows editing (1) or refuses it (0), decided by IsSlotName on the
    // cell about to be edited.
    m_list->SetEditCallbacks(
        [](CReportCtrl& list, unsigned&) { return IsSlotName(list.GetEditRow(), list.GetEditColumn()) ? 1 : 0; }, {});
    m_list->SetAcceptCallback(
        [this](QLineEdit& edit, CReportCtrl& list) { return AcceptName(list.GetEditRow(), edit); });
    // Names changed outside this dialog are redrawn whenever the profile actions announce a shown
    // caption.
    connect(&m_profiles, &ProfileActions::ProfileCaptionShown, this, &CTessel_DlgProfile::ShowSlotNames);

    MakeButton(kAdd, [this] { AddProfile(); });
    MakeButton(kLoad, [this] { LoadProfileRow(); });
    MakeButton(kDelete, [this] { DeleteRow(); });
    // Apply's result is dropped. OK calls accept only from Apply's completion callback, so an
    // apply that is refused or fails to start leaves the dialog open.
    MakeButton(kApply, [this] { static_cast<void>(ApplyProfiles()); });
    MakeButton(kOk, [this] { static_cast<void>(ApplyProfiles([this] { accept(); })); });
    MakeButton(kCancel, [this] { reject(); });
}

// Each button is kept by id so that OnInitDialog can place it and Button() can return it; the
// dialog is its parent.
void CTessel_DlgProfile::MakeButton(int id, std::function<void()> action)
{
    auto* button = new CPngButton(this);
    button->setObjectName(QString::number(id));
    connect(button, &CPngButton::clicked, this, std::move(action));
    m_buttons.emplace(id, button);
}

CPngButton* CTessel_DlgProfile::Button(int id) const
{
    const auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second;
}

// The constructor always makes the kApply button, so Button(kApply) is not null here.
bool CTessel_DlgProfile::HasPendingChanges() const
{
    return Button(kApply)->isEnabled();
}

void CTessel_DlgProfile::SetPendingChanges(bool pending)
{
    Button(kApply)->setEnabled(pending);
}

void CTessel_DlgProfile::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The open count lets ProfileSwitched touch the list only while the dialog is open; done()
    // counts it back down.
    ++m_openCount;
    // The skin sheets are cut to the dialog's size on the first opening only; later openings reuse
    // them.
    if (!m_sheetsLoaded) {
        m_sheetsLoaded = true;
        m_normal = MakeSkinSheet(LoadImageFile(m_paths.ExeDir, QStringLiteral("Skins/Profile_normal.jpg")), size());
        m_hover = MakeSkinSheet(LoadImageFile(m_paths.ExeDir, QStringLiteral("Skins/Profile_over.jpg")), size());
        m_down = MakeSkinSheet(LoadImageFile(m_paths.ExeDir, QStringLiteral("Skins/Profile_down.jpg")), size());
        m_disabled = MakeSkinSheet(LoadImageFile(m_paths.ExeDir, QStringLiteral("Skins/Profile_disable.jpg")), size());
    }
    // Each layout key places either its image button or the list; a key matching neither is
    // skipped.
    for (const LayoutKey& key : kProfileLayoutKeys) {
        const QString name = LayoutKeyName(key.key);
        if (CPngButton* button = Button(key.controlId))
            PlaceImageButton(*button, IniPath(), u"BUTTONINFO", name,
                             {.normal = &m_normal,
                              .hover = &m_hover,
                              .pressed = &m_down,
                              .disabled = &m_disabled,
                              .checked = &m_normal});
        else if (key.controlId == kList)
            PlaceControl(*m_list, IniPath(), u"BUTTONINFO", name);
    }
    // The rows are rebuilt on every opening, so added rows that were never applied are dropped.
    FillSlotList();
}

void CTessel_DlgProfile::done(int result)
{
    // The guard keeps the count from going below zero if done() runs more often than OnInitDialog.
    if (m_openCount > 0)
        --m_openCount;
    // Apply is disabled on close so that the next opening starts with no pending changes.
    SetPendingChanges(false);
    CBaseDialog::done(result);
}

void CTessel_DlgProfile::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        m_shell.OpenDocument(QDir(m_paths.HelpDir).filePath(QStringLiteral("index.html")));
        return;
    }
    CBaseDialog::keyPressEvent(event);
}

void CTessel_DlgProfile::FillSlotList()
{
    m_list->DeleteAllItems();
    // Every slot maps to the one working file; each row shows the name the user gave its slot.
    for (int slot = 0; slot < kProfileCount; ++slot)
        AppendRow(m_paths.WorkingProfileFile);
    ShowSlotNames();
    // A value outside 0 to kProfileCount-1 leaves every row unchecked.
    const int active = CachedCurrentProfile();
    if (active >= 0 && active < kProfileCount)
        CheckOnly(active);
    // This runs last so that filling the list, including CheckOnly, does not leave Apply enabled.
    SetPendingChanges(false);
}

void CTessel_DlgProfile::AppendRow(const QString& path)
{
    const QFileInfo file(path);
    // Column 0 stays empty for the check box. The folder cell ends in a separator, so
    // /home/u/a.tsp shows a as the name and /home/u/ as the folder, in native form.
    const int row = m_list->InsertItem(m_list->rowCount(), QString());
    m_list->SetItemText(row, kNameColumn, file.completeBaseName());
    m_list->SetItemText(row, kFolderColumn, QDir::toNativeSeparators(file.absolutePath() + QLatin1Char('/')));
    // The full path is kept in the data role because StoreRows writes that value, while
    // ShowSlotNames overwrites the displayed text.
    m_list->item(row, kNameColumn)->setData(kPathRole, path);
}

void CTessel_DlgProfile::ShowSlotNames()
{
    // Only the first kProfileCount rows are slots; if there are fewer rows than slots, only the
    // rows present are updated.
    for (int slot = 0; slot < std::min(kProfileCount, m_list->rowCount()); ++slot) {
        // The name being typed stays as it is until it is taken or dropped.
        if (slot != m_list->GetEditRow())
            m_list->item(slot, kNameColumn)->setText(m_profiles.ProfileNameOf(slot));
    }
}

int CTessel_DlgProfile::AcceptName(int slot, QLineEdit& edit)
{
    // The profile actions check and store the name. Any result other than Stored is shown as a
    // message and returns 0, so the list does not take the typed text.
    const ProfileNameChange change = m_profiles.RenameProfile(slot, edit.text());
    if (change != ProfileNameChange::Stored) {
        m_prompts.Message(ProfileNameRefusal(change));
        return 0;
    }
    // As kept: without blanks at its ends, or the default name for an empty one.
    edit.setText(m_profiles.ProfileNameOf(slot));
    return 1;
}

void CTessel_DlgProfile::CheckOnly(int row)
{
    // Single choice is enforced here by hand: every other row is cleared before the chosen row is
    // checked.
    for (int other = 0; other < m_list->rowCount(); ++other) {
        if (other != row)
            m_list->SetItemState(other, CReportCtrl::kUnchecked);
    }
    m_list->SetItemState(row, CReportCtrl::kChecked);
}

void CTessel_DlgProfile::AddProfile()
{
    FileDialogRequest request = ProfileFileDialog();
    // The suggested path ends in the localised new-profile text inside the user directory.
    request.folder = m_paths.UserDir + QLatin1Char('/') + LoadText(u"PROFILE_NEW");
    const QString path = m_prompts.SaveFile(request);
    if (path.isEmpty())
        return;
    // A file that cannot be made is not reported; its row is still added.
    static_cast<void>(NewProfileFile(path));
    AppendRow(path);
    SetPendingChanges(true);
}

void CTessel_DlgProfile::LoadProfileRow()
{
    FileDialogRequest request = ProfileFileDialog();
    request.folder = m_paths.UserDir + QStringLiteral("/*.tsp");
    const QString path = m_prompts.OpenFile(request);
    if (path.isEmpty())
        return;
    AppendRow(path);
    SetPendingChanges(true);
}

void CTessel_DlgProfile::DeleteRow()
{
    // Takes the first selected row; the start value -1 means the search begins at the top.
    const int row = m_list->GetNextItem(CReportCtrl::kSelected, -1);
    if (row < 0)
        return;
    // Later rows move up, and StoreRows numbers them afresh from their new positions.
    m_list->DeleteItem(row, false);
    SetPendingChanges(true);
}

bool CTessel_DlgProfile::ApplyProfiles(std::function<void()> after)
{
    // A second Apply while one is running is refused without changing anything.
    if (m_applying)
        return false;
    // A checked row below the third names no slot: the active profile stays as it is then.
    const int checked = m_list->GetNextItem(CReportCtrl::kChecked, -1);
    // Set before the call so that a click arriving during it is refused.
    m_applying = true;
    const bool started = m_profiles.ApplyFromProfileManager(checked, [this, after = std::move(after)] {
        m_applying = false;
        // If the dialog closed in the meantime, it is not touched and OK's accept does not run.
        if (!isVisible())
            return;
        SetPendingChanges(false);
        if (after)
            after();
    });
    if (!started) {
        m_applying = false;
        return false;
    }
    // The rows are written only after the apply has started, so a refused apply leaves the store
    // as it was.
    StoreRows();
    return true;
}

void CTessel_DlgProfile::StoreRows() const
{
    // The rows go to PROFILE01 onward from their kept paths, and PROFILE00 then gets the count.
    // For example, 4 rows write PROFILE01 to PROFILE04 and set PROFILE00 to 4. Entries beyond the
    // count left from a longer earlier list are not removed here.
    const int rows = m_list->rowCount();
    for (int row = 0; row < rows; ++row)
        WriteProfileString(ProfilesSection, StoreEntry(row + 1),
                           m_list->item(row, kNameColumn)->data(kPathRole).toString());
    WriteProfileString(ProfilesSection, StoreEntry(0), QString::number(rows));
}

void CTessel_DlgProfile::ProfileSwitched(int slot)
{
    // Ignored while the dialog is closed, or when the slot has no row.
    if (m_openCount == 0 || slot < 0 || slot >= m_list->rowCount())
        return;
    CheckOnly(slot);
    SetPendingChanges(false);
}
