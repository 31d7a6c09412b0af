// The macro tab's widgets showing a MacroTab: the macro list with its typed names, the action list with
// its in-place editing, the cycles edit and the buttons. What the user does goes to the MacroTab; what
// changes there is shown here.
#pragma once

#include <QObject>

class CComboBox4ListCtrl;
class CompositeControls;
class MacroTab;

class MacroTabView final : public QObject {
    Q_OBJECT
public:
    MacroTabView(CompositeControls& controls, MacroTab& tab, QObject* parent);

    // The action list's columns and the texts of the tab in the current language.
    void ApplyLanguage(int languageIndex);
    // Ends an in-place edit of the action list, keeping what was typed.
    void EndEdit();

private:
    void Connect();
    void ShowMacros();
    void ShowCurrent();
    void ShowRows();
    void ShowRow(int row);
    void InsertRow(int row, bool recorded);
    void MoveRow(int from, int to);
    void RemoveRow(int row);
    void SelectOnly(int row);
    // The in-place edit of the action list: the delay in the list's own edit box, the key and the press or
    // release through a drop-down list over the cell.
    int BeginCellEdit(int row, int column, unsigned& extraStyle);
    int EndCellEdit(bool commit);

    CompositeControls& m_controls;
    MacroTab& m_tab;
    CComboBox4ListCtrl* m_cellChoice = nullptr;
    int m_choiceRow = -1;
    int m_choiceColumn = -1;
    bool m_refilling = false;
};
