// The profile manager: a list of the keyboard's three slots with their names and profile files, where the user
// renames a slot (double-click its name), marks the slot to make active, adds new or existing profile files as
// rows, removes rows and applies. Opened
// modally by the main window's profile name button; the keyboard work of Apply goes through the window's
// profile actions to the keyboard worker.
#pragma once

#include "skin/CBaseDialog.h"
#include "skin/SkinSheet.h"
#include "storage/AppPaths.h"

#include <QString>

#include <functional>
#include <map>

class AppShell;
class CPngButton;
class CReportCtrl;
class ProfileActions;
class Prompts;
class QLineEdit;

class CTessel_DlgProfile final : public CBaseDialog {
    Q_OBJECT
public:
    CTessel_DlgProfile(QWidget* parent, const AppPaths& paths, Prompts& prompts, AppShell& shell,
                       ProfileActions& profiles);

    // The three slots' rows, the active one checked; Apply disabled.
    void FillSlotList();
    // Add (1010): a new default profile file the user names, as a row.
    void AddProfile();
    // Load (1008): an existing profile file as a row; the file is not read here.
    void LoadProfileRow();
    // Delete (1011): the selected row, if any.
    void DeleteRow();
    // Apply (1012): stores the rows, makes the checked slot active and reads the keyboard's profiles again;
    // `after` runs once that ended. False (nothing done) when the pending-changes question or a running
    // series refused it.
    bool ApplyProfiles(std::function<void()> after = {});
    // A profile switch made elsewhere while the manager is open: its row is checked, Apply disabled.
    void ProfileSwitched(int slot);
    // The slots' rows show the names kept for them (a rename here, or one made by tesselctl).
    void ShowSlotNames();

    // Counts the openings not yet closed: a profile switch elsewhere marks its row only while it is open.
    int OpenCount() const { return m_openCount; }
    CReportCtrl& List() const { return *m_list; }
    CPngButton* Button(int id) const;
    // The pending changes: Apply is enabled.
    bool HasPendingChanges() const;

    void done(int result) override;

protected:
    void OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CTessel_DlgProfileTestPeer;

    void MakeButton(int id, std::function<void()> action);
    void AppendRow(const QString& path);
    void SetPendingChanges(bool pending);
    void CheckOnly(int row);
    void StoreRows() const;
    // The typed name of slot `slot` is kept (1) or refused with a message (0).
    int AcceptName(int slot, QLineEdit& edit);

    AppPaths m_paths;
    Prompts& m_prompts;
    AppShell& m_shell;
    ProfileActions& m_profiles;
    int m_openCount = 0;
    bool m_applying = false;
    bool m_sheetsLoaded = false;
    SkinSheet m_normal;
    SkinSheet m_hover;
    SkinSheet m_down;
    SkinSheet m_disabled;
    CReportCtrl* m_list;
    std::map<int, CPngButton*> m_buttons;
};
