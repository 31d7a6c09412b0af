// The key editor's controls: made once with the dialog, placed from its skin layout file at each opening,
// looked up by id.
#pragma once

#include "editors/CompositeSheets.h"

#include <QString>

#include <map>

class CPngButton;
class CReportCtrl;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

class CompositeControls {
public:
    explicit CompositeControls(QWidget& dialog);

    QWidget* Control(int id) const;
    CPngButton* Button(int id) const;
    CReportCtrl& ActionList() const;
    QComboBox& Combo(int id) const;
    QLineEdit& Edit(int id) const;
    QCheckBox& Check(int id) const;

    // Every control at its rectangle; the image buttons get their sheets (the tab row, title and clear
    // button the second macro set in macro-only mode). The mask gets its sheets from ShowMask.
    void Place(const QString& iniPath, const CompositeSheets& sheets, bool macroEditMode);
    void ShowMask(const CompositeSheets& sheets, int tab);
    // Labels, lists and button captions in their faces and sizes.
    void StyleTexts();

private:
    template <class Widget>
    Widget* Make(QWidget& dialog, int id);

    std::map<int, QWidget*> m_controls;
};
