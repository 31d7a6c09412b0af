/*
 * Loads the key editor's seventeen skin images from the Skins folder under the program directory,
 * making a sheet of each with the dialog's client size. It then hands out sets of five sheet
 * pointers for each look. The sets point into this object, so it has to outlive every control
 * given one.
 */
#include "editors/CompositeSheets.h"

#include "model/KeyAction.h"

void CompositeSheets::Load(const QString& exeDir, QSize clientSize)
{
    const auto make = [&](const char* file) {
        return MakeSkinSheet(LoadImageFile(exeDir, QStringLiteral("Skins/") + QLatin1String(file)), clientSize);
    };
    m_keyNormal = make("key_normal.jpg");
    m_keyOver = make("key_over.jpg");
    m_keyDown = make("key_down.jpg");
    m_macroNormal = make("macro_normal.jpg");
    m_macroOver = make("macro_over.jpg");
    m_macroDown = make("macro_down.jpg");
    m_macroDisable = make("macro_disable.jpg");
    m_macro2Normal = make("macro2_normal.jpg");
    m_macro2Over = make("macro2_over.jpg");
    m_macro2Down = make("macro2_down.jpg");
    m_macro2Disable = make("macro2_disable.jpg");
    m_mediaNormal = make("media_normal.jpg");
    m_mediaOver = make("media_over.jpg");
    m_mediaDown = make("media_down.jpg");
    m_functionNormal = make("function_normal.jpg");
    m_functionOver = make("function_over.jpg");
    m_functionDown = make("function_down.jpg");
    // Set only after every sheet has been made, so Loaded reports true only once all of them
    // exist.
    m_loaded = true;
}

SheetSet CompositeSheets::MaskSet(int tab) const
{
    // Media and function have no disabled image, so their normal sheet fills that slot and the
    // fifth. The macro mask ends with normal, whereas MacroSet ends with down.
    switch (tab) {
    case kActionMacro:
        return {&m_macroNormal, &m_macroOver, &m_macroDown, &m_macroDisable, &m_macroNormal};
    case kActionMultimedia:
        return {&m_mediaNormal, &m_mediaOver, &m_mediaDown, &m_mediaNormal, &m_mediaNormal};
    case kActionFunction:
        return {&m_functionNormal, &m_functionOver, &m_functionDown, &m_functionNormal, &m_functionNormal};
    default:
        return {&m_keyNormal, &m_keyOver, &m_keyDown, &m_keyNormal, &m_keyNormal};
    }
}
