// The key editor's state images as sheets: one set for the key look, two for the macro tab's buttons
// (the second also dresses the tab row in macro-only mode), and the background of each tab.
#pragma once

#include "skin/SkinSheet.h"

#include <QSize>
#include <QString>

class CompositeSheets {
public:
    // Once, at the editor's first opening; a missing image leaves its sheet blank.
    void Load(const QString& exeDir, QSize clientSize);
    bool Loaded() const { return m_loaded; }

    SheetSet KeySet() const { return {&m_keyNormal, &m_keyOver, &m_keyDown, &m_keyNormal, &m_keyDown}; }
    SheetSet MacroSet() const { return {&m_macroNormal, &m_macroOver, &m_macroDown, &m_macroDisable, &m_macroDown}; }
    SheetSet SecondMacroSet() const
    {
        return {&m_macro2Normal, &m_macro2Over, &m_macro2Down, &m_macro2Disable, &m_macro2Down};
    }
    // The tab background (the mask) for an assignment type: macro 4, multimedia 7, function 8, the
    // single-key look for anything else.
    SheetSet MaskSet(int tab) const;

private:
    bool m_loaded = false;
    SkinSheet m_keyNormal, m_keyOver, m_keyDown;
    SkinSheet m_macroNormal, m_macroOver, m_macroDown, m_macroDisable;
    SkinSheet m_macro2Normal, m_macro2Over, m_macro2Down, m_macro2Disable;
    SkinSheet m_mediaNormal, m_mediaOver, m_mediaDown;
    SkinSheet m_functionNormal, m_functionOver, m_functionDown;
};
