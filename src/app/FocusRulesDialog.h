// "Application profiles...": the rules that give the focused application a profile, in the order they are
// tried, and the choice when none matches. A rule is added from the windows open now or typed; the
// selected rule moves up and down, is removed, or takes another profile. OK keeps the rules through the
// switcher; Cancel leaves them. Where the desktop cannot tell the focused window, it says why.
// tesselctl may change the rules while the dialog is open: without edits of its own the dialog shows the
// new rules at once; with edits it says so, and its OK asks before it writes over them.
#pragma once

#include "model/FocusRules.h"
#include "skin/CBaseDialog.h"
#include "skin/SkinSheet.h"
#include "storage/AppPaths.h"

#include <functional>
#include <map>

class AppShell;
class CPngButton;
class CReportCtrl;
class FocusSwitcher;
class Prompts;
class QComboBox;
class QLabel;
class QLineEdit;

class FocusRulesDialog final : public CBaseDialog {
    Q_OBJECT
public:
    FocusRulesDialog(QWidget* parent, const AppPaths& paths, Prompts& prompts, AppShell& shell,
                     FocusSwitcher& switcher);

    // The rules as the list shows them now.
    [[nodiscard]] FocusRules Shown() const;
    CReportCtrl& List() const { return *m_list; }
    QComboBox& Match() const { return *m_match; }
    QLineEdit& Title() const { return *m_title; }
    QComboBox& Profile() const { return *m_profile; }
    QComboBox& NoMatch() const { return *m_noMatch; }
    CPngButton* Button(int id) const;

protected:
    void OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class FocusRulesDialogTestPeer;

    void MakeButton(int id, std::function<void()> action);
    void ApplyLanguage();
    void FillFromSwitcher();
    void RulesChangedElsewhere();
    void FillOpenWindows();
    void AppendRule(const FocusRule& rule);
    void AddRule();
    void RemoveRule();
    void MoveRule(int step);
    void ProfileChosen();
    void SelectionMoved();
    void Keep();

    AppPaths m_paths;
    Prompts& m_prompts;
    AppShell& m_shell;
    FocusSwitcher& m_switcher;
    // The rules the list was filled from: what an edit of the dialog's own is measured against.
    FocusRules m_filledFrom;
    bool m_sheetsLoaded = false;
    SkinSheet m_normal;
    SkinSheet m_hover;
    SkinSheet m_down;
    CReportCtrl* m_list;
    QComboBox* m_match;
    QLineEdit* m_title;
    QComboBox* m_profile;
    QLabel* m_noMatchText;
    QComboBox* m_noMatch;
    QLabel* m_problem;
    std::map<int, CPngButton*> m_buttons;
};
