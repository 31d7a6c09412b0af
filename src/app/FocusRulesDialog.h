// "Application profiles...": the rules that give the focused application a profile, in the order they are
// tried, and the choice when none matches. A rule is added from the windows open now or typed; the
// selected rule moves up and down, is removed, or takes another profile. OK keeps the rules through the
// switcher; Cancel leaves them. Where the desktop cannot tell the focused window, it says why.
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
class QComboBox;
class QLabel;
class QLineEdit;

class FocusRulesDialog final : public CBaseDialog {
    Q_OBJECT
public:
    FocusRulesDialog(QWidget* parent, const AppPaths& paths, AppShell& shell, FocusSwitcher& switcher);

    // The rules as the list shows them now.
    [[nodiscard]] FocusRules Shown() const;
    CReportCtrl& List() const { return *m_list; }
    QComboBox& Match() const { return *m_match; }
    QLineEdit& Title() const { return *m_title; }
    QComboBox& Profile() const { return *m_profile; }
    QComboBox& NoMatch() const { return *m_noMatch; }
    QLabel& ProblemLine() const { return *m_problem; }
    CPngButton* Button(int id) const;

protected:
    void OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MakeButton(int id, std::function<void()> action);
    void ApplyLanguage();
    void FillFromSwitcher();
    void FillOpenWindows();
    void AppendRule(const FocusRule& rule);
    void AddRule();
    void RemoveRule();
    void MoveRule(int step);
    void ProfileChosen();
    void SelectionMoved();
    void Keep();

    AppPaths m_paths;
    AppShell& m_shell;
    FocusSwitcher& m_switcher;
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
