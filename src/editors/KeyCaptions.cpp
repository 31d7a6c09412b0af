/*
 * Builds a key button's tooltip from the key's name and its assignment, and checks the button for
 * any type other than the default. The macro and media parts look the stored value up in the macro
 * list or the media key list. A value found in neither leaves an empty name between the prompt and
 * the closing parenthesis.
 */
#include "editors/KeyCaptions.h"

#include "editors/MediaKeyList.h"
#include "model/KeyName.h"
#include "skin/CPngButton.h"
#include "storage/Localisation.h"

#include <algorithm>

namespace {

QString MacroNameOfId(const MacroList& macros, uint32_t value)
{
    // Only the low 16 bits carry the macro id: a value of 0x00030005 names the macro whose id is
    // 5.
    const uint32_t id = value & 0xFFFF;
    const auto found = std::find_if(macros.records.begin(), macros.records.end(),
                                    [id](const MacroRecord& macro) { return macro.id == id; });
    if (found == macros.records.end())
        return {};
    const std::u16string_view name = MacroName(*found);
    return QString::fromUtf16(name.data(), qsizetype(name.size()));
}

// A value from a stored record may point past the list: such a key shows no media name.
QString MediaName(uint32_t position)
{
    return position < kMediaKeyList.size() ? KeyName(kMediaKeyList[position]) : QString();
}

QString FunctionName(uint32_t value)
{
    // Function texts are numbered from 1, so a value of 0 looks up FUNC_KEY_DESC1.
    return LoadText(QStringLiteral("FUNC_KEY_DESC%1").arg(qulonglong(value) + 1));
}

void ApplyCaption(CPngButton& button, const QString& name, const KeyAction& action, const MacroList& macros)
{
    button.SetChecked(action.type != kActionDefault, true);
    button.SetTooltipText(KeyCaptionText(name, action, macros), true);
}

}  // namespace

QString KeyCaptionText(const QString& name, const KeyAction& action, const MacroList& macros)
{
    if (action.type == kActionDefault)
        return name;
    QString caption = name + LoadText(u"KEY_PROMPT_SET");
    switch (action.type) {
    case kActionSingleKey:
        caption += LoadText(u"KEY_PROMPT_SINGLE") + KeyName(action.value) + u')';
        break;
    case kActionMacro:
        caption += LoadText(u"KEY_PROMPT_MACRO") + MacroNameOfId(macros, action.value) + u')';
        break;
    case kActionMultimedia:
        caption += LoadText(u"KEY_PROMPT_MEDIA") + MediaName(action.value) + u')';
        break;
    case kActionFunction:
        caption += LoadText(u"KEY_PROMPT_FUNCTION") + FunctionName(action.value) + u')';
        break;
    // Types outside these four get only the name followed by the KEY_PROMPT_SET text.
    default:
        break;
    }
    return caption;
}

void KeyCaption(CPngButton& button, KeyCode code, const KeyAction& action, const MacroList& macros)
{
    ApplyCaption(button, KeyName(code), action, macros);
}

void GKeyCaption(CPngButton& button, int index, bool bankB, const KeyAction& action, const MacroList& macros)
{
    const QString name =
        bankB ? LoadText(u"KEY_G_BANK_B", u"G%d (bank B)") : LoadText(u"KEY_G_BANK_A", u"G%d (bank A)");
    // The index is 0-based while the shown name counts from 1, so index 0 fills the format's %d
    // with 1.
    ApplyCaption(button, FormatText(name, index + 1), action, macros);
}
