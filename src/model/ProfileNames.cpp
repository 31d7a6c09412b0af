/*
 * Keeps the names the user gives to a keyboard's profiles in the settings store. Each keyboard
 * gets one section, keyed by the hex of the first eight bytes of its config block, with one entry
 * per slot. ProfileName falls back to a localised default when there is no keyboard, the slot is
 * out of range, or the stored name is empty or fails CheckProfileName. SetProfileName runs the
 * same check before writing, so names are checked on the way in and on the way out.
 * ProfileNameRefusal turns the result of a change into the message for the user.
 */
#include "model/ProfileNames.h"

#include "platform/SettingsStore.h"
#include "storage/Localisation.h"

namespace {

constexpr std::size_t kIdentityBytes = 8;

QString SectionOf(const QString& keyboard)
{
    // For example, keyboard "0102030405060708" gives section "KEYBOARD_0102030405060708".
    return QStringLiteral("KEYBOARD_") + keyboard;
}

QString EntryOf(int slot)
{
    // Slot 0 is stored as "Name0"; stored slots count from 0, while default names count from 1.
    return QStringLiteral("Name%1").arg(slot);
}

bool ValidSlot(int slot)
{
    return slot >= 0 && slot < kProfileCount;
}

// Characters that would break a line of tesselctl's output or a caption apart, or turn what follows them
// around, when the name is shown.
bool Unshowable(char32_t c)
{
    // The category is looked up per code point, so characters beyond the BMP are judged whole.
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

}  // namespace

QString KeyboardNamesKey(const ConfigBlock& block)
{
    // Eight bytes become 16 upper-case hex digits; bytes 0x0a 0xff begin "0AFF".
    const QByteArray identity(reinterpret_cast<const char*>(block.bytes.data()), qsizetype(kIdentityBytes));
    return QString::fromLatin1(identity.toHex().toUpper());
}

QString DefaultProfileName(int slot)
{
    // Slot 0 gives key "PROFILE_1" and fallback "Profile 1". An out-of-range slot still gets one,
    // for example slot 5 gives "Profile 6".
    const QString key = QStringLiteral("PROFILE_%1").arg(slot + 1);
    return LoadText(key, QStringLiteral("Profile %1").arg(slot + 1));
}

QString ProfileName(const QString& keyboard, int slot)
{
    if (keyboard.isEmpty() || !ValidSlot(slot))
        return DefaultProfileName(slot);
    // Trimmed on read as well as on write, so an entry edited by hand with surrounding spaces
    // still counts.
    const QString kept = GetProfileString(SectionOf(keyboard), EntryOf(slot), QString()).trimmed();
    // A stored entry that has become too long or holds unshowable characters is not shown; the
    // default takes its place.
    if (kept.isEmpty() || CheckProfileName(kept) != ProfileNameCheck::Accepted)
        return DefaultProfileName(slot);
    return kept;
}

ProfileNameCheck CheckProfileName(const QString& name)
{
    // Only the trimmed name is checked and stored, so surrounding spaces never count toward the
    // limit.
    const QString trimmed = name.trimmed();
    // Half a surrogate pair would be read as a replacement character: it is no character to show.
    if (!trimmed.isValidUtf16())
        return ProfileNameCheck::ControlCharacter;
    // Length is counted in code points: a character beyond the BMP counts once, though it takes
    // two UTF-16 units.
    const QList<uint> characters = trimmed.toUcs4();
    for (const uint c : characters) {
        if (Unshowable(char32_t(c)))
            return ProfileNameCheck::ControlCharacter;
    }
    // The test is "greater than", so a name of exactly kMostProfileNameChars characters is
    // accepted.
    return characters.size() > kMostProfileNameChars ? ProfileNameCheck::TooLong : ProfileNameCheck::Accepted;
}

ProfileNameChange SetProfileName(const QString& keyboard, int slot, const QString& name)
{
    // The name is checked before the keyboard, so a bad name is reported as such even when no
    // keyboard is known.
    switch (CheckProfileName(name)) {
    case ProfileNameCheck::TooLong:
        return ProfileNameChange::TooLong;
    case ProfileNameCheck::ControlCharacter:
        return ProfileNameChange::ControlCharacter;
    case ProfileNameCheck::Accepted:
        break;
    }
    if (keyboard.isEmpty() || !ValidSlot(slot))
        return ProfileNameChange::NoKeyboard;
    return WriteProfileString(SectionOf(keyboard), EntryOf(slot), name.trimmed()) ? ProfileNameChange::Stored
                                                                                  : ProfileNameChange::NotStored;
}

QString ProfileNameRefusal(ProfileNameChange change)
{
    switch (change) {
    case ProfileNameChange::Stored:
        // An empty string means there is nothing to tell the user.
        return {};
    case ProfileNameChange::TooLong:
        return FormatText(LoadText(u"PROFILE_NAME_TOO_LONG", u"A profile name has at most %d characters."),
                          kMostProfileNameChars);
    case ProfileNameChange::ControlCharacter:
        return LoadText(u"PROFILE_NAME_CONTROL_CHARACTER",
                        u"A profile name cannot hold line breaks, tabs or other control characters.");
    case ProfileNameChange::NoKeyboard:
        return LoadText(u"PROFILE_NAME_NO_KEYBOARD",
                        u"No keyboard is known to keep the name for: connect the keyboard first.");
    case ProfileNameChange::NotStored:
        return FormatText(LoadText(u"PROFILE_NAME_NOT_STORED", u"The name could not be saved: %s cannot be written."),
                          ApplicationStoreFile());
    }
    // Reached only by a value outside the enum.
    return {};
}
